#include "sound/midi/midi_out_list.h"

#include "foundation/events.h"
#include "sound/midi/ports/hw_midi_out.h"

#include <algorithm>

namespace {

constexpr int cResetAllControllers = 121;

}  // namespace

tMidiOutList::~tMidiOutList()
{
    fOnDeviceClose = {};
    for (const tMidiOutPtr& lDevice : fDevices)
        Retire(*lDevice);
}

void tMidiOutList::Add(const tMidiOutPtr& aDevice)
{
    aDevice->SetOnDeviceOpen([this, &lDevice = *aDevice] { CallIfSet(fOnDeviceOpen, lDevice); });
    aDevice->SetOnDeviceClose([this, &lDevice = *aDevice] { CallIfSet(fOnDeviceClose, lDevice); });
    fDevices.push_back(aDevice);
}

/// A playback may hold on to the device, so it is cut loose from the list.
void tMidiOutList::Retire(tMidiOut& aDevice)
{
    for (tRole& lRole : fRoles) {
        if (lRole.Device.get() == &aDevice)
            lRole.Device.reset();
    }
    aDevice.Close();
    aDevice.SetOnDeviceOpen({});
    aDevice.SetOnDeviceClose({});
}

void tMidiOutList::AddOSDevices()
{
    for (const tMidiDeviceInfo& lPort : fBackend.ListPorts(tMidiDirection::mdOutput))
        Add(std::make_shared<tHWMidiOut>(fBackend, lPort));
}

bool tMidiOutList::UpdateDevices()
{
    const tMidiDeviceInfoList lPorts = fBackend.ListPorts(tMidiDirection::mdOutput);
    const auto lFirstPort = std::ranges::find_if_not(fDevices, &tMidiOut::IsSoundFont);
    std::vector<tMidiOutPtr> lFormer(lFirstPort, fDevices.end());
    if (std::ranges::equal(lPorts, lFormer, {}, &tMidiDeviceInfo::DeviceID, &tMidiOut::DeviceID))
        return false;

    fDevices.erase(lFirstPort, fDevices.end());
    for (const tMidiDeviceInfo& lPort : lPorts) {
        if (const auto lKept = std::ranges::find(lFormer, lPort.DeviceID, &tMidiOut::DeviceID);
            lKept != lFormer.end()) {
            (*lKept)->SetDeviceIndex(lPort.Index);
            fDevices.push_back(*lKept);
            lFormer.erase(lKept);
        } else {
            Add(std::make_shared<tHWMidiOut>(fBackend, lPort));
        }
    }
    for (const tMidiOutPtr& lUnplugged : lFormer)
        Retire(*lUnplugged);

    for (const tMidiOutDevice lTag : cEnumMembers<tMidiOutDevice>) {
        if (const tMidiOutPtr lChosen = DeviceByName(fRoles[lTag].UserChoice); lChosen && !HasChosenDevice(lTag))
            SetRole(lTag, lChosen);
        FallBackToFirst(lTag);
    }
    return true;
}

QStringList tMidiOutList::ListDevices() const
{
    QStringList lNames;
    for (const tMidiOutPtr& lDevice : fDevices)
        lNames.append(lDevice->DeviceName());
    return lNames;
}

QStringList tMidiOutList::ListSoundFonts() const
{
    QStringList lNames;
    for (const tMidiOutPtr& lDevice : fDevices) {
        if (lDevice->IsSoundFont())
            lNames.append(lDevice->DeviceName());
    }
    return lNames;
}

tMidiOutPtr tMidiOutList::DeviceByName(const QString& aDeviceName) const
{
    const auto lDevice = std::ranges::find(fDevices, aDeviceName, &tMidiOut::DeviceName);
    return lDevice != fDevices.end() ? *lDevice : nullptr;
}

