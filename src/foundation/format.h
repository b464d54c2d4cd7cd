#pragma once

#include <QString>

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <variant>

/// One argument of `OSFormat`. Booleans and members of enumerations count as integers.
class tFormatArgument {
public:
    struct tInteger {
        std::uint64_t Bits;  ///< sign-extended
        bool IsSigned;
        bool IsWide;  ///< more than 32 bits
    };
    using tValue = std::variant<tInteger, double, QString>;

    template <std::integral T>
    tFormatArgument(T aValue)
        : fValue(tInteger{static_cast<std::uint64_t>(aValue), std::is_signed_v<T>, (sizeof(T) > 4)})
    {
    }
    template <class E>
    requires std::is_enum_v<E> tFormatArgument(E aValue)
        : tFormatArgument(static_cast<std::underlying_type_t<E>>(aValue))
    {
    }
    tFormatArgument(double aValue) : fValue(aValue) {}
    tFormatArgument(QString aValue) : fValue(std::move(aValue)) {}
    tFormatArgument(QStringView aValue) : fValue(aValue.toString()) {}
    tFormatArgument(QChar aValue) : fValue(QString(aValue)) {}
    tFormatArgument(const char* aUtf8) : fValue(QString::fromUtf8(aUtf8)) {}

    const tValue& Value() const { return fValue; }

private:
    tValue fValue;
};

/// What `OSFormat` and `OSFormatInvariant` call.
QString FormatArguments(const QString& aPattern, std::initializer_list<tFormatArgument> aArguments, bool aInvariant);

/// Fills a pattern whose placeholders are `%[index:][-][0][width][.precision]type`, and `%%`.
/// The types are d, u and x for integers, f and g for numbers, and s for texts. Decimals follow the user's locale.
/// Never throws: a pattern that does not fit its arguments is reported and returned unchanged.
template <class... A>
QString OSFormat(const QString& aPattern, const A&... aArguments)
{
    return FormatArguments(aPattern, {tFormatArgument(aArguments)...}, false);
}

/// The same with "." as decimal separator, for files and the wire.
template <class... A>
QString OSFormatInvariant(const QString& aPattern, const A&... aArguments)
{
    return FormatArguments(aPattern, {tFormatArgument(aArguments)...}, true);
}
