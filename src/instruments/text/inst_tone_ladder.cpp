#include "instruments/text/inst_tone_ladder.h"

#include "controls/base/canvas.h"
#include "controls/base/colors.h"
#include "foundation/diagnostics.h"
#include "instruments/base/inst_globals.h"
#include "music/lists/voice_list_real_time.h"
#include "music/theory/tones_naming.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace {

constexpr tAlphaColor cRung = 0xFFC0C0C0;
constexpr tAlphaColor cChromaticRung = 0xFF606060;

/// The colour of each step above the root.
constexpr tAlphaColor cStepColors[cSemitonesPerOctave] = {0xFFFE0000, 0xFFFC7600, 0xFFFCA500, 0xFFF0B601,
                                                          0xFFF0D601, 0xFFA9C412, 0xFFABE859, 0xFF04AED1,
                                                          0xFF047CD1, 0xFF1F5BC0, 0xFF541FC0, 0xFFE84DBF};

bool IsMajorStep(int aRelative)
{
    return std::ranges::find(cMajorScaleSteps, aRelative) != cMajorScaleSteps.end();
}

bool Has(std::uint16_t aSet, int aRelative)
{
    return (aSet >> aRelative & 1) != 0;
}

}  // namespace

tInstToneLadder::tInstToneLadder(QWidget* aParent, double aScreenScale)
    : tInstTextBase(tInstrumentType::instToneLadder, aParent, aScreenScale)
{
    fUsesNoteSpacing = false;
}

double tInstToneLadder::GetMinimumHeight() const
{
    switch (ScreenSizeAdaption()) {
    case tScreenSizeAdaption::ssaSmall: return 120;
    case tScreenSizeAdaption::ssaVerySmall: return 100;
    default: return 150;
    }
}

QString tInstToneLadder::GetToneText(int aMidiTone, tAccidentalCode aAccidental, const tKey& aKey) const
{
    return gTonesNaming.GetToneNameWoctaveMarkings(aMidiTone, aAccidental, aKey, true);
}

void tInstToneLadder::CalculateToneRange(const tVoiceStaff& aVoice)
{
    tInstTextBase::CalculateToneRange(aVoice);
    const tPitchRangeFileV6 lRange = aVoice.GetHighestAndLowestTone();
    if (!lRange.IsSet()) {
        fNotationRoot = 60;
        fToneLowestLine = 60;
        fToneHighestLine = 72;
    } else {
        fNotationRoot = aVoice.Key().GetRootForRelativeNote();
        if (lRange.Lo - fNotationRoot == 11 && lRange.Hi - lRange.Lo > 1)
            fNotationRoot += cSemitonesPerOctave;
        fToneLowestLine = std::min<int>(lRange.Lo, fNotationRoot);
        fToneHighestLine = std::max<int>(lRange.Hi, fNotationRoot + cSemitonesPerOctave);
    }

    const int lSpan = std::max(fToneHighestLine - fToneLowestLine, 1);
    fSemiToneDeltaY = fClientHeight * 0.85 / lSpan;
    if (fSemiToneDeltaY < 25) {
        fMargins.setTop(Scale() * (IsSmallSize() ? 10 : 20));
        fMargins.setBottom(Scale() * 10);
        fClientHeight = BitmapHeight() - fMargins.top() - fMargins.bottom();
        fSemiToneDeltaY = fClientHeight * 0.85 / lSpan;
    }
    fBottomLineY = BitmapHeight() - fMargins.bottom() - 1.5 * fSemiToneDeltaY;

    if (fOneToneMode) {
        fLadderLeft = (BitmapWidth() - 6 * fSemiToneDeltaY) / 2;
        fLadderRight = BitmapWidth() - fLadderLeft;
    } else {
        fLadderLeft = fMargins.left();
        fLadderRight = BitmapWidth() - fMargins.right();
    }
    fMaxToneWidth = (fLadderRight - fLadderLeft - 30) / std::max(aVoice.Count(), 1);
}

