// The mouse: which voice a click selects, where the input cursor goes, which note and tone lie under the pointer,
// how a sideways drag changes the accidental, and what the pointer shape promises.

#include "answers/toolbar/vm_note_toolbar.h"
#include "foundation/diagnostics.h"
#include "instruments/staff/inst_staff.h"
#include "music/chords/voice_chords.h"
#include "music/lists/voice_list_edit.h"
#include "music/voices/voice_edit_rhythm.h"

#include <QMouseEvent>

#include <cmath>

namespace {

using enum tInstEvent;
using enum tMouseCursorMode;

Qt::CursorShape CursorShape(tMouseCursorMode aMode)
{
    switch (aMode) {
    case mcmNone: return Qt::BlankCursor;
    case mcmInputCursor: return Qt::IBeamCursor;
    case mcmSelectNote: return Qt::PointingHandCursor;
    case mcmInsertNote: return Qt::UpArrowCursor;
    case mcmChangeNote: return Qt::SizeVerCursor;
    default: return Qt::ArrowCursor;
    }
}

const tVoiceEdit* AsEditVoice(const tVoicePtr& aVoice)
{
    return dynamic_cast<const tVoiceEdit*>(aVoice.get());
}

}  // namespace

// Selected voice and solo.

int tInstStaff::GetSelectedVoiceIndex() const
{
    const tVoiceListStaff* lVoices = GetVoiceList();
    return lVoices ? lVoices->SelectedVoiceIndex() : -1;
}

tVoicePtr tInstStaff::GetSelectedVoice() const
{
    const tVoiceListStaff* lVoices = GetVoiceList();
    if (!lVoices)
        return nullptr;
    if (GetEditVoiceList() || lVoices->SheetParams().Option(tSheetParamsOption::soSelectedVoice))
        return lVoices->SelectedVoice();
    return nullptr;
}

void tInstStaff::ChangeSelectedVoice(const tVoicePtr& aVoice)
{
    tVoiceListStaff* lVoices = GetVoiceList();
    if (!lVoices || aVoice == lVoices->SelectedVoice()
        || !lVoices->SheetParams().Option(tSheetParamsOption::soSelectedVoice))
        return;
    SetSoloSelectedVoice(false);
    lVoices->SetSelectedVoice(aVoice);
    PostInstEvent(ieSelectedVoiceChanged);
}

bool tInstStaff::IsAutoChangeSelectedVoice() const
{
    const tSheetParams* lSheet = Sheet();
    return lSheet && lSheet->Option(tSheetParamsOption::soAutoChangeSelectedVoice);
}

bool tInstStaff::IsSoloSelectedVoiceEnabled() const
{
    const tVoiceListStaff* lVoices = GetVoiceList();
    return lVoices && lVoices->SheetParams().Option(tSheetParamsOption::soSoloSelectedVoice) && lVoices->SelectedVoice()
           && lVoices->SoloSelectedVoiceEnabled();
}

bool tInstStaff::GetSoloSelectedVoice() const
{
    return IsSoloSelectedVoiceEnabled() && GetVoiceList()->SoloSelectedVoice();
}

void tInstStaff::SetSoloSelectedVoice(bool aValue)
{
    if (!IsSoloSelectedVoiceEnabled() || GetVoiceList()->SoloSelectedVoice() == aValue)
        return;
    GetVoiceList()->SetSoloSelectedVoice(aValue);
    PostInstEvent(ieSoloSelectedVoiceChanged);
}

// The areas at the start of a row.

bool tInstStaff::IsTonicTonesShown(int aRow) const
{
    const tSheetParams* lSheet = Sheet();
    return lSheet && lSheet->Option(tSheetParamsOption::soIsShowingTonic) && aRow == 0;
}

bool tInstStaff::IsInTonicTonesClickRect(int aStave, int aRow, int aX, int aY) const
{
    if (!IsTonicTonesShown(aRow) || GetVoiceList()->Key().TonicType() == tTonicType::tncNone
        || !Sheet()->Staves().HasIndex(aStave))
        return false;
    return Sheet()->Staves()[aStave].GetRowRectTonicTonesClickRect(aRow).Contains({aX, aY});
}

bool tInstStaff::IsCountInPlayCursorShown(int aRow) const
{
    const tVoiceListStaff* lVoices = GetVoiceList();
    if (!lVoices || aRow != 0 || !lVoices->TimeSignature().HasRhythm())
        return false;
    const tSheetParams& lSheet = lVoices->SheetParams();
    return lSheet.Option(tSheetParamsOption::soPlayCursorAtCountIn)
           && lSheet.Option(tSheetParamsOption::soShowTimeSignatures);
}

bool tInstStaff::IsInCountInPlayCursorRect(int aStave, int aRow, int aX, int aY) const
{
    return IsCountInPlayCursorShown(aRow) && PlayCursorSetMode()
           && GetCountInPlayCursorRect(aStave, aRow).Contains({aX, aY});
}

