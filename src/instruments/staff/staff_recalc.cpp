// The recalculation in stages, the preparation of the notes, the stave margins, the bitmap size and scrolling.

#include "answers/mngr_base_global.h"
#include "foundation/diagnostics.h"
#include "instruments/staff/inst_staff.h"
#include "music/lists/voice_list_edit.h"
#include "music/lists/voice_list_real_time.h"
#include "music/theory/current_accidentals.h"
#include "music/voices/engraving/engraving.h"
#include "music/voices/voice_edit.h"

#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <span>
#include <tuple>
#include <vector>

namespace {

// In hundredths of the line height.
constexpr int cStaveHeightScaled = 400;
constexpr int cSignBelowNote = 150;
/// A tuplet's bracket and number beyond the stems: below the foot of the stems down, above the tip of the stems up,
/// each with some air, and at the least beside the stave.
constexpr int cTupletBelowStem = 280;
constexpr int cTupletBelowStave = 270;
constexpr int cTupletAboveStem = 240;

/// The tallest picture that the painter takes.
constexpr int cMaxBitmapHeight = 32767;
/// The note toolbar's row with its margin, in logical pixels.
constexpr int cNoteToolbarRoom = 70;

using enum tCalcNeeded;

}  // namespace

tSheetParams* tInstStaff::Sheet() const
{
    tVoiceListStaff* lVoices = GetVoiceList();
    return lVoices ? &lVoices->SheetParams() : nullptr;
}

void tInstStaff::SetRecalculate(tCalcNeeded aValue, bool aInvalidateAll, const QString& /*aCaller*/)
{
    fCalcNeeded = std::min(fCalcNeeded, aValue);
    if (aInvalidateAll)
        InvalidateAll();
}

void tInstStaff::Recalculate()
{
    switch (fCalcNeeded) {
    case cnAll:
        DoRecalculateBasicValues();
        fCalcNeeded = cnSizeChange;
        [[fallthrough]];
    case cnSizeChange:
        PrepareSheet();
        fCalcNeeded = cnNoteChange;
        break;
    case cnNoteChange:
        DoRecalculateNoteChange();
        fCalcNeeded = cnInputCursor;
        DoRecalculateInputCursor();
        fCalcNeeded = cnNone;
        break;
    case cnInputCursor:
        DoRecalculateInputCursor();
        fCalcNeeded = cnNone;
        break;
    case cnNone: break;
    }
}

void tInstStaff::DoRecalculateBasicValues()
{
    tVoiceListStaff* lVoices = GetVoiceList();
    if (!lVoices)
        return;
    tSheetParams& lSheet = lVoices->SheetParams();
    lSheet.SetLineHeight(fLineHeight);

    tNoteValue lShortest = lSheet.ShortestNoteValue();
    if (lShortest == tNoteValue::nvNotSet)
        lShortest = tNoteValue::nvWhole;
    if (lVoices->TimeSignature().HasRhythm() && lShortest == tNoteValue::nvWhole)
        lShortest = tNoteValue::nvHalf;
    const int lLength = NoteTicks(lShortest);
    Assert(lLength > 0, "tInstStaff.DoRecalculateBasicValues: ShortesttNotelength:%d", lLength);
    fShortestNoteLengthInv = 1.0F / static_cast<float>(lLength);

    const auto* lEdit = dynamic_cast<const tVoiceListEdit*>(lVoices);
    lSheet.SetOption(tSheetParamsOption::soShowTonicOrFirstTone,
                     lVoices->Key().TonicType() != tTonicType::tncNone || (lEdit && lEdit->HasVisibleFirstTones()));
    lSheet.SetOption(tSheetParamsOption::soTonicDoubleAccidentals, lEdit && lEdit->HasDoubleAccidentalFirstTones());
}

void tInstStaff::PrepareSheet()
{
    tVoiceListStaff* lVoices = GetVoiceList();
    if (!lVoices)
        return;
    Guarded("tInstStaff.PrepareSheet", [&] {
        tSheetParams& lSheet = lVoices->SheetParams();
        CalculateFirstBarElements(lSheet.SystemMarginsPixels().Left);
        int lFirstChangedBar = -1;
        CalculateNotePositions(lFirstChangedBar);
        lVoices->UpdateStavesContentsInfo(false);
        CountSeparatedStems();
        ExpandAllStaffMargins(false);

        const int lScrollBarWidth = fScrollBar->sizeHint().width();
        lSheet.CalculateBarsAndRows(Round(fViewport.Width() - ScreenScale() * (lScrollBarWidth + 2)));
        if (lSheet.Staves().IsEmpty() || lSheet.Bars().Count() == 0)
            return;

        const int lClient = Round(ScreenScale() * FrameRects().frClient.Height());
        const int lWithToolbarRoom = lSheet.ScoreRect().Height();
        const int lFloating =
            lWithToolbarRoom < lClient ? Round(lWithToolbarRoom / ScreenScale()) - cNoteToolbarRoom : -1;
        int lHeight = std::max(ScoreHeight(), lClient);
        // Docked at the foot of a taller score, the toolbar would cover its last row: the score scrolls on past it
        if (lFloating < 0 && ShowsNoteTools())
            lHeight = std::max(lHeight, lWithToolbarRoom + Round(ScreenScale() * cNoteToolbarRoom));
        lHeight = std::min(lHeight, cMaxBitmapHeight);
        if (OffscreenBitmap().height() != lHeight) {
            ResizeOffscreenBitmap({std::max(OffscreenBitmap().width(), fViewport.Width()), lHeight});
            if (fViewport.Bottom > lHeight)
                fViewport = tRect::FromSize(fViewport.Left, std::max(0, lHeight - lClient), fViewport.Width(),
                                            fViewport.Height());
            UpdateScrollBar();
        }

        const int lMargin = NeedsScrollBar() ? Round(ScreenScale() * lScrollBarWidth) : 0;
        if (fOnFitFloatingBar && (lFloating != fToolbarFloatingPosition || lMargin != fToolbarScrollbarMargin)) {
            fToolbarFloatingPosition = lFloating;
            fToolbarScrollbarMargin = lMargin;
            // Moving the toolbar repaints: during a painting that waits until it is over.
            if (fInPainting)
                fDeferred.Post([this, lFloating, lMargin] { fOnFitFloatingBar(*this, lFloating, lMargin); });
            else
                fOnFitFloatingBar(*this, lFloating, lMargin);
        }
        CalculateVisibleRows();
    });
}

