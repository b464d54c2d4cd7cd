#pragma once

#include "controls/base/colors.h"

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QRectF>
#include <QString>

class QImage;
class QPainter;
class QPainterPath;

/// The family of all text that names none.
inline constexpr QLatin1StringView cDefaultFontFamily("Liberation Sans");

/// Pictures hold two pixels to a logical unit; this is the factor that draws one at its natural size.
constexpr double cPictureScale = 0.5;

enum class tTextWrap { SingleLine, Words };

/// A font whose size is in logical pixels and may be fractional. It measures without a painter.
/// Line breaks in a text are kept, also without word wrap.
struct tCanvasFont {
    double Size = 12;
    bool Bold = false;
    bool Italic = false;
    QString Family = cDefaultFontFamily;

    double TextWidth(const QString& aText) const;
    double TextHeight(const QString& aText) const;
    /// The part of aRect that aText covers when it is drawn there; it may overhang.
    QRectF MeasureText(const QRectF& aRect, const QString& aText, tTextWrap aWrap, Qt::Alignment aAlignment) const;
    /// aText, cut and given an ellipsis when it is wider than aWidth.
    QString Elided(const QString& aText, double aWidth) const;
    /// The nearest font for Qt's own widgets, which know only whole pixel sizes.
    QFont ToQFont() const;
};

/// Which corners of a rectangle are rounded.
struct tRoundCorners {
    bool TopLeft = true;
    bool TopRight = true;
    bool BottomRight = true;
    bool BottomLeft = true;
};

QPainterPath RoundRectPath(const QRectF& aRect, double aXRadius, double aYRadius, tRoundCorners aCorners = {});

/// A gradient over the bounds of whatever shape it fills.
QBrush VerticalGradient(tAlphaColor aTop, tAlphaColor aBottom);

/// A painter with a current fill, stroke and font. Fill... operations and text use the fill, Draw... the stroke.
/// Everything is antialiased and in logical units. It lives no longer than the painter that it wraps.
class tCanvas {
public:
    explicit tCanvas(QPainter& aPainter);

    /// For clipping, transformations and opacity. Its pen, brush and font are overwritten by the canvas.
    QPainter& Painter() { return fPainter; }

    const QBrush& Fill() const { return fFill; }
    void SetFill(const QBrush& aBrush) { fFill = aBrush; }
    void SetFill(tAlphaColor aColor) { fFill = ToQColor(aColor); }
    void SetFill(Qt::GlobalColor) = delete;  // would be taken for an ARGB value

    const QPen& Stroke() const { return fStroke; }
    void SetStroke(const QPen& aPen) { fStroke = aPen; }
    /// A solid line with flat ends and mitred joins, unless told otherwise.
    void SetStroke(tAlphaColor aColor, double aThickness, Qt::PenStyle aStyle = Qt::SolidLine,
                   Qt::PenCapStyle aCap = Qt::FlatCap);

    const tCanvasFont& Font() const { return fFont; }
    void SetFont(const tCanvasFont& aFont) { fFont = aFont; }
    void SetFontSize(double aSize) { fFont.Size = aSize; }

    void FillRect(const QRectF& aRect);
    void FillRoundRect(const QRectF& aRect, double aRadius, tRoundCorners aCorners = {});
    void FillEllipse(const QRectF& aRect);
    void FillPath(const QPainterPath& aPath);

    void DrawLine(QPointF aFrom, QPointF aTo);
    void DrawRect(const QRectF& aRect);
    void DrawRoundRect(const QRectF& aRect, double aRadius, tRoundCorners aCorners = {});
    void DrawEllipse(const QRectF& aRect);
    void DrawPath(const QPainterPath& aPath);

    /// Plain text, not clipped to aRect.
    void FillText(const QRectF& aRect, const QString& aText, tTextWrap aWrap, Qt::Alignment aAlignment);

    /// An empty picture draws nothing.
    void DrawBitmap(const QImage& aImage, const QRectF& aSource, const QRectF& aTarget, double aOpacity = 1);
    void DrawBitmap(const QImage& aImage, const QRectF& aTarget, double aOpacity = 1);

private:
    QPainter& fPainter;
    QBrush fFill{Qt::black};
    QPen fStroke{Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin};
    tCanvasFont fFont;
};
