#pragma once

#include "music/file_vocabulary.h"
#include "music/theory/spelling.h"

#include <QString>

class tKey;

/// Whether a naming counts from the key (movable do, degrees) rather than naming pitches (letters, fixed do).
constexpr bool IsRelativeNaming(tToneNamingFileV6 aNaming)
{
    return aNaming >= tToneNamingFileV6::tnRelativeDo_LaMinor;
}

/// Names tones, keys, modes and chords in the naming that the student has chosen. Sharps and flats are written
/// "#" and "b", so that the names can go anywhere.
class tTonesNaming {
public:
    tToneNamingFileV6 CurrentToneNaming() const { return fCurrentToneNaming; }
    void SetCurrentToneNaming(tToneNamingFileV6 aNaming) { fCurrentToneNaming = aNaming; }

    /// The absolute name: a syllable under fixed do, else a letter. A black key without a fitting accidental is sharp.
    QString GetStdToneName(int aMidiTone, tAccidentalCode aAccidental = tAccidentalCode::acNone) const;
    /// "C4" is middle C.
    QString GetStdToneNameWoctave(int aMidiTone, bool aSharp) const;
    /// The sign decides only the names of black keys.
    QString GetAbsoluteToneName(int aPitchClass, tAccidentalSign aSign) const;

    /// The name in the current naming, without octave. `aForceRelative` gives a degree in place of an absolute name.
    QString GetToneName(int aMidiTone, tAccidentalCode aAccidental, const tKey& aKey, bool aForceRelative) const;
    /// The same with its octave: a number after an absolute name, marks after a relative one.
    QString GetToneNameWoctaveMarkings(int aMidiTone, tAccidentalCode aAccidental, const tKey& aKey,
                                       bool aForceRelative) const;
    /// The syllable or degree of the tone `aRelativeTone` semitones above do. A chromatic tone is a raised degree with
    /// a sharp, else a lowered one. `aFallback` is the naming to use while the current one is absolute.
    QString GetRelativeToneName(int aRelativeTone, tAccidentalCode aAccidental, tToneNamingFileV6 aFallback,
                                bool aTwoOctaveNumbering) const;
    /// Appends a ' for each octave that a tone lies above step I's, or a comma for each below.
    static void AddRelativeOctaveMarkings(int aRelativeTone, QString& aToneName);

    /// The tonic of a mode under a signature. `aAdaptCase` writes it small for the modes with a minor third.
    QString GetKeyName(int aKeySignature, tScaleMode aMode, bool aAdaptCase = true) const;
    /// "F# minor", "D Dorian".
    QString GetKeyNameLong(int aKeySignature, tScaleMode aMode) const;
    /// "Eb/c".
    QString GetKeyNameMajorMinor(int aKeySignature) const;
    /// Empty for `roUnknown`.
    static QString GetModalityStr(tScaleMode aMode);

    /// What follows the root in a chord symbol: "m7b5"; nothing for a major triad.
    /// `aFlatMarkers` writes flats as "{b}", for the glyph renderer.
    static QString GetChordQualityNameShort(tChordQuality aQuality, bool aFlatMarkers = false);
    /// "I", "bII", "II" ... "VII", by semitones above the tonic.
    static QString GetRomanStepName(int aRelativeTone, bool aFlatMarkers = false);

    /// For an instrument that sounds so many semitones above its notation: "Bb (-2): clarinet, trumpet, soprano sax".
    QString GetTransposingInstrumentText(int aTransposition) const;

private:
    QString AbsoluteName(tSpelling aSpelling) const;

    tToneNamingFileV6 fCurrentToneNaming = tToneNamingFileV6::tnStandard;
};

/// Holds nothing but the choice of naming, so it is usable before start-up has created anything.
inline constinit tTonesNaming gTonesNaming;