void tInstStaff::ExpandAllStaffMargins(bool aSetMinimum)
{
    const tMngrBaseGlobal* lManager = InstrumentManager();
    if (lManager && lManager->IsEditManager() && lManager->DragState() != tDragState::dsHover
        && lManager->DragState() != tDragState::dsOff)
        return;
    const tSheetParams* lSheet = Sheet();
    if (!lSheet)
        return;
    for (int lIndex = 0; lIndex < lSheet->Staves().Count(); ++lIndex) {
        const tStaveContents& lContents = lSheet->Staves()[lIndex].Contents();
        ExpandStaffMargins(aSetMinimum, lIndex, lContents.HighestNotationMidiTone, lContents.LowestNotationMidiTone);
    }
}

void tInstStaff::ExpandStaffMargins(bool aSetMinimum, int aStaveIndex, int aHighTone, int aLowTone)
{
    Guarded("tInstStaff.ExpandStaffMargins", [&] {
        tVoiceListStaff* lVoices = GetVoiceList();
        if (!lVoices || !lVoices->Staves().HasIndex(aStaveIndex))
            return;
        tStave& lStave = lVoices->Staves()[aStaveIndex];
        const tStaveContents& lContents = lStave.Contents();
        const tLabelStave* lLabel = lStave.StaveLabel();
        const bool lHasLabel = lLabel && lLabel->Visible && !lLabel->Caption.isEmpty();
        const bool lSwing = aStaveIndex == 0 && lVoices->Swing8th();
        const bool lGrand = lStave.IsPartOfGrandStaff();
        const tClefType lClef = lStave.ClefType();
        const auto Unscaled = [&](int aTone) { return lStave.GetUnScaled(lStave.CalculateNoteY(aTone)); };
        const int lStemUpOffset =
            fTTF ? fTTF->GetStemStartpointOffset(tNoteheadStyle::nsNormal, tTTFStemStyle::ssStemUp).Y : 0;
        const int lStemDownOffset =
            fTTF ? fTTF->GetStemStartpointOffset(tNoteheadStyle::nsNormal, tTTFStemStyle::ssStemDown).Y : 0;

        if (aSetMinimum) {
            if (!lGrand) {
                lStave.SetMinimumTopMarginScaled(300);
                lStave.SetMinimumBottomMarginScaled(260);
            } else if (lClef == tClefType::ctG) {
                lStave.SetMinimumTopMarginScaled(300);
            } else {
                lStave.SetMinimumBottomMarginScaled(260);
            }
        }

        int lTop = 0;
        if (aHighTone < 1 || (lGrand && lClef != tClefType::ctG)) {
            if (lClef == tClefType::ctPercussionLine)
                lTop = lSwing && lHasLabel ? 690 : lSwing ? 550 : lHasLabel ? 490 : 350;
            else
                lTop = lStave.MinimumTopMarginScaled();
        } else {
            lTop = 50 - Unscaled(aHighTone);
            if (lContents.HighestNotationToneStemUp > 0)
                lTop = std::max(lTop, 400 - Unscaled(lContents.HighestNotationToneStemUp) - lStemUpOffset);
            lTop = std::max(lTop, lStave.MinimumTopMarginScaled());
            if (aSetMinimum)
                lStave.SetMinimumTopMarginScaled(lTop);
            if (lContents.HasLabelsAbove)
                lTop += 320;
            if (lContents.HasLeadSheetChords)
                lTop += 250;
        }
        if (lContents.HasTuplets) {
            lTop += 140;
            // The number above the bracket of the highest stems up reaches beyond what the stems take.
            if (aHighTone >= 1 && lContents.HighestNotationToneStemUp > 0)
                lTop = std::max(lTop,
                                400 - Unscaled(lContents.HighestNotationToneStemUp) - lStemUpOffset + cTupletAboveStem);
        }
        if (lHasLabel || lSwing)
            lTop = std::max(lTop, lHasLabel && lSwing ? 600 : 400);
        if (lVoices->EvaluatedVoiceIsChords() && aStaveIndex == 0)
            lTop = std::max(lTop, 600);

        int lBottom = 0;
        if (aLowTone < 1 || (lGrand && lClef != tClefType::ctF)) {
            lBottom = GetPlayCursorMarkerHeight(true) + lStave.MinimumBottomMarginScaled();
        } else {
            // Room for the lowest note's sign, which hangs further below its line than the head does.
            lBottom = std::max(Unscaled(aLowTone) - cStaveHeightScaled + cSignBelowNote, 0);
            if (lContents.LowestNotationToneStemDown < 1) {
                lBottom += GetPlayCursorMarkerHeight(true) + 100;
            } else {
                const int lStemFoot = Unscaled(lContents.LowestNotationToneStemDown) + lStemDownOffset;
                lBottom = std::max(lBottom, lStemFoot);
                // A tuplet's bracket and number below the stems that point down.
                if (lContents.HasTuplets)
                    lBottom = std::max({lBottom, lStemFoot + cTupletBelowStem, cTupletBelowStave});
            }
            if (aSetMinimum)
                lStave.SetMinimumBottomMarginScaled(lBottom);
            if (lContents.HasLabelsBelow)
                lBottom += 320;
            if (lContents.HasSymbols)
                lBottom += 200;
            lBottom = std::max(lBottom, lStave.MinimumBottomMarginScaled());
        }
        lStave.SetTopMarginScaled(lTop);
        lStave.SetBottomMarginScaled(lBottom);
    });
}

void tInstStaff::DoRecalculateNoteChange()
{
    tVoiceListStaff* lVoices = GetVoiceList();
    if (!lVoices)
        return;
    if (lVoices->SheetParams().Bars().Count() == 0) {
        CalculateClaps();
        return;
    }
    const tVoices lVisible = lVoices->VisibleItems();
    for (int lIndex = 0; lIndex < std::ssize(lVisible); ++lIndex)
        PrepareNotes(lIndex, lVisible);
    PlaceNoteLabels(lVisible);
    if (const tVoicePtr lSelected = GetSelectedVoice())
        CalculateClickRects(*lSelected, {}, 0);
    CalculateSubBarPositions();
    CalculateClaps();
}

