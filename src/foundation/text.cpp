#include "foundation/text.h"

#include "foundation/diagnostics.h"

#include <QLocale>

#include <cmath>

QString AnsiBufferToString(QByteArrayView aBuffer)
{
    const qsizetype lZero = aBuffer.indexOf('\0');
    return QString::fromUtf8(lZero < 0 ? aBuffer : aBuffer.first(lZero));
}

QByteArray UTF8TruncateToBytes(const QString& aText, qsizetype aMaxBytes)
{
    QByteArray lBytes = aText.toUtf8();
    if (lBytes.size() <= aMaxBytes)
        return lBytes;

    const auto lContinuesCharacter = [&](qsizetype aIndex) { return (lBytes[aIndex] & 0xC0) == 0x80; };
    qsizetype lEnd = std::max<qsizetype>(aMaxBytes, 0);
    while (lEnd > 0 && lContinuesCharacter(lEnd))
        --lEnd;
    return lBytes.first(lEnd);
}

int CountLines(const QString& aText)
{
    return aText.isEmpty() ? 0 : static_cast<int>(aText.count('\n')) + 1;
}

QStringList SplitLines(const QString& aText)
{
    QStringList lLines = QString(aText).replace(cCrLf, "\n").replace('\r', '\n').split('\n');
    if (lLines.last().isEmpty())
        lLines.removeLast();
    return lLines;
}

QStringList SplitToStringList(const QString& aText, QChar aDelimiter)
{
    return aText.isEmpty() ? QStringList() : aText.split(aDelimiter);
}

QString JoinComma(const QStringList& aTexts)
{
    return aTexts.join(',');
}

bool SameText(const QString& aFirst, const QString& aSecond)
{
    return aFirst.compare(aSecond, Qt::CaseInsensitive) == 0;
}

std::optional<int> TryStrToInt(const QString& aText)
{
    bool lIsNumber = false;
    const int lValue = aText.toInt(&lIsNumber);
    return lIsNumber ? std::optional(lValue) : std::nullopt;
}

int StrToInt(const QString& aText)
{
    if (const auto lValue = TryStrToInt(aText))
        return *lValue;
    throw eError(OSFormat("\"%s\" is not a whole number", aText));
}

QString FloatToStrInvariant(double aValue)
{
    constexpr int cSignificantDigits = 15;
    return QString::number(aValue, 'g', cSignificantDigits);
}

std::optional<double> StrToFloatAnyLocale(const QString& aText)
{
    for (QLocale lLocale : {QLocale::c(), QLocale()}) {
        // Otherwise "1,500" would be fifteen hundred even for those who write decimals with a comma.
        lLocale.setNumberOptions(QLocale::RejectGroupSeparator);
        bool lIsNumber = false;
        if (const double lValue = lLocale.toDouble(aText, &lIsNumber); lIsNumber && std::isfinite(lValue))
            return lValue;
    }
    return std::nullopt;
}
