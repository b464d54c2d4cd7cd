// What the edit manager allows, and how it answers the instruments.

#include "answers/managers/mngr_edit_voice.h"
#include "answers/toolbar/vm_note_toolbar.h"
#include "music/chords/voice_chords.h"
#include "sound/midi/midi_player.h"

#include <set>

using enum tInstEvent;
using enum tInstrumentType;
using enum tManagerEvent;
using enum tNoteOption;

namespace {

constexpr auto cEraser = &tVMNoteToolbar::IsEraserSelected;
constexpr auto cTie = &tVMNoteToolbar::IsTiedSelected;
constexpr auto cPitchOnly = &tVMNoteToolbar::IsNoNoteSelected;
constexpr auto cPlayCursor = &tVMNoteToolbar::IsPlayCursorSetSelected;

tMainProfileID ProfileOf(const tVoicePtr& aVoice)
{
    const bool lClaps = aVoice && aVoice->MidiProfile() == tVoiceMidiProfile::vmpClap;
    return lClaps ? tMainProfileID::ptClap : tMainProfileID::ptPrimary;
}

bool IsPreselected(const tNote& aNote)
{
    return aNote.QuestionRelation() == tQuestionRelation::qrPreselected;
}

}  // namespace

bool tMngrEditVoice::IsNoteInputAllowed()
{
    const tVoiceEditPtr lVoice = GetEditVoice();
    if (!lVoice || lVoice->IsReadOnly() || IsToolOn(cTie))
        return false;
    const tInputCursor lCursor = lVoice->InputCursor();
    if (IsToolOn(cPitchOnly) || IsToolOn(cEraser) || lCursor.Index == lVoice->Count())
        return true;

    const tNotePtr lNote = lCursor.IsBefore ? fHoverTone : lVoice->SelectedItem();
    if (!lNote || !lVoice->IsInsertAtCursorAllowed(lCursor, *lNote) || !lVoice->EnoughSpace(lCursor, *lNote))
        return false;
    if (lVoice->NewNotationInputMode() || lCursor.IsBefore || lNote->IsGrayed())
        return true;
    if (lNote->IsARest() || fHoverTone->IsARest() || !IsDragStateActive())
        return IsEditAllowed(lNote);

    if (fVMNoteToolbar) {
        const tNoteValue lValue = lNote->NoteValue();
        fVMNoteToolbar->SetSelectedNoteType(lNote->NoteType());
        fVMNoteToolbar->SetIsRestSelected(false);
        fVMNoteToolbar->SetSelectedNoteValue(lValue);
    }
    return true;
}

bool tMngrEditVoice::IsEditAllowed(const tNotePtr& aNote) const
{
    const tVoiceEditPtr lVoice = GetEditVoice();
    if (!lVoice) {
        WarnInternal("tMngrEditVoice.IsEditAllowed: EditVoice not assigned");
        return false;
    }
    if (!aNote || aNote->IsGrayedRest() || aNote->Option(opDragNote))
        return true;
    return !lVoice->IsReadOnly()
           && (IsToolOn(cEraser) || (!aNote->IsARest() && !aNote->Permanent() && !fHoverTone->IsARest()));
}

bool tMngrEditVoice::IsTieAllowed(const tNotePtr& aNote) const
{
    const tVoiceEditPtr lVoice = GetEditVoice();
    return lVoice && lVoice->IsTieNoteAtCursorAllowed({.Index = lVoice->IndexOf(aNote)});
}

bool tMngrEditVoice::IsInsertToolbarNoteAllowed() const
{
    const tVoiceEditPtr lVoice = GetEditVoice();
    if (!lVoice) {
        WarnInternal("tMngrEditVoice.IsInsertToolbarNoteAllowed: EditVoice not assigned");
        return false;
    }
    return IsToolOn(&tVMNoteToolbar::IsNoteValueSelected)
           && lVoice->IsInsertAtCursorAllowed(lVoice->InputCursor(), fVMNoteToolbar->SelectedNoteValue(),
                                              fVMNoteToolbar->SelectedNoteType());
}

