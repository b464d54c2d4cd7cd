#pragma once

#include "sound/midi/midi_devices.h"
#include "sound/midi/midi_player.h"
#include "support/sound/fake_midi.h"

/// `gMidiDevices` and `gMidiPlayer` on fake ports, and `gProfiles` unless it exists, for as long as it lives: for tests
/// that have no kernel. The synthesizer has both roles, and beats that name no exercise reach `OnPlayerNotification`.
class tTestMidi {
public:
    explicit tTestMidi(const QStringList& aOutputPorts = {});
    Q_DISABLE_COPY_MOVE(tTestMidi)
    ~tTestMidi();

    /// Moves the clock on until nothing plays and the last beat has come.
    void PlayToEnd();
    /// The beats as "bar.beat", with "end" and "aborted": "-1.1 -1.2 0.1 0.2 end".
    QString BeatsText() const;

    tFakeMidi Ports;
    std::vector<tPlayerBeat> Beats;
    std::vector<int> BeatTimeStamps;

private:
    bool fOwnsProfiles;
};
