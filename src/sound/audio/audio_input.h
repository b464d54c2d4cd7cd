#pragma once

#include "sound/audio/audio_input_api.h"
#include "sound/audio/corvani_pitch_detect.h"
#include "sound/audio/rhythm_detect.h"

#include <array>
#include <memory>

/// Posted to the program for each buffer of a pitch recording that has no `OnPitchData` listener. Its data are the
/// index for `tAudioInputProcess::RecBuf` and the buffer's time stamp; the receiver runs `GetMidiTone` itself.
inline constexpr int cRecordingBufferMessage = 1281;

using tPitchNotifyEvent = std::function<void(const tArrayOfPitchData& aItems)>;

/// The microphone with its pitch and clap detectors.
class tAudioInputProcess final : public tAudioInputApi {
public:
    explicit tAudioInputProcess(iAudioBackend& aBackend) : tAudioInputApi(aBackend) {}
    ~tAudioInputProcess() override { CloseDevice(); }

    tAudioPitchDetect& PitchDetect() { return fPitchDetect; }
    tAudioRhythmDetect& RhythmDetect() { return fRhythmDetect; }

    /// While there is a listener, pitch is detected on the recording thread and only the items are queued.
    void SetOnPitchData(tPitchNotifyEvent aHandler);
    /// The samples that a `cRecordingBufferMessage` announces, however late it is handled.
    const TRecBuf& RecBuf(int aIndex) const { return fRecBuf.at(aIndex); }

private:
    static constexpr int cRecBufCount = 4;

    void StartProcessing() override;
    void StopProcessing() override { fPitchDetect.StopStream(); }
    void ProcessCallback(const TRecBuf& aRecBuf, int aTimeStamp) override;
    QString FailureContext() const override;

    void DetectPitch(const TRecBuf& aRecBuf, int aTimeStamp);
    void PostBuffer(const TRecBuf& aRecBuf, int aTimeStamp);

    tCorvaniPitchDetect fPitchDetect;
    tAudioRhythmDetect fRhythmDetect;
    bool fAudioInited = false;
    tPitchNotifyEvent fOnPitchData;
    std::atomic<bool> fHasPitchListener = false;
    std::array<TRecBuf, cRecBufCount> fRecBuf{};  ///< the main thread's
    int fRecordingBuf = 0;                        ///< the recording thread's: the index for the next message
    tDeferredCalls fPosted;
};

/// The program's one microphone.
extern std::unique_ptr<tAudioInputProcess> gAudioInput;

/// Starts `gAudioInput`, and on success makes `aID` its owner.
bool StartGlobalAudioInput(int aID, tAudioProcessingType aAudioProcessingType);
/// Stops `gAudioInput`, if there is one, and forgets its owner.
void StopGlobalAudioInput();
