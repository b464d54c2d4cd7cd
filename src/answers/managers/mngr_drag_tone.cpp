#include "answers/managers/mngr_drag_tone.h"

#include "foundation/events.h"
#include "music/lists/voice_list.h"
#include "sound/audio/audio_input.h"
#include "sound/midi/midi_player.h"

using enum tDragState;
using enum tInstEvent;
using enum tInstrumentType;

tProc gOnRecordingEnabled;

tMngrDragTone::~tMngrDragTone()
{
    StopHovertone();
}

void tMngrDragTone::SetAudioRecordingEnabled(bool aValue)
{
    if (std::exchange(fAudioRecording, aValue) != aValue) {
        if (gAudioInput)
            gAudioInput->PitchDetect().ResetTrigger();
        if (!aValue)
            SetDragState(dsOff);
    }
    if (aValue)
        CallIfSet(gOnRecordingEnabled);
}

void tMngrDragTone::SetHoverTone(const tNote& aNote, const iInstrument& aSender)
{
    fHoverTone->SetTone(aNote.Tone());
    fHoverTone->SetVoiceIndex(aNote.VoiceIndex());
    fHoverTone->SetOnString(aNote.OnString());
    fHoverTone->SetChordQuality(aNote.ChordQuality());
    CompleteHoverTone(&aSender);
}

void tMngrDragTone::SetHoverTone(int aMidiTone)
{
    if (aMidiTone == 0)
        WarnInternal("tMngrDragTone.SetHoverTone: aMidiNote:0");
    fHoverTone->SetTone(aMidiTone);
    fHoverTone->SetIsARest(false);
    CompleteHoverTone(nullptr);
}

void tMngrDragTone::CompleteHoverTone(const iInstrument* aSender)
{
    fHoverTone->SetIsPercussive(AnswerIsPercussive());
    fHoverTone->SetOption(tNoteOption::opDragNote, true);
    SetHoverToneAccidental(aSender);
}

void tMngrDragTone::SetHoverToneAccidental(const iInstrument*)
{
    if (!Voices())
        WarnInternal("tMngrEditVoice.SetHoverToneAccidental: Voices not assigned");
    if (!fHoverTone->HasPitch()) {
        fHoverTone->SetAbsoluteAccidental(tAccidentalCode::acNone);
    } else if (Voices()) {
        fHoverTone->SetAbsoluteAccidental(Voices()->Key().GetPreferredAccidental(fHoverTone->Tone()));
        Voices()->Key().CalculateScaleDegree(*fHoverTone);
    }
}

void tMngrDragTone::PlayHovertone(const iInstrument& aSender, const tNotePtr& aNote)
{
    const tNotePtr& lNote = fHoverTone->IsARest() ? aNote : fHoverTone;
    if (!PlayTones() || !gMidiPlayer || !lNote)
        return;
    StopHovertone();
    Guarded("tMngrDragTone.PlayHovertone: aStartToPlay=1, aInstSender=" + aSender.InstrumentTypeStr(), [&] {
        const tMainProfileID lProfile = GetMainProfileID(&aSender);
        gMidiPlayer->NoteOn(lNote.get(), lProfile);
        fSounding = tSoundingTone{*lNote, lProfile};
    });
}

void tMngrDragTone::StopHovertone()
{
    Guarded("tMngrDragTone.PlayHovertone: aStartToPlay=0", [this] {
        if (const auto lSounding = std::exchange(fSounding, std::nullopt); lSounding && gMidiPlayer)
            gMidiPlayer->NoteOff(&lSounding->Note, lSounding->Profile);
    });
}

void tMngrDragTone::InstrumentRemoved(iInstrument&, bool aWasPressed)
{
    if (!aWasPressed)
        return;
    StopHovertone();
    SetDragState(dsOff);
}

void tMngrDragTone::DoInstrumentEnter(iInstrument& aSender, const tNotePtr& aNote)
{
    if (aSender.IsInstrument(instStaff) && IsReadOnly())
        return;
    GuardedInternal("tMngrDragTone.DoInstrumentEnter: InstrumentType:" + aSender.InstrumentTypeStr(), [&] {
        SetHoverTone(*aNote, aSender);
        // A press that comes back goes on; `SetDragState` would begin a new one.
        if (fDragState == dsDragOut || fDragState == dsDragDiscard)
            fDragState = dsDragOn;
        else if (fDragState == dsDragOutPlay)
            fDragState = dsDragPlay;
        else if (fDragState == dsOff)
            SetDragState(dsHover);
    });
}

void tMngrDragTone::DoInstrumentLeave(iInstrument& aSender)
{
    if (fDragState == dsDragOn)
        SetDragState(aSender.IsInstrument(instAudioInput) ? dsDragDiscard : dsDragOut);
    else
        SetDragState(fDragState == dsDragPlay ? dsDragOutPlay : dsOff);
    StopHovertone();
}

void tMngrDragTone::DoInstrumentToneEnter(iInstrument& aSender, const tNotePtr& aNote)
{
    GuardedInternal("tMngrDragTone.DoInstrumentToneEnter: InstrumentType:" + aSender.InstrumentTypeStr(), [&] {
        // Without a note the hover tone stays as it is, and the instruments still learn that a tone was entered
        if (!aNote) {
            WarnInternal("tMngrDragTone.DoInstrumentToneEnter: aNote not assigned");
        } else {
            SetHoverTone(*aNote, aSender);
            if (IsDragging()) {
                fDragDoToggle = false;
                if (!aSender.IsInstrument(instAudioInput))
                    PlayHovertone(aSender, aNote);
            }
        }
        NotifyInstruments(ieToneEnter, fHoverTone);
    });
}

void tMngrDragTone::DoInstrumentToneLeave(iInstrument&, const tNotePtr&)
{
    StopHovertone();
    NotifyInstruments(ieToneLeave, fHoverTone);
}