bool tInstStaff::IsInStaveMarkingClickRect(int aStave, int aRow, int aX, int aY) const
{
    const tSheetParams* lSheet = Sheet();
    return lSheet && lSheet->Staves().HasIndex(aStave)
           && lSheet->Staves()[aStave].GetRowRectMarkingClickRect(aRow).Contains({aX, aY});
}

void tInstStaff::PlayTonicTones()
{
    if (GetVoiceList()->Key().TonicType() != tTonicType::tncNone)
        PostInstEvent(iePlayLeadIn, tPlayLeadInInfo{true, false, false});
}

tStaveAndRow tInstStaff::UpperStaveAndRowAt(int aX, int aY, bool aWithMarkings) const
{
    const tSheetParams* lSheet = Sheet();
    if (!lSheet)
        return {};
    tStaveAndRow lAt = lSheet->GetStaveAndRow(aX, aY, aWithMarkings);
    if (lAt.IsValid())
        lAt.Stave = lSheet->Staves().UpperStaveIndex(lAt.Stave);
    return lAt;
}

// Hit testing.

bool tInstStaff::DetectInputCursorOrNote(int aX, int aY, const tVoiceStaff& aVoice, bool aNoRectFallback,
                                         tInputCursor& aCursor) const
{
    aCursor.Index = -1;
    aCursor.IsBefore = aCursor.IsBeforeAllowed;
    const tSheetParams* lSheet = Sheet();
    if (!lSheet)
        return false;
    const int lBar = lSheet->Bars().GetBarAtPoint(aX, aY);
    if (lBar < 0)
        return false;
    const int lFirst = aVoice.FirstNoteIndexInBar(lBar);
    if (lFirst < 0) {
        aCursor.Index = 0;
        return false;
    }
    const bool lChords = dynamic_cast<const tVoiceChordQuality*>(&aVoice) != nullptr;
    // On a percussion line the height of a click says nothing, so a note is hit anywhere in its column. Where no cursor
    // may stand between the notes either, a click anywhere in the bar, above or below the line too, goes to the note
    // whose column is nearer.
    const bool lPercussive = aVoice.Stave() && aVoice.Stave()->IsPercussive();
    const bool lToNearerNote = lPercussive && !aCursor.IsBeforeAllowed;
    int lIndex = lFirst;
    int lHit = -1;
    int lPrevious = -1;
    int lPreviousRight = 0;
    while (lIndex < aVoice.Count() && aVoice.GetNoteBarNum(lIndex) == lBar) {
        const int lLast = std::max(lIndex, aVoice.LastNoteIndexAtPosition(aVoice[lIndex]->Position()));
        if (aVoice[lLast]->Option(tNoteOption::opPickupRest) && !aVoice.ShowPickupRests()) {
            lIndex = lLast + 1;
            continue;
        }
        tRect lExtent;
        for (int lJ = lIndex; lJ <= lLast; ++lJ)
            lExtent = lExtent.United(aVoice[lJ]->Layout().ClickRect);
        if (aX < lExtent.Left) {
            const tNote& lNote = *aVoice[lIndex];
            if (lNote.IsTuplet() && lNote.PosInTuplet() > 1)
                aCursor.IsBefore = false;
            if (lToNearerNote) {
                const bool lPreviousIsNearer = lPrevious >= 0 && aX - lPreviousRight < lExtent.Left - aX;
                lHit = lPreviousIsNearer ? lPrevious : lIndex;
            }
            break;
        }
        if (aX >= lExtent.Right) {
            lPrevious = lIndex;
            lPreviousRight = lExtent.Right;
            lIndex = lLast + 1;
            continue;
        }
        aCursor.IsBefore = false;
        if (lChords) {
            for (int lJ = lIndex; lJ <= lLast && lHit < 0; ++lJ) {
                if (!aVoice[lJ]->IsARest() && aVoice[lJ]->Layout().ClickRect.Contains({aX, aY}))
                    lHit = lJ;
            }
        } else {
            double lBest = 1000;
            for (int lJ = lIndex; lJ <= lLast; ++lJ) {
                const tNoteLayout& lLayout = aVoice[lJ]->Layout();
                const double lDist = std::hypot(lLayout.XPos - aX, lLayout.YPos - aY);
                if (lDist < lBest) {
                    lBest = lDist;
                    if (lDist < fLineHeight)
                        lHit = lJ;
                }
            }
        }
        if (lHit < 0 && (!aNoRectFallback || lPercussive)) {
            for (int lJ = lIndex; lJ <= lLast && lHit < 0; ++lJ) {
                if (aVoice[lJ]->Layout().ClickRect.Contains({aX, aY}))
                    lHit = lJ;
            }
        }
        if (lHit < 0 && lToNearerNote)
            lHit = lIndex;
        break;
    }
    // Right of the bar's last note.
    if (lHit < 0 && lToNearerNote)
        lHit = lPrevious;
    if (lHit >= 0) {
        aCursor.IsBefore = false;
        aCursor.Index = lHit;
        return true;
    }
    aCursor.Index = lIndex;
    if (!aCursor.IsBeforeAllowed || !aCursor.IsBefore)
        aCursor.Index = std::min(aCursor.Index, aVoice.LastNoteIndexInBar(lBar));
    return false;
}