tStemDirectionSetting tInstStaff::SeparateVoiceStems(tVoiceStaff& aVoice)
{
    // Voices that share a stave are told apart by their stems, unless a voice's own setting fixes them: the first
    // has them up, every later one down.
    using enum tStemDirectionSetting;
    if (!aVoice.OwnsNotes() || aVoice.StemDirection() != sdAutoFromPitch)
        return sdAutoFromPitch;
    int lBefore = 0;
    int lSharing = 0;
    for (const tVoicePtr& lOther : GetVoiceList()->VisibleItems()) {
        if (lOther->HideNotes() || !lOther->ContainsNotes() || lOther->StaffDestStave() != aVoice.StaffDestStave())
            continue;
        ++lSharing;
        if (lOther.get() == &aVoice)
            lBefore = lSharing - 1;
    }
    if (lSharing <= 1)
        return sdAutoFromPitch;
    const tStemDirectionSetting lDirection = lBefore == 0 ? sdAlwaysUp : sdAlwaysDown;
    DirectStems(aVoice.Notes(), &GetVoiceList()->SheetParams().Staves(), lDirection);
    return lDirection;
}

void tInstStaff::CountSeparatedStems()
{
    tVoiceListStaff& lVoices = *GetVoiceList();
    tSystem& lStaves = lVoices.Staves();
    bool lSeparated = false;
    for (const tVoicePtr& lVoice : lVoices.VisibleItems()) {
        if (lStaves.HasIndex(lVoice->StaffDestStave()))
            lSeparated = SeparateVoiceStems(*lVoice) != tStemDirectionSetting::sdAutoFromPitch || lSeparated;
    }
    if (!lSeparated)
        return;
    // The margins count the stems as they will be drawn, which the stave's contents took from the pitches.
    for (tStave& lStave : lStaves) {
        lStave.Contents().HighestNotationToneStemUp = -1;
        lStave.Contents().LowestNotationToneStemDown = -1;
    }
    for (const tVoicePtr& lVoice : lVoices) {
        if (!lVoice->Visible() || lVoice->IsLeadSheetChordVoice() || !lStaves.HasIndex(lVoice->StaffDestStave()))
            continue;
        for (const tNotePtr& lNote : *lVoice) {
            if (!lNote->HasPitch() || lNote->NoteValue() == tNoteValue::nvWhole
                || !lStaves.HasIndex(lNote->Layout().DestStave))
                continue;
            tStaveContents& lContents = lStaves[lNote->Layout().DestStave].Contents();
            const int lTone = lNote->NotationMidiTone();
            if (lNote->StemDirection() == tTTFStemStyle::ssStemUp)
                lContents.HighestNotationToneStemUp = std::max(lContents.HighestNotationToneStemUp, lTone);
            else if (lNote->StemDirection() == tTTFStemStyle::ssStemDown
                     && (lContents.LowestNotationToneStemDown < 0 || lTone < lContents.LowestNotationToneStemDown))
                lContents.LowestNotationToneStemDown = lTone;
        }
    }
}

void tInstStaff::PrepareNotes(int aVisibleVoiceIndex, const tVoices& aVisible)
{
    tVoiceListStaff* lVoices = GetVoiceList();
    Assert(lVoices != nullptr, "tInstStaff.PrepareNotes: Voices not assigned");
    const tSheetParams& lSheet = lVoices->SheetParams();
    tVoiceStaff& lVoice = *aVisible[static_cast<size_t>(aVisibleVoiceIndex)];
    if (!lSheet.Staves().HasIndex(lVoice.StaffDestStave()))
        return;
    // The rests of voices told apart by their stems move to their stems' side, so that two of them at one time do
    // not cover each other.
    const tStemDirectionSetting lSeparated = SeparateVoiceStems(lVoice);
    const bool lPercussive = lSheet.Staves()[lVoice.StaffDestStave()].IsPercussive();
    const int lRestShift = lPercussive || lSeparated == tStemDirectionSetting::sdAutoFromPitch ? 0
                           : lSeparated == tStemDirectionSetting::sdAlwaysUp                   ? -fLineHeight
                                                                                               : fLineHeight;

    using enum tStaffTimeNotationMode;
    const bool lFillsBar = aVisible.size() == 1
                           && (fTimeNotationMode == tnPropFixed1 || fTimeNotationMode == tnPropFixed2)
                           && lSheet.Option(tSheetParamsOption::soShowBarlines);
    const bool lAccidentals = !lVoice.HideNotes() && !lSheet.Staves()[lVoice.StaffDestStave()].IsPercussive();
    const bool lBarLines = lSheet.Option(tSheetParamsOption::soShowBarlines);
    tCurrentAccidentals lInForce(lVoices->Key());

    int lBlockStart = 0;
    for (int lIndex = 0; lIndex < lVoice.Count(); ++lIndex) {
        tNote& lNote = *lVoice[lIndex];
        lNote.SetVoiceIndex(aVisibleVoiceIndex);
        if (!lFillsBar)
            lNote.SetOption(tNoteOption::opFillsBar, false);
        SetNotePositionRect(lNote, &lVoice);
        if (lNote.IsARest() && lRestShift != 0) {
            // The tall rests of the shorter values move by two line heights, the flat ones by one.
            const int lShift = lNote.NoteValue() < tNoteValue::nvHalf ? 2 * lRestShift : lRestShift;
            lNote.Layout().YPos += lShift;
            lNote.Layout().NoteRectOffset(0, lShift);
        }
        if (lAccidentals && lNote.Tone() > 0) {
            if (lIndex > 0 && lVoice.GetNoteAbsolutePosition(lIndex) != lVoice.GetNoteAbsolutePosition(lIndex - 1))
                lBlockStart = lIndex;
            const int lNotation = lNote.NotationMidiTone();
            const bool lSame = lIndex > lBlockStart && lVoice[lIndex - 1]->NotationMidiTone() == lNotation;
            lNote.CalculateDrawnAccidental(lInForce.GetCurrent(lNotation), lSame);
            if (lVoice.StaffBlockChords()) {
                // Accidentals of close chord notes take columns side by side.
                const tAccidental lDrawn = lNote.DrawnAccidental();
                // The columns, without the gap that a head may keep from its sign.
                const auto Column = [this](const tNote& aOther) {
                    const float lAt = aOther.Layout().AccidentalOffset;
                    return lAt < 0 ? lAt : lAt - HeadSignGap(aOther);
                };
                float lOffset = 0;
                if (lDrawn.Code() == tAccidentalCode::acNone && !lDrawn.DrawExtraNatural()) {
                    lOffset = -1;
                } else if (lIndex > lBlockStart) {
                    const tNote& lPrev = *lVoice[lIndex - 1];
                    const float lPrevOffset = Column(lPrev);
                    // Only a neighbour that shows a sign pushes this one aside; past one without, the note
                    // before it counts.
                    if (std::abs(lPrev.Layout().YPos - lNote.Layout().YPos) < 3 * fLineHeight && lPrevOffset >= 0
                        && lPrevOffset < 2) {
                        lOffset = lPrevOffset + 1;
                        if (lPrev.DrawnAccidental().Code() == tAccidentalCode::acDoubleFlat)
                            lOffset += 1;
                    } else if (lIndex > lBlockStart + 1 && lPrevOffset < 0) {
                        const tNote& lPrev2 = *lVoice[lIndex - 2];
                        if (std::abs(lPrev2.Layout().YPos - lNote.Layout().YPos) < 3 * fLineHeight
                            && Column(lPrev2) < 2)
                            lOffset = Column(lPrev2) + 1;
                    }
                }
                lNote.Layout().AccidentalOffset = lOffset < 0 ? lOffset : lOffset + HeadSignGap(lNote);
            } else {
                lNote.Layout().AccidentalOffset = HeadSignGap(lNote);
            }
            // A sign that a tie carried over the bar line was not written in this bar: later notes need their own.
            const tAccidental lDrawn = lNote.DrawnAccidental();
            const bool lCarried =
                lNote.IsTied() && lDrawn.Code() == tAccidentalCode::acNone && !lDrawn.DrawExtraNatural();
            if (!lCarried)
                lInForce.SetCurrent(lNotation, lNote.AbsoluteAccidental());
        } else if (lAccidentals && (lNote.IsARest() || lNote.IsPercussive())) {
            lNote.Layout().AccidentalOffset = -1;
        }
        if (lAccidentals && lNote.LastIn() != tLastIn::liNone && lBarLines)
            lInForce.ResetToKeySignature(lVoices->Key());
    }
}

