#pragma once

#include "foundation/assets/assets.h"
#include "foundation/streams.h"

#include <QImage>

#include <memory>
#include <vector>

/// The name of an asset, and the file that it is made from.
struct tAssetDefinition {
    QString DataID;
    QString FilePath;

    bool IsValid() const { return !DataID.isEmpty() && !FilePath.isEmpty(); }
    QString PrintStr() const { return OSFormat("DataID:%sFilePath:%s", DataID, FilePath); }
    bool operator==(const tAssetDefinition&) const = default;
};

enum class tCourseAssetStrIndex : std::uint8_t {
    casUniqueId,
    casShortDescription,
    casLongDescription,
    casPublisher,
    casCopyright,
    casWebSite,
    casNotUsed6,
    casNotUsed7,
    casNotUsed8,
    casNotUsed9
};

enum class tCourseAssetImgIndex : std::uint8_t { caiHomeScreenIcon, caiAppStoreIcon, caiCourseBackground, caiNotUsed3 };

/// The texts and pictures that travel with a course. Reading never fails: a damaged chunk gives fewer assets.
class tCourseAssets : public tAssetContainer {
public:
    static constexpr std::uint32_t cChunkId = ChunkId("KLTA");

    static QString AssetName(tCourseAssetStrIndex aIndex);
    static QString AssetName(tCourseAssetImgIndex aIndex);

    /// Reads a whole chunk.
    static std::shared_ptr<tCourseAssets> LoadCreateFromStream(tStreamReader& aStream);
    /// Adds the assets of a chunk's body.
    void LoadFromStream(tStreamReader aBody);
    /// Writes the whole chunk.
    void SaveToStream(tStreamWriter& aStream) const;

    /// Writes a file that holds just the chunk. On failure the old file stays.
    bool SaveComponent(const QString& aFilePath) const;
    static bool CreateComponent(const QString& aFilePath, const std::vector<tAssetDefinition>& aDefinitions);
    /// Takes the place of an asset of the same name. The user is told of a missing file.
    void LoadAssetFromFile(const QString& aName, const QString& aFilePath);

    bool IsEmpty() const { return Count() == 0; }
    // A missing asset reads as empty.
    QImage GetImage(tCourseAssetImgIndex aIndex, double aScale = 1) const;
    /// In bytes.
    qsizetype GetImageSize(tCourseAssetImgIndex aIndex) const { return GetBytes(AssetName(aIndex)).size(); }
    QString GetText(tCourseAssetStrIndex aIndex) const { return GetString(AssetName(aIndex)); }
    QByteArray GetBytes(const QString& aName) const;

private:
    void ReadFixedSlots(tStreamReader& aBody);
    void ReadRecords(tStreamReader& aBody);
};
