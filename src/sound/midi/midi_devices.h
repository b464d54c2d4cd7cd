#pragma once

#include "foundation/deferred.h"
#include "sound/midi/midi_in.h"
#include "sound/midi/midi_out_list.h"

/// The MIDI inputs, the outputs and the synthesizer. The system does not announce a port that comes or goes, so the
/// lists are compared with its own at intervals. While this lives, the sound profiles reach the pitch output.
class tMidiDevices {
public:
    static constexpr int cPollIntervalMs = 1500;

    /// The back end must outlive it. The default SoundFont is looked for in "Soundfonts/" below aResourcePath.
    /// No output has a role until the user's choices are set, if only to empty names.
    tMidiDevices(iMidiBackend& aBackend, const QString& aResourcePath);
    ~tMidiDevices();

    tMidiInList& Input() { return fInputDeviceList; }
    tMidiOutList& Output() { return fOutputDeviceList; }
    /// Null when no SoundFont is installed.
    iSoundFonts* SoundFonts() const { return fSoundFonts.get(); }
    /// The name of the default SoundFont, and of its device.
    const QString& DefaultSynthName() const { return fDefaultSynthName; }
    void SetDefaultSynthName(const QString& aName) { fDefaultSynthName = aName; }

    /// Updates both lists, and tells the listener when one has changed.
    void DoDevicesChanged();
    void SetOnDevicesChanged(std::function<void()> aHandler) { fOnDevicesChanged = std::move(aHandler); }

private:
    void AddDefaultSoundFont(iMidiBackend& aBackend, const QString& aFolder);
    void ServeProfiles();

    QString fDefaultSynthName;
    std::function<void()> fOnDevicesChanged;
    std::unique_ptr<iSoundFonts> fSoundFonts;  ///< before the outputs, which play on it until they are closed
    tMidiOutList fOutputDeviceList;
    tMidiInList fInputDeviceList;
    tTimer fPollTimer;
};

/// Created at start-up before the MIDI player, and freed after it, while the application object still exists.
extern constinit std::unique_ptr<tMidiDevices> gMidiDevices;