void tInstToneLadder::CalculateFontSizes(const tVoiceStaff& aVoice)
{
    const double lD = fSemiToneDeltaY;
    if (fOneToneMode) {
        fToneFontSize = 0.8 * lD;
        fLegendFontSize = 0.8 * lD;
    } else {
        const double lPerNote = (fLadderRight - fLadderLeft) / std::max(aVoice.Count(), 1);
        fToneFontSize = std::max(std::min(lPerNote * 0.35, 1.5 * lD), 10.0);
        fLegendFontSize = std::min(0.6 * lD + 5, fLadderLeft / 2);
    }
    fVectorSymbols.SetScaling(fToneFontSize / 16);
}

void tInstToneLadder::CalculatePitchCurveThickness()
{
    if (fNoteInfoList.empty())
        fPitchCurveThickness = 4;
    else
        fPitchCurveThickness = (OSIsSmallScreen() ? 0.2 : 0.15) * fNoteInfoList.front().Rect.height();
}

void tInstToneLadder::MakeNoteInfos(const tVoiceStaff& aVoice, tInstTextNoteInfoList& aList)
{
    tInstTextBase::MakeNoteInfos(aVoice, aList);
    fSharpTonesUsed = 0;
    fFlatTonesUsed = 0;
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        const tNote& lNote = *aVoice[lIndex];
        if (!lNote.HasPitch())
            continue;
        tInstTextNoteInfo& lInfo = aList[static_cast<size_t>(lIndex)];
        // Floor modulo: a tone far below the root still names a step of 0 to 11.
        lInfo.RelativeTone = Relative(lNote.Tone());
        const tAccidentalCode lAccidental = aVoice.Key().GetRelativeAccidental(
            lInfo.RelativeTone, NotationTone(lNote.Tone(), lNote.AbsoluteAccidental()));
        lInfo.Accidental = lAccidental == tAccidentalCode::acSharp  ? -1
                           : lAccidental == tAccidentalCode::acFlat ? 1
                                                                    : 0;
        if (lInfo.Accidental < 0)
            fSharpTonesUsed |= std::uint16_t(1U << lInfo.RelativeTone);
        else if (lInfo.Accidental > 0)
            fFlatTonesUsed |= std::uint16_t(1U << lInfo.RelativeTone);
    }
}

void tInstToneLadder::MeasureTexts(tInstTextNoteInfoList& aList)
{
    tInstTextBase::MeasureTexts(aList);
    if (!fOneToneMode)
        fTextDeltaX = std::min(fTextDeltaX + 0.7 * fMaxTextWidth, fMaxToneWidth);
}

void tInstToneLadder::LayoutNoteInfos(const tVoiceStaff& aVoice, tInstTextNoteInfoList& aList)
{
    const double lD = fSemiToneDeltaY;
    fRowRects = {QRectF(QPointF(fLadderLeft, Scale() * 4), QPointF(fLadderRight, BitmapHeight() - Scale() * 4))};
    double lCentre = fLadderLeft + 0.6 * fTextDeltaX;
    for (int lIndex = 0; lIndex < std::ssize(aList); ++lIndex) {
        tInstTextNoteInfo& lInfo = aList[static_cast<size_t>(lIndex)];
        const tNote& lNote = *aVoice[lIndex];
        lInfo.Row = 0;
        if (!lNote.HasPitch()) {
            // A rest has no rung: it keeps its place in the row but no box.
            lInfo.Rect = {};
            lCentre += fTextDeltaX;
            continue;
        }
        const double lY = ToneY(lNote.Tone());
        if (fOneToneMode) {
            double lX = BitmapWidth() / 2.0;
            double lHalf = 2.5 * lD;
            if (lInfo.Accidental != 0) {
                lX = lInfo.Accidental < 0 ? fLadderLeft - 2 * lD : fLadderRight + 2 * lD;
                lHalf = 1.5 * lD;
            }
            lInfo.Rect = QRectF(lX - lHalf, lY - fMaxTextHeight / 2, 2 * lHalf, fMaxTextHeight);
            continue;
        }
        const double lHalfWidth = fTextDeltaX * 0.5;
        const double lHalfHeight = std::min(0.9 * lD, 0.7 * lHalfWidth);
        lInfo.Rect = QRectF(lCentre - lHalfWidth, lY - lHalfHeight, 2 * lHalfWidth, 2 * lHalfHeight);
        lCentre += fTextDeltaX;
    }
}