tVoiceNoteIndex tInstStaff::DetectNoteInVoices(int aX, int aY, const std::vector<int>& aVoiceIndexes,
                                               bool aNoRectFallback) const
{
    const tVoiceListStaff* lVoices = GetVoiceList();
    for (const int lVoiceIndex : aVoiceIndexes) {
        const tVoicePtr lVoice = lVoices ? lVoices->GetVoiceIndexVoice(lVoiceIndex) : nullptr;
        tInputCursor lCursor;
        if (lVoice && DetectInputCursorOrNote(aX, aY, *lVoice, aNoRectFallback, lCursor))
            return {lVoiceIndex, lCursor.Index};
    }
    return {};
}

tVoiceNoteIndex tInstStaff::DetectNote(int aX, int aY, tSpecificVoiceProperty aProperty,
                                       tEnumSet<tDetectNoteOption> aOptions, bool* aFoundOnStave) const
{
    using enum tDetectNoteOption;
    if (aFoundOnStave)
        *aFoundOnStave = false;
    const tVoiceListStaff* lVoices = GetVoiceList();
    const tStaveAndRow lAt = UpperStaveAndRowAt(aX, aY, false);
    if (!lVoices || !lAt.IsValid())
        return {};
    tVoiceNoteIndex lResult;
    if (aOptions.Contains(dnoHead) || aOptions.Contains(dnoHeadOrRect)) {
        lResult = DetectNoteInVoices(aX, aY, lVoices->GetSpecificVoices(aProperty, lAt.Stave),
                                     !aOptions.Contains(dnoHeadOrRect));
        if (aFoundOnStave)
            *aFoundOnStave = lResult.IsValid();
    }
    if (!lResult.IsValid() && aOptions.Contains(dnoNearestOnAny))
        lResult = DetectNearestNote(aX, aY, lVoices->GetSpecificVoices(aProperty, -1));
    return lResult;
}

tVoiceNoteIndexDist tInstStaff::DetectMouseNearestNoteInVoice(int aX, int aY, int aVoiceIndex) const
{
    const tVoiceListStaff* lVoices = GetVoiceList();
    const tVoicePtr lVoice = lVoices ? lVoices->GetVoiceIndexVoice(aVoiceIndex) : nullptr;
    if (!lVoice)
        return {};
    const int lBar = lVoices->SheetParams().Bars().GetBarAtPoint(aX, aY);
    const int lFirst = lVoice->FirstNoteIndexInBar(lBar);
    const int lLast = lVoice->LastNoteIndexInBar(lBar);
    if (lBar < 0 || lFirst < 0 || lLast < 0)
        return {};
    using enum tDetectNoteType;
    tDetectNoteType lType = NotSet;
    int lIndex = lFirst;
    while (lType == NotSet && lIndex <= lLast) {
        const tNote& lNote = *(*lVoice)[lIndex];
        if (lNote.Option(tNoteOption::opPickupRest) && !lVoice->ShowPickupRests()) {
            ++lIndex;
            continue;
        }
        const tRect& lRect = lNote.Layout().NoteRect;
        if (aX < lRect.Left)
            lType = lIndex == lFirst ? BeforeFirstNote : BetweenNotes;
        else if (aX >= lRect.Right && lIndex == lLast)
            lType = AfterLastNote;
        else if (aX >= lRect.Right)
            ++lIndex;
        else
            lType = WithinNote;
    }
    if (lType == NotSet) {
        WarnInternal("tInstStaff.DetectMouseNearestNoteInVoice: DetectNoteType:%s not handled NoteIndex:%d "
                     "NoteIndexFirst:%d NoteIndexLast:%d",
                     EnumName(lType), lIndex, lFirst, lLast);
        return {};
    }
    if (lIndex < lFirst || lIndex > lLast) {
        WarnInternal("tInstStaff.DetectMouseNearestNoteInVoice: DetectNoteType:%s NoteIndex:%d NoteIndexFirst:%d "
                     "NoteIndexLast:%d",
                     EnumName(lType), lIndex, lFirst, lLast);
        return {};
    }
    const auto Dist = [&](int aIndex) { return static_cast<float>(std::abs((*lVoice)[aIndex]->Layout().XPos - aX)); };
    if (lType == BetweenNotes) {
        const int lPrev = lIndex - 1;
        const bool lPrevWins = (*lVoice)[lIndex]->IsTied() || Dist(lPrev) <= Dist(lIndex);
        const int lPick = lPrevWins ? lPrev : lIndex;
        return {-1, lPick, Dist(lPick)};
    }
    return {-1, lIndex, Dist(lIndex)};
}

