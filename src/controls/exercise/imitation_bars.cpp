#include "controls/exercise/imitation_bars.h"

#include "controls/base/canvas.h"
#include "controls/icons/vector_symbols.h"
#include "controls/strings.h"
#include "foundation/assets/assets.h"
#include "foundation/prog_str.h"
#include "users/strings.h"

#include <numeric>

using enum tPlayingSection;

namespace {

struct tSectionLook {
    tAlphaColor Color;
    const char* Icon;
};

constexpr std::array<tSectionLook, 6> cSectionLooks{{
    {0xFF3A84CA, "AID_ImitBars_IconTonality"},
    {0xFF3A84CA, "AID_ImitBars_IconTonality"},
    {0xFF6B4FB1, "AID_ImitBars_IconCountIn"},
    {0xFFF7D208, "AID_ImitBars_IconQuestion"},
    {0xFF6B4FB1, "AID_ImitBars_IconCountIn"},
    {0xFF5EC150, "AID_ImitBars_IconAnswer"},
}};

constexpr int cMaxBars = 8;
constexpr int cSideMargin = 22;
/// By screen size.
constexpr std::array<int, 3> cLargeHeights{116, 32, 26};
constexpr std::array<int, 3> cSmallHeights{58, 26, 18};
constexpr double cBarRadius = 5;
/// As a multiple of the room for a repeat sign.
constexpr double cContinuousSymbolWidth = 1.6;
constexpr int cMinWidthForMeterAndText = 100;

const tSectionLook& LookOf(tPlayingSection aSection)
{
    return cSectionLooks.at(static_cast<std::size_t>(aSection));
}

}  // namespace

tCtrlImitationBars::tCtrlImitationBars(QWidget* aParent) : tCtrlDoubleBuffer(aParent)
{
    SetPreferredSize({545, cLargeHeights.front()});
    setContentsMargins(cSideMargin, 0, cSideMargin, 0);
}

void tCtrlImitationBars::SetBarCount(tPlayingSection aSection, int aCount)
{
    SetAndRepaint(fBarCounts.at(static_cast<std::size_t>(aSection)), std::max(aCount, 0));
}

void tCtrlImitationBars::SetHeightFor(bool aLargeIcons)
{
    const auto& lHeights = aLargeIcons ? cLargeHeights : cSmallHeights;
    SetPreferredSize({width(), lHeights.at(static_cast<std::size_t>(fScreenSizeAdaption))});
}

void tCtrlImitationBars::SetLargeIcons(bool aLarge)
{
    if (std::exchange(fLargeIcons, aLarge) != aLarge)
        SetHeightFor(aLarge);
}

void tCtrlImitationBars::SetScreenSizeAdaption(tScreenSizeAdaption aAdaption)
{
    fScreenSizeAdaption = aAdaption;
    if (!IsCompact())
        return;
    SetHeightFor(true);
    setContentsMargins(contentsMargins() / (aAdaption == tScreenSizeAdaption::ssaSmall ? 2 : 4));
}

QString tCtrlImitationBars::SectionText(tPlayingSection aSection, int aBar, bool aCollapsed) const
{
    switch (aSection) {
    case psTonicTones: return ProgStr(str::BarsTonality);
    case psFirstTone: return ProgStr(str::FirstTone);
    case psCountInQuestion:
    case psCountInAnswer: return fBarIsTone ? QString() : ProgStr(str::BarsCountIn);
    case psQuestion:
        if (aCollapsed)
            return ProgStr(fBarIsTone ? str::BarsToneCount : str::BarsBarCount, BarCount(psQuestion));
        return ProgStr(fBarIsTone ? str::BarsToneNumber : str::BarsBarNumber, aBar + 1);
    case psAnswer: break;
    }
    return fStrAnswerText;
}

std::vector<tCtrlImitationBars::tBar> tCtrlImitationBars::ShownBars() const
{
    const bool lCollapsed = std::accumulate(fBarCounts.begin(), fBarCounts.end(), 0) > cMaxBars;
    const bool lHasMeter = fTimeSignature && fTimeSignature->HasRhythm();
    const int lMeterBar = lHasMeter ? BarCount(psTonicTones) + BarCount(psFirstTone) : -1;

    std::vector<tBar> lBars;
    int lFirst = 0;  // the first played bar that the next box stands for
    for (const tPlayingSection lSection :
         {psTonicTones, psFirstTone, psCountInQuestion, psQuestion, psCountInAnswer, psAnswer}) {
        const int lSpan = lCollapsed && lSection == psQuestion ? BarCount(lSection) : 1;
        for (int lBar = 0; lBar < BarCount(lSection); lBar += lSpan, lFirst += lSpan) {
            lBars.push_back({lSection, SectionText(lSection, lBar, lCollapsed),
                             InRange(fBarHighlight, lFirst, lFirst + lSpan - 1), lFirst == lMeterBar});
        }
    }
    return lBars;
}

