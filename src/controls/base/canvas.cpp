#include "controls/base/canvas.h"

#include "foundation/numeric.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>

namespace {

/// What is left to scale after the font's size has been rounded to whole pixels.
double FractionalScale(const tCanvasFont& aFont)
{
    return aFont.Size / aFont.ToQFont().pixelSize();
}

QString WithLineSeparators(QString aText)
{
    return aText.replace("\r\n", "\n").replace('\n', QChar::LineSeparator).replace('\r', QChar::LineSeparator);
}

double AlignedShare(Qt::Alignment aAlignment, Qt::AlignmentFlag aMiddle, Qt::AlignmentFlag aEnd)
{
    return aAlignment.testFlag(aMiddle) ? 0.5 : aAlignment.testFlag(aEnd) ? 1 : 0;
}

/// A text that is broken into lines and aligned in a rectangle.
class tPlacedText {
public:
    tPlacedText(const tCanvasFont& aFont, const QRectF& aRect, const QString& aText, tTextWrap aWrap,
                Qt::Alignment aAlignment)
        : fLayout(WithLineSeparators(aText), aFont.ToQFont()), fScale(FractionalScale(aFont))
    {
        if (fScale <= 0)
            return;
        const double lWidth = aRect.width() / fScale;
        const double lHorizontal = AlignedShare(aAlignment, Qt::AlignHCenter, Qt::AlignRight);
        const QSizeF lSize = BreakLines(lWidth, aWrap, lHorizontal) * fScale;
        const double lVertical = AlignedShare(aAlignment, Qt::AlignVCenter, Qt::AlignBottom);
        fOrigin = {aRect.left(), aRect.top() + (aRect.height() - lSize.height()) * lVertical};
        fBounds = {QPointF(aRect.left() + (aRect.width() - lSize.width()) * lHorizontal, fOrigin.y()), lSize};
    }

    QRectF Bounds() const { return fBounds; }

    void Draw(QPainter& aPainter) const
    {
        aPainter.save();
        aPainter.translate(fOrigin);
        aPainter.scale(fScale, fScale);
        fLayout.draw(&aPainter, {});
        aPainter.restore();
    }

private:
    QSizeF BreakLines(double aWidth, tTextWrap aWrap, double aHorizontalShare)
    {
        QTextOption lOption(Qt::AlignLeft | Qt::AlignAbsolute);
        lOption.setWrapMode(aWrap == tTextWrap::Words ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                                      : QTextOption::NoWrap);
        fLayout.setTextOption(lOption);

        QSizeF lSize(0, 0);
        fLayout.beginLayout();
        for (QTextLine lLine = fLayout.createLine(); lLine.isValid(); lLine = fLayout.createLine()) {
            lLine.setLineWidth(std::max(aWidth, 0.0));
            lLine.setPosition({(aWidth - lLine.naturalTextWidth()) * aHorizontalShare, lSize.height()});
            lSize = {std::max(lSize.width(), lLine.naturalTextWidth()), lSize.height() + lLine.height()};
        }
        fLayout.endLayout();
        return lSize;
    }

    QTextLayout fLayout;
    double fScale;
    QPointF fOrigin;
    QRectF fBounds;
};

}  // namespace

double tCanvasFont::TextWidth(const QString& aText) const
{
    return MeasureText({}, aText, tTextWrap::SingleLine, Qt::AlignLeft).width();
}

double tCanvasFont::TextHeight(const QString& aText) const
{
    return MeasureText({}, aText, tTextWrap::SingleLine, Qt::AlignLeft).height();
}

QRectF tCanvasFont::MeasureText(const QRectF& aRect, const QString& aText, tTextWrap aWrap,
                                Qt::Alignment aAlignment) const
{
    return tPlacedText(*this, aRect, aText, aWrap, aAlignment).Bounds();
}

QString tCanvasFont::Elided(const QString& aText, double aWidth) const
{
    if (TextWidth(aText) <= aWidth || Size <= 0)
        return aText;
    return QFontMetricsF(ToQFont()).elidedText(aText, Qt::ElideRight, aWidth / FractionalScale(*this));
}

QFont tCanvasFont::ToQFont() const
{
    QFont lFont(Family);
    lFont.setPixelSize(std::max(1, Round(Size)));
    lFont.setBold(Bold);
    lFont.setItalic(Italic);
    // Widths then do not depend on the screen's scale.
    lFont.setHintingPreference(QFont::PreferVerticalHinting);
    return lFont;
}