tVoiceNoteIndex tInstStaff::DetectNearestNote(int aX, int aY, const std::vector<int>& aVoiceIndexes) const
{
    tVoiceNoteIndex lBest;
    float lBestDist = 1000;
    for (const int lVoiceIndex : aVoiceIndexes) {
        const tVoiceNoteIndexDist lCandidate = DetectMouseNearestNoteInVoice(aX, aY, lVoiceIndex);
        if (lCandidate.NoteIndex >= 0 && lCandidate.Dist < lBestDist) {
            lBestDist = lCandidate.Dist;
            lBest = {lVoiceIndex, lCandidate.NoteIndex};
        }
    }
    return lBest;
}

// Accidentals by dragging sideways.

bool tInstStaff::MouseControlsAccidentals() const
{
    const tVoiceListEdit* lEdit = GetEditVoiceList();
    return fMouseControlsAccidentals && lEdit && lEdit->EditVoice() && lEdit->EditVoice()->AllowedTools().Accidentals;
}

int tInstStaff::CursorAccidentalValue() const
{
    const tMngrBaseGlobal* lManager = InstrumentManager();
    return lManager ? lManager->CursorAccidental().Value() : 0;
}

int tInstStaff::AccidentalOffset(int aValue, int aTone) const
{
    const tKey* lKey = GetKey();
    const tAccidentalCode lFixed = lKey ? lKey->FixedAccidentalAtTone(aTone) : tAccidentalCode::acNone;
    const bool lPlain = aValue == 1 || aValue == 2 || aValue == -1 || aValue == -2;
    if (lFixed == tAccidentalCode::acFlat)
        return aValue == 0 || aValue == -1 ? -1 : lPlain ? aValue : 0;
    if (lFixed == tAccidentalCode::acSharp)
        return aValue == 0 || aValue == 1 ? 1 : lPlain ? aValue : 0;
    return lPlain ? aValue : 0;
}

int tInstStaff::AccidentalFromOffset(int aOffset, int aTone) const
{
    const tKey* lKey = GetKey();
    const tAccidentalCode lFixed = lKey ? lKey->FixedAccidentalAtTone(aTone) : tAccidentalCode::acNone;
    const int lStart = fTmpDragAccidental.Value();
    if (aOffset < -2 || aOffset > 2)
        return 0;
    if (lFixed == tAccidentalCode::acFlat) {
        if (aOffset == 0)
            return 10;
        if (aOffset == -1)
            return lStart == -1 ? -1 : 0;
        return aOffset;
    }
    if (lFixed == tAccidentalCode::acSharp) {
        if (aOffset == 0)
            return 10;
        if (aOffset == 1)
            return lStart == 1 ? 1 : 0;
        return aOffset;
    }
    if (aOffset == 0)
        return lStart == 10 ? 10 : 0;
    return aOffset;
}

void tInstStaff::UpdateCursorAccidental(int aTone, int aX)
{
    const int lF = std::max(Round(ScreenScale() * 2 * fLineHeight), 1);
    const int lStartOffset = AccidentalOffset(fTmpDragAccidental.Value(), aTone);
    const int lG = Clamp(aX - fMouseClickXpos - 2 * lStartOffset * lF, -5 * lF, 5 * lF);
    int lOffset = 0;
    if (lG < -3 * lF)
        lOffset = 2;
    else if (lG < -lF)
        lOffset = 1;
    else if (lG <= lF)
        lOffset = 0;
    else if (lG <= 3 * lF)
        lOffset = -1;
    else
        lOffset = -2;
    const int lValue = AccidentalFromOffset(lOffset, aTone);
    if (InstrumentManager() && lValue != CursorAccidentalValue()) {
        tAccidental lAccidental(tAccidentalUse::auCursor);
        lAccidental.SetValue(lValue);
        PostInstEvent(ieCursorAccidentalChanged, lAccidental);
    }
}

// Hover and pointer shape.

