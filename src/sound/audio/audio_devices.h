#pragma once

#include "foundation/deferred.h"
#include "sound/audio/audio_backend.h"

#include <QStringList>

#include <optional>

/// The recording or the playback devices as they were last seen. The system does not announce a device that is
/// plugged in or out, so once the list has been asked for it is compared with the system's at intervals.
class tAudioDevices {
public:
    static constexpr int cPollIntervalMs = 1500;

    /// Gets the system's names whenever they differ from `Names()`, until `Refresh` is called.
    using tOutdatedProc = std::function<void(const QStringList& aPresentNames)>;

    tAudioDevices(iAudioBackend& aBackend, tAudioDirection aDirection, tOutdatedProc aOnOutdated);

    const QStringList& Names();
    /// Fetches the list anew, and answers whether it has changed.
    bool Refresh();
    /// The name when it is listed, else the first that is; empty without devices.
    QString ListedOrFirst(const QString& aName);
    /// The device as the system numbers it now; no device when it is gone.
    tAudioDeviceInfo DeviceByName(const QString& aName) const;
    /// Starts the device at the program's sample rate. Throws `eError` when it cannot.
    std::unique_ptr<iAudioStream> Open(const QString& aName, int aChannels, int aFramesPerBlock,
                                       tAudioBlockProc aOnBlock) const;

private:
    tAudioDeviceInfoList GetDeviceList() const;
    QStringList PresentNames() const;
    void Poll();

    iAudioBackend& fBackend;
    tAudioDirection fDirection;
    tOutdatedProc fOnOutdated;
    std::optional<QStringList> fNames;
    tTimer fPollTimer;
};