int tInstStaff::RestNotationTone(tClefType aClef)
{
    switch (aClef) {
    case tClefType::ctF: return 52;
    case tClefType::ctC: return 63;
    // On its line, where a percussive rest stands: a slot still to be written is no rest of another sound below it.
    case tClefType::ctPercussionLine: return 72;
    case tClefType::ctG_8vb: return 60;
    default: return 72;
    }
}

void tInstStaff::SetNotePositionRect(tNote& aNote, const tVoiceStaff* aVoice)
{
    const tSheetParams* lSheet = Sheet();
    Assert(lSheet != nullptr, "tInstStaff.SetNotePositionRect: Voices not assigned");
    tNoteLayout& lLayout = aNote.Layout();
    const tSystem& lStaves = lSheet->Staves();
    if (!lStaves.HasIndex(lLayout.DestStave))
        return;
    const tStave& lStave = lStaves[lLayout.DestStave];
    const int lBarNum = aNote.Position().BarNum;
    const bool lHasBar = lBarNum >= 0 && lSheet->Bars().HasIndex(lBarNum);
    const int lRow = lHasBar ? lSheet->Bars()[lBarNum].RowIndex : 0;

    const tNoteheadStyle lHeadStyle =
        aNote.NoteValue() == tNoteValue::nvHalf ? tNoteheadStyle::nsHalfNote : tNoteheadStyle::nsNormal;
    if (fTTF)
        lLayout.StemOriginOffset = fTTF->GetStemStartpointOffsetScaled(lHeadStyle, aNote.StemDirection());

    tRect lRect = lStave.GetRowRect(lRow);
    if (lHasBar) {
        const tStaffBar& lBar = lSheet->Bars()[lBarNum];
        if (lBar.Squeeze != 1) {
            const int lUnsqueezed = lLayout.XPos;
            lLayout.XPos = SqueezedX(lBarNum, lUnsqueezed);
            lLayout.Width = SqueezedX(lBarNum, lUnsqueezed + lLayout.Width) - lLayout.XPos;
        }
        lLayout.XPos += lBar.BarRect.Left + lSheet->BarMarginLeftPixel();
        if (aNote.Option(tNoteOption::opFillsBar))
            lLayout.XPos += lBar.BarRect.Width() / 8 + LineHeightPercent(50);
        lRect = lRect.Intersected(lBar.BarRect);
        if (lRect.IsEmpty())
            lRect = lStave.GetRowRect(lRow);
    }

    int lY = 0;
    if (aNote.IsPercussive()) {
        lY = lStave.StaveHeight() / 2;
        if (aNote.IsARest())
            lY = Round(lY - 0.5 * fLineHeight);
        lLayout.IsOnStaveLine = true;
    } else if (aNote.IsARest()) {
        lY = lStave.CalculateNoteY(RestNotationTone(lStave.ClefType()));
        lLayout.IsOnStaveLine = true;
    } else {
        lY = lStave.CalculateNoteY(aNote.NotationMidiTone());
        lLayout.IsOnStaveLine = lStave.IsOnAStaveLine(aNote.NotationMidiTone());
    }
    lLayout.YPos = lY + lRect.Top;

    const int lX = lLayout.XPos;
    const int lAbsY = lLayout.YPos;
    const int lWidth = fTTF
                           ? Round(fTTF->GetNoteHeadWidth(aNote.NoteValue(), tNoteheadStyle::nsNormal, aNote.IsARest()))
                           : fLineHeight;
    const int lLeft = lX - lWidth / 2;
    if (aNote.IsARest()) {
        lLayout.NoteRect = {lLeft, lAbsY - fLineHeight, lLeft + lWidth, lAbsY + 21};
    } else {
        const bool lUp = aNote.StemDirection() != tTTFStemStyle::ssStemDown;
        const int lStem = LineHeightPercent(fTTF ? fTTF->GetStemLength(aNote.NoteValue(), lUp) : 350);
        if (lUp)
            lLayout.NoteRect = {lLeft, lAbsY - lStem - LineHeightPercent(40), lLeft + lWidth,
                                lAbsY + LineHeightPercent(80)};
        else
            lLayout.NoteRect = {lLeft, lAbsY - LineHeightPercent(80), lLeft + lWidth,
                                lAbsY + lStem + LineHeightPercent(40)};
    }

    tLabelNote* lLabel = aNote.NoteLabel();
    if (!lLabel || !fTTF)
        return;
    const QSizeF lSize = fTTF->TextExtent(lLabel->Caption, cNoteLabelTextSize, NoteLabelsBold());
    lLabel->Width = Round(lSize.width());
    lLabel->Height = Round(lSize.height());
    lLabel->X = lLabel->Alignment == tLabelAlignment::taLeftJustify ? lX : lX - lLabel->Width / 2;
    int lGap = LineHeightPercent(70);
    if (lLabel->BelowNote
        && (aNote.Evaluation() != tNoteEvaluation::neNotEvaluated
            || (aVoice && aVoice->StaffToneSteps() && aVoice->Count() > 1)))
        lGap += LineHeightPercent(200);
    const tRect lRowRect = lStave.GetRowRect(lRow);
    int lReference = lRowRect.Top;
    if (!aNote.IsARest()) {
        int lTone = aNote.NotationMidiTone();
        if (lLabel->AlignOnStave) {
            const int lStaveTone = lLabel->BelowNote ? lStave.Contents().LowestNotationMidiTone
                                                     : lStave.Contents().HighestNotationMidiTone;
            if (lStaveTone > 0)
                lTone = (lTone + lStaveTone) / 2;
        }
        lReference = lStave.CalculateNoteY(lTone) + lRowRect.Top;
    }
    if (lLabel->BelowNote)
        lLabel->Y = lGap + std::max(lRowRect.Bottom, lReference + LineHeightPercent(50));
    else
        lLabel->Y = std::min(lReference - LineHeightPercent(50), lRowRect.Top - lGap - lLabel->Height);
}

