#include "foundation/storage/hashes.h"

#include <QtEndian>

#include <zlib.h>

#include <bit>

namespace {

uint32_t MurmurScramble(uint32_t aBlock)
{
    return std::rotl(aBlock * 0xCC9E2D51u, 15) * 0x1B873593u;
}

uint32_t MurmurAvalanche(uint32_t aHash)
{
    aHash = (aHash ^ (aHash >> 16)) * 0x85EBCA6Bu;
    aHash = (aHash ^ (aHash >> 13)) * 0xC2B2AE35u;
    return aHash ^ (aHash >> 16);
}

}  // namespace

uint32_t Crc32(QByteArrayView aBytes)
{
    return ~Crc32Update(0xFFFFFFFFu, aBytes);
}

uint32_t Crc32Update(uint32_t aRegister, QByteArrayView aBytes)
{
    if (aBytes.isEmpty())  // zlib takes a null buffer as a request for the start value
        return aRegister;
    // zlib inverts the register on the way in and out.
    return ~static_cast<uint32_t>(crc32_z(~aRegister, reinterpret_cast<const Bytef*>(aBytes.data()), aBytes.size()));
}

uint32_t Crc32Combine(uint32_t aFirst, uint32_t aSecond, qsizetype aSecondLength)
{
    return static_cast<uint32_t>(crc32_combine64(aFirst, aSecond, aSecondLength));
}

uint32_t StrCrc32(const QString& aText)
{
    QByteArray lBytes(aText.size() * 2, Qt::Uninitialized);
    qToLittleEndian<uint16_t>(aText.utf16(), aText.size(), lBytes.data());
    return Crc32(lBytes);
}

uint32_t MurmurHash3(QByteArrayView aBytes, uint32_t aSeed)
{
    constexpr qsizetype cBlockSize = sizeof(uint32_t);
    const qsizetype lTailStart = aBytes.size() - aBytes.size() % cBlockSize;

    uint32_t lHash = aSeed;
    for (qsizetype lOffset = 0; lOffset < lTailStart; lOffset += cBlockSize) {
        lHash ^= MurmurScramble(qFromLittleEndian<uint32_t>(aBytes.data() + lOffset));
        lHash = std::rotl(lHash, 13) * 5 + 0xE6546B64u;
    }

    uint32_t lTail = 0;
    for (qsizetype lOffset = aBytes.size() - 1; lOffset >= lTailStart; --lOffset)
        lTail = lTail << 8 | static_cast<uint8_t>(aBytes[lOffset]);
    lHash ^= MurmurScramble(lTail);

    return MurmurAvalanche(lHash ^ static_cast<uint32_t>(aBytes.size()));
}
