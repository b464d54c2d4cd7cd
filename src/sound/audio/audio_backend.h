#pragma once

#include "foundation/diagnostics.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

/// A recording or playback device. The default value stands for no device.
struct tAudioDeviceInfo {
    QString Name;
    unsigned ID = 0;  ///< the system's index, which changes as other devices come and go

    bool operator==(const tAudioDeviceInfo&) const = default;
    bool IsNoDevice() const { return *this == tAudioDeviceInfo(); }
};
using tAudioDeviceInfoList = std::vector<tAudioDeviceInfo>;

enum class tAudioDirection { adInput, adOutput };

enum class tAudioInputPermission { aipNotSupported, aipDidNotAskYet, aipDenied, aipGranted };

struct tAudioFormat {
    int SampleRate;
    int Channels;
    int FramesPerBlock;  ///< a wish: the blocks may have any size
};

/// Gets, or fills, a block of interleaved samples on the device's own thread. It must not throw, nor close its stream.
using tAudioBlockProc = std::function<void(std::span<std::int16_t> aSamples)>;

/// The device cannot work in the format that was asked for.
class eAudioFormatUnsupported : public eError {
public:
    using eError::eError;
};

/// A device that runs for as long as this object lives. Destroying it waits for the block in progress.
class iAudioStream {
public:
    virtual ~iAudioStream() = default;
};

/// The system's audio devices. For the main thread.
class iAudioBackend {
public:
    virtual ~iAudioBackend() = default;

    /// The devices that are there now, the system's default first. Cheap enough to be polled.
    virtual tAudioDeviceInfoList ListDevices(tAudioDirection aDirection) = 0;
    /// Starts the device with an ID of the latest list. Throws `eError` when it cannot.
    virtual std::unique_ptr<iAudioStream> OpenStream(tAudioDirection aDirection, unsigned aDeviceID,
                                                     const tAudioFormat& aFormat, tAudioBlockProc aOnBlock) = 0;

    // A desktop asks for no permission, and does not tell how its loudspeakers are connected.
    virtual tAudioInputPermission InputPermission() const { return tAudioInputPermission::aipNotSupported; }
    virtual bool IsDefaultOutputBluetooth() const { return false; }
};
