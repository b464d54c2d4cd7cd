#include "cloud/utf8_lines.h"

#include "foundation/text.h"

#include <QStringDecoder>

namespace {

constexpr char cByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace

QStringList Utf8ToLines(const QByteArray& aBytes)
{
    // The decoder drops the byte-order mark.
    QStringDecoder lDecoder(QStringDecoder::Utf8);
    return SplitLines(lDecoder.decode(aBytes));
}

QByteArray LinesToUtf8(const QStringList& aLines)
{
    QByteArray lBytes(cByteOrderMark);
    for (const QString& lLine : aLines)
        lBytes += lLine.toUtf8() + cCrLf;
    return lBytes;
}