void tCtrlImitationBars::InternalPaint(tCanvas& aCanvas)
{
    const std::vector<tBar> lBars = ShownBars();
    if (lBars.empty())
        return;
    const int lCount = static_cast<int>(lBars.size());
    const int lSignRoom = IsCompact() ? 12 : 20;
    const int lGap = IsCompact() ? 5 : 10;
    const bool lRepeats = fQuestionRepetition != tFlowBarsQuestionRepetition::fbrNone;
    const bool lRepeatsCountIn =
        fQuestionRepetition == tFlowBarsQuestionRepetition::fbrBeforeCountIn && BarCount(psCountInQuestion) > 0;
    const double lRoom = contentsRect().width() - (lRepeats ? 2 * lSignRoom : 0)
                         - (fShowContinousSymbol ? cContinuousSymbolWidth * lSignRoom : 0);
    const double lTop = 0.06 * height();
    QRectF lBox(contentsRect().left(), lTop, Trunc((lRoom - lGap * (lCount - 1)) / lCount), Trunc(height() - 2 * lTop));

    const auto lDrawSign = [&](bool aIsEnd) {
        DrawRepeatSign(aCanvas, QRectF(lBox.left() - lGap, lTop, lGap + lSignRoom, lBox.height()), aIsEnd);
        lBox.translate(lSignRoom, 0);
    };
    for (int lIndex = 0; lIndex < lCount; ++lIndex) {
        const tPlayingSection lSection = lBars[lIndex].Section;
        const bool lOpensSection = lIndex == 0 || lBars[lIndex - 1].Section != lSection;
        const bool lEndsSection = lIndex == lCount - 1 || lBars[lIndex + 1].Section != lSection;
        if (lRepeats && lOpensSection && lSection == (lRepeatsCountIn ? psCountInQuestion : psQuestion))
            lDrawSign(false);
        DrawBar(aCanvas, lBars[lIndex], lBox);
        lBox.translate(lBox.width() + lGap, 0);
        if (lRepeats && lEndsSection && lSection == psQuestion)
            lDrawSign(true);
    }
    if (fShowContinousSymbol) {
        tVectorSymbols::DrawColor(aCanvas, lBox.left(), lTop + 0.7 * lBox.height(),
                                  cContinuousSymbolWidth * lSignRoom / 8, tVectorSymbolID::vsReturn, colors::cWhite);
    }
}

void tCtrlImitationBars::DrawBar(tCanvas& aCanvas, const tBar& aBar, const QRectF& aRect) const
{
    aCanvas.SetFill(LookOf(aBar.Section).Color);
    aCanvas.FillRoundRect(aRect, cBarRadius);
    const tCanvasFont lFont{.Size = IsCompact() ? 11.0 : 14.0, .Bold = true};
    const bool lMeter = aBar.ShowsMeter && fTimeSignature;
    double lX = aRect.left() + (IsCompact() ? 8 : 22);
    const double lTextLeft = lX + (lMeter ? MeterWidth() : 0);
    const bool lHasText = !lMeter || aRect.width() >= cMinWidthForMeterAndText;
    lX += DrawIcon(aCanvas, aBar.Section, aRect, lX, lTextLeft + (lHasText ? lFont.TextWidth(aBar.Text) : 0));
    aCanvas.SetStroke(aBar.Highlighted ? colors::cWhite : colors::cBlack, aBar.Highlighted ? 2 : 1);
    aCanvas.DrawRoundRect(aRect, cBarRadius);

    aCanvas.SetFill(colors::cWhite);
    if (lMeter)
        lX += DrawMeter(aCanvas, aRect, lX, *fTimeSignature);
    if (!lHasText)
        return;
    aCanvas.SetFont(lFont);
    aCanvas.FillText(QRectF(QPointF(lX, aRect.top()), aRect.bottomRight() - QPointF(4, 0)), aBar.Text, tTextWrap::Words,
                     Qt::AlignLeft | Qt::AlignVCenter);
}