QPainterPath RoundRectPath(const QRectF& aRect, double aXRadius, double aYRadius, tRoundCorners aCorners)
{
    const QRectF lRect = aRect.normalized();
    const QSizeF lOval(Clamp(2 * aXRadius, 0, lRect.width()), Clamp(2 * aYRadius, 0, lRect.height()));
    const double lRight = lRect.right() - lOval.width();
    const double lBottom = lRect.bottom() - lOval.height();

    QPainterPath lPath;
    const auto lAddCorner = [&](bool aRound, QPointF aCorner, QPointF aOvalTopLeft, double aStartAngle) {
        if (aRound && !lOval.isEmpty())
            lPath.arcTo({aOvalTopLeft, lOval}, aStartAngle, -90);
        else
            lPath.lineTo(aCorner);
    };
    lPath.moveTo(lRect.left(), lRect.center().y());
    lAddCorner(aCorners.TopLeft, lRect.topLeft(), lRect.topLeft(), 180);
    lAddCorner(aCorners.TopRight, lRect.topRight(), {lRight, lRect.top()}, 90);
    lAddCorner(aCorners.BottomRight, lRect.bottomRight(), {lRight, lBottom}, 0);
    lAddCorner(aCorners.BottomLeft, lRect.bottomLeft(), {lRect.left(), lBottom}, 270);
    lPath.closeSubpath();
    return lPath;
}

QBrush VerticalGradient(tAlphaColor aTop, tAlphaColor aBottom)
{
    QLinearGradient lGradient(0.5, 0, 0.5, 1);
    lGradient.setCoordinateMode(QGradient::ObjectMode);
    lGradient.setColorAt(0, ToQColor(aTop));
    lGradient.setColorAt(1, ToQColor(aBottom));
    return lGradient;
}

tCanvas::tCanvas(QPainter& aPainter) : fPainter(aPainter)
{
    fPainter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

void tCanvas::SetStroke(tAlphaColor aColor, double aThickness, Qt::PenStyle aStyle, Qt::PenCapStyle aCap)
{
    // Qt would draw a hairline for a thickness of 0.
    fStroke = QPen(ToQColor(aColor), aThickness, aThickness > 0 ? aStyle : Qt::NoPen, aCap, Qt::MiterJoin);
}

void tCanvas::FillRect(const QRectF& aRect)
{
    fPainter.fillRect(aRect, fFill);
}

void tCanvas::FillRoundRect(const QRectF& aRect, double aRadius, tRoundCorners aCorners)
{
    FillPath(RoundRectPath(aRect, aRadius, aRadius, aCorners));
}

void tCanvas::FillEllipse(const QRectF& aRect)
{
    QPainterPath lPath;
    lPath.addEllipse(aRect);
    FillPath(lPath);
}

void tCanvas::FillPath(const QPainterPath& aPath)
{
    fPainter.fillPath(aPath, fFill);
}

void tCanvas::DrawLine(QPointF aFrom, QPointF aTo)
{
    fPainter.setPen(fStroke);
    fPainter.drawLine(aFrom, aTo);
}

void tCanvas::DrawRect(const QRectF& aRect)
{
    QPainterPath lPath;
    lPath.addRect(aRect);
    DrawPath(lPath);
}

void tCanvas::DrawRoundRect(const QRectF& aRect, double aRadius, tRoundCorners aCorners)
{
    DrawPath(RoundRectPath(aRect, aRadius, aRadius, aCorners));
}

void tCanvas::DrawEllipse(const QRectF& aRect)
{
    QPainterPath lPath;
    lPath.addEllipse(aRect);
    DrawPath(lPath);
}

void tCanvas::DrawPath(const QPainterPath& aPath)
{
    fPainter.strokePath(aPath, fStroke);
}

void tCanvas::FillText(const QRectF& aRect, const QString& aText, tTextWrap aWrap, Qt::Alignment aAlignment)
{
    if (aText.isEmpty())
        return;
    fPainter.setPen(QPen(fFill, 1));
    tPlacedText(fFont, aRect, aText, aWrap, aAlignment).Draw(fPainter);
}

void tCanvas::DrawBitmap(const QImage& aImage, const QRectF& aSource, const QRectF& aTarget, double aOpacity)
{
    if (aImage.isNull() || aSource.isEmpty() || aTarget.isEmpty())
        return;
    const double lOpacity = fPainter.opacity();
    fPainter.setOpacity(lOpacity * Clamp(aOpacity, 0, 1));

    // The painter's own filter looks at 2 x 2 pixels, which is too few for a stronger reduction than to a half.
    const QSize lPixels = fPainter.deviceTransform().mapRect(aTarget).size().toSize().expandedTo({1, 1});
    if (lPixels.width() * 2 + 1 < aSource.width() || lPixels.height() * 2 + 1 < aSource.height())
        fPainter.drawImage(
            aTarget, aImage.copy(aSource.toRect()).scaled(lPixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    else
        fPainter.drawImage(aTarget, aImage, aSource);
    fPainter.setOpacity(lOpacity);
}

void tCanvas::DrawBitmap(const QImage& aImage, const QRectF& aTarget, double aOpacity)
{
    DrawBitmap(aImage, aImage.rect(), aTarget, aOpacity);
}
