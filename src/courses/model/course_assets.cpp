#include "courses/model/course_assets.h"

#include "foundation/storage/os_files.h"

namespace {

constexpr std::uint8_t cFixedSlotsVersion = 1;
constexpr std::uint8_t cRecordsVersion = 2;

}  // namespace

QString tCourseAssets::AssetName(tCourseAssetStrIndex aIndex)
{
    constexpr tEnumArray<tCourseAssetStrIndex, const char*> cNames{{"UniqueId", "ShortDescription", "LongDescription",
                                                                    "Publisher", "Copyright", "WebSite", "NotUsed",
                                                                    "NotUsed", "NotUsed", "NotUsed"}};
    return cNames[aIndex];
}

QString tCourseAssets::AssetName(tCourseAssetImgIndex aIndex)
{
    constexpr tEnumArray<tCourseAssetImgIndex, const char*> cNames{
        {"HomeScreenIcon", "AppStoreIcon", "CourseBackground", "NotUsed"}};
    return cNames[aIndex];
}

std::shared_ptr<tCourseAssets> tCourseAssets::LoadCreateFromStream(tStreamReader& aStream)
{
    auto lAssets = std::make_shared<tCourseAssets>();
    if (const auto lChunk = aStream.TryReadChunkHeader())
        lAssets->LoadFromStream(aStream.ReadBlock(std::min<qsizetype>(lChunk->Length, aStream.BytesLeft())));
    else
        WarnInternal("tCourseAssets.LoadCreateFromStream: ReadIDAndSize failed lChunkID:%d lChunkSize:%d", 0, 0);
    return lAssets;
}

void tCourseAssets::LoadFromStream(tStreamReader aBody)
{
    const auto lVersion = aBody.TryRead<std::uint8_t>();
    if (lVersion == cFixedSlotsVersion)
        ReadFixedSlots(aBody);
    else if (lVersion == cRecordsVersion)
        ReadRecords(aBody);
}

void tCourseAssets::ReadFixedSlots(tStreamReader& aBody)
{
    for (const tCourseAssetStrIndex lIndex : cEnumMembers<tCourseAssetStrIndex>) {
        const auto lText = aBody.TryReadString();
        if (!lText)
            return;
        if (!lText->isEmpty())
            Add(tAssetData::FromText(AssetName(lIndex), *lText));
    }
    for (const tCourseAssetImgIndex lIndex : cEnumMembers<tCourseAssetImgIndex>) {
        const auto lSize = aBody.TryRead<std::uint32_t>();
        if (!lSize || *lSize > aBody.BytesLeft())
            return;
        if (*lSize > 0)
            Add({AssetName(lIndex), tAssetDataType::atPNG, aBody.ReadBytes(*lSize)});
    }
}

void tCourseAssets::ReadRecords(tStreamReader& aBody)
{
    std::uint32_t lLeft = aBody.TryRead<std::uint32_t>().value_or(0);
    while (lLeft > 0 && ReadAssetFromStream(aBody))
        --lLeft;
}

void tCourseAssets::SaveToStream(tStreamWriter& aStream) const
{
    aStream.WriteChunk(cChunkId, [&] {
        aStream.WriteByte(cRecordsVersion);
        aStream.WriteInteger(Count());
        tAssetContainer::SaveToStream(aStream);
    });
}

bool tCourseAssets::SaveComponent(const QString& aFilePath) const
{
    if (aFilePath.isEmpty())
        return false;
    tStreamWriter lStream;
    SaveToStream(lStream);
    QString lError;
    const bool lSaved = SafeReplaceFile(aFilePath, lStream.Data(), &lError);
    if (!lSaved)
        WarnInternal("tCourseAssets.SaveComponent: File:%s %s", aFilePath, lError);
    return lSaved;
}

bool tCourseAssets::CreateComponent(const QString& aFilePath, const std::vector<tAssetDefinition>& aDefinitions)
{
    tCourseAssets lAssets;
    for (const tAssetDefinition& lDefinition : aDefinitions)
        lAssets.LoadAssetFromFile(lDefinition.DataID, lDefinition.FilePath);
    return lAssets.SaveComponent(aFilePath);
}

void tCourseAssets::LoadAssetFromFile(const QString& aName, const QString& aFilePath)
{
    const auto lContent = OSReadFile(aFilePath);
    if (!lContent) {
        OSShowMessageStr(tOSMessageType::omtGeneral,
                         "tCourseAssets.LoadAssetFromFile: File does not exists: \n" + aFilePath);
        return;
    }
    tAssetData lAsset{aName, DataTypeFromFileName(aFilePath), *lContent};
    RemoveAsset(lAsset.Name);
    Add(std::move(lAsset));
}

QImage tCourseAssets::GetImage(tCourseAssetImgIndex aIndex, double aScale) const
{
    return GetImageSize(aIndex) > 0 ? GetBitmap(AssetName(aIndex), aScale) : QImage();
}

QByteArray tCourseAssets::GetBytes(const QString& aName) const
{
    const tAssetData* lAsset = GetAsset(aName);
    return lAsset ? lAsset->Data : QByteArray();
}
