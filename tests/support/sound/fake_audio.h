#pragma once

#include "sound/audio/audio_backend.h"

#include <QStringList>

#include <array>
#include <mutex>

using tPcm = std::vector<std::int16_t>;

/// Scales samples between -1 and 1, such as those of a `tSignal`, to 16 bits.
tPcm ToPcm(std::span<const float> aSamples);

/// A microphone and loudspeakers that work only when the test makes them. It starts with one device of each kind.
class tFakeAudio final : public iAudioBackend {
public:
    static constexpr char cMicrophone[] = "Microphone";
    static constexpr char cSpeakers[] = "Speakers";

    /// Plugs devices in and out. The program learns of it with `AwaitPoll`.
    void SetDevices(tAudioDirection aDirection, const QStringList& aNames);
    /// Moves the clock on until the program has looked at the devices.
    static void AwaitPoll();
    /// The name of the device that is running; empty when none is.
    QString OpenDevice(tAudioDirection aDirection) const;
    /// What it was last opened with.
    tAudioFormat Format(tAudioDirection aDirection) const;
    /// While this is set, no device opens.
    void SetBusy(bool aBusy) { fBusy = aBusy; }
    void SetInputPermission(tAudioInputPermission aPermission) { fPermission = aPermission; }

    /// Makes a sound in front of the microphone, block by block. The clock moves on as it sounds, and what is
    /// queued runs.
    void Speak(std::span<const float> aSamples, int aBlockSize = 512);
    /// The next frames from the loudspeakers, left and right interleaved; silence when none is open.
    tPcm Listen(int aFrames);
    /// Hands one block to, or has it filled by, the running stream. The clock stands still. From any thread.
    void Transfer(tAudioDirection aDirection, std::span<std::int16_t> aBlock);

    tAudioDeviceInfoList ListDevices(tAudioDirection aDirection) override;
    std::unique_ptr<iAudioStream> OpenStream(tAudioDirection aDirection, unsigned aDeviceID,
                                             const tAudioFormat& aFormat, tAudioBlockProc aOnBlock) override;
    tAudioInputPermission InputPermission() const override { return fPermission; }

private:
    class tStream;
    struct tSide {
        QStringList Devices;
        QString OpenDevice;
        tAudioFormat Format{};
        tAudioBlockProc OnBlock;
        mutable std::mutex Mutex;  ///< held during a block
    };

    tSide& Side(tAudioDirection aDirection) { return fSides[static_cast<int>(aDirection)]; }
    const tSide& Side(tAudioDirection aDirection) const { return fSides[static_cast<int>(aDirection)]; }

    std::array<tSide, 2> fSides{{{.Devices = {cMicrophone}}, {.Devices = {cSpeakers}}}};
    bool fBusy = false;
    tAudioInputPermission fPermission = tAudioInputPermission::aipNotSupported;
    double fSpokenMs = 0;  ///< the fraction by which the clock is behind the sound
};
