#include "foundation/storage/container.h"

#include "foundation/storage/compression.h"
#include "foundation/system/registry.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>
#include <utility>

namespace {

constexpr QByteArrayView cMagic = "$KEL";
constexpr QByteArrayView cHeader = "$KEL\x01"
                                   "aesz\x0A";
constexpr char cDefaultKey[] = "6b1f93c4e85a27d0b4720ce95d38a6f1";
constexpr qsizetype cAesBlockSize = 16;
constexpr qsizetype cAesKeySize = 16;

constexpr int cVarintBits = 7;
constexpr uint8_t cVarintMore = 0x80;
constexpr int cMaxVarintBytes = 5;

QByteArray ContainerKey()
{
    return QByteArray::fromHex(tOSregAccess().ReadString("ContainerKey", cDefaultKey).toLatin1());
}

void AppendVarint(QByteArray& aBytes, qsizetype aValue)
{
    for (; aValue >= cVarintMore; aValue >>= cVarintBits)
        aBytes += static_cast<char>(aValue | cVarintMore);
    aBytes += static_cast<char>(aValue);
}

/// Takes the number off the front of aBytes.
std::optional<int64_t> TakeVarint(QByteArrayView& aBytes)
{
    int64_t lValue = 0;
    for (int lIndex = 0; lIndex < cMaxVarintBytes && lIndex < aBytes.size(); ++lIndex) {
        const auto lByte = static_cast<uint8_t>(aBytes[lIndex]);
        lValue |= static_cast<int64_t>(lByte & ~cVarintMore) << (cVarintBits * lIndex);
        if (!(lByte & cVarintMore)) {
            aBytes = aBytes.sliced(lIndex + 1);
            return lValue;
        }
    }
    return std::nullopt;
}

const unsigned char* AsUnsigned(QByteArrayView aBytes)
{
    return reinterpret_cast<const unsigned char*>(aBytes.data());
}

}  // namespace

bool IsEncryptedContainer(QByteArrayView aBytes)
{
    return aBytes.startsWith(cMagic);
}

std::optional<QByteArray> EncryptContainer(QByteArrayView aPlain)
{
    if (aPlain.size() > cMaxContainerContent)
        return std::nullopt;
    QByteArray lBlocks = ZlibCompress(aPlain);
    lBlocks.append((cAesBlockSize - lBlocks.size() % cAesBlockSize) % cAesBlockSize, '\0');
    const auto lEncrypted = Aes128Ecb(tCipherDirection::Encrypt, ContainerKey(), lBlocks);
    if (!lEncrypted)
        return std::nullopt;

    QByteArray lContainer = cHeader.toByteArray();
    AppendVarint(lContainer, aPlain.size());
    return lContainer + *lEncrypted;
}

std::optional<QByteArray> DecryptContainer(QByteArrayView aContainer)
{
    if (!aContainer.startsWith(cHeader))
        return std::nullopt;
    QByteArrayView lRest = aContainer.sliced(cHeader.size());
    const auto lPlainSize = TakeVarint(lRest);
    if (!lPlainSize || *lPlainSize > cMaxContainerContent)
        return std::nullopt;
    const auto lCompressed = Aes128Ecb(tCipherDirection::Decrypt, ContainerKey(), lRest);
    if (!lCompressed)
        return std::nullopt;
    auto lPlain = ZlibDecompress(*lCompressed, *lPlainSize);
    if (!lPlain || lPlain->size() != *lPlainSize)
        return std::nullopt;
    return lPlain;
}

void KeepCipherUntilExit()
{
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
}

std::optional<QByteArray> Aes128Ecb(tCipherDirection aDirection, QByteArrayView aKey, QByteArrayView aBlocks)
{
    if (aKey.size() != cAesKeySize || aBlocks.size() % cAesBlockSize != 0 || !std::in_range<int>(aBlocks.size()))
        return std::nullopt;

    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> lContext(EVP_CIPHER_CTX_new(),
                                                                                   EVP_CIPHER_CTX_free);
    QByteArray lResult(aBlocks.size(), Qt::Uninitialized);
    int lWritten = 0;
    const bool lSucceeded = lContext
                            && EVP_CipherInit_ex(lContext.get(), EVP_aes_128_ecb(), nullptr, AsUnsigned(aKey), nullptr,
                                                 aDirection == tCipherDirection::Encrypt)
                            && EVP_CIPHER_CTX_set_padding(lContext.get(), 0)
                            && EVP_CipherUpdate(lContext.get(), reinterpret_cast<unsigned char*>(lResult.data()),
                                                &lWritten, AsUnsigned(aBlocks), static_cast<int>(aBlocks.size()));
    if (!lSucceeded || lWritten != aBlocks.size())
        return std::nullopt;
    return lResult;
}
