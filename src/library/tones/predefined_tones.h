#pragma once

#include "foundation/basic_defs.h"
#include "music/theory/chord_definition.h"

#include <array>

/// Custom definitions take their ids from here upwards. Only files of versions 6.0 and 6.1 hold lower ones.
inline constexpr int cFirstCustomToneID = 256;

inline constexpr int cMajorChordID = 0;
inline constexpr int cMinorChordID = 1;

inline constexpr int cMajorScaleID = 0;
inline constexpr int cNaturalMinorScaleID = 5;
inline constexpr int cHarmonicMinorScaleID = 7;
inline constexpr int cMelodicMinorScaleID = 8;  ///< The rising form.
inline constexpr int cWholeToneScaleID = 9;
inline constexpr int cChromaticScaleID = 10;

/// The positions of the progressions over which melodies are generated: all in major, of at most six chords.
inline constexpr std::array cMelodyProgressionPositions{7, 8, 10, 32, 33, 34};

/// The built-in definitions. An id is a position in its table, and a name is in the language loaded at the time of
/// the call. A position outside the table gives an empty definition.
class tPredefinedTones {
public:
    tPredefinedTones() = delete;

    /// The size of a table: 35 for the progressions, although a library holds those as custom definitions.
    static int Count(tToneDefinitionType aType);
    static tChordDefinitionStatic Get(tToneDefinitionType aType, int aPosition);

    /// 0 to 36 semitones up from middle C.
    static tChordDefinitionStatic Interval(int aSemitones);
    /// 0 is the unison, 1 to 18 rise by that many semitones, and 18 + n falls by n.
    static tChordDefinitionStatic SungInterval(int aPosition);
    /// On middle C, the root first.
    static tChordDefinitionStatic Chord(int aID);
    static tChordDefinitionStatic Inversion(int aID);
    /// One tone for each chord: middle C plus the root's semitones above the tonic, with the chord's quality.
    static tChordDefinitionStatic Progression(int aPosition);
    /// From the white key of its mode (dorian from D, the minor scales from A) up to the octave.
    static tChordDefinitionStatic Scale(int aID);

    /// The major scale for `roUnknown`.
    static tChordDefinitionStatic ScaleModeToScaleTones(tScaleMode aMode);
    /// The built-in chord of a quality; -1 for `cqNone`.
    static int ChordQualityToChordID(tChordQuality aQuality);
};
