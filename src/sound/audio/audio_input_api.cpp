#include "sound/audio/audio_input_api.h"

#include "foundation/clock.h"
#include "foundation/events.h"
#include "foundation/numeric.h"
#include "foundation/prog_str.h"
#include "sound/strings.h"

#include <algorithm>
#include <cmath>
#include <limits>

int gAudioInputOwnerID = 0;

namespace {

constexpr int cMono = 1;
constexpr int cMeterFallDB = 2;  // per buffer, at most
/// How much of a time stamp is taken from the clock. The rest is predicted, because buffers arrive unevenly.
constexpr double cClockWeight = 0.2;

/// Dividing by half the count makes a sine at full scale read 0 dB.
int LevelOf(const TRecBuf& aRecBuf)
{
    std::int64_t lSum = 0;
    for (const int lSample : aRecBuf)
        lSum += lSample * lSample;
    if (lSum == 0)
        return tAudioInputApi::cSilenceDB;
    const double lAmplitude = std::sqrt(static_cast<double>(lSum) / (cRecordingBufferSize / 2.0));
    return Round(20 * std::log10(lAmplitude / std::numeric_limits<std::int16_t>::max()));
}

void Alert(int aText, int aHint)
{
    OSShowMessage(tOSMessageType::omtAlert, tMessageDisplay::mdDelayed, ProgStr(aText), ProgStr(aHint));
}

}  // namespace

tAudioInputApi::tAudioInputApi(iAudioBackend& aBackend)
    : fBackend(aBackend), fDevices(aBackend, tAudioDirection::adInput, [this](const QStringList& aPresent) {
          if (!aPresent.contains(fDeviceName))
              Interrupt();
          DoDevicesChanged();
      })
{
}

QString tAudioInputApi::DeviceName()
{
    if (fDeviceName.isEmpty())
        fDeviceName = fDevices.ListedOrFirst(fUserChosenDeviceName);
    return fDeviceName;
}

void tAudioInputApi::SetUserChosenDeviceName(const QString& aName)
{
    fUserChosenDeviceName = aName;
    if (!fDeviceName.isEmpty())
        ChooseDevice(aName);
}

void tAudioInputApi::ChooseDevice(const QString& aName)
{
    SetDevice(fDevices.ListedOrFirst(aName.isEmpty() ? fDeviceName : aName));
}

void tAudioInputApi::SetDevice(const QString& aName)
{
    if (aName == fDeviceName)
        return;
    Interrupt();
    fDeviceName = aName;
    Resume();
}

void tAudioInputApi::DoDevicesChanged()
{
    const bool lChanged = fDevices.Refresh();
    if (lChanged)
        ChooseDevice(fDevices.Names().contains(fUserChosenDeviceName) ? fUserChosenDeviceName : fDeviceName);
    Resume();
    if (lChanged)
        CallIfSet(tNotifyEvent(fOnDevicesChanged));
}

void tAudioInputApi::Interrupt()
{
    if (!IsRecording())
        return;
    const tAudioInputState lState{gAudioInputOwnerID, fProcessingType};
    CloseDevice();
    fStateBeforeTempClose = lState;
}

/// Goes on with an interrupted recording, or keeps it waiting while there is no device.
void tAudioInputApi::Resume()
{
    if (!fStateBeforeTempClose || fDeviceName.isEmpty())
        return;
    const tAudioInputState lState = *fStateBeforeTempClose;
    if (Start(lState.ProcessingType, false))
        gAudioInputOwnerID = lState.OwnerID;
}

bool tAudioInputApi::Start(tAudioProcessingType aType, bool aStopIfNeeded)
{
    fStateBeforeTempClose.reset();
    if (aStopIfNeeded)
        Stop();
    if (DeviceName().isEmpty()) {
        Alert(str::NoRecordingDevice, str::NoRecordingDeviceHint);
        return false;
    }
    StartStream(aType);
    if (!IsRecording())
        Alert(str::CannotRecord, str::CannotRecordHint);
    return IsRecording();
}

void tAudioInputApi::StartStream(tAudioProcessingType aType)
{
    if (IsRecording())
        WarnInternal("tAudioInputApi.SetProcessingType: Do not set audio processing type while recording");
    {
        const std::lock_guard lLock(fProcessMutex);
        fProcessingType = aType;
        fStopIt = false;
        fFilled = 0;
        fAvgTimeStamp = 0;
        StartProcessing();
    }
    if (!IsRecording())
        OpenDevice();
}

