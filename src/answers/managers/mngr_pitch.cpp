#include "answers/managers/mngr_pitch.h"

#include "foundation/clock.h"
#include "foundation/events.h"
#include "music/lists/voice_list_real_time.h"
#include "sound/audio/audio_output.h"
#include "sound/midi/midi_player.h"

using enum tDragState;
using enum tInstEvent;
using enum tInstrumentType;
using enum tManagerEvent;

namespace {

// How often the instruments get the growing curve.
constexpr int cAudioCurveMs = 100;
constexpr int cMidiCurveMs = 50;
constexpr double cSamplesPerMs = 44.1;

constexpr tInstEventSet cPointerMoves{ieInstrumentEnter, ieInstrumentLeave, ieToneEnter, ieToneLeave};

}  // namespace

tMngrPitch::tMngrPitch()
{
    fMidiMode = tMidiMode::mmMelody;
    fAudioProcessingType = tAudioProcessingMode::apmPitchRealTime;
}

tMngrPitch::~tMngrPitch()
{
    Guarded("tMngrPitch.Destroy", [this] {
        StopRecordedAudioStream();
        DoNoteOff(std::nullopt);
    });
}

void tMngrPitch::SetVoiceList(std::shared_ptr<tVoiceListStaff> aVoiceList)
{
    ClosePitchItem();
    tMngrDragTone::SetVoiceList(aVoiceList);
    if (auto lPitchList = std::dynamic_pointer_cast<tVoiceListPitch>(aVoiceList); lPitchList || !aVoiceList)
        fPitchVoicelist = std::move(lPitchList);
    else
        WarnInternal("tMngrPitch.SetVoiceList: aVoicelist Assigned:1 is tVoiceListPitch:0");
}

void tMngrPitch::SetReadOnly(bool aValue)
{
    if (aValue == IsReadOnly())
        return;
    tMngrDragTone::SetReadOnly(aValue);
    if (fRecordingIsAudio)
        SetAudioRecordingEnabled(!aValue);
    else if (aValue)
        EndHeldNote();
    else
        BeginRecording();
}

void tMngrPitch::SetAudioRecordingEnabled(bool aValue)
{
    if (aValue) {
        StopRecordedAudioStream();
        BeginRecording();
        if (fPitchVoicelist)
            fPitchVoicelist->ClearUserAnswerList();
        tMngrDragTone::SetReadOnly(false);
    }
    tMngrDragTone::SetAudioRecordingEnabled(aValue);
    if (!aValue) {
        NotifyHoverTone();
        CallIfSet(fOnPitchSounding, false);
        if (fRecordingIsAudio)
            tMngrDragTone::SetReadOnly(true);
    }
}

void tMngrPitch::BeginRecording()
{
    fRecordedAudioStream.clear();
    fAudioPitchItemQueue.clear();
    fStablePitchDetect.Clear();
    fFirstAudioEventSent = fFirstMidiEventSent = false;
    if (fPitchVoicelist && gMidiPlayer)
        fPitchVoicelist->SetRecordedTempo(gMidiPlayer->GetTempo(false));
}

void tMngrPitch::FirstPitchRecorded(const tPitchItem& aItem)
{
    if (fFirstAudioEventSent || fFirstMidiEventSent)
        WarnInternal("tMngrPitch.FirstPitchRecorded: First pitch already sent");
    const bool lIsSung = !aItem.GetOption(tPitchItemOption::pioIsMIDI);
    (lIsSung ? fFirstAudioEventSent : fFirstMidiEventSent) = true;
    NotifyExercise(lIsSung ? meFirstPitchAudio : meFirstPitchMidi, {}, aItem.TimeBegin);
}

void tMngrPitch::SetDragState(tDragState aState)
{
    if (aState == DragState())
        return;
    tMngrDragTone::SetDragState(aState);
    if (AudioRecordingEnabled())
        CallIfSet(fOnPitchSounding, aState == dsDragOn);
}

/// The keyboards light the tone that is sung or held; the staff draws the curve instead.
void tMngrPitch::NotifyHoverTone()
{
    NotifyInstrumentsOfTypes(tEnumSet<tInstrumentType>::All() - tEnumSet{instStaff},
                             IsDragging() ? ieToneEnter : ieToneLeave, fHoverTone);
}

void tMngrPitch::ReleaseHoverTone()
{
    SetDragState(dsOff);
    NotifyHoverTone();
}

void tMngrPitch::ProcessInstEvent(iInstrument& aSender, tInstEvent aEvent, const tInstMsgData& aData)
{
    // A sung tone and a MIDI key take no mouse lock, and a mouse that only passes over the keys must not slide them.
    if (!IsDragging() || MouseDownLocker() || !cPointerMoves.Contains(aEvent))
        tMngrDragTone::ProcessInstEvent(aSender, aEvent, aData);
}

// The microphone

