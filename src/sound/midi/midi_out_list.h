#pragma once

#include "sound/midi/midi_backend.h"
#include "sound/midi/midi_out.h"

#include <QStringList>

using tMidiOutDeviceNotify = std::function<void(tMidiOut& aDevice)>;

/// The output devices, SoundFonts before ports, and which of them play the pitches and the percussion. One device may
/// have both roles. It is opened when it gets its first and closed when it loses its last. Main thread only.
class tMidiOutList {
public:
    explicit tMidiOutList(iMidiBackend& aBackend) : fBackend(aBackend) {}
    Q_DISABLE_COPY_MOVE(tMidiOutList)
    /// Closes every device, without telling the listeners.
    ~tMidiOutList();

    const std::vector<tMidiOutPtr>& Devices() const { return fDevices; }
    void Add(const tMidiOutPtr& aDevice);
    /// Appends the system's ports.
    void AddOSDevices();
    /// Brings the ports in step with the system's and fills the roles again, when they have changed. Answers whether.
    bool UpdateDevices();
    QStringList ListDevices() const;
    /// The names of the SoundFonts alone.
    QStringList ListSoundFonts() const;
    /// Null when there is none, here and for the roles.
    tMidiOutPtr DeviceByName(const QString& aDeviceName) const;

    const tMidiOutPtr& DeviceByTag(tMidiOutDevice aDeviceTag) const { return fRoles[aDeviceTag].Device; }
    const tMidiOutPtr& PitchDevice() const { return DeviceByTag(modPitch); }
    const tMidiOutPtr& PercussionDevice() const { return DeviceByTag(modPercussion); }
    // A device that cannot be opened leaves the role empty.
    void SetPitchDevice(const tMidiOutPtr& aDevice) { SetRole(modPitch, aDevice); }
    void SetPercussionDevice(const tMidiOutPtr& aDevice) { SetRole(modPercussion, aDevice); }

    const QString& UserChosenPitchDevice() const { return fRoles[modPitch].UserChoice; }
    const QString& UserChosenPercussionDevice() const { return fRoles[modPercussion].UserChoice; }
    // The first device stands in for one that is missing or cannot be opened, and the choice is remembered for when it
    // is plugged in. An empty name keeps the device that has the role.
    void SetUserChosenPitchDevice(const QString& aName) { SetUserChoice(modPitch, aName); }
    void SetUserChosenPercussionDevice(const QString& aName) { SetUserChoice(modPercussion, aName); }

    void SetOnDeviceOpen(tMidiOutDeviceNotify aHandler) { fOnDeviceOpen = std::move(aHandler); }
    void SetOnDeviceClose(tMidiOutDeviceNotify aHandler) { fOnDeviceClose = std::move(aHandler); }
    /// Only stored: the devices have volumes of their own.
    int Volume() const { return fVolume; }
    void SetVolume(int aVolume) { fVolume = aVolume; }

    // These go to the device of a role, when there is one.
    void NoteOn(tMidiOutDevice aDeviceTag, int aChannel, int aTone, int aVelocity) const;
    /// Struck with the sound's attack, on its channel, which the next `NoteOff` of a tone alone uses.
    void NoteOn(tMidiOutDevice aDeviceTag, const tInstrumentSoundV6& aSound);
    void NoteOff(tMidiOutDevice aDeviceTag, int aChannel, int aTone) const;
    /// On the channel of the sound that was last started.
    void NoteOff(tMidiOutDevice aDeviceTag, int aTone) const { NoteOff(aDeviceTag, fNoteOnChannel, aTone); }
    void ProgramChange(tMidiOutDevice aDeviceTag, int aChannel, int aProgram) const;
    void ProgramSelect(tMidiOutDevice aDeviceTag, int aChannel, int aBank, int aProgram) const;
    void ProgramSelect(tMidiOutDevice aDeviceTag, const tInstrumentSoundV6& aSound) const;

    // These go to the devices of both roles, to one that has both once.
    void ResetControllers() const;
    void AllNotesOff() const;

private:
    using enum tMidiOutDevice;

    struct tRole {
        tMidiOutPtr Device;
        QString UserChoice;
    };

    void SetRole(tMidiOutDevice aDeviceTag, tMidiOutPtr aDevice);
    void SetUserChoice(tMidiOutDevice aDeviceTag, const QString& aName);
    bool HasChosenDevice(tMidiOutDevice aDeviceTag) const;
    void FallBackToFirst(tMidiOutDevice aDeviceTag);
    void Retire(tMidiOut& aDevice);
    std::vector<tMidiOutPtr> DevicesInUse() const;

    iMidiBackend& fBackend;
    std::vector<tMidiOutPtr> fDevices;
    tEnumArray<tMidiOutDevice, tRole> fRoles;
    tMidiOutDeviceNotify fOnDeviceOpen;
    tMidiOutDeviceNotify fOnDeviceClose;
    int fNoteOnChannel = 0;
    int fVolume = 0;
};
