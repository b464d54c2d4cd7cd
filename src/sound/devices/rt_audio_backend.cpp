#include "sound/devices/rt_audio_backend.h"

#include <QFileInfo>
#include <RtAudio.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace {

using tRtDevices = std::vector<RtAudio::DeviceInfo>;

constexpr unsigned cOutputBufferCount = 2;
constexpr std::chrono::milliseconds cPauseAfterFailure{10};

/// RtAudio reports a failed read or write on the stream's own thread, but without saying which stream it was.
thread_local bool gTransferFailed = false;

class tRtAudioStream final : public iAudioStream {
public:
    tRtAudioStream(RtAudio::Api aApi, tAudioDirection aDirection, unsigned aDeviceID, const tAudioFormat& aFormat,
                   tAudioBlockProc aOnBlock)
        : fOnBlock(std::move(aOnBlock)), fChannels(aFormat.Channels), fRtAudio(aApi)
    {
        const bool lIsInput = aDirection == tAudioDirection::adInput;
        RtAudio::StreamParameters lDevice{.deviceId = aDeviceID, .nChannels = fChannels};
        RtAudio::StreamOptions lOptions{.flags = lIsInput ? 0 : RTAUDIO_SCHEDULE_REALTIME,
                                        .numberOfBuffers = lIsInput ? 0 : cOutputBufferCount,
                                        .streamName = "Kelvorane"};
        unsigned lFrames = aFormat.FramesPerBlock;
        fRtAudio.showWarnings(false);
        fRtAudio.openStream(lIsInput ? nullptr : &lDevice, lIsInput ? &lDevice : nullptr, RTAUDIO_SINT16,
                            aFormat.SampleRate, &lFrames, &OnBlock, this, &lOptions,
                            [](RtAudioError::Type, const std::string&) { gTransferFailed = true; });
        fRtAudio.startStream();
        if (!fRtAudio.isStreamRunning())
            throw RtAudioError("The device does not start.");
    }

private:
    static int OnBlock(void* aOutput, void* aInput, unsigned aFrames, double, RtAudioStreamStatus, void* aStream)
    {
        auto& lStream = *static_cast<tRtAudioStream*>(aStream);
        // A device that is gone fails at once, over and over, until its absence has been noticed.
        const bool lFailed = std::exchange(gTransferFailed, false);
        if (lFailed)
            std::this_thread::sleep_for(cPauseAfterFailure);
        // The first call comes before anything has been read. Its zeros would pass for a perfectly quiet room.
        const bool lIsFirst = std::exchange(lStream.fIsFirstBlock, false);
        if (aOutput || !(lFailed || lIsFirst))
            lStream.fOnBlock({static_cast<std::int16_t*>(aOutput ? aOutput : aInput), aFrames * lStream.fChannels});
        return 0;
    }

    tAudioBlockProc fOnBlock;
    unsigned fChannels;
    bool fIsFirstBlock = true;
    RtAudio fRtAudio;  ///< last: destroying it closes the stream and joins its thread
};

/// The devices by their ID.
tRtDevices Probe(RtAudio& aSystem, unsigned aCount)
{
    tRtDevices lDevices;
    for (unsigned lID = 0; lID < aCount; ++lID)
        lDevices.push_back(aSystem.getDeviceInfo(lID));
    return lDevices;
}

/// ALSA cannot probe a device, or one direction of it, that is in use. What was known of it still holds.
void KeepBusyDevices(tRtDevices& aProbed, const tRtDevices& aKnown)
{
    for (const RtAudio::DeviceInfo& lKnown : aKnown) {
        if (!lKnown.probed)
            continue;
        auto lDevice = std::ranges::find(aProbed, lKnown.name, &RtAudio::DeviceInfo::name);
        if (lDevice != aProbed.end()) {
            lDevice->inputChannels = std::max(lDevice->inputChannels, lKnown.inputChannels);
            lDevice->outputChannels = std::max(lDevice->outputChannels, lKnown.outputChannels);
        } else if (const std::size_t lID = &lKnown - aKnown.data(); lID < aProbed.size() && !aProbed[lID].probed) {
            aProbed[lID] = lKnown;
        }
    }
}

/// PulseAudio offers what each output plays as a recording device. Falling back to one of those would have the
/// program answer its own questions.
bool IsMicrophone(const RtAudio::DeviceInfo& aDevice)
{
    return aDevice.inputChannels > 0 && !aDevice.name.starts_with("Monitor of ");
}

class tRtAudioBackend final : public iAudioBackend {
public:
    tAudioDeviceInfoList ListDevices(tAudioDirection aDirection) override
    {
        Refresh();
        const bool lIsInput = aDirection == tAudioDirection::adInput;
        tAudioDeviceInfoList lList;
        for (unsigned lID = 0; lID < fDevices.size(); ++lID) {
            const RtAudio::DeviceInfo& lDevice = fDevices[lID];
            if (!lDevice.probed || !(lIsInput ? IsMicrophone(lDevice) : lDevice.outputChannels > 0))
                continue;
            const bool lIsDefault = lIsInput ? lDevice.isDefaultInput : lDevice.isDefaultOutput;
            lList.insert(lIsDefault ? lList.begin() : lList.end(), {QString::fromStdString(lDevice.name), lID});
        }
        return lList;
    }

    std::unique_ptr<iAudioStream> OpenStream(tAudioDirection aDirection, unsigned aDeviceID,
                                             const tAudioFormat& aFormat, tAudioBlockProc aOnBlock) override
    {
        const std::vector<unsigned>& lRates = fDevices.at(aDeviceID).sampleRates;
        try {
            return std::make_unique<tRtAudioStream>(fApi, aDirection, aDeviceID, aFormat, std::move(aOnBlock));
        } catch (const RtAudioError& lError) {
            if (std::ranges::count(lRates, static_cast<unsigned>(aFormat.SampleRate)) == 0)
                throw eAudioFormatUnsupported(lError.what());
            throw eError(lError.what());
        }
    }

private:
    /// Left to itself RtAudio tries JACK first, and with ALSA it would take the card from the sound server.
    void Refresh()
    {
        RtAudio lPulse(RtAudio::LINUX_PULSE);
        lPulse.showWarnings(false);
        if (const unsigned lCount = lPulse.getDeviceCount(); lCount > 0) {
            fApi = RtAudio::LINUX_PULSE;
            fDevices = Probe(lPulse, lCount);
            return;
        }
        if (std::exchange(fApi, RtAudio::LINUX_ALSA) != RtAudio::LINUX_ALSA)
            fDevices.clear();
        RefreshAlsa();
    }

    void RefreshAlsa()
    {
        RtAudio lAlsa(RtAudio::LINUX_ALSA);
        lAlsa.showWarnings(false);
        // Without a card, ALSA would complain on stderr at every poll.
        const unsigned lCount = QFileInfo::exists("/dev/snd") ? lAlsa.getDeviceCount() : 0;
        // Probing opens every device, which is too slow to repeat for nothing.
        if (lCount == fDevices.size())
            return;
        tRtDevices lProbed = Probe(lAlsa, lCount);
        KeepBusyDevices(lProbed, fDevices);
        fDevices = std::move(lProbed);
    }

    RtAudio::Api fApi = RtAudio::UNSPECIFIED;
    tRtDevices fDevices;
};

}  // namespace

std::unique_ptr<iAudioBackend> CreateRtAudioBackend()
{
    return std::make_unique<tRtAudioBackend>();
}