void tMngrPitch::DoInstrumentPitchData(iInstrument&, const tListOfPitch& aPitchList)
{
    if (!AudioRecordingEnabled() || fMidiPitchInput || !fPitchVoicelist)
        return;
    if (fFirstAudioEventSent || fPitchVoicelist->AnswerWaitTiming() == tAnswerWaitTiming::uatNoWaiting) {
        for (const tPitchItemPtr& lItem : aPitchList)
            AcceptAudioItem(std::make_shared<tPitchItem>(*lItem));
    } else if (fStablePitchDetect.AddIsStable(aPitchList)) {
        for (const tPitchItemPtr& lItem : fStablePitchDetect.TakeItems())
            AcceptAudioItem(lItem);
    }
    if (fAudioPitchItemQueue.GetTimeSpan() > cAudioCurveMs)
        SendAudioPitchItems();
}

void tMngrPitch::AcceptAudioItem(const tPitchItemPtr& aItem)
{
    if (fPitchVoicelist)
        fPitchVoicelist->ListOfPitch().push_back(aItem);
    fAudioPitchItemQueue.push_back(aItem);
    if (!fFirstAudioEventSent && aItem->GetOption(tPitchItemOption::pioAudioTriggerOpen))
        FirstPitchRecorded(*aItem);
    if (fStoreRecording)
        fRecordedAudioStream.insert(fRecordedAudioStream.end(), aItem->Audio.begin(), aItem->Audio.end());
}

void tMngrPitch::SendAudioPitchItems()
{
    // The same tone lights up again when it has gone out meanwhile, as between two answers.
    const int lTone = fAudioPitchItemQueue.back()->MidiTone;
    if (lTone != fHoverTone->Tone() || (lTone > 0 && !IsDragging())) {
        if (fHoverTone->Tone() > 0)
            ReleaseHoverTone();
        SetHoverTone(lTone);
        if (lTone > 0)
            SetDragState(dsDragOn);
        NotifyHoverTone();
    }
    NotifyInstruments(iePitchData, std::exchange(fAudioPitchItemQueue, {}));
    NotifyExercise(meUserIsActive);
}

int tMngrPitch::RecordedAudioDuration() const
{
    return Round(static_cast<double>(fRecordedAudioStream.size()) / cSamplesPerMs);
}

void tMngrPitch::PlayRecordedAudioStream()
{
    StopRecordedAudioStream();
    if (gAudioOutput)
        gAudioOutput->StopAll();
    if (RecordedAudioDuration() <= 0) {
        NotifyExercise(meAudioPlaybackEnd);
        return;
    }
    if (gAudioOutput)
        fRecordedAudioPlaylistEntry = gAudioOutput->PlayRawStream(fRecordedAudioStream);
    fAnswerPlaybackTimer.StartOnce(RecordedAudioDuration());
}

void tMngrPitch::StopRecordedAudioStream()
{
    if (const auto lEntry = std::exchange(fRecordedAudioPlaylistEntry, nullptr); lEntry && gAudioOutput)
        gAudioOutput->Stop(lEntry);
    fAnswerPlaybackTimer.Stop();
}

void tMngrPitch::AudioAnswerPlaybackFinished()
{
    Guarded("tMngrPitch.AudioAnswerPlaybackFinished", [this] {
        StopRecordedAudioStream();
        NotifyExercise(meAudioPlaybackEnd);
    });
}

// Keys and frets

void tMngrPitch::DoInstrumentMouseDown(iInstrument& aSender, const tNotePtr& aNote, bool aIsTonePlay)
{
    if (!aIsTonePlay)
        return SetPitchDragTone(aSender, aNote);
    SetHoverTone(*aNote, aSender);
    PlayHovertone(aSender, aNote);
}

void tMngrPitch::DoInstrumentMouseUp(iInstrument& aSender, const tNotePtr& aNote, bool aIsToneStop)
{
    if (aIsToneStop)
        StopHovertone();
    else
        DoToneStop(aSender, aNote);
}

void tMngrPitch::DoInstrumentMidiNoteOn(iInstrument& aSender, const tMidiInputInfo& aInfo)
{
    SetPitchDragTone(aSender, aInfo.Note);
}

void tMngrPitch::DoInstrumentMidiNoteOff(iInstrument& aSender, const tMidiInputInfo& aInfo)
{
    DoToneStop(aSender, aInfo.Note);
}

void tMngrPitch::DoInstrumentToneEnter(iInstrument& aSender, const tNotePtr& aNote)
{
    if (aSender.IsInstrument(instStaff))
        return;
    tMngrDragTone::DoInstrumentToneEnter(aSender, aNote);
    if (!fMidiPitchInput || fMidiPitchInput->PitchItem->MidiTone == fHoverTone->Tone())
        return;
    if (IsDragging())
        SetPitchDragTone(aSender, aNote);
    else
        WarnInternal("tMngrPitch.DoInstrumentToneEnter: DragState:%s", EnumName(DragState()));
}

void tMngrPitch::DoInstrumentToneLeave(iInstrument& aSender, const tNotePtr& aNote)
{
    if (!aSender.IsInstrument(instStaff))
        tMngrDragTone::DoInstrumentToneLeave(aSender, aNote);
}

