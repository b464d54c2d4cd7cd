#pragma once

#include "answers/inputs/inst_external.h"
#include "sound/midi/midi_data.h"

/// The MIDI keyboard. What a key means is the manager's `MidiMode`.
class tInstMidiInput final : public tInstExternal {
public:
    tInstMidiInput() : tInstExternal(tInstrumentType::instMidiInput) {}

    /// For melodies, chords and scales: the keys together are one tone that is dragged, as with the mouse, and is
    /// entered on the last release. Without it every key enters a note of its own.
    bool OneNoteInput() const { return fOneNoteInput; }
    void SetOneNoteInput(bool aValue) { fOneNoteInput = aValue; }

    /// The held notes of `gMidiDevices` must have been brought up to date with this message.
    void MidiInData(tMidiData aMidiMessage);
    /// A test aid: switches one-note input on and presses middle C (with aMultipleNotes a diminished seventh chord on
    /// it), or with neither releases every key.
    void Test(bool aNoteOn, bool aMultipleNotes);

private:
    void DoToneEvent(tToneEventKind aKind, int aTone) override;
    void TimeLimitReached() override;
    tMidiMode GetMidiMode() const;
    tChordQualitySet GetChordQualitySet() const;
    void SetChordQuality();

    bool fOneNoteInput = true;
};