void tInstStaff::PlaceNoteLabels(const tVoices& aVisible)
{
    if (!fTTF)
        return;
    const tSheetParams& lSheet = *Sheet();
    const int lGap = LineHeightPercent(30);
    // What a label must not cover: heads with their stems and ledger lines, rests, and signs.
    struct tInk {
        int Stave;
        int Row;
        QRectF Box;
    };
    struct tPlaced {
        tLabelNote* Label;
        int Stave;
        int Row;
    };
    std::vector<tInk> lInk;
    std::vector<tPlaced> lLabels;
    for (const tVoicePtr& lVoice : aVisible) {
        for (const tNotePtr& lNote : *lVoice) {
            const tNoteLayout& lAt = lNote->Layout();
            const int lBar = lNote->Position().BarNum;
            const int lRow = lSheet.Bars().HasIndex(lBar) ? lSheet.Bars()[lBar].RowIndex : 0;
            if (!lVoice->HideNotes()) {
                // A head that a second moves aside, and a ledger line, reach beyond the head's own width.
                lInk.push_back({lAt.DestStave, lRow,
                                lAt.NoteRect.ToQRectF().adjusted(-0.4 * fLineHeight, 0, 0.4 * fLineHeight, 0)});
                if (!lNote->IsARest() && lAt.AccidentalOffset >= 0) {
                    const QRectF lSign = fTTF->AccidentalBox(lAt.NoteRect.Left, lAt.YPos, lNote->DrawnAccidental(),
                                                             lAt.AccidentalOffset);
                    if (!lSign.isEmpty())
                        lInk.push_back({lAt.DestStave, lRow, lSign});
                }
            }
            if (tLabelNote* lLabel = lNote->NoteLabel(); lLabel && lLabel->Visible && !lLabel->Caption.isEmpty())
                lLabels.push_back({lLabel, lAt.DestStave, lRow});
        }
    }
    // Each keeps clear of the notes and signs over or under which it stands.
    const auto KeepClear = [&](const tPlaced& aPlaced) {
        tLabelNote& lLabel = *aPlaced.Label;
        for (const tInk& lAt : lInk) {
            if (lAt.Stave != aPlaced.Stave || lAt.Row != aPlaced.Row || lAt.Box.right() < lLabel.X - lGap
                || lAt.Box.left() > lLabel.X + lLabel.Width + lGap)
                continue;
            if (lLabel.BelowNote)
                lLabel.Y = std::max(lLabel.Y, static_cast<int>(std::ceil(lAt.Box.bottom())) + lGap);
            else
                lLabel.Y = std::min(lLabel.Y, static_cast<int>(std::floor(lAt.Box.top())) - lGap - lLabel.Height);
        }
    };
    for (const tPlaced& lPlaced : lLabels)
        KeepClear(lPlaced);
    // The spacing keeps labels of different columns apart; two that still meet, as those of two voices' notes in one
    // column, stand one under the other, and then keep clear of the notes there.
    std::ranges::stable_sort(lLabels, [](const tPlaced& aA, const tPlaced& aB) {
        return std::tuple(aA.Stave, aA.Row, aA.Label->BelowNote, aA.Label->X)
               < std::tuple(aB.Stave, aB.Row, aB.Label->BelowNote, aB.Label->X);
    });
    for (size_t lIndex = 1; lIndex < lLabels.size(); ++lIndex) {
        tLabelNote& lNow = *lLabels[lIndex].Label;
        for (size_t lBefore = 0; lBefore < lIndex; ++lBefore) {
            const tLabelNote& lOther = *lLabels[lBefore].Label;
            const bool lSameSide = lLabels[lBefore].Stave == lLabels[lIndex].Stave
                                   && lLabels[lBefore].Row == lLabels[lIndex].Row && lOther.BelowNote == lNow.BelowNote;
            if (!lSameSide || lNow.X >= lOther.X + lOther.Width + lGap || lOther.X >= lNow.X + lNow.Width + lGap
                || lNow.Y >= lOther.Y + lOther.Height + lGap || lOther.Y >= lNow.Y + lNow.Height + lGap)
                continue;
            lNow.Y = lNow.BelowNote ? lOther.Y + lOther.Height + lGap : lOther.Y - lGap - lNow.Height;
            KeepClear(lLabels[lIndex]);
        }
    }
}

