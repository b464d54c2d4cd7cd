#pragma once

#include "foundation/assets/asset_data.h"

#include <QImage>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QPainter;

/// A list of named assets. The program's own is packed from data/assets/, where a file's base name is its id.
///
/// A picture has a natural size in device-independent pixels, which for an SVG is its width and height. SVG artwork is
/// rendered anew for each size that is asked for, so it stays sharp; rendered pictures are cached. Main thread only.
class tAssetContainer {
public:
    tAssetContainer();
    tAssetContainer(const tAssetContainer& aOther);
    tAssetContainer& operator=(const tAssetContainer& aOther);
    virtual ~tAssetContainer();

    /// By the extension: ".png", ".jpg", ".svg", ".xml", ".txt", or generic.
    static tAssetDataType DataTypeFromFileName(const QString& aFileName);

    const std::vector<tAssetData>& Assets() const { return fAssets; }
    int Count() const { return static_cast<int>(fAssets.size()); }
    /// The first of that name, case ignored; null when there is none. Valid until the list changes.
    const tAssetData* GetAsset(const QString& aName) const;
    /// The asset as UTF-8 text; empty when it is missing.
    QString GetString(const QString& aName) const;

    void Add(tAssetData aAsset);
    void RemoveAsset(const QString& aName);
    void Clear();

    /// The picture at its natural size, with aScale pixels to the point and that device pixel ratio. An empty id gives
    /// a null image; an unknown id or a damaged picture gives a warning and a placeholder of 20 x 20.
    QImage GetBitmap(const QString& aId, double aScale = 1) const;
    /// The picture stretched to exactly so many pixels.
    QImage GetBitmap(const QString& aId, QSize aPixels) const;
    QSizeF BitmapSize(const QString& aId) const;
    /// Stretches the picture over aTarget, at the resolution of the painter's device and transformation.
    void Draw(QPainter& aPainter, const QString& aId, const QRectF& aTarget) const;

    /// Writes every record, but not their count.
    void SaveToStream(tStreamWriter& aStream) const;
    /// Reads one record and appends it. False when it is cut short or damaged.
    bool ReadAssetFromStream(tStreamReader& aStream);

    /// The content of an asset file: a magic, the count and the records.
    QByteArray ToFileBytes() const;
    /// Replaces the list with that of the program's asset file. A failure is reported once; the pictures that are
    /// missing because of it give no further warnings.
    bool LoadFromProgramBundle();

private:
    struct tPictureCache;

    std::vector<tAssetData> fAssets;
    bool fLoadFailed = false;
    std::unique_ptr<tPictureCache> fCache;
};

/// The program's own assets, from start-up to shutdown.
extern constinit std::unique_ptr<tAssetContainer> gAssetContainer;

/// GetBitmap of the program's assets; a null image while there are none.
QImage BitmapLoadFromResource(const QString& aName, double aScale = 1);

/// A picture of the program's assets at its natural size, drawn when its pixels are first asked for: what a screen
/// does not show yet costs nothing at the start.
class tAssetPicture {
public:
    explicit tAssetPicture(QString aId = {}) : fId(std::move(aId)) {}

    /// Null while there are no assets, or for no id.
    const QImage& Image() const;
    /// Without drawing the picture.
    QSize Size() const;
    /// Another picture instead, drawn already; a null one is none.
    void Set(const QImage& aImage);

private:
    QString fId;
    mutable QImage fImage;
};
