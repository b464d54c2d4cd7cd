#include "foundation/storage/base64.h"

#include "foundation/text.h"

QString StreamToBase64(const QByteArray& aBytes)
{
    return QString::fromLatin1(aBytes.toBase64());
}

QString StrToBase64(const QString& aText)
{
    return StreamToBase64(aText.toUtf8());
}

QString Base64EncodeToStr(const QByteArray& aBytes)
{
    constexpr qsizetype cLineLength = 76;
    const QString lUnbroken = StreamToBase64(aBytes);
    QStringList lLines;
    for (qsizetype lStart = 0; lStart < lUnbroken.size(); lStart += cLineLength)
        lLines << lUnbroken.mid(lStart, cLineLength);
    return lLines.join(cCrLf);
}

std::optional<QByteArray> Base64ToBytes(const QString& aText)
{
    QString lDigits = aText;
    lDigits.removeIf([](QChar aChar) { return aChar.isSpace(); });
    const auto lResult = QByteArray::fromBase64Encoding(lDigits.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return lResult ? std::optional(*lResult) : std::nullopt;
}
