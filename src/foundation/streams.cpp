#include "foundation/streams.h"

#include "foundation/text.h"

#include <QtEndian>

#include <limits>

void tStreamReader::Seek(qsizetype aPosition)
{
    if (aPosition < 0 || aPosition > Size())
        throw eStreamError(OSFormat("tStreamReader.Seek: Position %d is outside %d bytes", aPosition, Size()));
    fPosition = aPosition;
}

int tStreamReader::ReadCount(int aMinimumItemSize)
{
    const int lCount = ReadInteger();
    if (lCount < 0 || std::int64_t{lCount} * aMinimumItemSize > BytesLeft())
        throw eStreamError(OSFormat("tStreamReader.ReadCount: %d items cannot fit %d bytes", lCount, BytesLeft()));
    return lCount;
}

QString tStreamReader::ReadString()
{
    return QString::fromUtf8(Take(ReadWord()));
}

std::optional<QString> tStreamReader::TryReadString()
{
    const qsizetype lStart = fPosition;
    if (const auto lSize = TryRead<std::uint16_t>(); lSize && *lSize <= BytesLeft())
        return QString::fromUtf8(Take(*lSize));
    fPosition = lStart;
    return std::nullopt;
}

QString tStreamReader::ReadTextSlot(qsizetype aSlotSize)
{
    return AnsiBufferToString(Take(aSlotSize));
}

std::optional<tChunkHeader> tStreamReader::TryReadChunkHeader()
{
    if (BytesLeft() < 2 * qsizetype{sizeof(std::uint32_t)})
        return std::nullopt;
    return tChunkHeader{ReadCardinal(), ReadCardinal()};
}

QByteArrayView tStreamReader::Take(qsizetype aCount)
{
    if (aCount < 0 || aCount > BytesLeft())
        throw eStreamError(OSFormat("tStreamReader: Needs %d bytes at position %d of %d", aCount, fPosition, Size()));
    return QByteArrayView(fData).sliced(std::exchange(fPosition, fPosition + aCount), aCount);
}

std::uint64_t tStreamReader::ReadBits(int aByteCount)
{
    const QByteArrayView lBytes = Take(aByteCount);
    std::uint64_t lBits = 0;
    for (int lIndex = aByteCount - 1; lIndex >= 0; --lIndex)
        lBits = lBits << 8 | static_cast<std::uint8_t>(lBytes[lIndex]);
    return lBits;
}

void tStreamWriter::WriteString(const QString& aText)
{
    const QByteArray lBytes = aText.toUtf8();
    if (lBytes.size() > std::numeric_limits<std::uint16_t>::max())
        throw eStreamError(OSFormat("tStreamWriter.WriteString: A text of %d bytes cannot be stored", lBytes.size()));
    WriteWord(static_cast<std::uint16_t>(lBytes.size()));
    WriteBytes(lBytes);
}

void tStreamWriter::WriteTextSlot(const QString& aText, qsizetype aSlotSize)
{
    WriteBytes(UTF8TruncateToBytes(aText, aSlotSize - 1).leftJustified(aSlotSize, '\0'));
}

qsizetype tStreamWriter::WriteSizePlaceholder()
{
    const qsizetype lPosition = Size();
    WriteInteger(0);
    return lPosition;
}

void tStreamWriter::PatchInteger(qsizetype aPosition, std::int32_t aValue)
{
    if (aPosition < 0 || aPosition > Size() - qsizetype{sizeof aValue})
        throw eStreamError(OSFormat("tStreamWriter.PatchInteger: Position %d is outside %d bytes", aPosition, Size()));
    qToLittleEndian(aValue, fData.data() + aPosition);
}

void tStreamWriter::WriteBits(std::uint64_t aBits, int aByteCount)
{
    for (int lIndex = 0; lIndex < aByteCount; ++lIndex)
        fData.append(static_cast<char>(aBits >> 8 * lIndex));
}
