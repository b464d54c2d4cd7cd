#include "foundation/assets/picture.h"

#include "foundation/assets/asset_data.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

namespace {

constexpr auto cPixelFormat = QImage::Format_ARGB32_Premultiplied;
constexpr qint64 cMaxPixels = 8192 * 8192;

/// Pictures also come in other people's courses, and the renderer would load any file that an SVG names.
/// One that is not self-contained is emptied, which makes it invalid.
QByteArray SelfContained(const QByteArray& aSvg)
{
    QXmlStreamReader lReader(aSvg);
    while (!lReader.atEnd()) {
        lReader.readNext();
        if (lReader.isProcessingInstruction())
            return {};
        for (const QXmlStreamAttribute& lAttribute : lReader.attributes()) {
            const QStringView lValue = lAttribute.value();
            const bool lIsInside = lReader.name() != u"image" && lValue.startsWith('#');
            if (lAttribute.name() == u"href" && !lIsInside && !lValue.startsWith(u"data:"))
                return {};
        }
    }
    return lReader.hasError() ? QByteArray() : aSvg;
}

QImage RenderSvg(const QByteArray& aSvg, QSize aPixels)
{
    QSvgRenderer lRenderer(SelfContained(aSvg));
    if (!lRenderer.isValid())
        return {};
    QImage lImage(aPixels, cPixelFormat);
    lImage.fill(Qt::transparent);
    QPainter lPainter(&lImage);
    lRenderer.render(&lPainter);
    lPainter.end();
    return lImage;
}

}  // namespace

QSize PictureSize(const tAssetData& aAsset)
{
    if (aAsset.DataType == tAssetDataType::atSVG)
        return QSvgRenderer(SelfContained(aAsset.Data)).defaultSize();
    QBuffer lBuffer;
    lBuffer.setData(aAsset.Data);
    return QImageReader(&lBuffer).size();
}

QImage RenderPicture(const tAssetData& aAsset, QSize aPixels)
{
    if (aPixels.isEmpty() || qint64{aPixels.width()} * aPixels.height() > cMaxPixels)
        return {};
    if (aAsset.DataType == tAssetDataType::atSVG)
        return RenderSvg(aAsset.Data, aPixels);
    const QImage lImage = QImage::fromData(aAsset.Data).convertToFormat(cPixelFormat);
    return lImage.isNull() ? lImage : lImage.scaled(aPixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

const tAssetData& PlaceholderPicture()
{
    static const tAssetData cPlaceholder{
        {},
        tAssetDataType::atSVG,
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">)"
        R"(<path d="M1 1H19V19H1ZL19 19M19 1L1 19" fill="#fff" stroke="#d00" stroke-width="2"/></svg>)"};
    return cPlaceholder;
}
