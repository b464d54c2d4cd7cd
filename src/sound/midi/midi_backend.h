#pragma once

#include "sound/midi/midi_data.h"
#include "users/settings/profile.h"

#include <functional>
#include <memory>
#include <vector>

// What the MIDI devices need of the system. `main()` gives the real one, and tests a simulated one.

enum class tMidiDirection : std::uint8_t { mdInput, mdOutput };

/// One MIDI port of the system.
struct tMidiDeviceInfo {
    tMidiDeviceInfo(int aIndex, const QString& aName, bool aIsSoftSynth = false);

    int DeviceID;  ///< the CRC-32 of the name, so that it outlasts a renumbering
    int Index;     ///< its place in the system's list
    QString Name;
    bool IsSoftSynth;
};
using tMidiDeviceInfoList = std::vector<tMidiDeviceInfo>;

/// Open while it lives. Destroying it waits for a message that is being handed over.
class iMidiInPort {
public:
    virtual ~iMidiInPort() = default;
};

/// Open while it lives.
class iMidiOutPort {
public:
    virtual ~iMidiOutPort() = default;
    /// From one thread at a time. A failure goes unnoticed.
    virtual void Send(tMidiData aMessage) = 0;
};

/// The synthesizer that plays SoundFonts on the default audio output. The channel messages may come from any thread.
class iSoundFonts {
public:
    static constexpr int cDefaultAudioPeriodSize = 256;

    virtual ~iSoundFonts() = default;

    /// False when nothing will be heard. Without an audio output, SoundFonts still load and list their instruments.
    virtual bool Open() = 0;
    /// The frames that are rendered at a time.
    virtual int AudioPeriodSize() const = 0;
    /// A size below 128 stands for the default. A change reopens the audio output.
    virtual void SetAudioPeriodSize(int aFrames) = 0;

    /// The `DeviceID` for another SoundFont device: 1001, 1002 and so on.
    int GetNextSoundFontID() { return fNextSoundFontID++; }
    /// The SoundFont's id; 0 when the file is missing or loaded already, and -1 when it is no SoundFont. The file may
    /// be read after the call, and one that is damaged further in then gives no instruments.
    virtual int LoadSoundFont(const QString& aFileName) = 0;
    /// Lets the file be loaded again, and answers whether it was loaded. The old id stays good for the lists.
    virtual bool UnloadSoundFont(const QString& aFileName) = 0;

    // An id that no SoundFont has gives nothing.
    /// Ascending.
    virtual std::vector<int> ListBanks(int aSFontID) const = 0;
    virtual tMidiInstrumentNames ListInstruments(int aSFontID, int aBankNum) const = 0;
    /// "0 - Grand Piano".
    virtual QString InstrumentNameByProgram(int aSFontID, int aBank, int aProgram) const = 0;

    /// Takes notes, control and program changes and pitch bends, and ignores the rest.
    virtual void Send(tMidiData aMessage) = 0;
    virtual void ProgramSelect(int aChannel, int aSFontID, int aBankNum, int aPresetNum) = 0;

private:
    int fNextSoundFontID = 1001;
};

class iMidiBackend {
public:
    /// Called on the driver's thread.
    using tReceiver = std::function<void(tMidiData aMessage)>;

    virtual ~iMidiBackend() = default;

    /// None when the system has no MIDI service.
    virtual tMidiDeviceInfoList ListPorts(tMidiDirection aDirection) = 0;
    // These throw when the port cannot be opened.
    virtual std::unique_ptr<iMidiInPort> OpenInput(const tMidiDeviceInfo& aPort, tReceiver aReceiver) = 0;
    virtual std::unique_ptr<iMidiOutPort> OpenOutput(const tMidiDeviceInfo& aPort) = 0;

    virtual std::unique_ptr<iSoundFonts> CreateSoundFonts() = 0;
};
