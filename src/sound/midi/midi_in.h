#pragma once

#include "foundation/deferred.h"
#include "sound/midi/midi_backend.h"

#include <QStringList>

#include <atomic>
#include <bitset>

/// Who has started the MIDI input: an exercise's id, or `cMidiInPreferences`. 0 while it is stopped.
extern constinit int gMidiInIndex;
inline constexpr int cMidiInPreferences = 15;

/// One input port: closed, open, or open and started. Only a started one passes on what it receives.
class tMidiIn {
public:
    tMidiIn(iMidiBackend& aBackend, tMidiDeviceInfo aInfo, iMidiBackend::tReceiver aReceiver);

    int DeviceID() const { return fInfo.DeviceID; }
    const QString& DeviceName() const { return fInfo.Name; }
    bool Opened() const { return fPort != nullptr; }
    bool Started() const { return fStarted; }

    // These answer whether they did what they say.
    bool Open();
    bool Close();
    bool Start();
    /// The port stays open.
    bool Stop();

private:
    iMidiBackend& fBackend;
    const tMidiDeviceInfo fInfo;
    const iMidiBackend::tReceiver fReceiver;
    std::atomic<bool> fStarted = false;
    std::unique_ptr<iMidiInPort> fPort;  ///< last: its thread uses the others
};

/// Gets note-ons, note-offs, control and program changes. A note-on of velocity 0 comes as a note-off.
using tMidiInShortEvent = std::function<void(tMidiData aEvent)>;

/// The input ports, the one in use, and the keys and pedals that are down. Main thread only.
class tMidiInList {
public:
    /// Lists the system's ports, and selects none.
    explicit tMidiInList(iMidiBackend& aBackend);
    ~tMidiInList();

    /// Rebuilds the list when the ports have changed, and answers whether they had. A running input goes on.
    bool UpdateDevices();
    QStringList ListDevices() const;
    // A device lives until the list is rebuilt. Null for none.
    tMidiIn* DeviceByName(const QString& aDeviceName) const;
    tMidiIn* SelectedDevice() const { return fSelectedDevice; }
    /// Closes the one that was selected.
    void SetSelectedDevice(tMidiIn* aDevice);
    /// Falls back to the first device.
    tMidiIn* SelectDeviceByName(const QString& aDeviceName);
    const QString& UserChosenDevice() const { return fUserChosenDevice; }
    /// Selects it, but does not start it.
    void SetUserChosenDevice(const QString& aDeviceName);

    /// Opens and starts the selected device for the owner that `gMidiInIndex` then names. A failure is shown.
    void Start(int aIndex);
    /// Messages that are on their way still arrive.
    void Stop();
    /// `Stop` that leaves `gMidiInIndex` as it is.
    void StopAll();
    void SetOnMidiShortEvent(tMidiInShortEvent aHandler) { fOnMidiShortEvent = std::move(aHandler); }

    // Whoever handles the messages keeps these up to date.
    /// Ascending. A key that was struck twice is there twice.
    const std::vector<int>& MidiNotesOn() const { return fMidiNotesOn; }
    int MidiNotesOnCount() const { return static_cast<int>(fMidiNotesOn.size()); }
    /// Ignored when 128 are held.
    void AddNotesOn(int aNote);
    /// Releasing a note that is not held drops the highest.
    void RemoveNotesOn(int aNote);
    void ClearNotesOn() { fMidiNotesOn.clear(); }
    /// Answers whether this value switches the controller on.
    bool SetMidiCtrlsOn(int aController, int aValue);
    /// The controllers whose last value switched them on.
    const std::bitset<cMidiValueCount>& MidiCtrlsOn() const { return fMidiCtrlsOn; }

private:
    void AddOSDevices(const tMidiDeviceInfoList& aPorts);
    void PostMidiEvent(tMidiData aMessage);

    iMidiBackend& fBackend;
    tMidiIn* fSelectedDevice = nullptr;
    QString fUserChosenDevice;
    tMidiInShortEvent fOnMidiShortEvent;
    std::vector<int> fMidiNotesOn;
    std::bitset<cMidiValueCount> fMidiCtrlsOn;
    tDeferredCalls fPosted;
    std::vector<std::unique_ptr<tMidiIn>> fDevices;  ///< last: their threads post until they are closed
};
