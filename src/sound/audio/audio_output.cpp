#include "sound/audio/audio_output.h"

#include "foundation/events.h"
#include "foundation/numeric.h"

#include <QFile>

#include <algorithm>
#include <cmath>

std::unique_ptr<tAudioOutput> gAudioOutput;

namespace {

constexpr int cStereo = 2;

std::shared_ptr<const tSoundObject> LoadSound(const QString& aFileName)
{
    QFile lFile(aFileName);
    if (!lFile.open(QIODevice::ReadOnly))
        throw eError(lFile.errorString());
    return std::make_shared<tSoundObject>(tSoundObject::FromWave(lFile.readAll()));
}

std::int16_t Saturated(std::int64_t aSample)
{
    return Trunc<std::int16_t>(static_cast<double>(aSample));
}

}  // namespace

tAudioOutput::tAudioOutput(iAudioBackend& aBackend)
    : fBackend(aBackend),
      fDevices(aBackend, tAudioDirection::adOutput, [this](const QStringList&) { DoDevicesChanged(); }),
      fIdleTimer([this] { CheckIdle(); })
{
}

void tAudioOutput::CheckIdle()
{
    bool lIdle = false;
    {
        const std::lock_guard lLock(fSynchronizer);
        lIdle = fPlaylist.empty();
    }
    // Idle at two looks in a row: nothing has played for at least the interval.
    if (lIdle && fWasIdle && fStream) {
        fStream.reset();
        fResting = true;
        fIdleTimer.Stop();
    }
    fWasIdle = lIdle;
}

void tAudioOutput::SetOutputDeviceName(const QString& aName)
{
    SetDevice(fDevices.ListedOrFirst(aName.isEmpty() ? fDeviceName : aName));
}

bool tAudioOutput::UpdateDevices()
{
    const QString lBefore = fDeviceName;
    fDevices.Refresh();
    SetOutputDeviceName(lBefore);
    return fDeviceName != lBefore;
}

void tAudioOutput::DoDevicesChanged()
{
    if (UpdateDevices())
        CallIfSet(fOnDevicesChanged);
}

void tAudioOutput::SetDevice(const QString& aName)
{
    if (!DeviceNameDiffers(aName) && (fStream || fResting))
        return;
    fDeviceName = aName;
    RestartAudio();
}

void tAudioOutput::SetBufferFrameCount(int aCount)
{
    fBufferFrameCount = aCount;
    RestartAudio();
}

void tAudioOutput::RestartAudio()
{
    // What was played while there was no device would otherwise burst out all at once.
    if (!fStream && !fResting)
        StopAll();
    fResting = false;
    fWasIdle = false;
    fStream.reset();
    if (!HasDevice())
        return;
    try {
        fStream = fDevices.Open(fDeviceName, cStereo, fBufferFrameCount, [this](std::span<std::int16_t> aBuffer) {
            GuardedInternal("tAudioOutputApi.RenderAudio", [&] { RenderAudio(aBuffer, cStereo); });
        });
    } catch (const eError& lError) {
        LogInfo("No sound output: " + lError.Message());
    }
    if (fStream)
        fIdleTimer.Start(cIdleCloseMs / 2);
}

int tAudioOutput::Volume() const
{
    return Round(std::sqrt(fVolume.load()) * cFullVolume);
}

void tAudioOutput::SetVolume(int aVolume)
{
    const float lShare = static_cast<float>(Clamp(aVolume, 0, cFullVolume)) / cFullVolume;
    fVolume = lShare * lShare;
}

std::shared_ptr<const tSoundObject> tAudioOutput::PreloadFile(const QString& aFileName)
{
    if (aFileName.isEmpty())
        return nullptr;
    std::shared_ptr<const tSoundObject>& lSound = fSoundObjects[aFileName];
    if (!lSound)
        Guarded(QString("tAudioOutputApi.PreloadFile: Error loading file:" + aFileName),
                [&] { lSound = LoadSound(aFileName); });
    return lSound;
}

std::shared_ptr<tPlaylistObject> tAudioOutput::PlayFile(const QString& aFileName)
{
    const std::shared_ptr<const tSoundObject> lSound = PreloadFile(aFileName);
    return lSound ? Play(lSound) : nullptr;
}

std::shared_ptr<tPlaylistObject> tAudioOutput::PlayRawStream(std::span<const float> aSamples)
{
    return Play(std::make_shared<tSoundObject>(tSoundObject::FromRaw(aSamples)));
}

std::shared_ptr<tPlaylistObject> tAudioOutput::Play(std::shared_ptr<const tSoundObject> aSound)
{
    fWasIdle = false;
    if (fResting && HasDevice())
        RestartAudio();
    const std::lock_guard lLock(fSynchronizer);
    return fPlaylist.emplace_back(std::make_shared<tPlaylistObject>(std::move(aSound)));
}

void tAudioOutput::Stop(const std::shared_ptr<tPlaylistObject>& aEntry)
{
    const std::lock_guard lLock(fSynchronizer);
    std::erase(fPlaylist, aEntry);
}

void tAudioOutput::StopAll()
{
    const std::lock_guard lLock(fSynchronizer);
    fPlaylist.clear();
}

void tAudioOutput::ClearCache()
{
    StopAll();
    fSoundObjects.clear();
}

void tAudioOutput::RenderAudio(std::span<std::int16_t> aBuffer, int aChannelCount)
{
    const std::lock_guard lLock(fSynchronizer);
    fMix.assign(aBuffer.size(), 0);
    for (const std::shared_ptr<tPlaylistObject>& lEntry : fPlaylist) {
        if (lEntry->Playing)
            MixEntry(*lEntry, aChannelCount);
    }
    std::erase_if(fPlaylist, [](const auto& aEntry) { return aEntry->Index >= aEntry->SoundObject->SampleCount(); });
    std::ranges::transform(fMix, aBuffer.begin(), Saturated);
}

void tAudioOutput::MixEntry(tPlaylistObject& aEntry, int aChannelCount)
{
    const tSoundObject& lSound = *aEntry.SoundObject;
    const int lFirst = Clamp(aEntry.Index.load(), 0, lSound.SampleCount());
    const int lFrames = std::min(static_cast<int>(fMix.size()) / aChannelCount, lSound.SampleCount() - lFirst);
    const double lGain = static_cast<double>(fVolume) * aEntry.Volume;
    for (int lChannel = 0; lChannel < aChannelCount; ++lChannel) {
        // A mono sound is heard on both sides.
        const std::vector<std::int16_t>& lSamples = lSound.SoundBuffer()[std::min(lChannel, lSound.ChannelCount() - 1)];
        for (int lFrame = 0; lFrame < lFrames; ++lFrame)
            fMix[lFrame * aChannelCount + lChannel] += Round(lSamples[lFirst + lFrame] * lGain);
    }
    aEntry.Index = lFirst + lFrames;
}
