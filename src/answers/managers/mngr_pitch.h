#pragma once

#include "answers/managers/mngr_drag_tone.h"
#include "foundation/deferred.h"
#include "music/lists/stable_pitch.h"

class tVoiceListPitch;
struct tPlaylistObject;

/// Collects a sung or played answer as the pitch items of a `tVoiceListPitch`, and shows its curve and its tone on
/// the instruments as it goes. It records while it is not read-only.
class tMngrPitch final : public tMngrDragTone {
public:
    tMngrPitch();
    ~tMngrPitch() override;

    /// The answer comes from the microphone, and not from keys and frets. Set it while read-only.
    bool RecordingIsAudio() const { return fRecordingIsAudio; }
    void SetRecordingIsAudio(bool aValue) { fRecordingIsAudio = aValue; }
    /// Starts or stops the recording.
    void SetReadOnly(bool aValue) override;
    /// Switching it on begins a new answer and makes the manager writable.
    void SetAudioRecordingEnabled(bool aValue) override;
    bool MidiRecordingEnabled() const { return !IsReadOnly() && !fRecordingIsAudio; }
    /// Gets whether a pitch is being sung.
    void SetOnPitchSounding(tBooleanNotifyEvent aHandler) { fOnPitchSounding = std::move(aHandler); }

    /// Keeps the sound of a sung answer, to be played back.
    bool StoreRecording() const { return fStoreRecording; }
    void SetStoreRecording(bool aValue) { fStoreRecording = aValue; }
    /// In milliseconds.
    int RecordedAudioDuration() const;
    /// Ends with `meAudioPlaybackEnd`; at once when nothing is recorded.
    void PlayRecordedAudioStream();
    /// Sends no event.
    void StopRecordedAudioStream();
    bool RecordedAudioStreamIsPlaying() const { return fRecordedAudioPlaylistEntry != nullptr; }

private:
    static constexpr int cStableBufferSize = 12;
    static constexpr int cStableCount = 8;

    /// The key or fret that is being held.
    struct tMidiPitchInput {
        tPitchItemPtr PitchItem;  ///< still open
        iInstrument* Instrument;
    };

    void SetVoiceList(std::shared_ptr<tVoiceListStaff> aVoiceList) override;
    void SetDragState(tDragState aState) override;
    void InstrumentRemoved(iInstrument& aInstrument, bool aWasPressed) override;
    void ProcessInstEvent(iInstrument& aSender, tInstEvent aEvent, const tInstMsgData& aData) override;
    void DoInstrumentPitchData(iInstrument& aSender, const tListOfPitch& aPitchList) override;
    void DoInstrumentMouseDown(iInstrument& aSender, const tNotePtr& aNote, bool aIsTonePlay) override;
    void DoInstrumentMouseUp(iInstrument& aSender, const tNotePtr& aNote, bool aIsToneStop) override;
    void DoInstrumentToneEnter(iInstrument& aSender, const tNotePtr& aNote) override;
    void DoInstrumentToneLeave(iInstrument& aSender, const tNotePtr& aNote) override;
    void DoInstrumentMidiNoteOn(iInstrument& aSender, const tMidiInputInfo& aInfo) override;
    void DoInstrumentMidiNoteOff(iInstrument& aSender, const tMidiInputInfo& aInfo) override;

    void BeginRecording();
    void FirstPitchRecorded(const tPitchItem& aItem);
    void NotifyHoverTone();
    void ReleaseHoverTone();

    void AcceptAudioItem(const tPitchItemPtr& aItem);
    void SendAudioPitchItems();
    void AudioAnswerPlaybackFinished();

    void SetPitchDragTone(iInstrument& aSender, const tNotePtr& aNote);
    void DoToneStop(iInstrument& aSender, const tNotePtr& aNote);
    void OpenPitchItem(iInstrument& aSender, int aMidiTone);
    void ClosePitchItem();
    void EndHeldNote();
    void MidiPitchTimerFired();
    void DoNoteOn(const iInstrument& aSender, const tNote& aNote);
    void DoNoteOff(std::optional<int> aMidiTone);

    std::shared_ptr<tVoiceListPitch> fPitchVoicelist;
    tBooleanNotifyEvent fOnPitchSounding;
    tStablePitchDetect fStablePitchDetect{cStableBufferSize, cStableCount};
    tListOfPitch fAudioPitchItemQueue;  ///< accepted, but not shown yet
    std::vector<float> fRecordedAudioStream;
    std::shared_ptr<tPlaylistObject> fRecordedAudioPlaylistEntry;
    std::optional<tMidiPitchInput> fMidiPitchInput;
    std::vector<int> fSoundingKeys;  ///< of the MIDI keyboard
    bool fRecordingIsAudio = false;
    bool fStoreRecording = false;
    bool fFirstAudioEventSent = false;
    bool fFirstMidiEventSent = false;
    tTimer fMidiPitchTimer{[this] { MidiPitchTimerFired(); }};
    tTimer fAnswerPlaybackTimer{[this] { AudioAnswerPlaybackFinished(); }};
};