void tMngrPitch::InstrumentRemoved(iInstrument& aInstrument, bool aWasPressed)
{
    if (fMidiPitchInput && fMidiPitchInput->Instrument == &aInstrument)
        EndHeldNote();
    if (aInstrument.IsInstrument(instMidiInput))
        DoNoteOff(std::nullopt);
    tMngrDragTone::InstrumentRemoved(aInstrument, aWasPressed);
}

void tMngrPitch::SetPitchDragTone(iInstrument& aSender, const tNotePtr& aNote)
{
    if (aSender.IsInstrument(instStaff))
        return;
    const bool lRecords = MidiRecordingEnabled();
    const bool lIsMidiKey = aSender.IsInstrument(instMidiInput) && aNote->Tone() > 0;
    if (lRecords) {
        EndHeldNote();
        OpenPitchItem(aSender, aNote->Tone());
    } else if (lIsMidiKey) {
        ReleaseHoverTone();
    }
    SetHoverTone(*aNote, aSender);
    SetDragState(lRecords ? dsDragOn : dsDragPlay);
    if (lIsMidiKey)
        DoNoteOn(aSender, *aNote);
    else
        PlayHovertone(aSender, aNote);
    NotifyHoverTone();
}

/// Without a note, whatever that instrument holds is released.
void tMngrPitch::DoToneStop(iInstrument& aSender, const tNotePtr& aNote)
{
    if (aSender.IsInstrument(instStaff))
        return;
    if (fMidiPitchInput && (!aNote || aNote->Tone() == fMidiPitchInput->PitchItem->MidiTone))
        ClosePitchItem();
    if (aSender.IsInstrument(instMidiInput)) {
        DoNoteOff(aNote ? std::optional(aNote->Tone()) : std::nullopt);
        if (aNote && aNote->Tone() != fHoverTone->Tone())
            return;
    }
    StopHovertone();
    EndPress();
    NotifyHoverTone();
}

void tMngrPitch::OpenPitchItem(iInstrument& aSender, int aMidiTone)
{
    const auto lItem = std::make_shared<tPitchItem>(aMidiTone, OSGetTickCount(), 0);
    fMidiPitchInput = tMidiPitchInput{lItem, &aSender};
    fMidiPitchTimer.Start(cMidiCurveMs);
    if (aMidiTone > 0 && !fFirstMidiEventSent)
        FirstPitchRecorded(*lItem);
    NotifyExercise(meUserIsActive);
    NotifyInstruments(iePitchData,
                      tListOfPitch{std::make_shared<tPitchItem>(aMidiTone, lItem->TimeBegin, cMidiCurveMs)});
}

/// Hands the held note, if there is one, to the answer.
void tMngrPitch::ClosePitchItem()
{
    fMidiPitchTimer.Stop();
    if (const auto lHeld = std::exchange(fMidiPitchInput, std::nullopt); lHeld && fPitchVoicelist) {
        lHeld->PitchItem->TimeEnd = OSGetTickCount();
        fPitchVoicelist->ListOfPitch().push_back(lHeld->PitchItem);
    }
}

/// Ends the held note before its release. A MIDI key goes on sounding until that comes.
void tMngrPitch::EndHeldNote()
{
    if (!fMidiPitchInput)
        return;
    ClosePitchItem();
    StopHovertone();
    EndPress();
    NotifyHoverTone();
}

/// The curve of a held note is a bar from its start to now, and a stub for the time until the next tick.
void tMngrPitch::MidiPitchTimerFired()
{
    const bool lSent = Guarded("tMngrPitch.MidiPitchTimerFired", [this] {
        const auto lBar = std::make_shared<tPitchItem>(*fMidiPitchInput.value().PitchItem);
        lBar->TimeEnd = OSGetTickCount();
        const auto lStub = std::make_shared<tPitchItem>(lBar->MidiTone, lBar->TimeEnd, cMidiCurveMs);
        NotifyInstruments(iePitchData, tListOfPitch{lBar, lStub});
    });
    if (!lSent)
        fMidiPitchTimer.Stop();
}

void tMngrPitch::DoNoteOn(const iInstrument& aSender, const tNote& aNote)
{
    if (!PlayTones() || !gMidiPlayer)
        return;
    gMidiPlayer->NoteOn(&aNote, GetMainProfileID(&aSender));
    fSoundingKeys.push_back(aNote.Tone());
}

/// Without a tone, all of them.
void tMngrPitch::DoNoteOff(std::optional<int> aMidiTone)
{
    const auto lIsReleased = [aMidiTone](int aKey) { return aMidiTone.value_or(aKey) == aKey; };
    for (const int lKey : fSoundingKeys) {
        if (const tNote lNote(lKey); lIsReleased(lKey) && gMidiPlayer)
            gMidiPlayer->NoteOff(&lNote);
    }
    std::erase_if(fSoundingKeys, lIsReleased);
}