// A copy: the caller may hand over the device of one of the roles that this changes.
void tMidiOutList::SetRole(tMidiOutDevice aDeviceTag,
                           tMidiOutPtr aDevice)  // NOLINT(performance-unnecessary-value-param)
{
    if (aDevice == DeviceByTag(aDeviceTag))
        return;
    const tMidiOutPtr lFormer = std::exchange(fRoles[aDeviceTag].Device, aDevice);
    if (lFormer && lFormer != PitchDevice() && lFormer != PercussionDevice())
        lFormer->Close();
    if (aDevice && !aDevice->Opened() && !aDevice->Open()) {
        fRoles[aDeviceTag].Device.reset();
        WarnInternal("tMidiOutList.Set%sDevice: error opening Midi device: %s",
                     aDeviceTag == modPitch ? "Pitch" : "Percussion", aDevice->DeviceName());
    }
}

void tMidiOutList::SetUserChoice(tMidiOutDevice aDeviceTag, const QString& aName)
{
    fRoles[aDeviceTag].UserChoice = aName;
    if (!aName.isEmpty() && !HasChosenDevice(aDeviceTag))
        SetRole(aDeviceTag, DeviceByName(aName));
    FallBackToFirst(aDeviceTag);
}

bool tMidiOutList::HasChosenDevice(tMidiOutDevice aDeviceTag) const
{
    const tRole& lRole = fRoles[aDeviceTag];
    return lRole.Device && lRole.Device->DeviceName() == lRole.UserChoice;
}

void tMidiOutList::FallBackToFirst(tMidiOutDevice aDeviceTag)
{
    if (!DeviceByTag(aDeviceTag) && !fDevices.empty())
        SetRole(aDeviceTag, fDevices.front());
}

void tMidiOutList::NoteOn(tMidiOutDevice aDeviceTag, int aChannel, int aTone, int aVelocity) const
{
    if (const tMidiOutPtr& lDevice = DeviceByTag(aDeviceTag))
        lDevice->NoteOn(aChannel, aTone, aVelocity);
}

void tMidiOutList::NoteOn(tMidiOutDevice aDeviceTag, const tInstrumentSoundV6& aSound)
{
    NoteOn(aDeviceTag, aSound.Channel, aSound.Tone, aSound.Attack);
    fNoteOnChannel = aSound.Channel & 0xFF;
}

void tMidiOutList::NoteOff(tMidiOutDevice aDeviceTag, int aChannel, int aTone) const
{
    if (const tMidiOutPtr& lDevice = DeviceByTag(aDeviceTag))
        lDevice->NoteOff(aChannel, aTone);
}

void tMidiOutList::ProgramChange(tMidiOutDevice aDeviceTag, int aChannel, int aProgram) const
{
    if (const tMidiOutPtr& lDevice = DeviceByTag(aDeviceTag))
        lDevice->ProgramChange(aChannel, aProgram);
}

void tMidiOutList::ProgramSelect(tMidiOutDevice aDeviceTag, int aChannel, int aBank, int aProgram) const
{
    if (const tMidiOutPtr& lDevice = DeviceByTag(aDeviceTag))
        lDevice->ProgramSelect(aChannel, aBank, aProgram);
}

void tMidiOutList::ProgramSelect(tMidiOutDevice aDeviceTag, const tInstrumentSoundV6& aSound) const
{
    ProgramSelect(aDeviceTag, aSound.Channel, aSound.Bank, aSound.Instrument);
}

std::vector<tMidiOutPtr> tMidiOutList::DevicesInUse() const
{
    std::vector<tMidiOutPtr> lDevices;
    for (const tRole& lRole : fRoles) {
        if (lRole.Device && std::ranges::count(lDevices, lRole.Device) == 0)
            lDevices.push_back(lRole.Device);
    }
    return lDevices;
}

void tMidiOutList::ResetControllers() const
{
    for (const tMidiOutPtr& lDevice : DevicesInUse()) {
        for (int lChannel = 0; lChannel < cMidiChannelCount; ++lChannel)
            lDevice->ControlChange(lChannel, cResetAllControllers, 0);
    }
}

void tMidiOutList::AllNotesOff() const
{
    for (const tMidiOutPtr& lDevice : DevicesInUse())
        lDevice->AllNotesOff();
}
