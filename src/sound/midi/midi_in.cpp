#include "sound/midi/midi_in.h"

#include "foundation/diagnostics.h"
#include "foundation/events.h"

#include <algorithm>

constinit int gMidiInIndex = 0;

namespace {

constexpr int cControllerOnFrom = 64;

}  // namespace

tMidiIn::tMidiIn(iMidiBackend& aBackend, tMidiDeviceInfo aInfo, iMidiBackend::tReceiver aReceiver)
    : fBackend(aBackend), fInfo(std::move(aInfo)), fReceiver(std::move(aReceiver))
{
}

bool tMidiIn::Open()
{
    Close();
    try {
        fPort = fBackend.OpenInput(fInfo, [this](tMidiData aMessage) {
            if (fStarted)
                fReceiver(aMessage);
        });
    } catch (const std::exception& lError) {
        WarnInternal("tMidiIn.Open: %s", lError.what());
    }
    return Opened();
}

bool tMidiIn::Close()
{
    Stop();
    return std::exchange(fPort, nullptr) != nullptr;
}

bool tMidiIn::Start()
{
    return fStarted = Opened();
}

bool tMidiIn::Stop()
{
    return fStarted.exchange(false);
}

tMidiInList::tMidiInList(iMidiBackend& aBackend) : fBackend(aBackend)
{
    AddOSDevices(fBackend.ListPorts(tMidiDirection::mdInput));
}

tMidiInList::~tMidiInList()
{
    Stop();
}

void tMidiInList::AddOSDevices(const tMidiDeviceInfoList& aPorts)
{
    for (const tMidiDeviceInfo& lPort : aPorts)
        fDevices.push_back(
            std::make_unique<tMidiIn>(fBackend, lPort, [this](tMidiData aData) { PostMidiEvent(aData); }));
}

bool tMidiInList::UpdateDevices()
{
    const tMidiDeviceInfoList lPorts = fBackend.ListPorts(tMidiDirection::mdInput);
    if (std::ranges::equal(lPorts, fDevices, {}, &tMidiDeviceInfo::DeviceID, &tMidiIn::DeviceID))
        return false;

    const QString lFormerName = fSelectedDevice ? fSelectedDevice->DeviceName() : QString();
    SetSelectedDevice(nullptr);
    fDevices.clear();
    AddOSDevices(lPorts);

    SelectDeviceByName(DeviceByName(fUserChosenDevice) ? fUserChosenDevice : lFormerName);
    if (gMidiInIndex > 0)
        Start(gMidiInIndex);
    return true;
}

QStringList tMidiInList::ListDevices() const
{
    QStringList lNames;
    for (const auto& lDevice : fDevices)
        lNames.append(lDevice->DeviceName());
    return lNames;
}

tMidiIn* tMidiInList::DeviceByName(const QString& aDeviceName) const
{
    const auto lDevice = std::ranges::find(fDevices, aDeviceName, &tMidiIn::DeviceName);
    return lDevice != fDevices.end() ? lDevice->get() : nullptr;
}

void tMidiInList::SetSelectedDevice(tMidiIn* aDevice)
{
    if (fSelectedDevice && fSelectedDevice != aDevice)
        fSelectedDevice->Close();
    fSelectedDevice = aDevice;
}

tMidiIn* tMidiInList::SelectDeviceByName(const QString& aDeviceName)
{
    if (!aDeviceName.isEmpty() && !(fSelectedDevice && fSelectedDevice->DeviceName() == aDeviceName))
        SetSelectedDevice(DeviceByName(aDeviceName));
    if (!fSelectedDevice && !fDevices.empty())
        SetSelectedDevice(fDevices.front().get());
    return fSelectedDevice;
}

void tMidiInList::SetUserChosenDevice(const QString& aDeviceName)
{
    fUserChosenDevice = aDeviceName;
    SelectDeviceByName(aDeviceName);
}

void tMidiInList::Start(int aIndex)
{
    gMidiInIndex = aIndex;
    if (!fSelectedDevice && !SelectDeviceByName(fUserChosenDevice))
        return;
    if (!fSelectedDevice->Opened())
        fSelectedDevice->Open();
    if (!fSelectedDevice->Start()) {
        const QString lName = fUserChosenDevice.isEmpty() ? fSelectedDevice->DeviceName() : fUserChosenDevice;
        OSShowMessageStr(tOSMessageType::omtAlert, OSFormat("Error %s Midi input device: %s",
                                                            fSelectedDevice->Opened() ? "starting" : "opening", lName));
    }
}

void tMidiInList::Stop()
{
    StopAll();
    gMidiInIndex = 0;
}

void tMidiInList::StopAll()
{
    for (const auto& lDevice : fDevices)
        lDevice->Stop();
}

/// On the driver's thread.
void tMidiInList::PostMidiEvent(tMidiData aMessage)
{
    if (aMessage.GetDataType() == tMidiDataType::mtOther)
        return;
    if (aMessage.IsNoteOn() && aMessage.GetVelocity() == 0)
        aMessage.SetDataType(tMidiDataType::mtNoteOff);
    fPosted.Post([this, aMessage] { CallIfSet(tMidiInShortEvent(fOnMidiShortEvent), aMessage); });
}

void tMidiInList::AddNotesOn(int aNote)
{
    if (MidiNotesOnCount() < cMidiValueCount)
        fMidiNotesOn.insert(std::ranges::upper_bound(fMidiNotesOn, aNote), aNote);
}

void tMidiInList::RemoveNotesOn(int aNote)
{
    if (!fMidiNotesOn.empty())
        fMidiNotesOn.erase(std::find(fMidiNotesOn.begin(), fMidiNotesOn.end() - 1, aNote));
}

bool tMidiInList::SetMidiCtrlsOn(int aController, int aValue)
{
    if (!InRange(aController, 0, cMidiValueCount - 1))
        return false;
    const bool lWasOn = fMidiCtrlsOn[aController];
    fMidiCtrlsOn[aController] = aValue >= cControllerOnFrom;
    return fMidiCtrlsOn[aController] && !lWasOn;
}
