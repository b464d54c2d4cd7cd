// The information area between the bar's buttons.

#include "controls/exercise/control_buttons.h"

#include "controls/base/canvas.h"
#include "foundation/numeric.h"
#include "foundation/text.h"

#include <algorithm>
#include <cmath>

using enum tCtrlBtnImageKind;

namespace {

constexpr int cStarCount = 5;
constexpr double cTextMargin = 5;
constexpr double cThumbGap = 10;
constexpr double cStarTextGap = 1;
constexpr QPointF cSilentModeMargin(7, 8);
/// What a compact bar leaves out at the top and the bottom of its background, in pixels.
constexpr int cCompactBackgroundCrop = 5;

/// Scales are factors of a picture's natural size.
struct tInfoMetrics {
    double InfoFontSize, SubFontSize, LongSubFontSize;
    double SubTextLift;
    double StarScale, StarTop, StarPitch;
    double PerfectScale, PerfectTop;
    double ThumbScale, ThumbTopBesideText, ThumbTopAlone;
};

const tInfoMetrics& MetricsOf(tScreenSizeAdaption aAdaption)
{
    static constexpr std::array<tInfoMetrics, 3> cMetrics{{
        {18, 14, 14, 15, 1.0, 17, 45, 0.50, 10, 1.0, 13, 16},
        {12, 10, 9, 9, 0.6, 2, 30, 0.25, 2, 0.5, 4, 4},
        {11, 9, 7, 6, 0.5, 2, 30, 0.20, 2, 0.3, 2, 2},
    }};
    return cMetrics.at(static_cast<int>(aAdaption));
}

QSizeF DrawnSize(const QImage& aImage, double aScale)
{
    return QSizeF(aImage.size()) * cPictureScale * aScale;
}

/// The picture starts on a whole unit, which keeps it sharp.
void DrawCentered(tCanvas& aCanvas, const QImage& aImage, double aScale, double aCenterX, double aTop)
{
    const QSizeF lSize = DrawnSize(aImage, aScale);
    aCanvas.DrawBitmap(aImage, {QPointF(std::floor(aCenterX - lSize.width() / 2), aTop), lSize});
}

tCanvasFont BoldFont(double aSize)
{
    return {.Size = aSize, .Bold = true};
}

}  // namespace

QRectF tCtrlBtnHost::InfoArea() const
{
    const double lLeft = fButtonList[1]->x() + fButtonList[1]->width() + cTextMargin;
    return {QPointF(lLeft, 0), QPointF(fButtonList[2]->x() - cTextMargin, height())};
}

QRectF tCtrlBtnHost::InfoTextRect() const
{
    return InfoArea().adjusted(0, 0, 0, GetShownInfoTextSub().isEmpty() ? 0 : -height() / 2.0);
}

QRectF tCtrlBtnHost::GetSilentModeSymbolRect() const
{
    QRectF lRect({}, DrawnSize(fImageSilentMode, 1));
    lRect.moveBottomRight(QPointF(fButtonList[2]->x(), height()) - cSilentModeMargin);
    return lRect;
}

void tCtrlBtnHost::InternalPaint(tCanvas& aCanvas)
{
    const int lCrop = IsCompact() ? cCompactBackgroundCrop : 0;
    aCanvas.DrawBitmap(fImageBackground, fImageBackground.rect().adjusted(0, lCrop, 0, -lCrop), TargetRect());
    PaintStars(aCanvas);
    if (fShowSilentModeSymbol)
        aCanvas.DrawBitmap(fImageSilentMode, GetSilentModeSymbolRect());
    PaintTexts(aCanvas);
    PaintThumb(aCanvas);
}

double tCtrlBtnHost::StarScale(const QImage& aStar, double aScale, double aTop) const
{
    // A low bar leaves the stars less room than their size above the text under them: they shrink to end above it
    const QString& lSubText = GetShownInfoTextSub();
    if (lSubText.isEmpty() || aStar.isNull())
        return aScale;
    const double lRoom = SubTextFont().MeasureText(SubTextArea(), lSubText, tTextWrap::Words, Qt::AlignCenter).top()
                         - cStarTextGap - aTop;
    return std::clamp(lRoom / DrawnSize(aStar, 1).height(), 0.0, aScale);
}

void tCtrlBtnHost::PaintStars(tCanvas& aCanvas) const
{
    const tInfoMetrics& lMetrics = MetricsOf(fScreenSizeAdaption);
    const double lCenterX = width() / 2.0;
    if (fStarRating == cPerfectStar) {
        const QImage& lStar = Image(cbiStarPerfect);
        DrawCentered(aCanvas, lStar, StarScale(lStar, lMetrics.PerfectScale, lMetrics.PerfectTop), lCenterX,
                     lMetrics.PerfectTop);
    } else if (InRange(fStarRating, 0, cStarCount) && !Image(cbiStarOn).isNull() && !Image(cbiStarOff).isNull()) {
        constexpr int cMiddleStar = cStarCount / 2;
        const double lScale = StarScale(Image(cbiStarOn), lMetrics.StarScale, lMetrics.StarTop);
        for (int i = 0; i < cStarCount; ++i)
            DrawCentered(aCanvas, Image(i < fStarRating ? cbiStarOn : cbiStarOff), lScale,
                         lCenterX + (i - cMiddleStar) * lMetrics.StarPitch, lMetrics.StarTop);
    }
}

QRectF tCtrlBtnHost::SubTextArea() const
{
    return InfoArea().adjusted(0, height() / 2.0 - MetricsOf(fScreenSizeAdaption).SubTextLift, 0, 0);
}

tCanvasFont tCtrlBtnHost::SubTextFont() const
{
    const tInfoMetrics& lMetrics = MetricsOf(fScreenSizeAdaption);
    return BoldFont(CountLines(GetShownInfoTextSub()) >= 3 ? lMetrics.LongSubFontSize : lMetrics.SubFontSize);
}

void tCtrlBtnHost::PaintTexts(tCanvas& aCanvas) const
{
    const tInfoMetrics& lMetrics = MetricsOf(fScreenSizeAdaption);
    aCanvas.SetFill(colors::cWhite);
    aCanvas.SetFont(BoldFont(lMetrics.InfoFontSize));
    aCanvas.FillText(InfoTextRect(), fInfoText, tTextWrap::Words, Qt::AlignCenter);

    aCanvas.SetFont(SubTextFont());
    aCanvas.FillText(SubTextArea(), GetShownInfoTextSub(), tTextWrap::Words, Qt::AlignCenter);
}

void tCtrlBtnHost::PaintThumb(tCanvas& aCanvas) const
{
    if (fThumbsUpDown == 0 || Image(cbiThumbsUp).isNull() || Image(cbiThumbsDown).isNull())
        return;
    const tInfoMetrics& lMetrics = MetricsOf(fScreenSizeAdaption);
    const QImage& lThumb = Image(fThumbsUpDown > 0 ? cbiThumbsUp : cbiThumbsDown);
    if (fInfoText.isEmpty()) {
        DrawCentered(aCanvas, lThumb, lMetrics.ThumbScale, width() / 2.0, lMetrics.ThumbTopAlone);
        return;
    }
    const QRectF lText =
        BoldFont(lMetrics.InfoFontSize).MeasureText(InfoTextRect(), fInfoText, tTextWrap::Words, Qt::AlignCenter);
    const double lCenterX = lText.left() - cThumbGap - DrawnSize(lThumb, lMetrics.ThumbScale).width() / 2;
    DrawCentered(aCanvas, lThumb, lMetrics.ThumbScale, lCenterX, lMetrics.ThumbTopBesideText);
}
