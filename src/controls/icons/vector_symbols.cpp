#include "controls/icons/vector_symbols.h"

#include "controls/base/canvas.h"
#include "controls/icons/symbol_shapes.h"

#include <QPainter>

#include <cmath>

namespace {

using tTint = std::optional<tAlphaColor>;

QBrush Tinted(const QBrush& aBrush, tTint aTint)
{
    if (!aTint || aBrush.style() == Qt::NoBrush)
        return aBrush;
    if (const QGradient* lGradient = aBrush.gradient())
        return VerticalGradient(*aTint, lGradient->stops().constLast().second.rgba());
    return ToQColor(*aTint);
}

void StrokeLayer(QPainter& aPainter, const tSymbolLayer& aLayer, double aScale, tTint aTint)
{
    if (aLayer.Stroke.style() == Qt::NoPen)
        return;
    QPen lPen = aLayer.Stroke;
    lPen.setWidthF(lPen.widthF() / std::abs(aScale));  // undoes the painter's scale
    lPen.setBrush(Tinted(lPen.brush(), aTint));
    aPainter.strokePath(aLayer.Path, lPen);
    if (aLayer.Dot) {
        const double lRadius = lPen.widthF() * 0.6;  // a disc must overshoot to look as thick as a line
        aPainter.setPen(Qt::NoPen);
        aPainter.setBrush(lPen.brush());
        aPainter.drawEllipse(*aLayer.Dot, lRadius, lRadius);
    }
}

void DrawTinted(QPainter& aPainter, QPointF aOrigin, double aScale, tVectorSymbolID aSymbol, tTint aTint)
{
    if (aScale == 0)
        return;
    const auto& [lFirst, lSecond] = VectorSymbol(aSymbol);
    aPainter.save();
    aPainter.translate(aOrigin);
    aPainter.scale(aScale, aScale);
    aPainter.fillPath(lFirst.Path, Tinted(lFirst.Fill, aTint));
    aPainter.fillPath(lSecond.Path, Tinted(lSecond.Fill, aTint));
    StrokeLayer(aPainter, lFirst, aScale, aTint);
    StrokeLayer(aPainter, lSecond, aScale, aTint);
    aPainter.restore();
}

}  // namespace

void tVectorSymbols::Draw(tCanvas& aCanvas, double aX, double aY, double aScale, tVectorSymbolID aSymbol)
{
    DrawTinted(aCanvas.Painter(), {aX, aY}, aScale, aSymbol, {});
}

void tVectorSymbols::DrawColor(tCanvas& aCanvas, double aX, double aY, double aScale, tVectorSymbolID aSymbol,
                               tAlphaColor aColor)
{
    DrawTinted(aCanvas.Painter(), {aX, aY}, aScale, aSymbol, aColor);
}

QPointF tVectorSymbols::Middle(tVectorSymbolID aSymbol)
{
    const auto& [lFirst, lSecond] = VectorSymbol(aSymbol);
    return lFirst.Path.boundingRect().united(lSecond.Path.boundingRect()).center();
}

QImage tVectorSymbols::GetRenderedBitmap(int aWidth, int aHeight, double aX, double aY, double aScale,
                                         tVectorSymbolID aSymbol)
{
    QImage lBitmap(aWidth, aHeight, QImage::Format_ARGB32_Premultiplied);
    if (!lBitmap.isNull()) {
        lBitmap.fill(Qt::transparent);
        QPainter lPainter(&lBitmap);
        tCanvas lCanvas(lPainter);
        Draw(lCanvas, aWidth * 0.5 + aX, aHeight * 0.5 + aY, aScale, aSymbol);
    }
    return lBitmap;
}