bool tInstStaff::DetectHoverAndCursor(int aX, int aY)
{
    const int lTone = YToNote(aY);
    bool lChanged = false;
    if (fAllowMouseMovement && lTone != GetHoverMidiTone()) {
        SetHoverMidiTone(lTone);
        lChanged = true;
    }
    const int lHover = GetHoverMidiTone();
    if (lHover != cNoTone && IsManagerDragging() && MouseControlsAccidentals() && lHover != cPercussiveTone)
        UpdateCursorAccidental(lHover, aX);

    const tVoiceListStaff* lVoices = GetVoiceList();
    const tStaveAndRow lAt = UpperStaveAndRowAt(aX, aY, true);
    const tVoicePtr lVoice = lVoices && lAt.IsValid()
                                 ? lVoices->GetVoiceAtStave(lAt.Stave, tVoiceClassInclude::vciChordQuality, false)
                                 : nullptr;
    tInputCursor lCursor;
    tNotePtr lNote;
    bool lHit = false;
    if (lVoice) {
        const tVoiceEdit* lEdit = AsEditVoice(lVoice);
        lCursor.IsBeforeAllowed = lEdit && lEdit->InputCursorIsBeforeAllowed();
        const tMngrBaseGlobal* lManager = InstrumentManager();
        lHit = DetectInputCursorOrNote(aX, aY, *lVoice, !(lManager && lManager->IsAnswered()), lCursor);
        if (!lCursor.IsBefore)
            lNote = lVoice->NoteAt(lCursor.Index);
        if (lEdit && lVoices->IsSelectedVoice(lVoice) && !lEdit->IsReadOnly()) {
            const tNotePtr lRemembered = fMouseHoverNote.lock();
            if (lHit && lNote != lRemembered) {
                fMouseHoverNote = lNote;
                PostInstEvent(ieMouseMoveOnNote, lNote);
                lChanged = true;
            } else if (!lHit && lRemembered) {
                fMouseHoverNote.reset();
                PostInstEvent(ieMouseMoveOnNote);
                lChanged = true;
            }
        }
    }
    const bool lOnMarking = !lNote && lAt.IsValid() && IsInStaveMarkingClickRect(lAt.Stave, lAt.Row, aX, aY);
    const bool lOnTonic = !lNote && lAt.IsValid() && IsInTonicTonesClickRect(lAt.Stave, lAt.Row, aX, aY);
    return UpdateMouseCursor(lVoice, lCursor, lNote, lHit, lOnMarking, lOnTonic, false) || lChanged;
}

bool tInstStaff::UpdateMouseCursor(const tVoicePtr& aVoice, const tInputCursor& aCursor, const tNotePtr& aNote,
                                   bool aHit, bool aOnMarking, bool aOnTonic, bool aOnSubBar)
{
    const tMouseCursorMode lOld = fMouseCursorMode;
    const auto Decide = [&]() -> std::optional<tMouseCursorMode> {
        if (!aVoice)
            return mcmDefault;
        if (aOnMarking || aOnTonic || aOnSubBar)
            return mcmSelectNote;
        const tMngrBaseGlobal* lManager = InstrumentManager();
        if ((lManager && lManager->IsAnswered()) || PlayCursorEnabledClick())
            return aHit ? mcmSelectNote : mcmDefault;
        if (aNote && aNote->Permanent())
            return mcmSelectNote;
        if ((aNote && !aNote->Option(tNoteOption::opVisible)) || aVoice->HideNotes())
            return std::nullopt;
        const tVoiceListStaff& lVoices = *GetVoiceList();
        if (!lVoices.IsSelectedVoice(aVoice))
            return aVoice->IsAnswerVoice() ? mcmSelectNote : mcmDefault;
        const tVMNoteToolbar* lToolbar = lManager ? lManager->VMNoteToolbar() : nullptr;
        if (!lToolbar)
            return mcmDefault;
        const tVoiceEdit* lEdit = AsEditVoice(aVoice);
        if (lEdit && lEdit->IsReadOnly())
            return mcmSelectNote;
        if (lEdit && !lEdit->IsSetInputCursorAllowed(aCursor))
            return mcmDefault;
        switch (fNoteToolbarState) {
        case tNoteToolbarState::ntsEraser: return aNote ? mcmSelectNote : mcmDefault;
        case tNoteToolbarState::ntsTie:
            return lEdit && lEdit->IsTieNoteAtCursorAllowed(aCursor) ? mcmSelectNote : mcmDefault;
        default: break;
        }
        const tNoteValue lValue = lToolbar->SelectedNoteValue();
        const tNoteType lType = lToolbar->SelectedNoteType();
        if (aNote && !aNote->IsPercussive() && !aNote->IsARest()
            && (!lToolbar->IsNoteValueSelected()
                || (!lToolbar->IsRestSelected() && aNote->NoteValue() == lValue && aNote->NoteType() == lType)))
            return mcmChangeNote;
        if (fNoteToolbarState != tNoteToolbarState::ntsNormal && fNoteToolbarState != tNoteToolbarState::ntsRest)
            return mcmDefault;
        if (dynamic_cast<const tVoiceEditRhythm*>(lEdit))
            return lEdit->IsInsertAtCursorAllowed(aCursor, lValue, lType) ? mcmInsertNote : mcmDefault;
        if (lEdit && lEdit->InputCursorIsBeforeAllowed() && aCursor.IsBefore) {
            if (aCursor != lEdit->InputCursor())
                return mcmInputCursor;
            return lEdit->IsInsertAtCursorAllowed(aCursor, lValue, lType) ? mcmInsertNote : mcmDefault;
        }
        return aNote ? mcmInsertNote : mcmDefault;
    };
    if (const std::optional<tMouseCursorMode> lMode = Decide())
        SetMouseCursorMode(*lMode);
    return fMouseCursorMode != lOld;
}

