#pragma once

#include "music/theory/chord_definition.h"

#include <array>
#include <bitset>
#include <vector>

class tKey;
class tMelodyExSetup;

/// The tones from which one melody is made, by their distance in scale steps from a tonic within the tone range, and
/// the chords that it follows.
class tMelodyScale {
public:
    static constexpr int cHighestPosition = 18;
    static constexpr int cLowestPosition = -cHighestPosition;

    /// Draws the tonic's octave, and gives the key the mode of the scale.
    tMelodyScale(const tMelodyExSetup& aSetup, tKey& aKey);

    /// `Tone` is 0 where the scale has left the usable tones.
    const tSimplePitchNote& operator[](int aPosition) const { return fScaleNotes.at(aPosition - cLowestPosition); }
    /// In one octave.
    int ToneCount() const { return fToneCount; }
    /// Whether the scale was defined with its octave on top.
    bool IsClosedByOctave() const { return fIsClosedByOctave; }
    bool IsChromatic() const { return fIsChromatic; }

    /// 0 unless the melody follows a progression.
    int ChordCount() const { return static_cast<int>(fChords.size()); }
    bool IsChordTone(int aPosition, int aChord) const;

private:
    std::vector<tBasicNote> ApplyScale(const tMelodyExSetup& aSetup, tKey& aKey);
    void AddChords(const tChordDefinitionStatic& aProgression, int aTonic);

    std::array<tSimplePitchNote, cHighestPosition - cLowestPosition + 1> fScaleNotes{};
    std::vector<std::bitset<cSemitonesPerOctave>> fChords;  ///< pitch classes
    int fToneCount = 0;
    bool fIsClosedByOctave = false;
    bool fIsChromatic = false;
};