void tInstToneLadder::PaintToCanvas(tCanvas& aCanvas)
{
    Guarded("tInstToneLadder.PaintToCanvas", [&] {
        tInstTextBase::PaintToCanvas(aCanvas);
        const tVoicePtr lVoice = QuestionVoice();
        if (!lVoice)
            return;
        DrawRungs(aCanvas, *lVoice);
        DrawTones(aCanvas, *lVoice);
        if (fShowPitchCurve && dynamic_cast<const tVoiceListPitch*>(GetVoiceList()))
            DrawPitchCurve(aCanvas, nullptr);
    });
}

void tInstToneLadder::DrawRungs(tCanvas& aCanvas, const tVoiceStaff& aVoice)
{
    const double lD = fSemiToneDeltaY;
    const tKey& lKey = aVoice.Key();
    const tCanvasFont lLegend{.Size = std::max(fLegendFontSize, 1.0)};
    aCanvas.SetFont(lLegend);
    bool lEverySemitone = false;
    if (fOneToneMode && !fNoteInfoList.empty()) {
        for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
            if (aVoice[lIndex]->HasPitch() && !IsMajorStep(fNoteInfoList[static_cast<size_t>(lIndex)].RelativeTone))
                lEverySemitone = true;
        }
    }
    double lWidestDiatonic = 0;
    for (int lTone = fToneLowestLine; lTone <= fToneHighestLine; ++lTone) {
        if (IsMajorStep(Relative(lTone)))
            lWidestDiatonic = std::max(lWidestDiatonic, lLegend.TextWidth(GetToneText(lTone, {}, lKey)));
    }
    const double lMiddle = (fLadderLeft + fLadderRight) / 2;
    const double lLift = 0.05 * fToneFontSize;
    for (int lTone = fToneLowestLine; lTone <= fToneHighestLine; ++lTone) {
        const int lR = Relative(lTone);
        const bool lSharp = Has(fSharpTonesUsed, lR);
        const bool lFlat = Has(fFlatTonesUsed, lR);
        const bool lDiatonic = IsMajorStep(lR);
        if (!lDiatonic && !lSharp && !lFlat && !lEverySemitone)
            continue;
        const double lY = ToneY(lTone);
        const tAccidentalCode lSpelling = lSharp  ? tAccidentalCode::acSharp
                                          : lFlat ? tAccidentalCode::acFlat
                                                  : tAccidentalCode::acNone;
        const QString lLabel = GetToneText(lTone, lSpelling, lKey);
        const tAlphaColor lColor = lR == 0 ? colors::cWhite : lDiatonic ? cRung : cChromaticRung;
        const tAlphaColor lLabelColor = lR == 0 ? colors::cWhite : cRung;
        const Qt::PenStyle lStyle = lDiatonic || fOneToneMode ? Qt::SolidLine : Qt::DotLine;
        aCanvas.SetStroke(lColor, lDiatonic ? 0.1 * lD : 0.07 * lD, lStyle);
        aCanvas.SetFill(lLabelColor);
        const auto Label = [&](double aLeft, double aRight, const QString& aText) {
            aCanvas.FillText(QRectF(QPointF(aLeft, lY - lD / 2 - lLift), QPointF(aRight, lY + lD / 2 - lLift)), aText,
                             tTextWrap::SingleLine, Qt::AlignCenter);
        };
        if (!fOneToneMode) {
            aCanvas.DrawLine({fLadderLeft, lY}, {fLadderRight, lY});
            Label(fLadderLeft - 2 * fLegendFontSize, fLadderLeft, lLabel);
        } else if (lDiatonic) {
            const double lGap = (lWidestDiatonic + fToneFontSize) / 2;
            aCanvas.DrawLine({fLadderLeft, lY}, {lMiddle - lGap, lY});
            aCanvas.DrawLine({lMiddle + lGap, lY}, {fLadderRight, lY});
            Label(lMiddle - lGap, lMiddle + lGap, lLabel);
        } else {
            if (lSharp || lEverySemitone) {
                aCanvas.DrawLine({fLadderLeft - lD, lY}, {fLadderLeft, lY});
                Label(fLadderLeft - lD - 3.5 * lD, fLadderLeft - lD,
                      GetToneText(lTone, tAccidentalCode::acSharp, lKey));
            }
            if (lFlat || lEverySemitone) {
                aCanvas.DrawLine({fLadderRight, lY}, {fLadderRight + lD, lY});
                Label(fLadderRight + lD, fLadderRight + lD + 3.5 * lD,
                      GetToneText(lTone, tAccidentalCode::acFlat, lKey));
            }
        }
    }
    aCanvas.SetStroke(cRung, 0.25 * lD);
    for (const double lX : {fLadderLeft, fLadderRight})
        aCanvas.DrawLine({lX, BitmapHeight() - fMargins.bottom()}, {lX, fMargins.top()});
}