void tInstStaff::SetMouseCursorMode(tMouseCursorMode aMode)
{
    if (aMode == fMouseCursorMode && aMode != mcmInitialize)
        return;
    fMouseCursorMode = aMode;
    const Qt::CursorShape lShape = CursorShape(aMode);
    if ((fMouseCursorVisible || lShape == Qt::BlankCursor) && cursor().shape() != lShape)
        setCursor(lShape);
}

void tInstStaff::ShowMouseCursor(bool aVisible)
{
    if (fMouseCursorVisible == aVisible)
        return;
    fMouseCursorVisible = aVisible;
    // While the student enters notes the pointer would hide the note under it.
    setCursor(aVisible ? CursorShape(fMouseCursorMode) : Qt::BlankCursor);
}

// Sub-bar markers.

tVoiceNoteIndex tInstStaff::DetectSubBarNote(int aX, int aY, bool aMouseDown, bool& aDragging)
{
    aDragging = false;
    const tSheetParams* lSheet = Sheet();
    if (!lSheet || !fOnSubBarPositionChanged || !GetVoiceList()->HasSubBarPositions())
        return {};
    const int lBar = lSheet->Bars().GetBarAtPoint(aX, aY);
    const int lStart = fSubBarPositionStart.BarNum;
    const int lEnd = fSubBarPositionEnd.BarNum;
    if (lStart == lEnd || (lBar != lStart && lBar != lEnd))
        return {};
    aDragging = aMouseDown || (lBar == lStart && fIsSubBarMouseDownMode == tIsSubBarMouseDownMode::smdStartBar)
                || (lBar == lEnd && fIsSubBarMouseDownMode == tIsSubBarMouseDownMode::smdEndBar);
    using enum tDetectNoteOption;
    const tVoiceNoteIndex lNote = DetectNote(aX, aY, tSpecificVoiceProperty::svpSubBarEnabled,
                                             aDragging ? tEnumSet{dnoNearestOnAny} : tEnumSet{dnoHead});
    if (aMouseDown && lNote.IsValid())
        fIsSubBarMouseDownMode =
            lBar == lStart ? tIsSubBarMouseDownMode::smdStartBar : tIsSubBarMouseDownMode::smdEndBar;
    return lNote;
}

bool tInstStaff::DoSubBarMouseDown(int aX, int aY, bool aMouseDown, tVoiceNoteIndex& aIndex)
{
    bool lDragging = false;
    aIndex = DetectSubBarNote(aX, aY, aMouseDown, lDragging);
    if (!aIndex.IsValid() || !lDragging)
        return false;
    fOnSubBarPositionChanged(*this, GetVoiceList()->GetVoiceNoteIndexPosition(aIndex));
    if (aMouseDown)
        ShowMouseCursor(false);
    return true;
}

// The mouse handlers.

void tInstStaff::mousePressEvent(QMouseEvent* aEvent)
{
    Guarded("tInstStaff.MouseDown", [&] {
        const tVoiceListStaff* lVoices = GetVoiceList();
        const bool lInside = rect().contains(aEvent->position().toPoint());
        const bool lHasStaves = lVoices && !lVoices->Staves().IsEmpty();
        bool lNoteClick = false;
        bool lSuppress = false;
        if (lInside && lHasStaves) {
            if (aEvent->button() == Qt::RightButton) {
                if (IsManagerDragging())
                    PostInstEvent(ieToneStop, InstrumentsHoverTone());
                else
                    PostInstEvent(ieNoteValueChange);
                return;
            }
            if (aEvent->button() == Qt::LeftButton) {
                const tPoint lAt = ClientToBitmap(aEvent->position());
                MouseDownLeft(lAt.X, lAt.Y, lNoteClick, lSuppress);
            }
        }
        using enum tNoteToolbarState;
        if (aEvent->button() == Qt::LeftButton && !lNoteClick && !lSuppress && InstrumentsHoverTone()
            && (fNoteToolbarState == ntsNormal || fNoteToolbarState == ntsRest || fNoteToolbarState == ntsTie))
            PostInstEvent(ieMouseDown, InstrumentsHoverTone());
    });
    tInstOffscreenBase::mousePressEvent(aEvent);
}

