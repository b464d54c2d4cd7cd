#pragma once

#include "music/music_defs.h"
#include "music/theory/accidental.h"

#include <array>

/// 0 for C to 11 for B; also for negative tones.
constexpr int PitchClass(int aTone)
{
    return FloorMod(aTone, cSemitonesPerOctave);
}

/// Semitones above the tonic of each degree.
inline constexpr std::array<int, cStepsPerOctave> cMajorScaleSteps{0, 2, 4, 5, 7, 9, 11};
inline constexpr std::array<int, cStepsPerOctave> cMinorScaleSteps{0, 2, 3, 5, 7, 8, 10};

/// Arithmetic on the white keys. Steps count from C; tones may be negative, as in chords relative to their root.
class tDiatonic {
public:
    static constexpr bool IsDiatonicMidiTone(int aTone) { return StepToMidiTone(MidiToneToStep(aTone)) == aTone; }

    /// White keys from MIDI tone 0 up to this tone. A black key counts as the white key below it.
    static constexpr int MidiToneToStep(int aTone)
    {
        return FloorDiv(aTone, cSemitonesPerOctave) * cStepsPerOctave + cStepBelow[PitchClass(aTone)];
    }
    /// The white key that lies so many steps above MIDI tone 0.
    static constexpr int StepToMidiTone(int aStep)
    {
        return FloorDiv(aStep, cStepsPerOctave) * cSemitonesPerOctave
               + cMajorScaleSteps[FloorMod(aStep, cStepsPerOctave)];
    }
    static constexpr int DiatonicDistance(int aFromMidi, int aToMidi)
    {
        return MidiToneToStep(aToMidi) - MidiToneToStep(aFromMidi);
    }
    /// The white key so many steps away; a negative count goes down.
    static constexpr int MidiAddDiatonic(int aFromMidi, int aAddDiatonic)
    {
        return StepToMidiTone(MidiToneToStep(aFromMidi) + aAddDiatonic);
    }

    /// The pitch class of the white key on which a mode starts; 12 for `roUnknown`.
    static constexpr int ScaleModeToMidiTone(tScaleMode aMode) { return StepToMidiTone(Ord(aMode)); }

    /// The step 0 to 6 of a tone, counted from the mode's white key.
    static constexpr int NoteToStep(int aTone, tScaleMode aMode = tScaleMode::roMajor, bool aUseSharps = true)
    {
        const int lFlat = !aUseSharps && !IsDiatonicMidiTone(aTone) ? 1 : 0;
        return FloorMod(MidiToneToStep(aTone) + lFlat - Ord(aMode), cStepsPerOctave);
    }
    static constexpr tAccidentalSign NoteToAccidental(int aTone, bool aUseSharps)
    {
        if (IsDiatonicMidiTone(aTone))
            return tAccidentalSign::asNatural;
        return aUseSharps ? tAccidentalSign::asSharp : tAccidentalSign::asFlat;
    }
    /// The spelling with the fewest signs: none for a white key, else one sharp or flat.
    static constexpr tAccidentalCode PlainAccidental(int aTone, bool aUseSharps)
    {
        if (IsDiatonicMidiTone(aTone))
            return tAccidentalCode::acNone;
        return aUseSharps ? tAccidentalCode::acSharp : tAccidentalCode::acFlat;
    }
    /// Whether a tone can be written with this accidental: 61 can with a sharp or a flat, but not without.
    static constexpr bool IsSpelled(int aTone, tAccidentalCode aCode)
    {
        return IsDiatonicMidiTone(NotationTone(aTone, aCode));
    }

private:
    static constexpr std::array<int, cSemitonesPerOctave> cStepBelow{0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
};
