#include "sound/audio/corvani_pitch_detect.h"

#include "foundation/diagnostics.h"
#include "foundation/format.h"
#include "foundation/numeric.h"

namespace {

constexpr int cLowRangeBufferSize = 2 * cRecordingBufferSize;
constexpr bool cWithEarFilter = true;
constexpr int cDefaultSlideAmount = -1;

/// How far `GetMidiTone` has come, for error reports. The number of the chunk is added to the last three.
enum tDebugStep {
    dsIdle = 0,
    dsConverting = 1,
    dsRealTime = 2,
    dsSlow = 3,
    dsSummarising = 20,
    dsCopyingChunk = 30,
    dsAnalysingChunk = 40,
    dsDescribingChunk = 50
};

}  // namespace

int tCorvaniPitchDetect::ProcessBufferSize() const
{
    const auto lLock = Lock();
    return fBufferSize;
}

void tCorvaniPitchDetect::SetProcessBufferSize(int aSize)
{
    if (aSize > cRecordingBufferSize)
        WarnInternal("tCorvaniPitchDetect.SetBufferSize: Cannot handle Buffersize > RecordingBufferSize");

    const auto lLock = Lock();
    fBufferSize = aSize;
    fSubBufferSize = RealTimeDetection() ? aSize / 2 : aSize;
    tPitchChannel* const lChannel = fCorvaniChannelObject.get();
    if (!lChannel || getBufferSizeChannel(lChannel) != fBufferSize || getStepSizeChannel(lChannel) != fSubBufferSize)
        NewChannel();
}

void tCorvaniPitchDetect::SetLowRangeDetection(bool aValue)
{
    tAudioPitchDetect::SetLowRangeDetection(aValue);
    SetProcessBufferSize(aValue ? cLowRangeBufferSize : cRecordingBufferSize);
}

void tCorvaniPitchDetect::SetRealTimeDetection(bool aValue)
{
    const auto lLock = Lock();
    if (aValue == RealTimeDetection())
        return;
    tAudioPitchDetect::SetRealTimeDetection(aValue);
    SetProcessBufferSize(aValue ? fBufferSize : cRecordingBufferSize);
}

void tCorvaniPitchDetect::StartStream()
{
    tAudioPitchDetect::StartStream();
    NewChannel();
}

void tCorvaniPitchDetect::NewChannel()
{
    const auto lLock = Lock();
    fCorvaniChannelObject.reset(
        NewCorvaniChannel(fBufferSize, fSubBufferSize, tAudioDef::SampleRate(), cWithEarFilter, cDefaultSlideAmount));
    fCorvaniObject = fCorvaniChannelObject ? getCorvaniCoreChannel(fCorvaniChannelObject.get()) : nullptr;
    fDebugProcessCount = 0;
    if (!fCorvaniChannelObject)
        WarnInternal("tCorvaniPitchDetect.NewChannel: NewCorvaniChannel not assigned");
    if (!fCorvaniObject)
        WarnInternal("tCorvaniPitchDetect.NewChannel: getCorvaniCoreChannel not assigned");
}

void tCorvaniPitchDetect::FreeChannel()
{
    const auto lLock = Lock();
    fCorvaniChannelObject.reset();
    fCorvaniObject = nullptr;
    fDebugProcessCount = -1;
}

tCorvaniPitchDetect::tReading tCorvaniPitchDetect::ProcessChannel(std::span<const float> aSamples)
{
    tReading lReading;
    // A step of the low range in slow mode is longer than a recording buffer.
    if (!fCorvaniChannelObject || std::ssize(aSamples) < fSubBufferSize)
        return lReading;
    if (!processDataStepChannel(fCorvaniChannelObject.get(), aSamples.data(), &lReading.Frequency, &lReading.LogPower,
                                &lReading.Confidence))
        lReading = {};
    ++fDebugProcessCount;
    return lReading;
}

bool tCorvaniPitchDetect::GetMidiTone(const TRecBuf& aRecBuf, int aTimeStamp, tArrayOfPitchData& aPitchData)
{
    const auto lLock = Lock();
    aPitchData.clear();
    fDebugStep = dsConverting;
    const tFloatBuffer lSamples = tAudioDef::RecBufToFloatBuf(aRecBuf);
    if (RealTimeDetection())
        DetectInRealTime(lSamples, aTimeStamp, aPitchData);
    else
        DetectSlowly(lSamples, aTimeStamp, aPitchData);
    fDebugStep = dsIdle;
    return !aPitchData.empty();
}

void tCorvaniPitchDetect::DetectInRealTime(std::span<const float> aSamples, int aTimeStamp,
                                           tArrayOfPitchData& aPitchData)
{
    fDebugStep = dsRealTime;
    const int lChunks = fSubBufferSize > 0 ? cRecordingBufferSize / fSubBufferSize : 0;
    const double lChunkMs = fSubBufferSize * 1000.0 / tAudioDef::SampleRate();
    for (int lChunk = 0; lChunk < lChunks; ++lChunk) {
        fDebugStep = dsCopyingChunk + lChunk;
        tPitchData& lItem = aPitchData.emplace_back();
        const auto lAudio = aSamples.subspan(lChunk * fSubBufferSize, fSubBufferSize);
        lItem.Audio.assign(lAudio.begin(), lAudio.end());

        fDebugStep = dsAnalysingChunk + lChunk;
        const tReading lReading = ProcessChannel(lAudio);

        fDebugStep = dsDescribingChunk + lChunk;
        lItem.TriggerIsOpen = UpdateTrigger(lReading.Frequency, lReading.LogPower);
        lItem.Tone = FreqToMidi(lReading.Frequency, lItem.Precision);
        // Half a chunk before its own start, because the analysis also covers the chunk before it.
        lItem.Timestamp = aTimeStamp - Round(lChunkMs * (lChunks - lChunk + 0.5));
        lItem.Frequency = static_cast<float>(lReading.Frequency);
        lItem.LogPower = static_cast<float>(lReading.LogPower);
        lItem.Confidence = lReading.Confidence;
    }
}

void tCorvaniPitchDetect::DetectSlowly(std::span<const float> aSamples, int aTimeStamp, tArrayOfPitchData& aPitchData)
{
    fDebugStep = dsSlow;
    const tReading lReading = ProcessChannel(aSamples);
    const bool lNoteIsOn = UpdateTrigger(lReading.Frequency, lReading.LogPower);

    fDebugStep = dsSummarising;
    if (std::optional<tPitchData> lItem = AddToHistory(lNoteIsOn ? lReading.Frequency : 0)) {
        lItem->Timestamp = aTimeStamp;
        lItem->TriggerIsOpen = lNoteIsOn;
        aPitchData.push_back(std::move(*lItem));
    }
}

QString tCorvaniPitchDetect::GetDebugInfo() const
{
    const auto lLock = Lock();
    QString lInfo = OSFormat("Object=%d,ChannelObject=%d,Count=%d", reinterpret_cast<std::intptr_t>(fCorvaniObject),
                             reinterpret_cast<std::intptr_t>(fCorvaniChannelObject.get()), fDebugProcessCount);
    if (fDebugStep != dsIdle)
        lInfo += OSFormat(",Step=%d", fDebugStep);
    return lInfo;
}