void tInstToneLadder::DrawTones(tCanvas& aCanvas, const tVoiceStaff& aVoice)
{
    const double lD = fSemiToneDeltaY;
    for (int lIndex = 0; lIndex < std::ssize(fNoteInfoList); ++lIndex) {
        const QRectF& lBox = fNoteInfoList[static_cast<size_t>(lIndex)].Rect;
        if (!IsHighlighted(lIndex) || lBox.isEmpty())
            continue;
        const QRectF lGlow =
            lBox.adjusted(-lBox.height() / 2, -lBox.height() / 2, lBox.height() / 2, lBox.height() / 2);
        QRadialGradient lGradient(lGlow.center(), lGlow.width() / 2);
        lGradient.setColorAt(0, ToQColor(0x00FFFFFF));
        lGradient.setColorAt(1, ToQColor(0xFFFFFFFF));
        aCanvas.SetFill(QBrush(lGradient));
        aCanvas.FillRoundRect(lGlow, lGlow.height() / 2);
    }
    aCanvas.SetFont({.Size = std::max(fToneFontSize, 1.0), .Bold = true});
    for (int lIndex = 0; lIndex < std::ssize(fNoteInfoList); ++lIndex) {
        const tInstTextNoteInfo& lInfo = fNoteInfoList[static_cast<size_t>(lIndex)];
        if (lInfo.Rect.isEmpty())
            continue;
        aCanvas.SetFill(cStepColors[lInfo.RelativeTone]);
        aCanvas.FillRoundRect(lInfo.Rect, lInfo.Rect.height() / 2);
        if (IsHighlighted(lIndex)) {
            aCanvas.SetStroke(colors::cWhite, lD <= 20 ? 1 : 0.05 * lD);
            aCanvas.DrawRoundRect(lInfo.Rect, lInfo.Rect.height() / 2);
        }
        aCanvas.SetFill(colors::cWhite);
        aCanvas.FillText(lInfo.Rect.adjusted(0, -0.16 * fToneFontSize, 0, 0), lInfo.Text, tTextWrap::SingleLine,
                         Qt::AlignCenter);
        if (const auto lSymbol = EvaluationSymbol(aVoice[lIndex]->Evaluation()))
            fVectorSymbols.DrawSymbol(aCanvas, lInfo.Rect.center().x(), lInfo.Rect.bottom() + lD, *lSymbol);
    }
}
