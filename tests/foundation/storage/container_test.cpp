#include "foundation/storage/compression.h"
#include "foundation/storage/container.h"
#include "foundation/storage/shared_files.h"
#include "foundation/system/registry.h"

#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

namespace {

constexpr int cHeaderSize = 10;
const QByteArray cPlain = QByteArray("<user name=\"Ann\"/>").leftJustified(300, '.');

}  // namespace

TEST(Container, AesAgreesWithFips197)
{
    const auto lKey = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    const auto lPlain = QByteArray::fromHex("00112233445566778899aabbccddeeff").repeated(2);
    const auto lCipher = QByteArray::fromHex("69c4e0d86a7b0430d8cdb78070b4c55a").repeated(2);
    EXPECT_EQ(Aes128Ecb(tCipherDirection::Encrypt, lKey, lPlain), lCipher);
    EXPECT_EQ(Aes128Ecb(tCipherDirection::Decrypt, lKey, lCipher), lPlain);
}

TEST(Container, HasItsFixedLayoutAndRoundTrips)
{
    const QByteArray lContainer = EncryptContainer(cPlain).value();
    EXPECT_EQ(lContainer.left(cHeaderSize + 2).toHex(), "244b454c016165737a0aac02");
    EXPECT_EQ((lContainer.size() - cHeaderSize - 2) % 16, 0);
    for (const int lSize : {0, 1, 127, 128, 16383, 16384, 100000}) {
        const QByteArray lPlain(lSize, 'x');
        EXPECT_EQ(DecryptContainer(EncryptContainer(lPlain).value()), lPlain) << lSize;
    }
}

TEST(Container, StillReadsAFileMadeWithTheDefaultKey)
{
    EXPECT_EQ(DecryptContainer(QByteArray::fromHex("244b454c016165737a0a0446ef491b24877616e8e46a0f4ec807fd")), "<a/>");
}

TEST(Container, IsRefusedWhenCutOrChangedAtAnyByte)
{
    const QByteArray lContainer = EncryptContainer(cPlain).value();
    for (qsizetype lIndex = 0; lIndex < lContainer.size(); ++lIndex) {
        EXPECT_EQ(DecryptContainer(lContainer.left(lIndex)), std::nullopt) << lIndex;
        QByteArray lDamaged = lContainer;
        lDamaged[lIndex] ^= 0x10;
        EXPECT_EQ(DecryptContainer(lDamaged), std::nullopt) << lIndex;
    }
}

TEST(Container, IsRefusedWithAForgedLength)
{
    for (const char* lVarint : {"00", "ab02", "ad02", "ffffff7f", "ffffffff7f", "ffffffffffffffffffff01"}) {
        QByteArray lContainer = EncryptContainer(cPlain).value();
        lContainer.replace(cHeaderSize, 2, QByteArray::fromHex(lVarint));
        EXPECT_EQ(DecryptContainer(lContainer), std::nullopt) << lVarint;
    }
}

TEST(Container, InflatingAllocatesByTheDataAndStopsAtTheLimit)
{
    const QByteArray lCompressed = ZlibCompress(cPlain);
    EXPECT_LT(ZlibDecompress(lCompressed, qsizetype{1} << 60).value().capacity(), 4 * cPlain.size());
    EXPECT_EQ(ZlibDecompress(lCompressed, cPlain.size() - 1), std::nullopt);
}

TEST(Container, TakesItsKeyFromTheSettings)
{
    const QByteArray lWithDefaultKey = EncryptContainer(cPlain).value();
    tOSregAccess().WriteString("ContainerKey", QString(32, '7'));
    EXPECT_EQ(DecryptContainer(lWithDefaultKey), std::nullopt);
    EXPECT_EQ(DecryptContainer(tSharedFiles::Encrypt(cPlain).value()), cPlain);

    tOSregAccess().WriteString("ContainerKey", "77");
    ExpectReport("tSharedFiles.Encrypt");
    EXPECT_EQ(tSharedFiles::Encrypt(cPlain), std::nullopt);
}
