#pragma once

#include <QString>

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>

// Names, counts and sets for any `enum class`. No table is needed: the compiler is asked for the names.
// Members with values from 0 to 127 are seen.

template <class E>
concept tEnumeration = std::is_enum_v<E>;

/// The number of a member.
template <tEnumeration E>
constexpr int Ord(E aMember)
{
    return static_cast<int>(aMember);
}

namespace enum_detail {

inline constexpr int cScannedValues = 128;

/// The compiler's signature ends in "= tType::member]", or in "= (tType)5]" for a value without a name.
template <auto Value>
consteval auto MemberName()
{
    std::string_view lSignature = __PRETTY_FUNCTION__;
    lSignature.remove_suffix(1);
    const std::size_t lSeparator = lSignature.find_last_of(":)");
    return lSignature[lSeparator] == ':' ? lSignature.substr(lSeparator + 1) : std::string_view();
}

template <class E>
inline constexpr auto cNames = []<int... Values>(std::integer_sequence<int, Values...>)
{
    return std::array{MemberName<static_cast<E>(Values)>()...};
}
(std::make_integer_sequence<int, cScannedValues>());

template <class E>
constexpr bool IsMember(std::int64_t aValue)
{
    return aValue >= 0 && aValue < cScannedValues && !cNames<E>[aValue].empty();
}

}  // namespace enum_detail

/// How many members the enumeration has.
template <tEnumeration E>
inline constexpr int cEnumCount = [] {
    int lCount = 0;
    for (const std::string_view lName : enum_detail::cNames<E>)
        lCount += !lName.empty();
    return lCount;
}();

/// Every member, in order: `for (const auto lId : cEnumMembers<tExerciseID>)`.
template <tEnumeration E>
inline constexpr auto cEnumMembers = [] {
    std::array<E, cEnumCount<E>> lMembers{};
    for (int lValue = 0, lCount = 0; lCount < cEnumCount<E>; ++lValue) {
        if (enum_detail::IsMember<E>(lValue))
            lMembers[lCount++] = static_cast<E>(lValue);
    }
    return lMembers;
}();

/// The member with a number that came from outside; none when there is no such member.
template <tEnumeration E>
constexpr std::optional<E> EnumFromInt(std::int64_t aValue)
{
    return enum_detail::IsMember<E>(aValue) ? std::optional(static_cast<E>(aValue)) : std::nullopt;
}

/// The member's name as it is written in the code ("excChordId"), or the number of a value that is no member.
template <tEnumeration E>
QString EnumName(E aMember)
{
    if (!enum_detail::IsMember<E>(Ord(aMember)))
        return QString::number(Ord(aMember));
    const std::string_view lName = enum_detail::cNames<E>[Ord(aMember)];
    return QString::fromLatin1(lName.data(), std::ssize(lName));
}

/// The member with exactly that name.
template <tEnumeration E>
std::optional<E> EnumFromName(const QString& aName)
{
    for (const E lMember : cEnumMembers<E>) {
        if (EnumName(lMember) == aName)
            return lMember;
    }
    return std::nullopt;
}

/// One value for each member of an enumeration that counts from 0 without gaps. Indexing is checked.
template <tEnumeration E, class T>
struct tEnumArray : std::array<T, cEnumCount<E>> {
    constexpr T& operator[](E aMember) { return this->at(Ord(aMember)); }
    constexpr const T& operator[](E aMember) const { return this->at(Ord(aMember)); }
};

/// A set of members with numbers below 64. Member n is bit n of `Bits()`, which is also the stored form.
template <tEnumeration E>
class tEnumSet {
public:
    /// Visits the members in order.
    class tIterator {
    public:
        using value_type = E;
        using difference_type = std::ptrdiff_t;

        constexpr explicit tIterator(std::uint64_t aRest = 0) : fRest(aRest) {}
        constexpr E operator*() const { return static_cast<E>(std::countr_zero(fRest)); }
        constexpr tIterator& operator++()
        {
            fRest &= fRest - 1;
            return *this;
        }
        constexpr tIterator operator++(int) { return tIterator(std::exchange(fRest, fRest & (fRest - 1))); }
        constexpr bool operator==(const tIterator&) const = default;

    private:
        std::uint64_t fRest;
    };

    constexpr tEnumSet() = default;
    constexpr tEnumSet(std::initializer_list<E> aMembers)
    {
        for (const E lMember : aMembers)
            Include(lMember);
    }

    /// Keeps the bits as they are. Intersect with `All()` to drop those that stand for no member.
    static constexpr tEnumSet FromBits(std::uint64_t aBits)
    {
        tEnumSet lSet;
        lSet.fBits = aBits;
        return lSet;
    }
    /// From `aFirst` to `aLast`, both included.
    static constexpr tEnumSet Range(E aFirst, E aLast)
    {
        return FromBits((Bit(aLast) | (Bit(aLast) - 1)) & ~(Bit(aFirst) - 1));
    }
    static constexpr tEnumSet All()
    {
        tEnumSet lSet;
        for (const E lMember : cEnumMembers<E>)
            lSet.Include(lMember);
        return lSet;
    }

    constexpr std::uint64_t Bits() const { return fBits; }
    constexpr bool IsEmpty() const { return fBits == 0; }
    constexpr int Count() const { return std::popcount(fBits); }
    constexpr bool Contains(E aMember) const { return Fits(aMember) && (fBits & Bit(aMember)) != 0; }
    constexpr bool ContainsAll(tEnumSet aOther) const { return (aOther - *this).IsEmpty(); }
    constexpr bool Intersects(tEnumSet aOther) const { return (fBits & aOther.fBits) != 0; }

    constexpr void Include(E aMember) { fBits |= Bit(aMember); }
    constexpr void Exclude(E aMember) { fBits &= ~Bit(aMember); }
    constexpr void Set(E aMember, bool aIncluded) { aIncluded ? Include(aMember) : Exclude(aMember); }
    constexpr void Clear() { fBits = 0; }

    constexpr tEnumSet operator|(tEnumSet aOther) const { return FromBits(fBits | aOther.fBits); }
    constexpr tEnumSet operator&(tEnumSet aOther) const { return FromBits(fBits & aOther.fBits); }
    constexpr tEnumSet operator-(tEnumSet aOther) const { return FromBits(fBits & ~aOther.fBits); }
    constexpr tEnumSet& operator|=(tEnumSet aOther) { return *this = *this | aOther; }
    constexpr tEnumSet& operator&=(tEnumSet aOther) { return *this = *this & aOther; }
    constexpr tEnumSet& operator-=(tEnumSet aOther) { return *this = *this - aOther; }
    constexpr bool operator==(const tEnumSet&) const = default;

    constexpr tIterator begin() const { return tIterator(fBits); }
    constexpr tIterator end() const { return tIterator(); }

private:
    static constexpr bool Fits(E aMember) { return Ord(aMember) >= 0 && Ord(aMember) < 64; }
    static constexpr std::uint64_t Bit(E aMember)
    {
        if (!Fits(aMember))
            throw std::out_of_range("tEnumSet: the member is outside 0 to 63");
        return std::uint64_t{1} << Ord(aMember);
    }

    std::uint64_t fBits = 0;
};
