#include "foundation/storage/base64.h"
#include "foundation/storage/hashes.h"

#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

TEST(Hashes, Crc32AgreesWithPublishedValues)
{
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    EXPECT_EQ(Crc32({}), 0u);
    EXPECT_EQ(Crc32Update(Crc32Update(0xFFFFFFFFu, "1234"), "56789"), ~0xCBF43926u);
    EXPECT_EQ(Crc32Update(0, "\x01"), 0x77073096u);  // the table's second entry: no inversion
    EXPECT_EQ(StrCrc32("a€"), Crc32(QByteArray::fromHex("6100ac20")));
}

TEST(Hashes, MurmurHash3AgreesWithPublishedValues)
{
    const struct {
        QByteArray Bytes;
        uint32_t Seed;
        uint32_t Hash;
    } cCases[] = {
        {"", 0, 0},
        {"", 1, 0x514E28B7},
        {"", 0xFFFFFFFF, 0x81F16F39},
        {"\xFF\xFF\xFF\xFF", 0, 0x76293B50},
        {"\x21\x43\x65\x87", 0x5082EDEE, 0x2362F9DE},
        {"\x21\x43\x65", 0, 0x7E4A8634},
        {"\x21\x43", 0, 0xA0F7B07A},
        {"\x21", 0, 0x72661CF4},
        {"ππππππππ", 0x9747B28C, 0xD58063C1},
        {"The quick brown fox jumps over the lazy dog", 0x9747B28C, 0x2FA826CD},
    };
    for (const auto& lCase : cCases)
        EXPECT_EQ(MurmurHash3(lCase.Bytes, lCase.Seed), lCase.Hash) << lCase.Bytes.toHex().toStdString();
}

TEST(Base64, AgreesWithRfc4648)
{
    const char* const cEncoded[] = {"", "Zg==", "Zm8=", "Zm9v", "Zm9vYg==", "Zm9vYmE=", "Zm9vYmFy"};
    for (int lLength = 0; lLength < std::ssize(cEncoded); ++lLength) {
        const QByteArray lPlain("foobar", lLength);
        EXPECT_EQ(StreamToBase64(lPlain), cEncoded[lLength]);
        EXPECT_EQ(Base64ToBytes(cEncoded[lLength]), lPlain);
    }
    EXPECT_EQ(StrToBase64("é"), "w6k=");
}

TEST(Base64, BreaksALineOnlyWhenMoreFollows)
{
    const QString lFullLine(76, '/');
    EXPECT_EQ(Base64EncodeToStr(QByteArray(57, '\xFF')), lFullLine);
    EXPECT_EQ(Base64EncodeToStr(QByteArray(58, '\xFF')), lFullLine + "\r\n/w==");
    EXPECT_EQ(StreamToBase64(QByteArray(58, '\xFF')), lFullLine + "/w==");
}

TEST(Base64, SkipsWhiteSpaceAndRefusesOtherCharacters)
{
    EXPECT_EQ(Base64ToBytes(" Zm9v\r\n\tYg==\n"), "foob");
    for (const char* lText : {"Zm9v!", "Zm-v", "Zm9€", "Zg==Zg=="})
        EXPECT_EQ(Base64ToBytes(lText), std::nullopt) << lText;
}
