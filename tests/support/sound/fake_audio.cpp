#include "support/sound/fake_audio.h"

#include "foundation/numeric.h"
#include "sound/audio/audio_def.h"
#include "sound/audio/audio_devices.h"
#include "support/foundation/test_environment.h"

tPcm ToPcm(std::span<const float> aSamples)
{
    tPcm lPcm;
    for (const float lSample : aSamples)
        lPcm.push_back(Round<std::int16_t>(lSample * 32767.0));
    return lPcm;
}

class tFakeAudio::tStream final : public iAudioStream {
public:
    explicit tStream(tSide& aSide) : fSide(aSide) {}
    ~tStream() override
    {
        const std::lock_guard lLock(fSide.Mutex);
        fSide.OnBlock = {};
        fSide.OpenDevice.clear();
    }

private:
    tSide& fSide;
};

void tFakeAudio::SetDevices(tAudioDirection aDirection, const QStringList& aNames)
{
    Side(aDirection).Devices = aNames;
}

void tFakeAudio::AwaitPoll()
{
    TestClock().Advance(tAudioDevices::cPollIntervalMs);
}

QString tFakeAudio::OpenDevice(tAudioDirection aDirection) const
{
    return Side(aDirection).OpenDevice;
}

tAudioFormat tFakeAudio::Format(tAudioDirection aDirection) const
{
    return Side(aDirection).Format;
}

void tFakeAudio::Speak(std::span<const float> aSamples, int aBlockSize)
{
    tPcm lPcm = ToPcm(aSamples);
    for (std::span lRest(lPcm); !lRest.empty();) {
        const std::span lBlock = lRest.first(std::min<std::size_t>(aBlockSize, lRest.size()));
        lRest = lRest.subspan(lBlock.size());

        fSpokenMs += static_cast<double>(lBlock.size()) * 1000 / tAudioDef::SampleRate();
        const int lWholeMs = Trunc(fSpokenMs);
        fSpokenMs -= lWholeMs;
        TestClock().Advance(lWholeMs);
        Transfer(tAudioDirection::adInput, lBlock);
        TestClock().RunPending();
    }
}

tPcm tFakeAudio::Listen(int aFrames)
{
    tPcm lHeard(2 * aFrames);
    Transfer(tAudioDirection::adOutput, lHeard);
    return lHeard;
}

void tFakeAudio::Transfer(tAudioDirection aDirection, std::span<std::int16_t> aBlock)
{
    tSide& lSide = Side(aDirection);
    const std::lock_guard lLock(lSide.Mutex);
    if (lSide.OnBlock)
        lSide.OnBlock(aBlock);
}

tAudioDeviceInfoList tFakeAudio::ListDevices(tAudioDirection aDirection)
{
    tAudioDeviceInfoList lList;
    for (const QString& lName : Side(aDirection).Devices)
        lList.push_back({lName, static_cast<unsigned>(lList.size())});
    return lList;
}

std::unique_ptr<iAudioStream> tFakeAudio::OpenStream(tAudioDirection aDirection, unsigned aDeviceID,
                                                     const tAudioFormat& aFormat, tAudioBlockProc aOnBlock)
{
    tSide& lSide = Side(aDirection);
    const std::lock_guard lLock(lSide.Mutex);
    if (fBusy || lSide.OnBlock)
        throw eError("The device is busy");
    lSide.OpenDevice = lSide.Devices.at(aDeviceID);
    lSide.Format = aFormat;
    lSide.OnBlock = std::move(aOnBlock);
    return std::make_unique<tStream>(lSide);
}
