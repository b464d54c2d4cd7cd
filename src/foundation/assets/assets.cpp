#include "foundation/assets/assets.h"

#include "foundation/assets/picture.h"
#include "foundation/storage/os_files.h"
#include "foundation/streams.h"
#include "foundation/system/paths.h"
#include "foundation/text.h"

#include <QCache>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>

constinit std::unique_ptr<tAssetContainer> gAssetContainer;

namespace {

constexpr std::uint32_t cAssetFileMagic = ChunkId("KLAS");
constexpr qsizetype cCachedBytes = 64 * 1024 * 1024;

constexpr std::pair<const char*, tAssetDataType> cExtensions[] = {{".png", tAssetDataType::atPNG},
                                                                  {".jpg", tAssetDataType::atJPG},
                                                                  {".svg", tAssetDataType::atSVG},
                                                                  {".xml", tAssetDataType::atXML},
                                                                  {".txt", tAssetDataType::atText}};

}  // namespace

/// What has been worked out about the pictures since the list last changed.
struct tAssetContainer::tPictureCache {
    struct tPicture {
        const tAssetData* Asset;
        QSize Size;
    };

    tPicture Find(const tAssetContainer& aOwner, const QString& aId)
    {
        if (const auto lKnown = Pictures.constFind(aId); lKnown != Pictures.cend())
            return *lKnown;
        const tAssetData* lAsset = aOwner.GetAsset(aId);
        tPicture lPicture{lAsset, lAsset ? PictureSize(*lAsset) : QSize()};
        if (lPicture.Size.isEmpty()) {
            lPicture = {&PlaceholderPicture(), PictureSize(PlaceholderPicture())};
            if (!aOwner.fLoadFailed)
                WarnInternal("tAssetContainer.GetBitmap: Did not find %s", aId);
        } else {
            Pictures.insert(aId, lPicture);
        }
        return lPicture;
    }

    QImage Render(const tPicture& aPicture, QSize aPixels, double aPixelRatio)
    {
        const QString lKey =
            OSFormatInvariant("%s %d %d %g", aPicture.Asset->Name, aPixels.width(), aPixels.height(), aPixelRatio);
        if (const QImage* lCached = Images.object(lKey))
            return *lCached;
        QImage lImage = RenderPicture(*aPicture.Asset, aPixels);
        lImage.setDevicePixelRatio(aPixelRatio);
        Images.insert(lKey, new QImage(lImage), std::max<qsizetype>(lImage.sizeInBytes(), 1));
        return lImage;
    }

    void Clear()
    {
        Pictures.clear();
        Images.clear();
    }

    QHash<QString, tPicture> Pictures;
    QCache<QString, QImage> Images{cCachedBytes};
};

tAssetContainer::tAssetContainer() : fCache(std::make_unique<tPictureCache>()) {}

tAssetContainer::tAssetContainer(const tAssetContainer& aOther) : tAssetContainer()
{
    *this = aOther;
}

tAssetContainer& tAssetContainer::operator=(const tAssetContainer& aOther)
{
    fCache->Clear();
    fAssets = aOther.fAssets;
    fLoadFailed = aOther.fLoadFailed;
    return *this;
}

tAssetContainer::~tAssetContainer() = default;

tAssetDataType tAssetContainer::DataTypeFromFileName(const QString& aFileName)
{
    for (const auto& [lExtension, lType] : cExtensions) {
        if (aFileName.endsWith(lExtension, Qt::CaseInsensitive))
            return lType;
    }
    return tAssetDataType::atGeneric;
}

const tAssetData* tAssetContainer::GetAsset(const QString& aName) const
{
    const auto lAsset =
        std::ranges::find_if(fAssets, [&](const tAssetData& aAsset) { return SameText(aAsset.Name, aName); });
    return lAsset == fAssets.end() ? nullptr : &*lAsset;
}

QString tAssetContainer::GetString(const QString& aName) const
{
    const tAssetData* lAsset = GetAsset(aName);
    return lAsset ? QString::fromUtf8(lAsset->Data) : QString();
}

