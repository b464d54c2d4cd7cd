// The edit manager's drags, edits and undo.

#include "answers/managers/mngr_edit_voice.h"

#include <ranges>

using enum tDragState;
using enum tInstEvent;
using enum tManagerEvent;
using enum tNoteOption;

namespace {

/// The room, in logical units, that the sheet leaves at its foot for the note toolbar.
constexpr int cToolbarRoom = 78;

}  // namespace

tMngrEditVoice::tMngrEditVoice()
{
    fAudioProcessingType = tAudioProcessingMode::apmPitchSlow;
    SetMultipleChoiceEvaluateEvents(fMultipleChoiceEvaluateEvents_Stored);
}

tMngrEditVoice::~tMngrEditVoice() = default;

void tMngrEditVoice::RegisterExercise(const void* aSender, tExerciseProc aExerciseProc,
                                      std::shared_ptr<tVoiceListStaff> aVoiceList)
{
    tMngrDragTone::RegisterExercise(aSender, std::move(aExerciseProc), std::move(aVoiceList));
    ResetNotetoolbarSettings();
}

void tMngrEditVoice::SetVoiceList(std::shared_ptr<tVoiceListStaff> aVoiceList)
{
    // Neither a drag nor an undo step carries over into another answer.
    if (IsDragRunning())
        SetDragState(dsOff);
    StopHovertone();
    ClearUndo();

    tMngrDragTone::SetVoiceList(aVoiceList);
    if (aVoiceList)
        aVoiceList->SheetParams().SetMinimumSystemMargins({-1, -1, -1, Round(MngrScreenScale * cToolbarRoom)});
    if (auto lEditList = std::dynamic_pointer_cast<tVoiceListEdit>(aVoiceList); lEditList || !aVoiceList)
        fEditVoiceList = std::move(lEditList);
    else
        WarnInternal("tMngrEditVoice.SetVoiceList: aVoicelist Assigned:1 is tVoiceListEdit:0");
}

tVoiceEditPtr tMngrEditVoice::GetEditOrAnswerVoice() const
{
    const tVoiceEditPtr lVoice = GetEditVoice();
    return lVoice || !fEditVoiceList ? lVoice : fEditVoiceList->AnswerVoiceSelected();
}

void tMngrEditVoice::SetReadOnly(bool aValue)
{
    if (fEditVoiceList && fEditVoiceList->NewVoiceListMode())
        fEditVoiceList->SetReadOnly(aValue);
    else if (const tVoiceEditPtr lVoice = GetEditVoice())
        lVoice->SetReadOnly(aValue);
    ResetNotetoolbarSettings(nullptr, fHoverTone->NoteValue());
    tMngrDragTone::SetReadOnly(aValue);
    SetMultipleChoiceEvaluateEvents(aValue ? tInstEventSet() : fMultipleChoiceEvaluateEvents_Stored);
}

tToneInsertion tMngrEditVoice::ToneInsertionFor(bool aIsToneStop) const
{
    return aIsToneStop ? tToneInsertion::tiNone : ToneInsertion();
}

void tMngrEditVoice::SetDragState(tDragState aState)
{
    if (aState == DragState())
        return;
    tMngrDragTone::SetDragState(aState);
    if (aState == dsDragOn || !IsDragRunning())
        TakeBackHoverTone();
    if (aState == dsDragOn)
        PlaceHoverTone();
}

void tMngrEditVoice::PlaceHoverTone()
{
    const tVoiceEditPtr lVoice = GetEditVoice();
    if (!lVoice || (lVoice->SelectedItem() && lVoice->SelectedItem()->Permanent()))
        return;
    if (fPlacedTone.emplace(lVoice, GetHoverTone()).IsInVoice())
        NotifyPlacedToneChanged();
    else
        fPlacedTone.reset();
}

void tMngrEditVoice::TakeBackHoverTone()
{
    if (!fPlacedTone)
        return;
    fPlacedTone.reset();
    ClearHoverToneMarks();
    NotifyPlacedToneChanged();
}

void tMngrEditVoice::NotifyPlacedToneChanged()
{
    if (const tVoiceEditPtr lVoice = GetEditVoice(); lVoice && lVoice->NewNotationInputMode())
        Refresh();
    else
        NotifyInstruments(ieSelectedDel, fHoverTone);
}