void tInstStaff::MouseDownLeft(int aX, int aY, bool& aNoteClick, bool& aSuppressMouseDown)
{
    fMouseClickXpos = aX;
    fTmpDragAccidental.SetValue(CursorAccidentalValue());
    const bool lEditing = GetEditVoiceList() != nullptr;
    const tMngrBaseGlobal* lManager = InstrumentManager();
    tLeftClick lClick{.X = aX,
                      .Y = aY,
                      .At = UpperStaveAndRowAt(aX, aY, lEditing),
                      .Answered = lManager && lManager->IsAnswered(),
                      .PlayClicks = PlayCursorEnabledClick()};
    if (lEditing && !SelectVoiceAtClick(lClick)) {
        aSuppressMouseDown = true;
        return;
    }
    tVoiceListStaff& lVoices = *GetVoiceList();
    const tVoicePtr lVoiceAtStave =
        lClick.At.IsValid() ? lVoices.GetVoiceAtStave(lClick.At.Stave, tVoiceClassInclude::vciChordQuality, false)
                            : nullptr;
    if (lEditing && lVoiceAtStave != lVoices.SelectedVoice()) {
        if (!lClick.PlayClicks && IsSoloSelectedVoiceEnabled())
            ChangeSelectedVoice(nullptr);
        if (!lClick.PlayClicks && !lClick.Answered) {
            aSuppressMouseDown = true;
            return;
        }
    }
    tVoiceNoteIndex lSubBar;
    if (ClickStaveMarking(lClick) || ClickPlayCursor(lClick) || DoSubBarMouseDown(aX, aY, true, lSubBar)) {
        aSuppressMouseDown = true;
        return;
    }
    if (lVoiceAtStave)
        ClickVoice(lClick, lVoiceAtStave, aNoteClick, aSuppressMouseDown);
}

bool tInstStaff::SelectVoiceAtClick(tLeftClick& aClick)
{
    tVoiceListStaff& lVoices = *GetVoiceList();
    if (!aClick.PlayClicks && aClick.At.IsValid() && IsAutoChangeSelectedVoice()) {
        const tVoicePtr lThere = lVoices.GetVoiceAtStave(aClick.At.Stave, tVoiceClassInclude::vciChordProg, true);
        if (lThere && lThere != lVoices.SelectedVoice() && tVoiceListBase::SelectedVoiceEnabled(lThere)) {
            ChangeSelectedVoice(lThere);
            DetectHoverAndCursor(aClick.X, aClick.Y);
            aClick.VoiceChanged = true;
            // The first click on another voice's stave only selects that voice.
            if (!aClick.PlayClicks && !aClick.Answered)
                return false;
            if (lThere->SelectedItemValid())
                lThere->SetSelectedItemIndex(0);
            CalculateClickRects(*lThere, {}, 0);
        }
    }
    const tVoicePtr lSelected = lVoices.SelectedVoice();
    if (aClick.At.IsValid() && (!lSelected || !lSelected->Visible()))
        ChangeSelectedVoice(lVoices.GetVoiceAtStave(aClick.At.Stave, tVoiceClassInclude::vciChordQuality, true));
    return true;
}

bool tInstStaff::ClickStaveMarking(const tLeftClick& aClick)
{
    const tStaveAndRow lAt = aClick.At;
    if (!lAt.IsValid())
        return false;
    if (IsInStaveMarkingClickRect(lAt.Stave, lAt.Row, aClick.X, aClick.Y)) {
        if (IsSoloSelectedVoiceEnabled() && !aClick.VoiceChanged)
            SetSoloSelectedVoice(!GetSoloSelectedVoice());
        return true;
    }
    if (IsInCountInPlayCursorRect(lAt.Stave, lAt.Row, aClick.X, aClick.Y)) {
        ResetPlayCursor();
        return true;
    }
    if (IsInTonicTonesClickRect(lAt.Stave, lAt.Row, aClick.X, aClick.Y)) {
        if (!aClick.VoiceChanged)
            PlayTonicTones();
        return true;
    }
    return false;
}

bool tInstStaff::ClickPlayCursor(tLeftClick& aClick)
{
    if (!aClick.PlayClicks && !(aClick.Answered && !GetChordProgVoiceList()))
        return false;
    const tVoiceNoteIndex lNote = PlayCursorClick(aClick.X, aClick.Y);
    if (lNote.IsValid()) {
        PostInstEvent(iePlaySelected, tPlaySelectedInfo{lNote});
        aClick.PlaySelected = true;
    }
    return aClick.PlayClicks;
}

void tInstStaff::SnapCursorOntoNote(const tLeftClick& aClick, const tVoiceStaff& aVoice, bool aModifyOnly,
                                    tInputCursor& aCursor) const
{
    const int lClickedBar = GetVoiceList()->SheetParams().Bars().GetBarAtPoint(aClick.X, aClick.Y);
    if (aClick.Answered && !aCursor.IsValid() && lClickedBar < 0) {
        aCursor.Index = -1;
    } else if (aCursor.IsBefore && (aModifyOnly || aClick.Answered)) {
        if (aCursor.Index == aVoice.Count()
            || (aCursor.Index >= 1 && aVoice.GetNoteBarNum(aCursor.Index) != lClickedBar))
            --aCursor.Index;
        aCursor.IsBefore = false;
    }
}

