#pragma once

#include "foundation/basic_defs.h"
#include "foundation/deferred.h"
#include "sound/audio/audio_def.h"
#include "sound/audio/audio_devices.h"

#include <atomic>
#include <mutex>
#include <optional>

/// What is done with each recorded buffer, besides measuring its level.
enum class tAudioProcessingType { aptNone, aptClaps, aptPitchRealTime, aptPitchSlow };

/// For whom the microphone records: the id of an exercise, or 0.
extern int gAudioInputOwnerID;

/// The microphone: chooses the device, follows it as it is plugged in and out, cuts what it hears into stamped
/// buffers and meters their level. The device is held only while it records.
/// All members are for the main thread, and all events arrive there.
class tAudioInputApi {
public:
    static constexpr int cSilenceDB = -100;

    virtual ~tAudioInputApi() = default;

    QStringList ListDevices() { return fDevices.Names(); }
    /// The device in use: the user's choice when it is there, else the first. Empty when there is none.
    QString DeviceName();
    const QString& UserChosenDeviceName() const { return fUserChosenDeviceName; }
    /// A recording that is running moves to the new device.
    void SetUserChosenDeviceName(const QString& aName);
    /// Takes notice of devices that came or went. It is called by itself when they do.
    void DoDevicesChanged();
    void SetOnDevicesChanged(tNotifyEvent aHandler) { fOnDevicesChanged = std::move(aHandler); }

    /// Tells the user, and answers false, when there is no device or it cannot record.
    bool Start(tAudioProcessingType aType, bool aStopIfNeeded);
    /// Waits for the buffer in progress. Call it whatever `IsRecording` says: a recording that has lost its device
    /// would otherwise go on when one is plugged in.
    void Stop();
    /// `Stop`, and the owner is forgotten.
    void CloseDevice();
    bool IsRecording() const { return fStream != nullptr; }
    tAudioProcessingType ProcessingType() const { return fProcessingType; }

    tAudioInputPermission GetPermissionState() const { return fBackend.InputPermission(); }
    /// Starts unless the system forbids it, and then hands over the permission.
    void StartAudioCheckPermission(tAudioProcessingType aType,
                                   const std::function<void(tAudioInputPermission)>& aOnCompletion);
    /// Tells the user when the system withholds the microphone, which a desktop never does.
    void CheckNotifyRecordingPermission() const;
    static QString GetNoMicPermissionStr(bool aCallerIsPreferences);

    // Both listeners get the level in dB after each buffer, and `cSilenceDB` when the recording stops.
    void SetOnPeakMeter1(tIntegerNotifyEvent aHandler) { fOnPeakMeter1 = std::move(aHandler); }
    void SetOnPeakMeter2(tIntegerNotifyEvent aHandler) { fOnPeakMeter2 = std::move(aHandler); }

protected:
    /// The back end must outlive this object. A subclass must call `CloseDevice` in its destructor.
    explicit tAudioInputApi(iAudioBackend& aBackend);

    /// Prepares for a recording of the current `ProcessingType`. No buffer is processed meanwhile.
    virtual void StartProcessing() = 0;
    virtual void StopProcessing() = 0;
    /// Gets each buffer on the recording thread, with the tick count at which it was complete.
    virtual void ProcessCallback(const TRecBuf& aRecBuf, int aTimeStamp) = 0;
    /// The context under which an exception of `ProcessCallback` is reported.
    virtual QString FailureContext() const = 0;

private:
    /// What it takes to carry a recording over to another device.
    struct tAudioInputState {
        int OwnerID;
        tAudioProcessingType ProcessingType;
    };

    void ChooseDevice(const QString& aName);
    void SetDevice(const QString& aName);
    void Interrupt();
    void Resume();

    void StartStream(tAudioProcessingType aType);
    void OpenDevice();

    void TakeSamples(std::span<const std::int16_t> aSamples);
    int NextTimeStamp();
    void SetPeakValue(int aDB);
    void NotifyPeakMeter(tIntegerNotifyEvent aHandler, const char* aEventName);

    iAudioBackend& fBackend;
    tAudioDevices fDevices;
    QString fDeviceName;
    QString fUserChosenDeviceName;
    std::optional<tAudioInputState> fStateBeforeTempClose;
    tNotifyEvent fOnDevicesChanged;
    tIntegerNotifyEvent fOnPeakMeter1;
    tIntegerNotifyEvent fOnPeakMeter2;
    std::atomic<tAudioProcessingType> fProcessingType = tAudioProcessingType::aptNone;
    std::atomic<int> fPeakmeterDB = cSilenceDB;
    tDeferredCalls fPosted;

    std::mutex fProcessMutex;  ///< held by the recording thread while it works; guards the four below
    TRecBuf fFilling{};
    std::size_t fFilled = 0;
    double fAvgTimeStamp = 0;
    bool fStopIt = false;  ///< processing has failed

    std::unique_ptr<iAudioStream> fStream;
};
