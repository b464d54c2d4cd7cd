#pragma once

#include "sound/midi/midi_data.h"
#include "users/settings/profile.h"

#include <array>
#include <atomic>
#include <bitset>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

enum class tMidiOutType : std::uint8_t {
    mtSoundFontDefault,  ///< the SoundFont that comes with the program
    mtSoundFont,
    mtDeviceSoftSynth,  ///< a port of a synthesizer that runs on this computer
    mtDeviceOutport
};
/// "SoundFontDefault" and so on.
QString MidiOutTypeName(tMidiOutType aType);

/// An output device. It knows which of its notes sound, so that it can silence them.
///
/// Messages may be sent from any thread, and a closed device swallows them. The rest is for the main thread.
class tMidiOut {
public:
    static constexpr int cPercussionBank = 128;

    virtual ~tMidiOut() = default;

    int DeviceID() const { return fDeviceID; }
    /// A port's place in the system's list; -1 for a SoundFont.
    int DeviceIndex() const { return fDeviceIndex; }
    void SetDeviceIndex(int aIndex) { fDeviceIndex = aIndex; }
    const QString& DeviceName() const { return fDeviceName; }
    tMidiOutType DeviceType() const { return fDeviceType; }
    bool IsSoundFont() const { return fDeviceType <= tMidiOutType::mtSoundFont; }
    /// Whether it plays the smaller of the program's two SoundFonts.
    virtual bool IsReducedDefaultSoundfont() const { return false; }

    bool Opened() const { return fOpened; }
    virtual bool Open() = 0;
    /// Silences it first.
    virtual bool Close() = 0;
    void SetOnDeviceOpen(std::function<void()> aHandler) { fOnDeviceOpen = std::move(aHandler); }
    /// Only ports tell of their closing.
    void SetOnDeviceClose(std::function<void()> aHandler) { fOnDeviceClose = std::move(aHandler); }

    /// In percent.
    int Volume() const { return fVolume; }
    /// Sets the volume of every channel, also while the device is closed.
    void SetVolume(int aPercent);

    /// The bank in which `InstrumentNameByProgram` looks: the one last selected.
    int InstrumentBank() const { return fInstrumentBank; }
    void SetInstrumentBank(int aBank) { fInstrumentBank = aBank; }
    virtual std::vector<int> ListBanks() const = 0;
    virtual tMidiInstrumentNames ListInstruments(int aBankNum) const;
    /// "0 - Piano 1"; empty outside 0 to 127.
    virtual QString InstrumentNameByProgram(int aProgram) const;

    // Channels and data go into the message as they are; only `PitchBend` and `ProgramSelect` keep their data to
    // seven bits.
    void SendMidiEvent(tMidiData aMidiEvent);
    void NoteOn(int aChannel, int aTone, int aVelocity);
    void NoteOff(int aChannel, int aTone);
    void ControlChange(int aChannel, int aControl, int aValue);
    void KeyPressure(int aChannel, int aKey, int aValue);
    void ChannelPressure(int aChannel, int aValue);
    void PitchBend(int aChannel, int aMSB, int aLSB);
    void ProgramChange(int aChannel, int aProgram);
    /// Main thread only.
    virtual void ProgramSelect(int aChannel, int aBankNum, int aPresetNum);
    /// Sends a note-off for every note that sounds, while it is open.
    void AllNotesOff();
    // Only book a note as sounding or silent, without sending anything.
    void MidiSendNoteOn(int aChannel, int aTone, int aVelocity);
    void MidiSendNoteOff(int aChannel, int aTone);

protected:
    tMidiOut(int aDeviceID, int aDeviceIndex, QString aDeviceName, tMidiOutType aDeviceType);

    /// Lets messages through to `Transmit`, and tells the listener.
    void BeginTransmitting();
    /// Silences the device. Afterwards no thread is in `Transmit`, and none will enter it.
    void EndTransmitting();
    void NotifyClosed() const;

private:
    /// Called by one thread at a time.
    virtual void Transmit(tMidiData aMessage) = 0;
    void BookLocked(int aChannel, int aTone, bool aIsSounding);
    void SilenceLocked();

    const int fDeviceID;
    int fDeviceIndex;
    const QString fDeviceName;
    const tMidiOutType fDeviceType;
    int fInstrumentBank = 0;
    int fVolume = 80;
    std::function<void()> fOnDeviceOpen;
    std::function<void()> fOnDeviceClose;

    std::mutex fMutex;
    std::atomic<bool> fOpened = false;
    std::array<std::bitset<cMidiValueCount>, cMidiChannelCount> fMidiNotesOn;
};

/// The events of a running playback share their device, so that unplugging it frees nothing under them.
using tMidiOutPtr = std::shared_ptr<tMidiOut>;
