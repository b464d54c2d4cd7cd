#include "sound/audio/audio_devices.h"

#include "sound/audio/audio_def.h"

#include <algorithm>

tAudioDevices::tAudioDevices(iAudioBackend& aBackend, tAudioDirection aDirection, tOutdatedProc aOnOutdated)
    : fBackend(aBackend), fDirection(aDirection), fOnOutdated(std::move(aOnOutdated)), fPollTimer([this] { Poll(); })
{
}

const QStringList& tAudioDevices::Names()
{
    if (!fNames)
        Refresh();
    return *fNames;
}

bool tAudioDevices::Refresh()
{
    if (!fPollTimer.IsRunning())
        fPollTimer.Start(cPollIntervalMs);
    const QStringList lBefore = fNames.value_or(QStringList());
    fNames = PresentNames();
    return *fNames != lBefore;
}

QString tAudioDevices::ListedOrFirst(const QString& aName)
{
    return Names().contains(aName) ? aName : Names().value(0);
}

tAudioDeviceInfo tAudioDevices::DeviceByName(const QString& aName) const
{
    const tAudioDeviceInfoList lDevices = GetDeviceList();
    const auto lDevice = std::ranges::find(lDevices, aName, &tAudioDeviceInfo::Name);
    return lDevice != lDevices.end() ? *lDevice : tAudioDeviceInfo();
}

std::unique_ptr<iAudioStream> tAudioDevices::Open(const QString& aName, int aChannels, int aFramesPerBlock,
                                                  tAudioBlockProc aOnBlock) const
{
    const tAudioDeviceInfo lDevice = DeviceByName(aName);
    if (lDevice.IsNoDevice())
        throw eError("The device is not connected: " + aName);
    return fBackend.OpenStream(fDirection, lDevice.ID, {tAudioDef::SampleRate(), aChannels, aFramesPerBlock},
                               std::move(aOnBlock));
}

tAudioDeviceInfoList tAudioDevices::GetDeviceList() const
{
    return GuardedInternal("tAudioDevices.GetDeviceList", [&] { return fBackend.ListDevices(fDirection); })
        .value_or(tAudioDeviceInfoList());
}

QStringList tAudioDevices::PresentNames() const
{
    QStringList lNames;
    for (const tAudioDeviceInfo& lDevice : GetDeviceList())
        lNames.append(lDevice.Name);
    return lNames;
}

void tAudioDevices::Poll()
{
    if (const QStringList lPresent = PresentNames(); lPresent != Names())
        fOnOutdated(lPresent);
}
