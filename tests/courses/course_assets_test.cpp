#include "courses/model/course_assets.h"

#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint8_t cAfterChunk = 0x5A;

/// An asset chunk of the first version, with a byte after it.
QByteArray FixedSlotsChunk(const QStringList& aTexts, const std::vector<QByteArray>& aImages,
                           std::optional<std::uint32_t> aForgedImageSize = {})
{
    tStreamWriter lStream;
    lStream.WriteChunk(tCourseAssets::cChunkId, [&] {
        lStream.WriteByte(1);
        for (int lIndex = 0; lIndex < 10; ++lIndex)
            lStream.WriteString(aTexts.value(lIndex));
        for (size_t lIndex = 0; lIndex < 4; ++lIndex) {
            const QByteArray lImage = lIndex < aImages.size() ? aImages[lIndex] : QByteArray();
            lStream.WriteCardinal(lIndex == 0 && aForgedImageSize ? *aForgedImageSize
                                                                  : static_cast<std::uint32_t>(lImage.size()));
            lStream.WriteBytes(lImage);
        }
    });
    lStream.WriteByte(cAfterChunk);
    return lStream.Data();
}

/// Any version, with a body of its own and a byte after it.
QByteArray ChunkOfVersion(std::uint8_t aVersion, const QByteArray& aRest)
{
    tStreamWriter lStream;
    lStream.WriteChunk(tCourseAssets::cChunkId, [&] {
        lStream.WriteByte(aVersion);
        lStream.WriteBytes(aRest);
    });
    lStream.WriteByte(cAfterChunk);
    return lStream.Data();
}

/// The second version as it is written, with padding that a later writer might add.
QByteArray RecordsChunkWithPadding()
{
    tAssetContainer lAssets;
    lAssets.Add(tAssetData::FromText("ShortDescription", "In short"));
    tStreamWriter lRecords;
    lRecords.WriteInteger(lAssets.Count());
    lAssets.SaveToStream(lRecords);
    return ChunkOfVersion(2, lRecords.Data() + "padding");
}

/// "name:type:size" for each asset.
QString Listed(const tCourseAssets& aAssets)
{
    QStringList lAssets;
    for (const tAssetData& lAsset : aAssets.Assets())
        lAssets << OSFormat("%s:%d:%d", lAsset.Name, Ord(lAsset.DataType), lAsset.Data.size());
    return lAssets.join(' ');
}

TEST(CourseAssets, EachVersionOfTheChunkIsReadToItsEnd)
{
    const QByteArray lIcon(1200, '\x89');
    const struct {
        const char* What;
        QByteArray Chunk;
        QString Assets;
    } cCases[] = {
        {"first version", FixedSlotsChunk({"id-7", "In short"}, {lIcon}),
         "UniqueId:5:4 ShortDescription:5:8 HomeScreenIcon:1:1200"},
        {"first version, empty", FixedSlotsChunk({}, {}), ""},
        {"first version, background only", FixedSlotsChunk({}, {{}, {}, "bg"}), "CourseBackground:1:2"},
        {"first version, forged image size", FixedSlotsChunk({"id-7"}, {lIcon}, 0x7FFF'FFFF), "UniqueId:5:4"},
        {"first version, cut in a text", ChunkOfVersion(1, QByteArray::fromHex("0300") + "ab"), ""},
        {"second version, padded", RecordsChunkWithPadding(), "ShortDescription:5:8"},
        {"second version, forged count", ChunkOfVersion(2, QByteArray::fromHex("ffffff7f")), ""},
        {"unknown version", ChunkOfVersion(3, QByteArray::fromHex("01000000 0500") + "Notes"), ""},
    };
    for (const auto& lCase : cCases) {
        tStreamReader lStream(lCase.Chunk);
        const auto lAssets = tCourseAssets::LoadCreateFromStream(lStream);
        ASSERT_TRUE(lAssets) << lCase.What;
        EXPECT_EQ(Listed(*lAssets), lCase.Assets) << lCase.What;
        EXPECT_EQ(lStream.TryRead<std::uint8_t>(), cAfterChunk) << lCase.What;
        EXPECT_TRUE(lStream.AtEnd()) << lCase.What;
    }
}

TEST(CourseAssets, AChunkLongerThanTheStreamGivesWhatIsThere)
{
    QByteArray lChunk = FixedSlotsChunk({"id-7", "In short"}, {QByteArray(50, 'x')});
    lChunk.chop(20);
    tStreamReader lStream(lChunk);
    EXPECT_EQ(Listed(*tCourseAssets::LoadCreateFromStream(lStream)), "UniqueId:5:4 ShortDescription:5:8");
    EXPECT_TRUE(lStream.AtEnd());

    ExpectReport("ReadIDAndSize failed");
    tStreamReader lHeadOnly(lChunk.left(6));
    EXPECT_TRUE(tCourseAssets::LoadCreateFromStream(lHeadOnly)->IsEmpty());
}

}  // namespace
