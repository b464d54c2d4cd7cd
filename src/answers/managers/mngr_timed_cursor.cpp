#include "answers/managers/mngr_timed_cursor.h"

#include "answers/toolbar/vm_note_toolbar.h"
#include "sound/midi/midi_player.h"

using enum tDragState;
using enum tInstEvent;
using enum tInstrumentType;

namespace {

// The tones to which the arrow keys can move a note.
constexpr int cLowestTransposedTone = 10;
constexpr int cHighestTransposedTone = 110;

constexpr tInstEventSet cChangesLimitedVoice{ieSelectedVoiceChanged, ieStaffCursorUpdate, ieChordQualityUpdate,
                                             ieCompleteRefresh,      ieSelectedAdd,       ieSelectedDel};

}  // namespace

tMngrTimedCursor::tMngrTimedCursor()
{
    fMidiMode = tMidiMode::mmMelody;
    fLimitedVoice->SetOwnsNotes(false);
    fLimitedVoice->SetAutoCalculateEnabled(false);
    fLimitedVoice->SetSorted(true);
    fLimitedVoice->SetVisible(false);
}

tMngrTimedCursor::~tMngrTimedCursor()
{
    DetachLimitedVoice();
}

void tMngrTimedCursor::SetShowGrayedRests(bool aValue)
{
    if (Voices())
        Voices()->SetShowGrayedRests(aValue);
}

void tMngrTimedCursor::SetVoiceList(std::shared_ptr<tVoiceListStaff> aVoiceList)
{
    DetachLimitedVoice();
    tMngrEditVoice::SetVoiceList(std::move(aVoiceList));
    if (Voices())
        Voices()->SetLimitedVoice(fLimitedVoice);
}

void tMngrTimedCursor::DetachLimitedVoice()
{
    if (Voices() && Voices()->LimitedVoice() == fLimitedVoice)
        Voices()->SetLimitedVoice(nullptr);
    fLimitedVoice->Clear();
}

void tMngrTimedCursor::NotifyInstruments(tInstEvent aEvent, const tInstMsgData& aData)
{
    if (cChangesLimitedVoice.Contains(aEvent))
        UpdateLimitedVoice();
    tMngrEditVoice::NotifyInstruments(aEvent, aData);
}

void tMngrTimedCursor::UpdateLimitedVoice()
{
    if (!Voices() || !Voices()->LimitedVoice())
        return;
    fLimitedVoice->Clear();
    if (Voices()->NewVoiceListMode()) {
        const tVoicePtr lSelected = GetSelectedVoice();
        const tVoicePtr lAnswer = Voices()->AnswerVoiceSelected();
        if (!lAnswer || !lSelected || !lSelected->SelectedItemEnabled() || !lSelected->SelectedItemValid())
            return;
        const int lPosition = lSelected->GetNoteAbsolutePosition(lSelected->SelectedItemIndex());
        for (const tVoicePtr& lVoice : {lAnswer, lAnswer->RelatedQuestionVoice()}) {
            if (lVoice)
                AddToLimitedVoice(*lVoice, lVoice->GetNoteIndexAtAbsolutePosition(lPosition, true));
        }
    } else if (const tVoiceEditPtr lEdit = GetEditVoice();
               lEdit && lEdit->InputCursorVisible() && !lEdit->InputCursor().IsBefore) {
        for (const tVoicePtr& lVoice : *Voices())
            AddToLimitedVoice(*lVoice, lEdit->InputCursor().Index);
    }
}

void tMngrTimedCursor::AddToLimitedVoice(const tVoiceStaff& aVoice, int aIndex)
{
    const tNotePtr lNote = aVoice.NoteAt(aIndex);
    if (lNote && aVoice.IncludeInLimited() && (!lNote->IsARest() || lNote->ChordQuality() != tChordQuality::cqNone))
        fLimitedVoice->AddNote(lNote);
}

tNotePtr tMngrTimedCursor::SelectedNote() const
{
    return GetEditVoice() ? GetEditVoice()->SelectedItem() : nullptr;
}

bool tMngrTimedCursor::WritesNotes(const iInstrument& aSender) const
{
    return !IsToolOn(&tVMNoteToolbar::IsEraserSelected) && !IsToolOn(&tVMNoteToolbar::IsTiedSelected)
           && !(aSender.IsInstrument(instStaff) && fInputCursor2ndClickRequired);
}

bool tMngrTimedCursor::IsInsertAllowed(const iInstrument& aSender) const
{
    return tMngrEditVoice::IsInsertAllowed(aSender) && WritesNotes(aSender);
}

bool tMngrTimedCursor::IsDragAllowed(const iInstrument& aSender) const
{
    if (!tMngrEditVoice::IsDragAllowed(aSender) || !WritesNotes(aSender) || HoverIsARest())
        return false;
    const bool lIsOnGivenNote =
        SelectedNote() && SelectedNote()->Permanent() && !GetEditVoice()->InputCursorIsBeforeAllowed();
    return !aSender.IsInstrument(instStaff) || (!AnswerIsPercussive() && !lIsOnGivenNote);
}