void tAudioInputApi::OpenDevice()
{
    try {
        fStream = fDevices.Open(fDeviceName, cMono, cRecordingBufferSize,
                                [this](std::span<std::int16_t> aSamples) { TakeSamples(aSamples); });
    } catch (const eAudioFormatUnsupported& lError) {
        OSShowMessageStr(tOSMessageType::omtAlert,
                         "tAudioInputApi.OpenDevice: The device does not support the format (16 bit, Mono, 44.1 KHz)",
                         lError.Message());
    } catch (const eError& lError) {
        OSShowMessageStr(tOSMessageType::omtAlertInternal, "tAudioInputApi.OpenDevice: Opening failed",
                         lError.Message());
    }
}

void tAudioInputApi::Stop()
{
    fStateBeforeTempClose.reset();
    if (!IsRecording())
        return;
    fStream.reset();
    SetPeakValue(cSilenceDB);
    StopProcessing();
}

void tAudioInputApi::CloseDevice()
{
    Stop();
    gAudioInputOwnerID = 0;
}

void tAudioInputApi::StartAudioCheckPermission(tAudioProcessingType aType,
                                               const std::function<void(tAudioInputPermission)>& aOnCompletion)
{
    const tAudioInputPermission lState = GetPermissionState();
    if (lState != tAudioInputPermission::aipDenied)
        Start(aType, true);
    CallIfSet(aOnCompletion, lState);
}

void tAudioInputApi::CheckNotifyRecordingPermission() const
{
    const tAudioInputPermission lState = GetPermissionState();
    if (lState == tAudioInputPermission::aipDenied || lState == tAudioInputPermission::aipDidNotAskYet)
        OSShowMessageStr(tOSMessageType::omtGeneral, GetNoMicPermissionStr(false));
}

QString tAudioInputApi::GetNoMicPermissionStr(bool aCallerIsPreferences)
{
    return ProgStr(aCallerIsPreferences ? str::NoMicPermissionInPreferences : str::NoMicPermission);
}

/// The device delivers blocks of any size; the detectors need whole buffers.
void tAudioInputApi::TakeSamples(std::span<const std::int16_t> aSamples)
{
    const std::lock_guard lLock(fProcessMutex);
    while (!aSamples.empty() && !fStopIt) {
        const std::size_t lCount = std::min(aSamples.size(), fFilling.size() - fFilled);
        std::ranges::copy(aSamples.first(lCount), fFilling.begin() + fFilled);
        aSamples = aSamples.subspan(lCount);
        fFilled = (fFilled + lCount) % fFilling.size();
        if (fFilled != 0)
            return;
        try {
            ProcessCallback(fFilling, NextTimeStamp());
            SetPeakValue(std::max(LevelOf(fFilling), fPeakmeterDB - cMeterFallDB));
        } catch (...) {
            fStopIt = true;
            ReportCaughtException(tOSMessageType::omtException, FailureContext());
        }
    }
}

int tAudioInputApi::NextTimeStamp()
{
    const double lNow = OSGetTickCount();
    const double lPredicted = fAvgTimeStamp + tAudioDef::GetSampleRateParameters().BufferLength;
    fAvgTimeStamp = fAvgTimeStamp < 1 ? lNow : std::lerp(lPredicted, lNow, cClockWeight);
    return Round(fAvgTimeStamp);
}

void tAudioInputApi::SetPeakValue(int aDB)
{
    fPeakmeterDB = aDB;
    fPosted.Post([this] {
        NotifyPeakMeter(fOnPeakMeter1, "OnPeakMeter1");
        NotifyPeakMeter(fOnPeakMeter2, "OnPeakMeter2");
    });
}

void tAudioInputApi::NotifyPeakMeter(tIntegerNotifyEvent aHandler, const char* aEventName)
{
    const int lDB = fPeakmeterDB;
    if (aHandler && !Guarded(OSFormat("tAudioInputApi.SetPeakValue: %s:%d", aEventName, lDB), [&] { aHandler(lDB); }))
        Stop();
}