void tMngrEditVoice::ClearHoverToneMarks()
{
    fHoverTone->SetBeamGroup(0);
    fHoverTone->SetOption(opSelected, false);
    fHoverTone->ClearAllTies();
}

void tMngrEditVoice::ForceEndDrag(bool aInsertDragtone)
{
    iInstrument* lHolder = MouseDownLocker();
    if (!IsDragRunning() || !lHolder)
        return;
    if (!aInsertDragtone) {
        PostInstEvent(*lHolder, ieToneLeave, fHoverTone);
        // Leaving alone would not do: a release outside the instrument still writes its tone.
        SetDragState(dsOff);
        PostInstEvent(*lHolder, ieInstrumentLeave, fHoverTone);
    }
    PostInstEvent(*lHolder, ieMouseUp, fHoverTone);
}

tNotePtr tMngrEditVoice::NoteInsert(const tNotePtr& aNote, bool aAddUndo, bool aNotifyExercise)
{
    TakeBackHoverTone();
    const tVoiceEditPtr lVoice = GetEditVoice();
    if (!lVoice) {
        WarnInternal("tMngrEditVoice.NoteInsert: EditVoice not assigned");
        return nullptr;
    }
    const bool lIsFull = lVoice->MaxTones() > 0 && lVoice->Count() >= lVoice->MaxTones();
    const tNotePtr lSelected = lVoice->SelectedItem();
    if (lIsFull || (lVoice->InputCursorVisible() && lSelected && lSelected->Permanent()))
        return nullptr;

    tNotePtr lCopy = aNote->Copy();
    {
        const tUpdateScope lUpdate(*lVoice);
        const tInputCursor lCursor = lVoice->InputCursor();
        // Still marked as dragged, the copy takes over the same ties as the preview did.
        const tVoiceChanges lChanges = lVoice->InsertNoteAtCursor(lCursor, lCopy);
        if (lChanges.IsEmpty())
            return nullptr;
        lCopy->SetOption(opDragNote, false);

        const tUndoSequenceScope lStep(fUndoStack);
        StartStopNoteArrayUndoSequence(lVoice, lCursor, lChanges);
        AddUndoPitchChanges(SyncTiedNotes(*lCopy));
    }
    if (!aAddUndo)
        ClearUndo();
    if (aNotifyExercise)
        NotifyExercise(meVoiceChanged);
    NotifyInstruments(ieSelectedAdd, lCopy);
    return lCopy;
}

void tMngrEditVoice::NoteRemove(const tNotePtr& aNote)
{
    const tVoiceEditPtr lVoice = GetEditVoice();
    if (!lVoice) {
        WarnInternal("tMngrEditVoice.NoteRemove: EditVoice not assigned");
        return;
    }
    if (aNote->Permanent())
        return;
    TakeBackHoverTone();
    if (const int lIndex = lVoice->IndexOf(aNote); lIndex >= 0) {
        lVoice->SetInputCursor(lIndex, false);
        const tInputCursor lCursor = lVoice->InputCursor();
        const tUpdateScope lUpdate(*lVoice);
        if (lVoice->NewNotationInputMode()) {
            StartStopNoteArrayUndoSequence(lVoice, lCursor, lVoice->RemoveNoteAtCursor(lCursor));
        } else {
            lVoice->RemoveNote(aNote);
            ClearUndo();
        }
    }
    NotifyInstruments(ieStaffCursorUpdate, lVoice->SelectedItem());
    NotifyExercise(meVoiceChanged);
}

void tMngrEditVoice::DoClearStaff()
{
    if (!fEditVoiceList) {
        WarnInternal("tMngrEditVoice.DoClearStaff: Voices not assigned");
        return;
    }
    const bool lIsPlacing = DragState() == dsDragOn || DragState() == dsDragOut || IsTonePlaced();
    if (IsReadOnly() || lIsPlacing || fEditVoiceList->AnswerVoices().empty())
        return;
    {
        const tUndoSequenceScope lStep(fUndoStack);
        const tUpdateScope lUpdate(*fEditVoiceList);
        for (const tVoiceEditPtr& lVoice : fEditVoiceList->AnswerEditVoices()) {
            const tInputCursor lCursor = lVoice->InputCursor();
            StartStopNoteArrayUndoSequence(lVoice, lCursor, lVoice->RemoveAllNotes());
        }
    }
    NotifyExercise(meVoiceChanged);
    Refresh();
}

