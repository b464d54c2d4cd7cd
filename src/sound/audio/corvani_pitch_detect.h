#pragma once

#include "pitch/klpitch.h"
#include "sound/audio/pitch_detect.h"

#include <memory>
#include <span>

/// Detects pitch with one channel of the pitch library. Every recording gets a fresh channel.
class tCorvaniPitchDetect final : public tAudioPitchDetect {
public:
    /// How many samples are analysed at a time.
    int ProcessBufferSize() const;
    void SetProcessBufferSize(int aSize);

    void SetLowRangeDetection(bool aValue) override;
    void SetRealTimeDetection(bool aValue) override;
    void InitAudio() override { SetProcessBufferSize(cRecordingBufferSize); }
    void StartStream() override;
    void StopStream() override { FreeChannel(); }
    bool GetMidiTone(const TRecBuf& aRecBuf, int aTimeStamp, tArrayOfPitchData& aPitchData) override;
    QString GetDebugInfo() const override;

private:
    struct tReading {
        double Frequency = 0;  ///< 0 when no note sounds
        double LogPower = 0;
        float Confidence = 0;
    };

    void NewChannel();
    void FreeChannel();
    tReading ProcessChannel(std::span<const float> aSamples);
    void DetectInRealTime(std::span<const float> aSamples, int aTimeStamp, tArrayOfPitchData& aPitchData);
    void DetectSlowly(std::span<const float> aSamples, int aTimeStamp, tArrayOfPitchData& aPitchData);

    int fBufferSize = cRecordingBufferSize;
    int fSubBufferSize = cRecordingBufferSize;  ///< the channel's step
    std::unique_ptr<tPitchChannel, decltype(&FreeCorvaniChannel)> fCorvaniChannelObject{nullptr, FreeCorvaniChannel};
    tPitchCore* fCorvaniObject = nullptr;  ///< the channel's own
    int fDebugStep = 0;
    int fDebugProcessCount = -1;
};