bool tMngrEditVoice::HasNoteToDrag() const
{
    return IsInsertToolbarNoteAllowed() || IsToolOn(cPitchOnly);
}

bool tMngrEditVoice::IsDragAllowed(const iInstrument&) const
{
    return !IsReadOnly() && !IsToolOn(cPlayCursor);
}

bool tMngrEditVoice::IsInsertAllowed(const iInstrument&) const
{
    return !IsReadOnly() && !IsToolOn(cPlayCursor);
}

bool tMngrEditVoice::IsDragPlayAllowed(const iInstrument& aSender) const
{
    return aSender.IsInstrument(instStaff) ? IsDragAllowed(aSender) : !aSender.IsInstrument(instAudioInput);
}

void tMngrEditVoice::ProcessInstEvent(iInstrument& aSender, tInstEvent aEvent, const tInstMsgData& aData)
{
    // While the mouse rested on a tone, the MIDI keyboard or the microphone may have taken the hover tone over. Or its
    // coming was not noticed, because it came onto the staff while that was read-only.
    const bool lPressesTone = (aEvent == ieMouseDown || aEvent == ieTonePlay) && aData.Note();
    if (!aSender.IsInstrument(fHoverToneSource)) {
        if (lPressesTone)
            DoInstrumentEnter(aSender, aData.Note());
    } else if ((lPressesTone || aEvent == ieMouseDownOnNote) && DragState() == tDragState::dsOff && !IsReadOnly()) {
        SetDragState(tDragState::dsHover);
    }
    tMngrDragTone::ProcessInstEvent(aSender, aEvent, aData);
}

void tMngrEditVoice::DoInstrumentLeave(iInstrument& aSender)
{
    if (!AnswerIsPercussive())
        tMngrDragTone::DoInstrumentLeave(aSender);
}

void tMngrEditVoice::DoInstrumentMouseDown(iInstrument& aSender, const tNotePtr& aNote, bool)
{
    if (!NoteIsDown() && IsDragPlayAllowed(aSender))
        PlayHovertone(aSender, aNote);
    if (aSender.IsExternal() && IsNoteInputAllowed())
        NotifyExercise(meDragStart);
}

void tMngrEditVoice::DoInstrumentMouseUp(iInstrument& aSender, const tNotePtr&, bool)
{
    ResetCursorAccidental();
    EndPress();
    StopHovertone();
    if (aSender.IsExternal() && IsNoteInputAllowed())
        NotifyExercise(meDragStop);
}

void tMngrEditVoice::DoInstrumentMouseDownOnNote(iInstrument& aSender, const tNotePtr& aNote)
{
    fDragDoToggle = false;
    const bool lMayWrite = IsNoteInputAllowed();
    if (lMayWrite && IsToolOn(cEraser)) {
        aNote->SetOption(opHovered, false);
        NoteRemove(aNote);
        fStaffHoverNote.reset();
        return;
    }
    const bool lDrags = lMayWrite && IsDragStateActive() && StartDragOrInsert(aSender);
    const bool lPlaysNote = IsAnswered() || IsToolOn(cPitchOnly);
    if (PlayTones() && gMidiPlayer && (lDrags || lPlaysNote || IsToolOn(cPlayCursor)))
        gMidiPlayer->PlaySingleTone((lPlaysNote ? aNote : fHoverTone).get(), ProfileOf(GetSelectedVoice()));
}

/// Answers whether a drag has begun. What has no pitch to drag, a rest or a clap, is written at once.
bool tMngrEditVoice::StartDragOrInsert(const iInstrument& aSender)
{
    if (IsDragAllowed(aSender) && HasNoteToDrag()) {
        fDragDoToggle = aSender.IsLimited();
        SetDragState(tDragState::dsDragOn);
        return true;
    }
    if (IsInsertAllowed(aSender) && IsInsertToolbarNoteAllowed())
        NoteInsert(GetHoverTone(), true, true);
    return false;
}