void tInstStaff::ArrangeNotes(int aPosition, const tVoices& aVisible, const std::vector<int>& aIndexes)
{
    Guarded("tInstStaff.ArrangeNotes", [&] {
        Assert(aIndexes.size() == aVisible.size(),
               "tInstStaff.ArrangeNotes: Length(aIndexes)<>Voices.VisibleItems.Count");
        std::vector<int> lCounts(aVisible.size(), 0);
        const auto Slot = [&](size_t aVoice, int aOffset) -> tNote& {
            return *(*aVisible[aVoice])[aIndexes[aVoice] + aOffset];
        };
        // Moves aNote aside by a whole head when its head would cover aEarlier's, to the right or, for aSide -1, to
        // the left. Its sign keeps its column left of the chord, and a head moved left pushes the chord's other
        // signs along. The shift is an int: a byte wraps at a large zoom and screen scale.
        const auto Test = [&](tNote& aNote, const tNote& aEarlier, std::span<tNote* const> aChord, int aSide) {
            tNoteLayout& lA = aNote.Layout();
            const tNoteLayout& lB = aEarlier.Layout();
            if (lA.XPos != lB.XPos || std::abs(lA.YPos - lB.YPos) >= fLineHeight - 1)
                return;
            const int lShift = (lB.NoteRect.Right - lB.XPos) + (lA.XPos - lA.NoteRect.Left);
            if (lShift <= 0)
                return;
            const float lColumns = static_cast<float>(lShift) / static_cast<float>(std::max(fLineHeight, 1));
            if (aSide > 0) {
                if (lA.AccidentalOffset >= 0)
                    lA.AccidentalOffset += lColumns;
                lA.OffsetNote(lShift);
                return;
            }
            for (tNote* lOther : aChord) {
                if (lOther != &aNote && lOther->Layout().AccidentalOffset >= 0)
                    lOther->Layout().AccidentalOffset += lColumns;
            }
            lA.OffsetNote(-lShift);
        };
        for (size_t lV = 0; lV < aVisible.size(); ++lV) {
            const tVoiceStaff& lVoice = *aVisible[lV];
            if (lVoice.HideNotes())
                continue;
            int& lCount = lCounts[lV];
            while (aIndexes[lV] + lCount < lVoice.Count()
                   && lVoice.GetNoteAbsolutePosition(aIndexes[lV] + lCount) == aPosition)
                ++lCount;
            // The heads of a second stand on both sides of the stem: with the stem up the upper one moves right, with
            // the stem down the lower one moves left. Walking from the stem's far end, a head that would cover one
            // still in the column steps aside, so the heads of a cluster alternate.
            std::vector<tNote*> lChord;
            lChord.reserve(static_cast<size_t>(lCount));
            for (int lK = 0; lK < lCount; ++lK)
                lChord.push_back(&Slot(lV, lK));
            const bool lDown = lCount > 0 && lChord.front()->StemDirection() == tTTFStemStyle::ssStemDown;
            std::ranges::stable_sort(lChord, [lDown](const tNote* aA, const tNote* aB) {
                return lDown ? aA->Layout().YPos < aB->Layout().YPos : aA->Layout().YPos > aB->Layout().YPos;
            });
            for (size_t lK = 1; lK < lChord.size(); ++lK) {
                for (size_t lJ = 0; lJ < lK; ++lJ) {
                    if (lChord[lK]->Layout().DestStave == lChord[lJ]->Layout().DestStave)
                        Test(*lChord[lK], *lChord[lJ], lChord, lDown ? -1 : 1);
                }
            }
            for (size_t lU = lV; lU-- > 0;) {
                if (lCounts[lU] == 0)
                    continue;
                for (int lK = 0; lK < lCount; ++lK) {
                    tNote& lNote = Slot(lV, lK);
                    for (int lJ = 0; lJ < lCounts[lU]; ++lJ) {
                        const tNote& lOther = Slot(lU, lJ);
                        if (lNote.Layout().DestStave == lOther.Layout().DestStave && !lNote.IsARest()
                            && !lOther.IsARest())
                            Test(lNote, lOther, {}, 1);
                    }
                }
            }
        }
    });
}

void tInstStaff::CalculateClaps()
{
    auto* lVoices = dynamic_cast<tVoiceListRhythm*>(GetVoiceList());
    if (!lVoices)
        return;
    const tVoicePtr lQuestion = lVoices->QuestionVoiceSelected();
    if (!lQuestion)
        return;
    for (tClap& lClap : lVoices->ListOfClaps()) {
        if (!lQuestion->HasIndex(lClap.NotationNoteIndex))
            continue;
        lClap.Xpos = CalculateClapXPos(lClap.TimeOffset, lClap.NotationNoteIndex);
        CalculateClapRect(lClap);
        if (lClap.NotationEndNoteIndex >= 0 && lClap.NotationEndNoteIndex < lQuestion->Count()) {
            lClap.XendPos = CalculateClapXPos(lClap.EndTimeOffset, lClap.NotationEndNoteIndex);
            CalculateClapEndRect(lClap);
        }
    }
}

