#include "music/sheet/sheet_params.h"

#include "foundation/diagnostics.h"
#include "music/voices/note.h"

using enum tSheetParamsOption;

namespace {

// All in hundredths of the line height.
constexpr int cDefaultBarMarginLeft = 250;
constexpr int cDefaultBarMarginRight = 30;
constexpr tRect cDefaultSystemMargins{150, 150, 150, 50};
constexpr int cGapBeforeMarking = 50;
constexpr int cBarPlayingHeight = 30;
constexpr int cPlayCursorOvershoot = 150;
constexpr int cChordsMarkingHeight = 400;

void AssignSides(tRect& aTarget, const tRect& aSides)
{
    for (const auto lSide : {&tRect::Left, &tRect::Top, &tRect::Right, &tRect::Bottom}) {
        if (aSides.*lSide >= 0)
            aTarget.*lSide = aSides.*lSide;
    }
}

}  // namespace

tSheetParams::tSheetParams()
{
    SetDefaultValues();
}

void tSheetParams::SetDefaultValues()
{
    fOptions = {soShowKeySignatures, soShowTimeSignatures, soShowBarPlaying, soEnsureBarPlayingIsVisible,
                soShowBarlines};
    fShortestNoteValue = tNoteValue::nvQuarter;
    fContainsAccidentals = true;
    fShowsTonicOnStave = -1;
    fBarMarginLeftScaled = cDefaultBarMarginLeft;
    fBarMarginRightScaled = cDefaultBarMarginRight;
    fSystemMarginsScaled = cDefaultSystemMargins;
}

void tSheetParams::SetStaveLabel(int aStave, const QString& aCaption)
{
    SetStaveLabel(tStaveVoiceType::svtNormal, aStave, aCaption);
}

void tSheetParams::SetStaveLabel(tStaveVoiceType aKind, int aStave, const QString& aCaption)
{
    if (fStaves.HasIndex(aStave))
        fStaves[aStave].SetStaveLabel(aKind, aCaption);
}

void tSheetParams::SetSystemMarginsScaled(const tRect& aMargins)
{
    AssignSides(fSystemMarginsScaled, aMargins);
}

void tSheetParams::SetMinimumSystemMargins(const tRect& aMargins)
{
    AssignSides(fMinimumSystemMargins, aMargins);
}

tRect tSheetParams::SystemMarginsPixels() const
{
    const auto Side = [this](int tRect::*aSide) {
        return std::max(Pixels(fSystemMarginsScaled.*aSide), fMinimumSystemMargins.*aSide);
    };
    const int lMarkingRoom = Option(soShowStaveMarkings) ? Pixels(cGapBeforeMarking + cStaveMarkingWidthScaled) : 0;
    return {std::max(Side(&tRect::Left), lMarkingRoom), Side(&tRect::Top), Side(&tRect::Right), Side(&tRect::Bottom)};
}

int tSheetParams::RowHeight() const
{
    int lHeight = 0;
    for (const tStave& lStave : fStaves)
        lHeight += lStave.TopMarginPixel() + lStave.StaveHeight() + lStave.BottomMarginPixel();
    return lHeight;
}

void tSheetParams::CalculateBarsAndRows(int aStaffWidth)
{
    const tRect lMargins = SystemMarginsPixels();
    const int lRowHeight = RowHeight();
    int lTop = lMargins.Top;

    fSystemRowRects.clear();
    if (!fStaves.IsEmpty()) {
        for (const int lRight : BreakIntoRows(aStaffWidth - lMargins.Right)) {
            fSystemRowRects.push_back({lMargins.Left, lTop, lRight, lTop + lRowHeight});
            lTop += lRowHeight;
        }
        PlaceStaves();
        PlaceBarsInRows();
    }
    fScoreRect = {0, 0, aStaffWidth, lTop + lMargins.Bottom};
}

std::vector<int> tSheetParams::BreakIntoRows(int aRight)
{
    const int lLeft = fFirstBarElements.FirstBarLeft;
    std::vector<int> lRowEnds{lLeft};
    const int lMargins = BarMarginLeftPixel() + BarMarginRightPixel();
    for (tStaffBar& lBar : fBars) {
        int lWidth = lBar.BarRect.Width();
        // A bar wider than a whole row is squeezed into it, so that it ends with its bar line on the sheet.
        const int lRoom = aRight - lLeft;
        lBar.Squeeze = 1;
        if (lWidth > lRoom && lRoom > lMargins) {
            lBar.Squeeze = static_cast<double>(lRoom - lMargins) / (lWidth - lMargins);
            lWidth = lRoom;
        }
        if (lRowEnds.back() > lLeft && lRowEnds.back() + lWidth > aRight)
            lRowEnds.push_back(lLeft);
        lBar.RowIndex = static_cast<int>(lRowEnds.size()) - 1;
        lBar.BarRect = tRect::FromSize(lRowEnds.back(), 0, lWidth, 0);
        lRowEnds.back() += lWidth;
    }

    // Barred music ends with its last bar line. Anything else stands on staves that cross the whole sheet.
    if (!Option(soShowBarlines) || fBars.Count() <= 1) {
        for (int& lEnd : lRowEnds)
            lEnd = std::max(lEnd, aRight);
    }
    return lRowEnds;
}

