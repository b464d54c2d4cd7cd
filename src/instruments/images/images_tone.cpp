#include "instruments/images/images_tone.h"

#include "controls/base/canvas.h"
#include "foundation/enums.h"
#include "foundation/numeric.h"
#include "instruments/base/inst_globals.h"

#include <QPainter>

namespace {

struct tIconColors {
    tAlphaColor Outline;
    tAlphaColor Top;
    tAlphaColor Bottom;
};

constexpr tEnumArray<tQuestionRelation, tIconColors> cIconColors{{{
    {0, 0, 0},  // not selected: a cross, no tile
    {0xFF000000, 0xFFC0C0C0, 0xFF808080},
    {0xFF808080, 0xFFFFFFFF, 0xFFC0C0C0},
    {0xFF90C090, 0xFFB8FFBF, 0xFF98C49F},
    {0xFFD08080, 0xFFFFC2C6, 0xFFE59296},
}}};

constexpr int cIconWidth = 30;
constexpr int cIconHeight = 20;
constexpr double cIconRadius = 10;

}  // namespace

void tImagesTone::DrawHover(tCanvas& aCanvas, const tRect& aRect) const
{
    aCanvas.Painter().fillRect(aRect.ToQRect(), ToQColor(HoverColor));
}

void tImagesTone::DrawDrag(tCanvas& aCanvas, const tRect& aRect) const
{
    aCanvas.Painter().fillRect(aRect.ToQRect(), ToQColor(DragColor));
}

void tImagesTone::DrawToneIcon(tCanvas& aCanvas, const tRect& aRect, tQuestionRelation aIconType) const
{
    if (aIconType == tQuestionRelation::qrNotSelected) {
        aCanvas.SetFill(colors::cWhite);
        aCanvas.SetFont({.Size = 12});
        aCanvas.FillText(aRect.ToQRectF(), QStringLiteral("X"), tTextWrap::SingleLine, Qt::AlignCenter);
        return;
    }
    const tIconColors& lColors = cIconColors[aIconType];
    const QRectF lTile = CenterRectInRect(aRect, tRect::FromSize(0, 0, cIconWidth, cIconHeight)).ToQRectF();
    aCanvas.SetFill(VerticalGradient(lColors.Top, lColors.Bottom));
    aCanvas.FillRoundRect(lTile, cIconRadius);
    aCanvas.SetStroke(lColors.Outline, 1);
    aCanvas.DrawRoundRect(lTile.adjusted(0.5, 0.5, -0.5, -0.5), cIconRadius);
}

void tImagesTone::DrawToneName(tCanvas& aCanvas, const tRect& aRect, const QString& aToneName, tAlphaColor aFontColor,
                               bool aBold, bool aItalic) const
{
    const tCanvasFont lOldFont = aCanvas.Font();
    const QBrush lOldFill = aCanvas.Fill();
    const tCanvasFont lFont{.Size = 11, .Bold = aBold, .Italic = aItalic};
    aCanvas.SetFont(lFont);
    aCanvas.SetFill(aFontColor);
    const tRect lText = CenterRectInRect(
        aRect, tRect::FromSize(0, 0, Round(lFont.TextWidth(aToneName)), Round(lFont.TextHeight(aToneName)) - 2));
    aCanvas.FillText(lText.ToQRectF(), aToneName, tTextWrap::SingleLine, Qt::AlignCenter);
    aCanvas.SetFont(lOldFont);
    aCanvas.SetFill(lOldFill);
}

void tImagesTone::DrawFirstTone(tCanvas& aCanvas, const tRect& aRect)
{
    constexpr tAlphaColor cMarkColor = colors::cSilver;
    const double lHeight = aRect.Height();
    const double lThickness = lHeight / 13;
    aCanvas.SetStroke(cMarkColor, lThickness);
    aCanvas.DrawEllipse(aRect.ToQRectF().adjusted(lThickness / 2, lThickness / 2, -lThickness / 2, -lThickness / 2));
    aCanvas.SetFill(cMarkColor);
    aCanvas.SetFont({.Size = lHeight * 0.76, .Bold = true});
    aCanvas.FillText(aRect.Translated(0, -1).ToQRectF(), QStringLiteral("1"), tTextWrap::SingleLine, Qt::AlignCenter);
}