void tInstStaff::CalculateSubBarPositions()
{
    tVoiceListStaff* lVoices = GetVoiceList();
    if (!fOnSubBarPositionChanged || !lVoices || !lVoices->HasSubBarPositions())
        return;
    tNotePtr lStart;
    tNotePtr lEnd;
    tNotePtr lBefore;
    tNotePtr lAfter;
    std::vector<tVoicePtr> lEnabled;
    for (const tVoicePtr& lVoice : *lVoices) {
        if (!lVoice->IsSubBarEnabled())
            continue;
        lEnabled.push_back(lVoice);
        const tNotePtr lFirst = lVoice->NoteAt(lVoice->NoteIndexStart());
        const tNotePtr lLast = lVoice->NoteAt(lVoice->NoteIndexEnd());
        if (!lStart || lFirst->Position() < lStart->Position())
            lStart = lFirst;
        if (!lEnd || lLast->Position() > lEnd->Position())
            lEnd = lLast;
    }
    fSubBarPositionStart.Clear();
    fSubBarPositionEnd.Clear();
    if (!lStart || !lEnd)
        return;
    for (const tVoicePtr& lVoice : lEnabled) {
        const tNotePtr lPrev = lVoice->NoteAt(lVoice->LastNoteIndexBeforePosition(lStart->Position()));
        if (lPrev && (!lPrev->Option(tNoteOption::opPickupRest) || lVoice->ShowPickupRests())
            && (!lBefore || lPrev->Position() > lBefore->Position()))
            lBefore = lPrev;
        const tNotePtr lNext = lVoice->NoteAt(lVoice->FirstNoteIndexAfterPosition(lEnd->Position()));
        if (lNext && (!lAfter || lNext->Position() < lAfter->Position()))
            lAfter = lNext;
    }
    const int lStartBar = lStart->Position().BarNum;
    const int lEndBar = lEnd->Position().BarNum;
    fSubBarPositionStart.SetPosition(
        lStartBar, lBefore ? Round((lBefore->Layout().NoteRect.Right + lStart->Layout().NoteRect.Left) / 2.0)
                           : lStart->Layout().NoteRect.Left - 15);
    fSubBarPositionEnd.SetPosition(
        lEndBar, lAfter ? Round((lEnd->Layout().NoteRect.Right + lAfter->Layout().NoteRect.Left) / 2.0)
                        : lEnd->Layout().NoteRect.Right + 20);
    const std::vector<int> lBars = lStartBar != lEndBar ? std::vector<int>{lStartBar, lEndBar} : std::vector<int>{};
    for (const tVoicePtr& lVoice : lEnabled)
        CalculateClickRects(*lVoice, lBars, 0);
}

void tInstStaff::DoRecalculateInputCursor()
{
    const tVoicePtr lVoice = GetSelectedVoice();
    const tSheetParams* lSheet = Sheet();
    if (!lVoice || !lVoice->Visible() || !lSheet || lSheet->Bars().Count() == 0)
        return;
    if (fSelectedVoiceSelectedItemMode) {
        UpdateSelectedVoiceSelectedItem();
    } else if (const auto* lEdit = dynamic_cast<const tVoiceEdit*>(lVoice.get());
               lEdit && lEdit->InputCursorVisible()) {
        GetInputCursorRect(lEdit->InputCursor(), true);
    }
}

tRect tInstStaff::GetInputCursorRect(const tInputCursor& aInputCursor, bool aRecalculate)
{
    if (!aRecalculate)
        return fCachedInputCursorRect;
    const tSheetParams* lSheet = Sheet();
    const tVoicePtr lVoice = GetSelectedVoice();
    if (!lSheet || !lVoice || aInputCursor.Index < 0 || aInputCursor.Index > lVoice->Count())
        return {};
    const tStaffBars& lBars = lSheet->Bars();
    tRect lRect;
    if (lVoice->IsEmpty()) {
        if (lBars.Count() == 0)
            FailAssertion("_ERR_tInstStaff.GetInputCursorRect: BarCount = 0");
        lRect = lSheet->Staves().GetGrandRowRect(lVoice->StaffDestStave(), 0);
        lRect.Left = lBars[0].BarRect.Left + lSheet->BarMarginLeftPixel();
        lRect.Right = lRect.Left + fLineHeight + 10;
    } else {
        const bool lAfterLast = aInputCursor.Index == lVoice->Count();
        const tNote& lNote = *(*lVoice)[lAfterLast ? lVoice->Count() - 1 : aInputCursor.Index];
        const auto BarOf = [&](const tNote& aNote) {
            const int lBar = aNote.Position().BarNum;
            return lBars.HasIndex(lBar) ? lBars[lBar].BarRect : tRect{};
        };
        lRect = lNote.Layout().ClickRect;
        if (lAfterLast) {
            lRect.Left = lNote.Layout().ClickRect.Right + 1;
            lRect.Right = BarOf(lNote).Right;
        } else if (aInputCursor.IsBefore) {
            if (aInputCursor.Index > 0) {
                const tNote& lPrev = *(*lVoice)[aInputCursor.Index - 1];
                lRect = lPrev.Layout().ClickRect;
                lRect.Left = lPrev.Layout().ClickRect.Right + 1;
                lRect.Right = lNote.Layout().ClickRect.Left - 1;
                if (lRect.Left >= lRect.Right)
                    lRect.Right = BarOf(lPrev).Right;
            } else {
                lRect.Left = BarOf(lNote).Left;
                lRect.Right = lNote.Layout().ClickRect.Left - 1;
            }
        }
    }
    fCachedInputCursorRect = lRect;
    return lRect;
}

tRect tInstStaff::GetCountInPlayCursorRect(int aStaveIndex, int aRowIndex) const
{
    const tSheetParams* lSheet = Sheet();
    if (!lSheet || aStaveIndex < 0)
        return {};
    tRect lRect = lSheet->Staves().GetGrandRowRect(aStaveIndex, aRowIndex);
    lRect.Left = lSheet->FirstBarElements().TimeSignatureLeft;
    lRect.Right = lRect.Left + lSheet->FirstBarElements().TimeSignatureWidth;
    return lRect;
}

void tInstStaff::CalculateVisibleRows()
{
    Guarded("tInstStaff.CalculateVisibleRows", [&] {
        fVisibleRows.Clear();
        const tSheetParams* lSheet = Sheet();
        if (!lSheet)
            return;
        const tRect& lView = fViewport;
        const std::vector<tRect>& lRows = lSheet->SystemRowRects();
        const int lRowCount = lSheet->RowCount();
        for (int lRow = 0; lRow <= lRowCount - 2; ++lRow) {
            if (lRows[static_cast<size_t>(lRow)].Top >= lView.Top) {
                fVisibleRows.TopVisibleRowFull = lRow;
                break;
            }
        }
        // With one row there is no full row on top; the search then stops at row 0 and never reaches -1.
        for (int lRow = lRowCount - 1; lRow >= std::max(fVisibleRows.TopVisibleRowFull, 0); --lRow) {
            if (lRows[static_cast<size_t>(lRow)].Bottom <= lView.Bottom) {
                fVisibleRows.BottomVisibleRowFull = lRow;
                break;
            }
        }
        const tStaffBars& lBars = lSheet->Bars();
        const auto Inside = [&](int aBar) {
            const tRect& lBar = lBars[aBar].BarRect;
            return lBar.Left >= lView.Left && lBar.Right <= lView.Right && lBar.Top >= lView.Top
                   && lBar.Bottom <= lView.Bottom;
        };
        for (int lBar = 0; lBar <= lBars.Count() - 2; ++lBar) {
            if (Inside(lBar)) {
                fVisibleRows.FirstFullBar = lBar;
                break;
            }
        }
        if (fVisibleRows.FirstFullBar >= 0) {
            for (int lBar = lBars.Count() - 1; lBar >= fVisibleRows.FirstFullBar; --lBar) {
                if (Inside(lBar)) {
                    fVisibleRows.LastFullBar = lBar;
                    break;
                }
            }
        }
    });
}