void tAssetContainer::Add(tAssetData aAsset)
{
    fCache->Clear();
    fAssets.push_back(std::move(aAsset));
}

void tAssetContainer::RemoveAsset(const QString& aName)
{
    fCache->Clear();
    // The name is copied: it may be that of an asset which is moved here.
    std::erase_if(fAssets, [aName](const tAssetData& aAsset) { return SameText(aAsset.Name, aName); });
}

void tAssetContainer::Clear()
{
    fCache->Clear();
    fAssets.clear();
}

QImage tAssetContainer::GetBitmap(const QString& aId, double aScale) const
{
    if (aId.isEmpty())
        return {};
    const auto lPicture = fCache->Find(*this, aId);
    return fCache->Render(lPicture, lPicture.Size * aScale, aScale);
}

QImage tAssetContainer::GetBitmap(const QString& aId, QSize aPixels) const
{
    return aId.isEmpty() ? QImage() : fCache->Render(fCache->Find(*this, aId), aPixels, 1);
}

QSizeF tAssetContainer::BitmapSize(const QString& aId) const
{
    return aId.isEmpty() ? QSizeF(0, 0) : fCache->Find(*this, aId).Size;
}

void tAssetContainer::Draw(QPainter& aPainter, const QString& aId, const QRectF& aTarget) const
{
    const QTransform& lToDevice = aPainter.deviceTransform();
    const QSizeF lPixels(aTarget.width() * std::hypot(lToDevice.m11(), lToDevice.m12()),
                         aTarget.height() * std::hypot(lToDevice.m21(), lToDevice.m22()));
    aPainter.save();
    aPainter.setRenderHint(QPainter::SmoothPixmapTransform);
    aPainter.drawImage(aTarget, GetBitmap(aId, lPixels.toSize()));
    aPainter.restore();
}

void tAssetContainer::SaveToStream(tStreamWriter& aStream) const
{
    for (const tAssetData& lAsset : fAssets)
        lAsset.SaveToStream(aStream);
}

bool tAssetContainer::ReadAssetFromStream(tStreamReader& aStream)
{
    auto lAsset = tAssetData::ReadFromStream(aStream);
    if (lAsset)
        Add(std::move(*lAsset));
    return lAsset.has_value();
}

QByteArray tAssetContainer::ToFileBytes() const
{
    tStreamWriter lStream;
    lStream.WriteCardinal(cAssetFileMagic);
    lStream.WriteInteger(Count());
    SaveToStream(lStream);
    return lStream.Data();
}

bool tAssetContainer::LoadFromProgramBundle()
{
    Clear();
    fLoadFailed = !Guarded("tAssetContainer.LoadFromProgramBundle", [this] {
        tStreamReader lStream(OSReadFile(gPath.AssetFile()).value_or(QByteArray()));
        bool lSound = lStream.TryRead<std::uint32_t>() == cAssetFileMagic;
        for (int lLeft = lSound ? lStream.ReadCount() : 0; lSound && lLeft > 0; --lLeft)
            lSound = ReadAssetFromStream(lStream);
        if (!lSound)
            throw eError(gPath.AssetFile() + " is missing or damaged");
    });
    return !fLoadFailed;
}

QImage BitmapLoadFromResource(const QString& aName, double aScale)
{
    return gAssetContainer ? gAssetContainer->GetBitmap(aName, aScale) : QImage();
}

const QImage& tAssetPicture::Image() const
{
    if (fImage.isNull() && !fId.isEmpty())
        fImage = BitmapLoadFromResource(fId);
    return fImage;
}

QSize tAssetPicture::Size() const
{
    if (!fImage.isNull() || fId.isEmpty() || !gAssetContainer)
        return fImage.size();
    return gAssetContainer->BitmapSize(fId).toSize();
}

void tAssetPicture::Set(const QImage& aImage)
{
    fId.clear();
    fImage = aImage;
}