void tMngrTimedCursor::DoInstrumentMouseDown(iInstrument& aSender, const tNotePtr& aNote, bool aIsTonePlay)
{
    fDragDoToggle = false;
    if (!aIsTonePlay && IsDragAllowed(aSender) && HasNoteToDrag()) {
        fDragDoToggle = aSender.IsLimited() && !IsToolOn(&tVMNoteToolbar::IsNoNoteSelected) && SelectedNote()
                        && SelectedNote()->Tone() == aNote->Tone();
        SetDragState(dsDragOn);
    } else if (IsDragPlayAllowed(aSender)) {
        SetDragState(dsDragPlay);
    }
    tMngrEditVoice::DoInstrumentMouseDown(aSender, aNote, aIsTonePlay);
}

void tMngrTimedCursor::DoInstrumentMouseUp(iInstrument& aSender, const tNotePtr& aNote, bool aIsToneStop)
{
    Guarded("tMngrTimedCursor.DoInstrumentMouseUp: InstrumentType:" + aSender.InstrumentTypeStr(), [&] {
        const tToneInsertion lMode = ToneInsertionFor(aIsToneStop);
        const bool lWrites = (DragState() == dsDragOn || DragState() == dsDragOut) && !fDragDoToggle;
        if (lMode == tToneInsertion::tiToggleOne && lWrites) {
            SetDragState(dsHover);
            if (NoteInsert(GetHoverTone(), true, true))
                MoveInputCursorAfterNoteInsert(aSender);
        } else if (lMode == tToneInsertion::tiToggleTwo) {
            WarnInternal("tMngrTimedCursor.DoInstrumentMouseUp: tiToggleTwo not supported");
        }
        tMngrEditVoice::DoInstrumentMouseUp(aSender, aNote, aIsToneStop);
    });
}

void tMngrTimedCursor::MoveInputCursorAfterNoteInsert(const iInstrument& aSender)
{
    if (AnswerIsPercussive())
        return;
    const tVoiceEditPtr lVoice = GetEditVoice();
    if (!lVoice) {
        WarnInternal("tMngrTimedCursor.MoveInputCursorAfterNoteInsert: EditVoice not assigned");
        return;
    }
    const tNotePtr lNext = lVoice->NoteAt(lVoice->SelectedItemIndex() + 1);
    const bool lWritesOn = !aSender.IsInstrument(instStaff) && !IsToolOn(&tVMNoteToolbar::IsNoNoteSelected);
    const bool lGoesToEnd = lVoice->InputCursorIsBeforeAllowed() && lVoice->SelectedItemValid();
    if (lNext ? lWritesOn && lNext->IsARest() : lGoesToEnd)
        MoveInputCursor(1);
}

void tMngrTimedCursor::DoInstrumentStaffCursorUpdate(iInstrument& aSender, const tInputCursorInfo& aInfo)
{
    const tVoiceEditPtr lVoice = GetCursorInfoEditVoice(aInfo);
    const bool lMoves = lVoice && lVoice->InputCursor() != aInfo.InputCursor;
    tMngrEditVoice::DoInstrumentStaffCursorUpdate(aSender, aInfo);
    fInputCursor2ndClickRequired = lMoves && lVoice->InputCursor().IsBefore && !lVoice->IsEmpty();
}

void tMngrTimedCursor::DoInstrumentMouseDownOnNote(iInstrument& aSender, const tNotePtr& aNote)
{
    if (TiedMode() && !GetEditVoice())
        WarnInternal("tMngrTimedCursor.DoInstrumentMouseDownOnNote: EditVoice not assigned");
    else if (TiedMode() && IsTieAllowed(aNote))
        ToggleTieAfter(aNote);
    tMngrEditVoice::DoInstrumentMouseDownOnNote(aSender, aNote);
}

void tMngrTimedCursor::ToggleTieAfter(const tNotePtr& aNote)
{
    tVoiceEdit& lVoice = *GetEditVoice();
    const tUpdateScope lUpdate(lVoice);
    const tNotePtr lNext = lVoice[lVoice.IndexOf(aNote) + 1];
    AddUndoCommand(std::make_unique<tUndoTieNotes>(PlaceOf(lNext), lNext->IsTied()));
    lNext->SetTiedNotePrev(lNext->IsTied() ? nullptr : aNote);
}

