#pragma once

#include "music/file_vocabulary.h"
#include "music/theory/accidental.h"
#include "music/theory/diatonic.h"

#include <cstdint>

/// A spelled tone of a chord, scale or progression.
struct tBasicNote {
    std::int8_t Tone = 0;
    tAccidentalCode Accidental = tAccidentalCode::acNone;
    std::uint8_t Alteration = 0;  ///< free for the owner: inversions keep their base chord here
    tChordQuality ChordQuality = tChordQuality::cqNone;

    constexpr tBasicNote() = default;
    constexpr explicit tBasicNote(int aTone, tAccidentalCode aAccidental = tAccidentalCode::acNone, int aAlteration = 0,
                                  tChordQuality aQuality = tChordQuality::cqNone)
        : Tone(static_cast<std::int8_t>(aTone)), Accidental(aAccidental),
          Alteration(static_cast<std::uint8_t>(aAlteration)), ChordQuality(aQuality)
    {
    }
    /// Throws `eUnsupportedFeature` for an accidental or a quality that does not exist.
    static tBasicNote FromFileV6(const tBasicNoteFileV6& aStored);
    constexpr tBasicNoteFileV6 AsFileV6() const
    {
        return {Tone, static_cast<std::int8_t>(Accidental), Alteration, ChordQuality};
    }

    constexpr int NotationMidiTone() const { return NotationTone(Tone, Accidental); }
    /// The letter on which the tone is written: 0 for C to 6 for B.
    constexpr int GetDefinedStep() const { return tDiatonic::NoteToStep(NotationMidiTone()); }
    /// The same note moved by whole octaves, which keeps its spelling.
    constexpr tBasicNote MovedByOctaves(int aOctaves) const
    {
        return tBasicNote(Tone + aOctaves * cSemitonesPerOctave, Accidental, Alteration, ChordQuality);
    }

    constexpr bool operator==(const tBasicNote&) const = default;
};

/// A tone that a melody may use, with its place in the scale and in the chord beneath it.
struct tSimplePitchNote {
    int Tone = 0;
    tAccidentalCode Accidental = tAccidentalCode::acNone;
    int ScaleDegree = 0;
    int DefinedStep = 0;
    bool IsChordTone = false;

    /// Takes tone, accidental and step.
    constexpr void SetFromBasicNote(const tBasicNote& aNote)
    {
        Tone = aNote.Tone;
        Accidental = aNote.Accidental;
        DefinedStep = aNote.GetDefinedStep();
    }
    /// The tone as notated, before its accidental alters it.
    constexpr int NotationMiditone() const { return NotationTone(Tone, Accidental); }
};