void tMngrEditVoice::DoInstrumentMouseMoveOnNote(iInstrument&, const tNotePtr& aNote)
{
    if (!IsEditAllowed(aNote))
        return;
    if (const tNotePtr lMarked = fStaffHoverNote.lock(); lMarked && lMarked != aNote && !IsPreselected(*lMarked)) {
        lMarked->SetOption(opHovered, false);
        fStaffHoverNote.reset();
    }
    if (!aNote || aNote->IsGrayed())
        return;
    if ((IsToolOn(cEraser) && !IsPreselected(*aNote)) || (fTiedMode && IsTieAllowed(aNote))) {
        aNote->SetOption(opHovered, true);
        fStaffHoverNote = aNote;
    }
}

void tMngrEditVoice::DoInstrumentStaffCursorUpdate(iInstrument&, const tInputCursorInfo& aInfo)
{
    const tVoicePtr lVoice = GetCursorInfoVoice(aInfo);
    if (!lVoice) {
        WarnInternal("tMngrEditVoice.DoInstrumentStaffCursorUpdate: SelectedVoice not assigned");
        return;
    }
    const tVoiceEditPtr lEditVoice = GetCursorInfoEditVoice(aInfo);
    if (!aInfo.InputCursor.IsBefore) {
        lVoice->SetSelectedItemIndex(aInfo.InputCursor.Index);
    } else if (!lEditVoice || !lEditVoice->InputCursorIsBeforeAllowed()) {
        WarnInternal("tMngrEditVoice.DoInstrumentStaffCursorUpdate: InputCursor.IsBefore:1 EditVoice:%d "
                     "InputCursorIsBeforeAllowed:0",
                     lEditVoice != nullptr);
    } else if (lEditVoice->InputCursorVisible()) {
        lEditVoice->SetInputCursor(InputCursorIndexFor(*lEditVoice, aInfo.InputCursor.Index), true);
    }
    NotifyInstruments(ieStaffCursorUpdate, lVoice->SelectedItem());
}

void tMngrEditVoice::DoInstrumentNoteValueChange(iInstrument&)
{
    if (fVMNoteToolbar && fVMNoteToolbar->RotateSelection())
        NotifyInstruments(ieNoteValueChange);
}

void tMngrEditVoice::DoInstrumentPlaySelected(iInstrument&, const tPlaySelectedInfo& aInfo)
{
    if (!Voices() || !gMidiPlayer || !PlayTones())
        return;
    const tVoicePtr lVoice = Voices()->GetVoiceNoteIndexVoice(aInfo.VoiceNoteIndex);
    const tNotePtr lNote = Voices()->GetVoiceNoteIndexNote(aInfo.VoiceNoteIndex);
    if (!lNote || lNote->IsARest())
        return;
    if (const auto lChords = Voices()->LeadSheetVoice(); lChords == lVoice)
        gMidiPlayer->PlaySingleChord(lChords->CreateSingleChordNotes(aInfo.VoiceNoteIndex.NoteIndex),
                                     ProfileOf(lVoice));
    else
        gMidiPlayer->PlaySingleTone(lNote.get(), ProfileOf(lVoice));
}