bool tMngrTimedCursor::ProcessKeyboardShortCut(int aKey, QChar aKeyChar, Qt::KeyboardModifiers aShift)
{
    if (tMngrEditVoice::ProcessKeyboardShortCut(aKey, aKeyChar, aShift))
        return true;
    if (!aShift.testFlag(Qt::ControlModifier) || !InRange<int>(aKey, Qt::Key_Left, Qt::Key_Down))
        return false;
    const int lDirection = aKey == Qt::Key_Left || aKey == Qt::Key_Up ? -1 : 1;
    if (aKey == Qt::Key_Left || aKey == Qt::Key_Right)
        MoveInputCursor(lDirection, true);
    else if (IsAnswered())
        ChangeSelectedVoice(lDirection, true);
    else
        TransposeInputCursor(-lDirection * cSemitonesPerOctave);
    return true;
}

bool tMngrTimedCursor::MoveInputCursor(int aDirectionOffset, bool aPlayTone, bool aForceUpdate)
{
    const tVoicePtr lVoice = GetSelectedVoice();
    if (!lVoice || (!lVoice->ShiftSelectedItem(aDirectionOffset) && !aForceUpdate))
        return false;
    NotifyInstruments(ieStaffCursorUpdate, lVoice->SelectedItem());
    if (aPlayTone && IsReadOnly() && gMidiPlayer && lVoice->SelectedItemValid())
        PlaySelectedItem(*lVoice);
    return true;
}

void tMngrTimedCursor::PlaySelectedItem(const tVoiceStaff& aVoice)
{
    gMidiPlayer->PlaySingleTone(aVoice.SelectedItem().get());
}

bool tMngrTimedCursor::TransposeInputCursor(int aSemiTones)
{
    const tVoiceEditPtr lVoice = GetEditVoice();
    const tNotePtr lNote = SelectedNote();
    if (IsAnswered() || IsTonePlaced() || !lNote || lVoice->IsReadOnly() || lVoice->HideNotes())
        return false;
    if (!lNote->HasPitch() || lNote->IsGrayed() || lNote->Permanent()
        || !InRange(lNote->Tone() + aSemiTones, cLowestTransposedTone, cHighestTransposedTone))
        return false;
    return Guarded("tMngrTimedCursor.TransposeInputCursor", [&] {
        {
            const tUpdateScope lUpdate(*lVoice);
            const tUndoSequenceScope lStep(UndoStack());
            AddUndoCommand(
                std::make_unique<tUndoPitchChange>(PlaceOf(lNote), lNote->Tone(), lNote->AbsoluteAccidental()));
            lNote->SetTone(lNote->Tone() + aSemiTones);
            AddUndoPitchChanges(SyncTiedNotes(*lNote));
        }
        NotifyInstruments(ieStaffCursorUpdate, lNote);
    });
}

bool tMngrTimedCursor::ChangeSelectedVoice(int aDirectionOffset, bool aPlayTone)
{
    if (!Voices()) {
        WarnInternal("tMngrTimedCursor.ChangeSelectedVoice: Voices not assigned");
        return false;
    }
    const tVoicePtr lOld = Voices()->SelectedVoice();
    Voices()->ShiftSelectedVoiceIndex(aDirectionOffset, tVoiceClassInclude::vciChordProg);
    const tVoicePtr lNew = Voices()->SelectedVoice();
    if (!lOld || !lNew || lOld == lNew)
        return false;

    const int lOldIndex = std::max(lOld->SelectedItemIndex(), 0);
    const int lPosition = lOld->HasIndex(lOldIndex) ? lOld->GetNoteAbsolutePosition(lOldIndex) : lOld->Length();
    const int lNewIndex = lNew->GetNoteIndexAtAbsolutePosition(lPosition, false);
    lNew->SetSelectedItemIndex(lNewIndex >= 0 ? lNewIndex : std::max(lNew->Count() - 1, 0));
    return MoveInputCursor(0, aPlayTone, true);
}

void tMngrTimedCursor::AddInterval(int aScaleDegree)
{
    const tVoiceEditPtr lVoice = GetEditVoice();
    if (!lVoice)
        WarnInternal("tMngrTimedCursor.AddInterval: %s not assigned", Voices() ? "EditVoice" : "Voices");
    if (!lVoice || lVoice->IsReadOnly())
        return;
    Guarded("tMngrTimedCursor.AddInterval", [&] {
        TakeBackHoverTone();
        const tNotePtr lNote = MakeIntervalNote(aScaleDegree);
        const tNotePtr lSelected = lVoice->SelectedItem();
        if (lSelected && lSelected->HasPitch() && !lSelected->IsGrayed()
            && lSelected->NotationMidiTone() == lNote->NotationMidiTone()) {
            NoteRemove(lSelected);
        } else {
            const tNote& lHoverTone = *GetHoverTone();
            lNote->SetRhythmProperties(lHoverTone.NoteValue(), lHoverTone.NoteType(), lHoverTone.IsARest());
            NoteInsert(lNote, false, true);
        }
        tMngrEditVoice::AddInterval(aScaleDegree);
    });
}