// Size and scrolling.

void tInstStaff::Resized()
{
    tInstOffscreenBase::Resized();
    PlaceZoomControls();
    UpdateScrollBar();
    UpdatePageLabelSize();
    SetRecalculate(cnSizeChange, false, "tInstStaff.Resized");
}

void tInstStaff::UpdatePageLabelSize()
{
    // The page is the client area, in the bitmap's pixels like the label.
    if (fPageLabel)
        fPageLabel->SetPageSize(std::max(fViewport.Width(), 0), std::max(fViewport.Height(), 0));
}

void tInstStaff::UpdateScrollBar()
{
    if (!fScrollBar)
        return;
    if (fInPainting) {
        fDeferred.Post([this] { UpdateScrollBar(); });
        return;
    }
    const tRect& lClient = FrameRects().frClient;
    fScrollBar->setGeometry(lClient.Right - fScrollBar->sizeHint().width(), lClient.Top, fScrollBar->sizeHint().width(),
                            lClient.Height());
    const int lBitmapHeight = OffscreenBitmap().height();
    if (NeedsScrollBar()) {
        const QSignalBlocker lBlock(fScrollBar);
        fScrollBar->setMaximum(lBitmapHeight - fViewport.Height());
        fScrollBar->setPageStep(fViewport.Height());
        fScrollBar->setValue(fViewport.Top);
        fScrollBar->show();
    } else {
        // The whole score is on the page: a hidden bar keeps no range of an earlier, taller score, so that nothing
        // scrolls the page past the score's end.
        const QSignalBlocker lBlock(fScrollBar);
        fScrollBar->setRange(0, 0);
        fScrollBar->hide();
        if (fViewport.Top != 0)
            fViewport = tRect::FromSize(fViewport.Left, 0, fViewport.Width(), fViewport.Height());
    }
}

bool tInstStaff::NeedsScrollBar() const
{
    return Round(ScreenScale() * FrameRects().frClient.Height()) < OffscreenBitmap().height();
}

void tInstStaff::ScrollBarChange(int aValue)
{
    fViewport = tRect::FromSize(fViewport.Left, aValue, fViewport.Width(), fViewport.Height());
    CalculateVisibleRows();
    update();
}

void tInstStaff::SetScrollValue(int aValue)
{
    if (fInPainting) {
        // The scroll bar repaints the staff: the move waits until this painting is over.
        fDeferred.Post([this, aValue] { fScrollBar->setValue(aValue); });
        return;
    }
    fScrollBar->setValue(aValue);
}

void tInstStaff::wheelEvent(QWheelEvent* aEvent)
{
    if (fScrollBar->isVisibleTo(this)) {
        fScrollBar->setValue(fScrollBar->value() - aEvent->angleDelta().y() / 10);
        aEvent->accept();
        return;
    }
    tInstOffscreenBase::wheelEvent(aEvent);
}

void tInstStaff::ScrollToTop()
{
    SetScrollValue(0);
}

void tInstStaff::ScrollToStart()
{
    const tSheetParams* lSheet = Sheet();
    const int lBar = fPlayCursorPosition.BarNum;
    if (fPlayCursorEnabled && lSheet && fPlayCursorPosition.IsValid() && lBar > 0 && lBar < lSheet->Bars().Count()) {
        const int lRow = lSheet->Bars()[lBar].RowIndex;
        SetScrollValue(lSheet->SystemRowRects()[static_cast<size_t>(lRow)].Top);
        return;
    }
    ScrollToTop();
}

bool tInstStaff::CanAutoScroll() const
{
    const tMngrBaseGlobal* lManager = InstrumentManager();
    if (lManager && lManager->IsEditManager() && lManager->IsReadOnly())
        return true;
    if (!fScrollBar->isVisibleTo(this))
        return false;
    const auto* lEdit = dynamic_cast<const tVoiceEdit*>(GetSelectedVoice().get());
    return !(lEdit && !lEdit->IsReadOnly());
}

void tInstStaff::SetScrollValues(QPointF aPosition, bool aAutoSwitch)
{
    if (aAutoSwitch && !CanAutoScroll())
        return;
    if (aPosition.isNull()) {
        fScrollBeginScrollPos = fScrollBar->value();
        return;
    }
    SetScrollValue(Round(fScrollBeginScrollPos - aPosition.y() * ScreenScale()));
}

// Display properties.

void tInstStaff::SetTimeNotationMode(tStaffTimeNotationMode aMode)
{
    fTimeNotationMode = aMode;
    SetRecalculate(cnAll, true, "tInstStaff.SetTimeNotationMode");
}

void tInstStaff::SetTTFStyle(tTTFStyle aStyle)
{
    if (aStyle == fTTStyle)
        return;
    fTTF.reset();
    fTTStyle = tTTFStyle::ttNone;
    if (aStyle != tTTFStyle::ttNone) {
        fTTF.emplace(aStyle);
        fTTF->SetLineheight(fLineHeight);
        fTTStyle = aStyle;
    }
    SetRecalculate(cnAll, true, "tInstStaff.SetTTFStyle");
}

void tInstStaff::SetShowClaps(bool aValue)
{
    if (std::exchange(fShowClaps, aValue) != aValue)
        SetRecalculate(cnAll, true, "tInstStaff.SetShowClaps");
}

void tInstStaff::SetShowPitchCurve(bool aValue)
{
    if (std::exchange(fShowPitchCurve, aValue) != aValue)
        SetRecalculate(cnAll, true, "tInstStaff.SetShowPitchCurve");
}