void tMngrEditVoice::DoInstrumentMidiNoteOn(iInstrument&, const tMidiInputInfo& aInfo)
{
    const tVoiceEditPtr lVoice = GetEditVoice();
    // A chord's tones are a set, the given ones among them: each key adds to it, wherever the last was sorted in.
    const bool lAddsToChord = MidiMode() == tMidiMode::mmChordScale && lVoice && !lVoice->IsReadOnly();
    if (lAddsToChord)
        lVoice->SetInputCursor(lVoice->Count(), true);
    if (lAddsToChord && aInfo.NoteOnCount == 1 && IsNoteInputAllowed()) {
        CheckAndClearEditVoice(nullptr, true);
        lVoice->SetInputCursor(lVoice->Count(), true);
        NotifyExercise(meVoiceChanged);
    }
    if (gMidiPlayer && PlayTones())
        gMidiPlayer->NoteOn(aInfo.Note.get());
    if (!IsNoteInputAllowed())
        return;

    const tNote& lHoverTone = *GetHoverTone();
    const tNotePtr lNote = aInfo.Note->Copy();
    lNote->SetQuestionRelation(tQuestionRelation::qrSelected);
    lNote->SetRhythmProperties(lHoverTone.NoteValue(), lHoverTone.NoteType(), lHoverTone.IsARest());
    lNote->SetIsPercussive(AnswerIsPercussive());
    SetLimitedAbsoluteAccidental(*lNote);
    NoteInsert(lNote, false, true);
    if (MidiMode() == tMidiMode::mmChordScale)
        DropRepeatsOfGivenTones(*lVoice);
    if (MidiMode() == tMidiMode::mmMelody || MidiMode() == tMidiMode::mmChordScale)
        lVoice->ShiftSelectedItem(1);
}

/// A chord played on the keys may take in the given tone or leave it out. A key that repeats a given tone stands for
/// that tone once the chord has a tone of its own; alone, it answers a unison.
void tMngrEditVoice::DropRepeatsOfGivenTones(const tVoiceEdit& aVoice)
{
    std::set<int> lGiven;
    for (const tNotePtr& lNote : aVoice)
        if (lNote->Permanent() && !lNote->IsARest())
            lGiven.insert(lNote->Tone());
    tNoteList lRepeats;
    bool lHasOwnTone = false;
    for (const tNotePtr& lNote : aVoice) {
        if (lNote->Permanent() || lNote->IsARest() || lNote->IsGrayed())
            continue;
        if (lGiven.contains(lNote->Tone()))
            lRepeats.push_back(lNote);
        else
            lHasOwnTone = true;
    }
    if (lHasOwnTone)
        for (const tNotePtr& lRepeat : lRepeats)
            NoteRemove(lRepeat);
}

void tMngrEditVoice::DoInstrumentMidiNoteOff(iInstrument&, const tMidiInputInfo& aInfo)
{
    if (gMidiPlayer)
        gMidiPlayer->NoteOff(aInfo.Note.get());
}

void tMngrEditVoice::DoInstrumentMultipleChoiceClick(iInstrument& aSender, tInstEvent aEvent,
                                                     const tMultipleChoiceOptionPtr& aOption)
{
    if (const tVoiceEditPtr lVoice = GetEditVoice(); !lVoice) {
        WarnInternal("tMngrEditVoice.DoInstrumentMultipleChoiceClick: EditVoice not assigned, aEvent:%s",
                     InstEventName(aEvent));
    } else if (!lVoice->IsReadOnly()) {
        WriteOption(*lVoice, *aOption);
        NotifyExercise(meVoiceChanged);
        Refresh();
    }
    tMngrDragTone::DoInstrumentMultipleChoiceClick(aSender, aEvent, aOption);
}

void tMngrEditVoice::WriteOption(tVoiceEdit& aVoice, const tMultipleChoiceOption& aOption)
{
    const tNoteValue lValue = fHoverTone->NoteValue();
    const tUpdateScope lUpdate(aVoice);
    if (aVoice.ModifyOnly())
        aVoice.SetInputCursor(0, false);
    else
        CheckAndClearEditVoice();
    for (const tBasicNote& lElement : aOption.Elements) {
        const auto lNote = std::make_shared<tNote>(lElement.Tone, lElement.Accidental);
        lNote->SetNoteValue(lValue);
        lNote->SetChordQuality(lElement.ChordQuality);
        aVoice.Key().CalculateScaleDegree(*lNote);
        NoteInsert(lNote, false, false);
        aVoice.ShiftSelectedItem(1);
    }
}