void tInstStaff::ClickVoice(const tLeftClick& aClick, const tVoicePtr& aVoice, bool& aNoteClick,
                            bool& aSuppressMouseDown)
{
    tVoiceListStaff& lVoices = *GetVoiceList();
    const bool lAnswered = aClick.Answered;
    const tVoiceEdit* lEdit = AsEditVoice(aVoice);
    tInputCursor lCursor;
    lCursor.IsBeforeAllowed = lEdit && lEdit->InputCursorIsBeforeAllowed();
    const bool lHit = DetectInputCursorOrNote(aClick.X, aClick.Y, *aVoice, !lAnswered, lCursor);
    const bool lMove = !(lAnswered && !lHit) && lCursor.IsValid();
    SnapCursorOntoNote(aClick, *aVoice, lEdit && lEdit->ModifyOnly(), lCursor);

    tNotePtr lNote;
    const bool lNewNotation = aVoice->NewNotationInputMode();
    if (lCursor.IsValid()) {
        if (!lCursor.IsBefore)
            lNote = aVoice->NoteAt(lCursor.Index);
        if (lNote && !lNote->Permanent()) {
            // The staff's own hover note never has a value, so it always differs from the note's. A written note is
            // hit at its head; a rest waiting for a tone takes the one at the height of a click anywhere over it.
            if (lNewNotation && fNoteToolbarState != tNoteToolbarState::ntsNoNote && (lHit || lNote->IsARest()))
                aNoteClick = true;
            if (fNoteToolbarState == tNoteToolbarState::ntsEraser && lHit)
                aNoteClick = true;
            if (lAnswered && lEdit && lEdit->InputCursorVisible()
                && (!fSelectedVoiceSelectedItemMode || !aClick.PlayClicks))
                aNoteClick = true;
        }
    }
    const bool lSameCursor = lEdit && lCursor == lEdit->InputCursor();
    if (lMove) {
        PostInstEvent(ieStaffCursorUpdate, tInputCursorInfo{lCursor, lVoices.IndexOf(aVoice)});
        UpdateMouseCursor(aVoice, lCursor, lNote, lHit, false, false, false);
    }
    if (aClick.PlaySelected) {
        aSuppressMouseDown = true;
        aNoteClick = false;
        return;
    }
    if (PlayCursorPlaying()) {
        if (aClick.PlayClicks) {
            if (lAnswered)
                aNoteClick = false;
        } else if (!lAnswered) {
            PostInstEvent(ieStopPlaybackAnswer);
        }
    }
    if (aNoteClick) {
        fClickedNote = lNote;
        PostInstEvent(ieMouseDownOnNote, lNote);
        UpdateMouseCursor(aVoice, lCursor, lNote, lHit, false, false, false);
    }
    if (lEdit && lVoices.IsSelectedVoice(aVoice) && !lEdit->IsReadOnly()
        && (fNoteToolbarState == tNoteToolbarState::ntsNormal || fNoteToolbarState == tNoteToolbarState::ntsNoNote))
        ShowMouseCursor(false);
    if (fNoteToolbarState == tNoteToolbarState::ntsNoNote)
        aSuppressMouseDown = true;
    // In new-notation input a click first places the cursor; one beside the bars places nothing and enters nothing.
    if (lNewNotation && (!lCursor.IsBeforeAllowed || !lSameCursor))
        aSuppressMouseDown = true;
}

void tInstStaff::mouseMoveEvent(QMouseEvent* aEvent)
{
    Guarded("tInstStaff.MouseMove", [&] {
        if (!GetVoiceList() || !rect().contains(aEvent->position().toPoint()))
            return;
        const tPoint lAt = ClientToBitmap(aEvent->position());
        tVoiceNoteIndex lSubBar;
        if (DoSubBarMouseDown(lAt.X, lAt.Y, false, lSubBar))
            return;
        if (lSubBar.IsValid()) {
            UpdateMouseCursor(GetVoiceList()->GetVoiceNoteIndexVoice(lSubBar), {},
                              GetVoiceList()->GetVoiceNoteIndexNote(lSubBar), true, false, false, true);
            return;
        }
        DetectHoverAndCursor(lAt.X, lAt.Y);
    });
    tInstOffscreenBase::mouseMoveEvent(aEvent);
}

void tInstStaff::mouseReleaseEvent(QMouseEvent* aEvent)
{
    Guarded("tInstStaff.MouseUp", [&] {
        ShowMouseCursor(true);
        fIsSubBarMouseDownMode = tIsSubBarMouseDownMode::smdOff;
        if (aEvent->button() == Qt::LeftButton)
            PostInstEvent(ieMouseUp, InstrumentsHoverTone());
    });
    // The click is over: the note that it posted may go now.
    fClickedNote.reset();
    tInstOffscreenBase::mouseReleaseEvent(aEvent);
}

void tInstStaff::leaveEvent(QEvent* aEvent)
{
    ShowMouseCursor(true);
    fMouseHoverNote.reset();
    tInstOffscreenBase::leaveEvent(aEvent);
}

void tInstStaff::hideEvent(QHideEvent* aEvent)
{
    ShowMouseCursor(true);
    fBarPlayingScrollTimer.Stop();
    tInstOffscreenBase::hideEvent(aEvent);
}

void tInstStaff::focusOutEvent(QFocusEvent* aEvent)
{
    ShowMouseCursor(true);
    tInstOffscreenBase::focusOutEvent(aEvent);
}
