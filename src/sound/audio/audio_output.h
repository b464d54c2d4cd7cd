#pragma once

#include "foundation/basic_defs.h"
#include "foundation/deferred.h"
#include "sound/audio/audio_devices.h"
#include "sound/audio/sound_object.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

/// One playing of a sound. Keep it to stop, pause or soften it; it plays to its end whether it is kept or not.
struct tPlaylistObject {
    const std::shared_ptr<const tSoundObject> SoundObject;
    std::atomic<bool> Playing = true;  ///< clear it to pause
    std::atomic<int> Index = 0;        ///< the next sample
    std::atomic<float> Volume = 1;
};

/// Plays short sampled sounds, mixed together, on one playback device. It is silent until a device has been chosen,
/// and when that cannot be opened. All but `RenderAudio` is for the main thread.
///
/// After some seconds without anything to play, the device is let go, so that an idle program costs the machine
/// nothing; the next sound opens it again.
class tAudioOutput {
public:
    static constexpr int cFullVolume = 100;
    static constexpr int cIdleCloseMs = 4000;

    /// The back end must outlive this object.
    explicit tAudioOutput(iAudioBackend& aBackend);

    QStringList ListDevices() { return fDevices.Names(); }
    bool HasDevice() const { return !fDeviceName.isEmpty(); }
    const QString& OutputDeviceName() const { return fDeviceName; }
    /// A name that is not listed selects the first device; an empty one keeps the current device, if any.
    void SetOutputDeviceName(const QString& aName);
    bool DeviceNameDiffers(const QString& aName) const { return aName != fDeviceName; }
    bool DeviceDiffers(const tAudioDeviceInfo& aDevice) const { return DeviceNameDiffers(aDevice.Name); }
    /// No device when it is not there.
    tAudioDeviceInfo DeviceByName(const QString& aName) const { return fDevices.DeviceByName(aName); }
    /// The first device, or none when there is none.
    void ChooseDevice() { SetDevice(fDevices.ListedOrFirst({})); }
    /// Lists the devices anew, and answers whether it had to move to another.
    bool UpdateDevices();
    /// `UpdateDevices`, with `OnDevicesChanged` after a move. It is called by itself when devices come or go.
    void DoDevicesChanged();
    void SetOnDevicesChanged(tNotifyEvent aHandler) { fOnDevicesChanged = std::move(aHandler); }
    /// Whether the default output is a Bluetooth device: never known on a desktop.
    bool IsOutputBluetooth() const { return fBackend.IsDefaultOutputBluetooth(); }

    /// The device is two such buffers ahead of what is heard.
    int BufferFrameCount() const { return fBufferFrameCount; }
    /// Reopens the device with buffers of that many frames.
    void SetBufferFrameCount(int aCount);
    /// 0 to `cFullVolume`. The amplitude follows its square, which the ear hears as even.
    int Volume() const;
    void SetVolume(int aVolume);

    /// Decodes a WAV file, unless it is in the cache. None for an empty name; a file that cannot be read is reported.
    std::shared_ptr<const tSoundObject> PreloadFile(const QString& aFileName);
    /// None where `PreloadFile` answers none.
    std::shared_ptr<tPlaylistObject> PlayFile(const QString& aFileName);
    /// Plays mono samples once; they are not cached.
    std::shared_ptr<tPlaylistObject> PlayRawStream(std::span<const float> aSamples);
    /// Harmless for none, and for an entry that has ended.
    void Stop(const std::shared_ptr<tPlaylistObject>& aEntry);
    void StopAll();
    /// Also stops everything.
    void ClearCache();

    /// Mixes the next frames of the playlist into the interleaved buffer. The device's thread calls this.
    void RenderAudio(std::span<std::int16_t> aBuffer, int aChannelCount);
    /// Whether the device is open now; it may be resting while nothing plays.
    bool IsStreamOpen() const { return fStream != nullptr; }

private:
    void SetDevice(const QString& aName);
    void RestartAudio();
    std::shared_ptr<tPlaylistObject> Play(std::shared_ptr<const tSoundObject> aSound);
    void MixEntry(tPlaylistObject& aEntry, int aChannelCount);
    void CheckIdle();

    iAudioBackend& fBackend;
    tAudioDevices fDevices;
    QString fDeviceName;
    tNotifyEvent fOnDevicesChanged;
    int fBufferFrameCount = 2048;
    std::atomic<float> fVolume = 1;
    std::map<QString, std::shared_ptr<const tSoundObject>> fSoundObjects;

    std::mutex fSynchronizer;  ///< guards the two below
    std::vector<std::shared_ptr<tPlaylistObject>> fPlaylist;
    std::vector<std::int64_t> fMix;

    tTimer fIdleTimer;
    bool fResting = false;  ///< the device was let go for want of sound, and opens with the next one
    bool fWasIdle = false;  ///< nothing to play at the last look

    std::unique_ptr<iAudioStream> fStream;  ///< last, so that the device stops before the rest is gone
};

/// The program's one sound output.
extern std::unique_ptr<tAudioOutput> gAudioOutput;