void tSheetParams::PlaceStaves()
{
    int lOffset = 0;
    for (tStave& lStave : fStaves) {
        lOffset += lStave.TopMarginPixel();
        std::vector<tRect> lRects;
        lRects.reserve(fSystemRowRects.size());
        for (const tRect& lRow : fSystemRowRects)
            lRects.push_back(tRect::FromSize(lRow.Left, lRow.Top + lOffset, lRow.Width(), lStave.StaveHeight()));
        lStave.SetRowRects(std::move(lRects));
        lOffset += lStave.StaveHeight() + lStave.BottomMarginPixel();
    }
}

void tSheetParams::PlaceBarsInRows()
{
    for (tStaffBar& lBar : fBars) {
        const tRect& lRow = fSystemRowRects[static_cast<size_t>(lBar.RowIndex)];
        lBar.BarRect.Top = lRow.Top;
        lBar.BarRect.Bottom = lRow.Bottom;
        lBar.StaveLinesTop = fStaves[0].GetRowRect(lBar.RowIndex).Top;
        lBar.StaveLinesBottom = fStaves[fStaves.Count() - 1].GetRowRect(lBar.RowIndex).Bottom;
    }
    fBars.SetLastRowRight(fSystemRowRects.back().Right);
}

tStaveAndRow tSheetParams::GetStaveAndRow(int aX, int aY, bool aIncludeMarkingRects) const
{
    for (int lRow = 0; lRow < RowCount(); ++lRow) {
        for (int lStave = 0; lStave < fStaves.Count(); ++lStave) {
            tRect lRect = fStaves[lStave].GetRowRectWithMargins(lRow);
            if (lRect.IsEmpty())
                continue;
            if (aIncludeMarkingRects)
                lRect = lRect.United(fStaves[lStave].GetRowRectMarkingRect(lRow));
            if (lRow == 0 && lStave == 0)
                lRect.Top = fScoreRect.Top;
            if (lRow == RowCount() - 1 && lStave == fStaves.Count() - 1)
                lRect.Bottom = std::max(lRect.Bottom, fScoreRect.Bottom);
            if (lRect.Contains({aX == -1 ? lRect.Left : aX, aY}))
                return {lStave, lRow};
        }
    }
    return {};
}

tRect tSheetParams::GetStaveRectOfNote(const tNote& aNote, const QString& aCaller) const
{
    const int lBar = aNote.Position().BarNum;
    const int lStave = aNote.Layout().DestStave;
    if (!fStaves.HasIndex(lStave) || lBar >= fBars.Count()) {
        WarnInternal("tSheetParams.GetStaveRectOfNote: Caller:%s Stave:%d Staves:%d Bar:%d Bars:%d", aCaller, lStave,
                     fStaves.Count(), lBar, fBars.Count());
        return {};
    }
    return fStaves[lStave].GetRowRect(lBar < 0 ? 0 : fBars[lBar].RowIndex);
}

tRect tSheetParams::GetPlayCursorRect(int aBar) const
{
    if (!fBars.HasIndex(aBar))
        return {};
    const tStaffBar& lBar = fBars[aBar];
    // It stops above the bar-playing strip: each of the two is erased by painting the background over it.
    return {lBar.BarRect.Left, lBar.StaveLinesTop - Pixels(cPlayCursorOvershoot), lBar.BarRect.Right,
            lBar.BarRect.Bottom - Pixels(cBarPlayingHeight) - 1};
}

tRect tSheetParams::GetBarPlayingRect(int aBar, bool aAllowBeyondCount) const
{
    const int lKnownBar = aAllowBeyondCount ? std::min(aBar, fBars.Count() - 1) : aBar;
    if (!fBars.HasIndex(lKnownBar) || fBars[lKnownBar].RowIndex >= RowCount())
        return {};
    const tStaffBar& lBar = fBars[lKnownBar];
    tRect lStrip = lBar.BarRect.Translated((aBar - lKnownBar) * lBar.BarRect.Width(), 0);
    lStrip.Top = lStrip.Bottom - Pixels(cBarPlayingHeight);
    return lStrip.Intersected(fSystemRowRects[static_cast<size_t>(lBar.RowIndex)]);
}

tRect tSheetParams::GetRowRectMarkingChordsShowRect(int aStave, int aRow) const
{
    if (!fStaves.HasIndex(aStave))
        return {};
    tRect lRect = fStaves[aStave].GetRowRectMarkingRect(aRow);
    lRect.Bottom = std::min(lRect.Top + Pixels(cChordsMarkingHeight), fStaves[aStave].GetRowRect(aRow).Top);
    return lRect;
}
