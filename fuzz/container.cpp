#include "fuzz_support.h"

#include "foundation/storage/container.h"
#include "foundation/system/registry.h"

#include <QtEndian>

namespace {

constexpr char cFuzzKey[] = "000102030405060708090a0b0c0d0e0f";
constexpr qsizetype cAesBlockSize = 16;
constexpr qsizetype cLengthSize = 4;
constexpr std::uint32_t cVarintMore = 0x80;
constexpr int cVarintBits = 7;

/// Damaged bytes reach the plain length and the zlib data only under the cipher: here the input's first four bytes
/// are the stated length, little-endian, and the rest is the data, enciphered with this world's own key.
QByteArray UnderTheCipher(const QByteArray& aInput)
{
    if (aInput.size() < cLengthSize)
        return {};
    QByteArray lBlocks = aInput.sliced(cLengthSize);
    lBlocks.append((cAesBlockSize - lBlocks.size() % cAesBlockSize) % cAesBlockSize, '\0');
    QByteArray lContainer = "$KEL\x01"
                            "aesz\x0A";
    auto lLength = qFromLittleEndian<std::uint32_t>(aInput.data());
    for (; lLength >= cVarintMore; lLength >>= cVarintBits)
        lContainer += char(lLength | cVarintMore);
    lContainer += char(lLength);
    return lContainer
           + Aes128Ecb(tCipherDirection::Encrypt, QByteArray::fromHex(cFuzzKey), lBlocks).value_or(QByteArray());
}

}  // namespace

// The container as stored, and the contents under its cipher.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    PrepareFuzzWorld();
    // Before the first input, so that every input meets the same key.
    [[maybe_unused]] static const bool gKeySet = [] {
        tOSregAccess().WriteString("ContainerKey", cFuzzKey);
        return true;
    }();
    const QByteArray lInput = FuzzBytes(aData, aSize);
    (void)IsEncryptedContainer(lInput);
    (void)DecryptContainer(lInput);
    (void)DecryptContainer(UnderTheCipher(lInput));
    return 0;
}