void tMngrEditVoice::CheckAndClearEditVoice(tVoiceEditPtr aEditVoice, bool aKeepGivenNotes)
{
    const bool lWasDragging = IsDragRunning();
    ForceEndDrag(false);
    const tVoiceEditPtr lVoice = aEditVoice ? std::move(aEditVoice) : GetEditVoice();
    const bool lHeldHoverTone = lVoice && lVoice->IndexOf(fHoverTone) >= 0;
    if (lHeldHoverTone)
        TakeBackHoverTone();
    if (lVoice && aKeepGivenNotes)
        lVoice->RemoveAllNotes();
    else if (lVoice)
        lVoice->Clear();
    ClearUndo();

    if (lWasDragging)
        WarnInternal("tMngrEditVoice.CheckAndClearEditVoice: Drag of tone was forcefully stopped");
    Assert(!lHeldHoverTone, "_ERR_tMngrEditVoice.CheckAndClearEditVoice: EditVoice cleared with Hovertone");
}

void tMngrEditVoice::AddInterval(int)
{
    ResetCursorAccidental();
}

tNotePtr tMngrEditVoice::MakeIntervalNote(int aScaleDegree) const
{
    const tKey& lKey = Voices()->Key();
    const tBasicNote lTone = lKey.CalculateToneFromKeyboard(aScaleDegree, fCursorAccidental.Code());
    auto lNote = std::make_shared<tNote>(lTone.Tone, lTone.Accidental);
    lKey.CalculateScaleDegree(*lNote);
    return lNote;
}

bool tMngrEditVoice::UndoEnabled() const
{
    const tVoiceEditPtr lVoice = GetEditOrAnswerVoice();
    return lVoice ? lVoice->AllowedTools().Undo : fUndoEnabled;
}

void tMngrEditVoice::SetUndoEnabled(bool aValue)
{
    if (aValue && GetEditOrAnswerVoice() && !UndoEnabled())
        WarnInternal("tMngrEditVoice.SetUndoEnabled: error AllowedTools:0 Enabled:1");
    else
        fUndoEnabled = aValue;
}

bool tMngrEditVoice::DoUndo()
{
    if (!UndoEnabled() || fUndoStack.Empty() || IsDragRunning())
        return false;
    if (const tUpdateScope lUpdate(*fEditVoiceList); !fUndoStack.Undo())
        return false;
    Refresh();
    NotifyExercise(meVoiceChanged);
    return true;
}

tUndoPlace tMngrEditVoice::PlaceOf(const tNotePtr& aNote) const
{
    return {fEditVoiceList.get(), fEditVoiceList->EditVoiceIndex(), GetEditVoice()->IndexOf(aNote)};
}

void tMngrEditVoice::AddUndoCommand(tUndoCommandPtr aCommand)
{
    if (UndoEnabled())
        fUndoStack.Push(std::move(aCommand));
    else
        ClearUndo();
}

void tMngrEditVoice::AddUndoPitchChanges(const tFormerPitches& aFormerPitches)
{
    for (const tFormerPitch& lFormer : aFormerPitches)
        AddUndoCommand(std::make_unique<tUndoPitchChange>(PlaceOf(lFormer.Note), lFormer.Tone, lFormer.Accidental));
}

/// aCursor is the input cursor before the changes.
void tMngrEditVoice::StartStopNoteArrayUndoSequence(const tVoiceEditPtr& aVoice, const tInputCursor& aCursor,
                                                    const tVoiceChanges& aChanges)
{
    if (aChanges.IsEmpty())
        return;
    const auto lAt = [&](int aIndex) {
        return tUndoPlace{fEditVoiceList.get(), fEditVoiceList->IndexOf(aVoice), aIndex};
    };
    const tUndoSequenceScope lStep(fUndoStack);
    if (aVoice->InputCursorVisible() && aVoice->NewNotationInputMode())
        AddUndoCommand(std::make_unique<tUndoInputCursor>(lAt(aCursor.Index), aCursor));
    for (const tIndexedNote& lRemoved : std::views::reverse(aChanges.Removed))
        AddUndoCommand(std::make_unique<tUndoNoteRemove>(lAt(lRemoved.Index), lRemoved.Note));
    for (const tIndexedNote& lInserted : aChanges.Inserted)
        AddUndoCommand(std::make_unique<tUndoNoteInsert>(lAt(lInserted.Index)));
}
