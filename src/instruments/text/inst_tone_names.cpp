#include "instruments/text/inst_tone_names.h"

#include "controls/base/canvas.h"
#include "foundation/diagnostics.h"
#include "music/lists/voice_list_real_time.h"

#include <cmath>

namespace {

constexpr tAlphaColor cNoteLine = 0xFF888888;

}  // namespace

tInstToneNames::tInstToneNames(QWidget* aParent, double aScreenScale)
    : tInstTextBase(tInstrumentType::instToneNames, aParent, aScreenScale)
{
    fUsesNoteSpacing = true;
    fSemiToneDeltaY = 10;
}

double tInstToneNames::GetMinimumHeight() const
{
    return ScreenSizeAdaption() == tScreenSizeAdaption::ssaSmall ? 100 : 200;
}

void tInstToneNames::CalculateFontSizes(const tVoiceStaff& aVoice)
{
    // A question without notes divides as one of one note.
    const int lCount = std::max(aVoice.Count(), 1);
    double lSize = std::sqrt(std::max(fClientWidth * fClientHeight, 0.0) / lCount) * 0.5;
    lSize = std::clamp(lSize, Scale() * 16, Scale() * 60);
    if (IsSmallSize())
        lSize *= 0.8;
    fToneFontSize = lSize;
}

void tInstToneNames::CalculatePitchCurveThickness()
{
    fPitchCurveThickness = (OSIsSmallScreen() ? 0.8 : 0.4) * fSemiToneDeltaY;
}

void tInstToneNames::LayoutNoteInfos(const tVoiceStaff& /*aVoice*/, tInstTextNoteInfoList& aList)
{
    fRowRects.clear();
    const double lX0 = fMargins.left() + fMaxTextWidth * 0.5;
    const double lRight = fMargins.left() + fClientWidth;
    double lCentre = lX0;
    double lRowTop = fMargins.top();
    double lRowHeight = 0;
    int lRow = 0;
    for (tInstTextNoteInfo& lInfo : aList) {
        lRowHeight = std::max(lRowHeight, lInfo.TextHeight);
        if (lCentre + lInfo.TextWidth > lRight && lCentre > lX0) {
            const double lNewTop = lRowTop + lRowHeight;
            fRowRects.emplace_back(QPointF(lX0, lRowTop), QPointF(lRight, lNewTop - Scale() * 4));
            lRowTop = lNewTop;
            ++lRow;
            lRowHeight = lInfo.TextHeight;
            lCentre = lX0;
        }
        lInfo.Rect = QRectF(lCentre - lInfo.TextWidth / 2, lRowTop, lInfo.TextWidth, lInfo.TextHeight);
        lInfo.Row = lRow;
        lCentre += fTextDeltaX;
    }
    fRowRects.emplace_back(QPointF(lX0, lRowTop), QPointF(lRight, BitmapHeight() - Scale() * 4));
}

void tInstToneNames::PaintToCanvas(tCanvas& aCanvas)
{
    Guarded("tInstToneNames.PaintOffscreen", [&] {
        tInstTextBase::PaintToCanvas(aCanvas);
        if (fNoteInfoList.empty())
            return;
        const auto* lPitch = dynamic_cast<const tVoiceListPitch*>(GetVoiceList());
        const bool lCurve = fShowPitchCurve && lPitch && !lPitch->ListOfPitch().empty();
        if (lCurve) {
            aCanvas.SetStroke(cNoteLine, Scale() * 2.5);
            for (const tInstTextNoteInfo& lInfo : fNoteInfoList) {
                if (lInfo.Rect.isEmpty())
                    continue;
                const double lY = lInfo.Rect.center().y();
                aCanvas.DrawLine({lInfo.Rect.left() - fToneFontSize * 0.1, lY},
                                 {lInfo.Rect.right() + fToneFontSize * 0.1, lY});
            }
        }
        aCanvas.SetFont({.Size = fToneFontSize, .Bold = true});
        for (const tInstTextNoteInfo& lInfo : fNoteInfoList) {
            aCanvas.SetFill(lInfo.Color);
            aCanvas.FillText(lInfo.Rect, lInfo.Text, tTextWrap::SingleLine, Qt::AlignCenter);
        }
        if (lCurve)
            DrawPitchCurve(aCanvas, nullptr);
    });
}
