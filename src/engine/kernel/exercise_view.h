#pragma once

#include "foundation/basic_defs.h"
#include "sound/midi/midi_data.h"

class tMngrClap;

/// The exercise screen as the kernel knows it. The engine holds no widget: the screen implements this, and without a
/// screen, as in tests and before the windows exist, the defaults do nothing.
class iExerciseView {
public:
    virtual ~iExerciseView() = default;

    /// Whether the screen has been created; before that no recording or MIDI message is handed on.
    virtual bool FormExists() const { return false; }
    /// Which of the tonic and undo actions the selected exercise offers; both false at home.
    virtual void SetExerciseActions(bool /*aCanPlayTonic*/, bool /*aCanUndo*/) {}
    /// The instruments and the button bar, hidden while an exercise has no setup.
    virtual void SetMainLayoutVisible(bool /*aVisible*/) {}
    /// Lays the work area out again, after the instruments were chosen anew.
    virtual void UpdateWorkareaGUI() {}
    /// The user settings have changed.
    virtual void UpdateFromSettings() {}
    /// The sound profiles have changed.
    virtual void UpdateGUIfromProfiles() {}

    // The inputs

    /// Pitches that the microphone heard for the selected exercise.
    virtual void AudioInData(const tArrayOfPitchData& /*aPitchData*/) {}
    /// The microphone has begun to record for the selected exercise; what it hears from now on is handed on.
    virtual void AudioInputStarted() {}
    /// A MIDI message that is no remote action, already transposed.
    virtual void MidiInData(tMidiData /*aMessage*/) {}
    /// The screen's MIDI input instrument is switched on.
    virtual bool MidiInputEnabled() const { return false; }
    /// The microphone indicator: clap mode, a detected clap, and the lock while recording starts.
    virtual void SetMicrophoneClapMode(bool /*aClapMode*/) {}
    virtual void MicrophoneClapDetected() {}
    virtual void SetMicrophoneLocked(bool /*aLocked*/) {}
    /// The clap pad is shown.
    virtual bool ClapPadVisible() const { return false; }
    /// The latency has changed, and with it whether the pad's own clap sound is heard.
    virtual void UpdateClapIsAudible() {}
    /// The manager that turns the pad's and the microphone's claps into the answer; null while there is none.
    virtual tMngrClap* ClapManager() const { return nullptr; }

    // The button bar, as a remote control presses it: a disabled button does nothing, and a press on the button
    // that is playing stops the playback.

    virtual void ExecuteButtonAction(int /*aButtonIndex*/) {}
    virtual void StopPlaying() {}
};
