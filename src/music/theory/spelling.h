#pragma once

#include "music/theory/diatonic.h"

#include <optional>

/// A tone name without octave, as its place on the line of fifths: ... Bb -2, F -1, C 0, G 1 ... B 5, F# 6 ...
/// It is also an interval, namely the one from C to that name, so transposing is adding. The major tonic of a key
/// signature has the signature's own number.
class tSpelling {
public:
    constexpr explicit tSpelling(int aFifths = 0) : fFifths(aFifths) {}

    /// The name of a tone with its accidental. A black key without a fitting accidental is taken as sharpened.
    static constexpr tSpelling Of(int aTone, tAccidentalCode aCode)
    {
        return OnStep(
            aTone, tDiatonic::MidiToneToStep(tDiatonic::IsSpelled(aTone, aCode) ? NotationTone(aTone, aCode) : aTone));
    }
    /// The name of a tone on a given letter (0 is C, any octave), with as many signs as that takes.
    static constexpr tSpelling OnStep(int aTone, int aStep)
    {
        constexpr int cTritone = cSemitonesPerOctave / 2;
        const int lSharps = ::PitchClass(aTone - tDiatonic::StepToMidiTone(aStep) + cTritone) - cTritone;
        return tSpelling(FloorMod(2 * aStep - cFirstNatural, cStepsPerOctave) + cFirstNatural
                         + lSharps * cStepsPerOctave);
    }
    /// The name of a tone among the twelve that begin at `aFlattest`.
    static constexpr tSpelling Within(int aTone, tSpelling aFlattest)
    {
        return tSpelling(aFlattest.fFifths + ::PitchClass(cFifthSemitones * aTone - aFlattest.fFifths));
    }
    /// The white key on which a mode starts; C for `roUnknown`.
    static constexpr tSpelling OfMode(tScaleMode aMode)
    {
        return Of(tDiatonic::ScaleModeToMidiTone(aMode), tAccidentalCode::acNone);
    }

    constexpr int Fifths() const { return fFifths; }
    constexpr int PitchClass() const { return ::PitchClass(cFifthSemitones * fFifths); }
    /// The letter: 0 for C to 6 for B.
    constexpr int Step() const { return FloorMod(cFifthSteps * fFifths, cStepsPerOctave); }
    /// Negative for flats.
    constexpr int Sharps() const { return FloorDiv(fFifths - cFirstNatural, cStepsPerOctave); }
    /// None when it would take three signs or more.
    constexpr std::optional<tAccidentalCode> Accidental() const { return AccidentalFromOffset(-Sharps()); }
    /// The same pitch class, moved to the neighbouring letter until it has no more signs than allowed (1 or more).
    constexpr tSpelling Limited(int aMaxSigns) const
    {
        tSpelling lResult = *this;
        while (!InRange(lResult.Sharps(), -aMaxSigns, aMaxSigns))
            lResult.fFifths -= Sign(lResult.fFifths) * cSemitonesPerOctave;
        return lResult;
    }
    /// The accidental of this name or, when that cannot be written, of the plainest name for the same pitch class.
    constexpr tAccidentalCode WritableAccidental() const
    {
        return Accidental().value_or(tDiatonic::PlainAccidental(PitchClass(), fFifths > 0));
    }

    constexpr tSpelling operator+(tSpelling aInterval) const { return tSpelling(fFifths + aInterval.fFifths); }
    constexpr tSpelling operator-(tSpelling aOther) const { return tSpelling(fFifths - aOther.fFifths); }
    constexpr bool operator==(const tSpelling&) const = default;

private:
    static constexpr int cFirstNatural = -1;
    static constexpr int cFifthSemitones = 7;
    static constexpr int cFifthSteps = 4;

    int fFifths;
};
