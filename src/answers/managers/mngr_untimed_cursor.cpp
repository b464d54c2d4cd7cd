#include "answers/managers/mngr_untimed_cursor.h"

using enum tDragState;
using enum tInstEvent;
using enum tInstrumentType;
using enum tToneInsertion;

namespace {

constexpr int cNotesInInterval = 2;
constexpr int cNoString = -1;

}  // namespace

tNoteList tMngrUntimedCursor::NotesOfTone(int aTone) const
{
    tNoteList lNotes;
    std::ranges::copy_if(*GetEditVoice(), std::back_inserter(lNotes),
                         [aTone](const tNotePtr& aNote) { return aNote->Tone() == aTone && !aNote->IsGrayed(); });
    return lNotes;
}

void tMngrUntimedCursor::AppendNote(const tNotePtr& aNote, bool aAddUndo)
{
    if (const tVoiceEditPtr lVoice = GetEditVoice())
        lVoice->SetInputCursor(lVoice->Count(), true);
    NoteInsert(aNote, aAddUndo, true);
}

void tMngrUntimedCursor::RemoveNotes(const tNoteList& aNotes)
{
    const tUndoSequenceScope lStep(UndoStack());
    for (const tNotePtr& lNote : aNotes)
        NoteRemove(lNote);
}

void tMngrUntimedCursor::DoInstrumentMouseDown(iInstrument& aSender, const tNotePtr& aNote, bool aIsTonePlay)
{
    fDragDoToggle = false;
    if (!aIsTonePlay && IsDragStateActive() && IsDragAllowed(aSender)) {
        if (const tVoiceEditPtr lVoice = GetEditVoice()) {
            lVoice->SetInputCursor(lVoice->Count(), true);
            SetDragState(dsDragOn);
            fDragDoToggle = aSender.IsLimited();
        }
    } else if (IsDragPlayAllowed(aSender)) {
        SetDragState(dsDragPlay);
    }
    tMngrEditVoice::DoInstrumentMouseDown(aSender, aNote, aIsTonePlay);
}

void tMngrUntimedCursor::DoInstrumentMouseUp(iInstrument& aSender, const tNotePtr& aNote, bool aIsToneStop)
{
    Guarded("tMngrUntimedCursor.DoInstrumentMouseUp: InstrumentType:" + aSender.InstrumentTypeStr(), [&] {
        if (!IsDragRunning()) {
            StopHovertone();
            return;
        }
        if (DragState() != dsDragDiscard && GetEditVoice())
            ApplyRelease(aSender, IsInsertAllowed(aSender) ? ToneInsertionFor(aIsToneStop) : tiNone);
        tMngrEditVoice::DoInstrumentMouseUp(aSender, aNote, aIsToneStop);
    });
}

void tMngrUntimedCursor::ApplyRelease(const iInstrument& aSender, tToneInsertion aMode)
{
    // Only an interval can have a tone twice. The preview counts as a note here.
    const bool lIsInterval = GetEditVoice()->Count() <= cNotesInInterval;
    SetDragState(dsHover);
    const tUndoSequenceScope lStep(UndoStack());
    if (aMode == tiToggleTwo && lIsInterval)
        ToggleTwo(aSender);
    else if (aMode != tiNone)
        ToggleOne(aSender);
}

void tMngrUntimedCursor::ToggleOne(const iInstrument& aSender)
{
    const tNoteList lPresent = NotesOfTone(fHoverTone->Tone());
    if (lPresent.empty())
        return AppendNote(GetHoverTone(), true);

    const int lString = fHoverTone->OnString();
    tNoteList lPressedAgain;
    for (const tNotePtr& lNote : lPresent) {
        if (lNote->Permanent())
            continue;
        NotifyInstruments(ieSelectedDel, lNote);
        if (lString != cNoString && lNote->OnString() != lString) {
            AddUndoCommand(std::make_unique<tUndoOnStringChange>(PlaceOf(lNote), lNote->OnString()));
            lNote->SetOnString(lString);
            NotifyInstruments(ieSelectedAdd, lNote);
        } else if (!aSender.IsInstrument(instStaff) && !aSender.IsInstrument(instAudioInput)) {
            lPressedAgain.push_back(lNote);
        }
    }
    if (fDragDoToggle)
        RemoveNotes(lPressedAgain);
}

void tMngrUntimedCursor::ToggleTwo(const iInstrument& aSender)
{
    if (!tEnumSet{instStaff, instPiano, instSolfege, instGuitar}.Contains(aSender.InstrumentType())
        && !aSender.IsExternal()) {
        WarnInternal("tMngrUntimedCursor.DoInstrumentMouseUp: unknown Sender type. Add support for new instrument?");
        return;
    }
    const tNoteList lPresent = NotesOfTone(fHoverTone->Tone());
    if (std::ssize(lPresent) < cNotesInInterval)
        AppendNote(GetHoverTone(), true);
    else if (aSender.IsInstrument(instGuitar))
        ToggleTwoOnGuitar(lPresent);
    else if (!aSender.IsInstrument(instStaff))
        RemoveNotes(lPresent);
}

/// A press on the string of one of the two takes that away; a press on a third string moves the farther one there.
void tMngrUntimedCursor::ToggleTwoOnGuitar(tNoteList aPair)
{
    const auto lDistance = [this](const tNotePtr& aNote) {
        return std::abs(aNote->OnString() - fHoverTone->OnString());
    };
    std::erase_if(aPair, std::mem_fn(&tNote::Permanent));
    tNoteList lOnThisString;
    std::ranges::remove_copy_if(aPair, std::back_inserter(lOnThisString), lDistance);
    if (!lOnThisString.empty() || aPair.empty())
        return RemoveNotes(lOnThisString);

    NoteRemove(lDistance(aPair.front()) > lDistance(aPair.back()) ? aPair.front() : aPair.back());
    AppendNote(GetHoverTone(), true);
}

void tMngrUntimedCursor::AddInterval(int aScaleDegree)
{
    const tVoiceEditPtr lVoice = GetEditVoice();
    if (!lVoice)
        WarnInternal("tMngrUntimedCursor.AddInterval: EditVoice not assigned");
    if (!lVoice || lVoice->IsReadOnly())
        return;
    Guarded("tMngrUntimedCursor.AddInterval", [&] {
        TakeBackHoverTone();
        const tNotePtr lNote = MakeIntervalNote(aScaleDegree);
        const tNoteList lPresent = NotesOfTone(lNote->Tone());
        if (std::ssize(lPresent) < Ord(ToneInsertion()))
            AppendNote(lNote, false);
        else
            RemoveNotes(lPresent);
        tMngrEditVoice::AddInterval(aScaleDegree);
    });
}

void tMngrUntimedChordEdit::RegisterExercise(const void*, tExerciseProc, std::shared_ptr<tVoiceListStaff>)
{
    WarnInternal("RegisterExercise should not be used in tMngrUntimedChordEdit");
}

void tMngrUntimedChordEdit::UnregisterExercise(const void*)
{
    WarnInternal("UnregisterExercise should not be used in tMngrUntimedChordEdit");
}