QRectF tCtrlImitationBars::WatermarkPlace(const QRectF& aBar, QSizeF aPicture, double aTextRight)
{
    constexpr double cGap = 6;
    constexpr double cRightMargin = 12;
    QRectF lPlace(QPointF(), aPicture);
    lPlace.moveCenter(aBar.center());
    if (lPlace.left() >= aTextRight + cGap)
        return lPlace;
    lPlace.moveRight(aBar.right() - cRightMargin);
    if (lPlace.left() >= aTextRight + cGap)
        return lPlace;
    // A narrow bar, as one of seven on a small screen: the picture shrinks into the room right of the text, down to
    // half its size; a picture behind the text would only blur the words, so below that it is left out.
    const double lRoom = aBar.right() - cRightMargin - (aTextRight + cGap);
    const double lScale = lRoom / aPicture.width();
    if (lScale < 0.5)
        return {};
    lPlace.setSize(aPicture * lScale);
    lPlace.moveCenter({aBar.right() - cRightMargin - lPlace.width() / 2, aBar.center().y()});
    return lPlace;
}

double tCtrlImitationBars::DrawIcon(tCanvas& aCanvas, tPlayingSection aSection, const QRectF& aRect, double aX,
                                    double aTextRight) const
{
    const double lRoom = aRect.height() - 4;
    if (lRoom <= 10)
        return 0;
    const QImage lIcon = BitmapLoadFromResource(LookOf(aSection).Icon);
    QRectF lTarget(QPointF(), QSizeF(lIcon.size()) * cPictureScale);
    while (lTarget.height() > lRoom)
        lTarget.setSize(lTarget.size() / 2);
    if (!IsCompact()) {
        const QRectF lPlace = WatermarkPlace(aRect, lTarget.size(), aTextRight);
        if (!lPlace.isEmpty())
            aCanvas.DrawBitmap(lIcon, lPlace, 0.5);
        return 0;
    }
    lTarget.moveCenter(aRect.center());
    lTarget.moveLeft(aX);
    aCanvas.DrawBitmap(lIcon, lTarget);
    return 14;
}

double tCtrlImitationBars::MeterWidth() const
{
    return IsCompact() ? 20 : 30;
}

double tCtrlImitationBars::DrawMeter(tCanvas& aCanvas, const QRectF& aRect, double aX,
                                     const tTimeSignature& aMeter) const
{
    const double lSize = aRect.height() < 26 ? 13 : aRect.height() < 40 ? 15 : 24;
    const double lMiddle = aRect.center().y();
    aCanvas.SetFont({.Size = lSize, .Bold = true});
    aCanvas.FillText(QRectF(aX - 10, lMiddle - lSize - 1, 40, lSize + 5), QString::number(aMeter.BeatsInBar()),
                     tTextWrap::SingleLine, Qt::AlignCenter);
    aCanvas.FillText(QRectF(aX - 10, lMiddle - 3, 40, lSize + 3), QString::number(aMeter.BeatNoteNumber()),
                     tTextWrap::SingleLine, Qt::AlignCenter);
    return MeterWidth();
}

void tCtrlImitationBars::DrawRepeatSign(tCanvas& aCanvas, const QRectF& aRect, bool aIsEnd) const
{
    const double lThickness = IsCompact() ? 2 : 4;  // also the radius of a dot
    const double lDotDistance = IsCompact() ? 3.2 : 8;
    const double lLineOffset = (IsCompact() ? 2 : 5) * (aIsEnd ? 1 : -1);
    const QPointF lCenter = aRect.center();

    aCanvas.SetStroke(colors::cSilver, lThickness, Qt::SolidLine, Qt::RoundCap);
    aCanvas.DrawLine({lCenter.x() + lLineOffset, aRect.top() - 2}, {lCenter.x() + lLineOffset, aRect.bottom() + 2});
    aCanvas.SetFill(colors::cSilver);
    const QRectF lDot(-lThickness, -lThickness, 2 * lThickness, 2 * lThickness);
    for (const double lY : {-lDotDistance, lDotDistance})
        aCanvas.FillEllipse(lDot.translated(lCenter + QPointF(-lLineOffset, lY)));
}
