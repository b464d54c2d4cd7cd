#include "foundation/format.h"

#include "foundation/diagnostics.h"

#include <QLocale>

#include <optional>
#include <span>

namespace {

/// Patterns come from language files; this keeps a slip of the pen from asking for gigabytes.
constexpr int cLargestNumberInPattern = 999;
constexpr int cDefaultDecimals = 2;
constexpr int cDefaultSignificantDigits = 15;

struct tPlaceholder {
    bool LeftAligned = false;
    bool ZeroPadded = false;
    int Width = 0;
    std::optional<int> Precision;
    QChar Type;
};

template <class T>
const T& ValueAs(const tFormatArgument& aArgument)
{
    if (const T* lValue = std::get_if<T>(&aArgument.Value()))
        return *lValue;
    throw eError("An argument is of the wrong type");
}

QString IntegerText(tFormatArgument::tInteger aValue, const tPlaceholder& aPlaceholder)
{
    const bool lBelowZero = aValue.IsSigned && static_cast<std::int64_t>(aValue.Bits) < 0;
    const bool lShowsSign = lBelowZero && aPlaceholder.Type == 'd';
    std::uint64_t lMagnitude = lShowsSign ? -aValue.Bits : aValue.Bits;
    if (!aValue.IsWide)
        lMagnitude = static_cast<std::uint32_t>(lMagnitude);

    const QString lSign = lShowsSign ? "-" : "";
    const int lLeastDigits =
        aPlaceholder.Precision.value_or(aPlaceholder.ZeroPadded ? aPlaceholder.Width - lShowsSign : 0);
    const QString lDigits = QString::number(lMagnitude, aPlaceholder.Type == 'x' ? 16 : 10).toUpper();
    return lSign + lDigits.rightJustified(lLeastDigits, '0');
}

double NumberOf(const tFormatArgument& aArgument)
{
    if (const auto* lInteger = std::get_if<tFormatArgument::tInteger>(&aArgument.Value()))
        return lInteger->IsSigned ? double(static_cast<std::int64_t>(lInteger->Bits)) : double(lInteger->Bits);
    return ValueAs<double>(aArgument);
}

/// One pass over one pattern. Throws when the pattern does not fit the arguments.
class tFormatter {
public:
    tFormatter(QStringView aPattern, std::span<const tFormatArgument> aArguments, bool aInvariant)
        : fRest(aPattern), fArguments(aArguments), fInvariant(aInvariant)
    {
    }

    QString Run()
    {
        QString lResult;
        while (!fRest.isEmpty()) {
            if (!Accept('%'))
                lResult += TakeCharacter();
            else if (Accept('%'))
                lResult += '%';
            else
                lResult += Fill(ReadPlaceholder());
        }
        return lResult;
    }

private:
    QChar TakeCharacter()
    {
        if (fRest.isEmpty())
            throw eError("The pattern ends inside a placeholder");
        return std::exchange(fRest, fRest.sliced(1)).front();
    }

    bool Accept(char aCharacter)
    {
        const bool lIsNext = fRest.startsWith(QLatin1Char(aCharacter));
        if (lIsNext)
            TakeCharacter();
        return lIsNext;
    }

    int ReadNumber()
    {
        int lNumber = 0;
        while (!fRest.isEmpty() && fRest.front().isDigit()) {
            lNumber = lNumber * 10 + TakeCharacter().digitValue();
            if (lNumber > cLargestNumberInPattern)
                throw eError("A number in the pattern is too large");
        }
        return lNumber;
    }

    /// An index lets a translation take the arguments in another order.
    void ReadIndex()
    {
        const QStringView lStart = fRest;
        const int lIndex = ReadNumber();
        if (Accept(':'))
            fNextArgument = lIndex;
        else
            fRest = lStart;
    }

    tPlaceholder ReadPlaceholder()
    {
        ReadIndex();
        tPlaceholder lPlaceholder;
        lPlaceholder.LeftAligned = Accept('-');
        lPlaceholder.ZeroPadded = Accept('0');
        lPlaceholder.Width = ReadNumber();
        if (Accept('.'))
            lPlaceholder.Precision = ReadNumber();
        lPlaceholder.Type = TakeCharacter().toLower();
        return lPlaceholder;
    }

    QString Fill(const tPlaceholder& aPlaceholder)
    {
        if (fNextArgument >= std::ssize(fArguments))
            throw eError("An argument is missing");
        const QString lText = Convert(fArguments[fNextArgument++], aPlaceholder);
        return aPlaceholder.LeftAligned ? lText.leftJustified(aPlaceholder.Width)
                                        : lText.rightJustified(aPlaceholder.Width);
    }

    QString Convert(const tFormatArgument& aArgument, const tPlaceholder& aPlaceholder) const
    {
        switch (aPlaceholder.Type.unicode()) {
        case 'd':
        case 'u':
        case 'x': return IntegerText(ValueAs<tFormatArgument::tInteger>(aArgument), aPlaceholder);
        case 'f': return Locale().toString(NumberOf(aArgument), 'f', aPlaceholder.Precision.value_or(cDefaultDecimals));
        case 'g':
            return Locale().toString(NumberOf(aArgument), 'g',
                                     aPlaceholder.Precision.value_or(cDefaultSignificantDigits));
        case 's': return ValueAs<QString>(aArgument).left(aPlaceholder.Precision.value_or(-1));
        default: throw eError("A placeholder is of no known type");
        }
    }

    QLocale Locale() const
    {
        QLocale lLocale = fInvariant ? QLocale::c() : QLocale();
        lLocale.setNumberOptions(QLocale::OmitGroupSeparator);
        return lLocale;
    }

    QStringView fRest;
    std::span<const tFormatArgument> fArguments;
    bool fInvariant;
    int fNextArgument = 0;
};

}  // namespace

QString FormatArguments(const QString& aPattern, std::initializer_list<tFormatArgument> aArguments, bool aInvariant)
{
    try {
        return tFormatter(aPattern, aArguments, aInvariant).Run();
    } catch (const eError& aError) {
        OSShowMessageExc(tOSMessageType::omtExceptionInternal, "OSFormat", eError(aError.Message() + ": " + aPattern));
        return aPattern;
    }
}
