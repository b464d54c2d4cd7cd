#include "music/theory/key.h"

#include <algorithm>

// Each way of spelling is a window of twelve names on the line of fifths, given by its flattest member.

namespace {

using enum tAccidentalCode;
using enum tPreferedAccidentalMethod;

// Fifths from a tonic.
constexpr int cDiminishedFifth = -6;
constexpr int cMinorSecond = -5;
constexpr int cMinorSixth = -4;
constexpr int cMinorThird = -3;
constexpr int cMinorSeventh = -2;
constexpr int cFourth = -1;
constexpr int cLeadingTone = 5;
constexpr int cAugmentedFifth = 8;

/// Chords alter their fifth both ways and lower everything else.
tSpelling ChordInterval(int aSemitones)
{
    const tSpelling lInterval = tSpelling::Within(aSemitones, tSpelling(cDiminishedFifth));
    return lInterval.Fifths() == cMinorSixth ? tSpelling(cAugmentedFifth) : lInterval;
}

}  // namespace

/// `aFlattest` counts from the key root. The key's own tones always keep their names, and a double accidental is
/// used only for the leading tone.
tSpelling tKey::SpellInKey(int aMidiTone, int aFlattest) const
{
    const int lFlattest = fKeySignature + Clamp(aFlattest, cDiminishedFifth, cFourth);
    const tSpelling lSpelling = tSpelling::Within(aMidiTone, tSpelling(lFlattest));
    return lSpelling == ScaleRoot() + tSpelling(cLeadingTone) ? lSpelling : lSpelling.Limited(1);
}

/// Takes the tritone as a raised fourth, because chords and scales on it then need far fewer double flats.
tSpelling tKey::SpellAsRoot(int aMidiTone) const
{
    if (PitchClass(aMidiTone) == ScaleRootAbsoluteTone())
        return ScaleRoot();
    return SpellInKey(aMidiTone, fScaleRootInKey.Fifths() + cMinorSecond);
}

tSpelling tKey::SpellByMethod(int aMidiTone, tPreferedAccidentalMethod aMethod, int aRefTone) const
{
    if (aMethod == pamMelodic)
        return SpellInKey(aMidiTone, std::min(fScaleRootInKey.Fifths() + cMinorThird, cMinorSeventh));
    if (aRefTone < 0)
        return SpellInKey(aMidiTone, fScaleRootInKey.Fifths() + cDiminishedFifth);
    const int lSemitones = aMidiTone - aRefTone;
    return SpellAsRoot(aRefTone)
           + (aMethod == pamChords ? ChordInterval(lSemitones)
                                   : tSpelling::Within(lSemitones, tSpelling(cDiminishedFifth)));
}

tAccidentalCode tKey::FixedAccidentalAtTone(int aNotationTone) const
{
    // Of the seven names from the key's fourth on, the one with this letter.
    const int lFourth = fKeySignature + cFourth;
    const int lLetter = tSpelling::Of(aNotationTone, acNone).Fifths();
    return tSpelling(lFourth + FloorMod(lLetter - lFourth, cStepsPerOctave)).WritableAccidental();
}

int tKey::GetScaleDegree(int aMidiTone) const
{
    return (SpellAsRoot(aMidiTone) - ScaleRoot()).Step();
}

int tKey::GetScaleDegree(int aMidiTone, tAccidentalCode aAccidental) const
{
    if (!tDiatonic::IsSpelled(aMidiTone, aAccidental))
        return GetScaleDegree(aMidiTone);
    return (tSpelling::Of(aMidiTone, aAccidental) - ScaleRoot()).Step();
}

tAccidentalCode tKey::AccidentalOnDegree(int aMidiTone, int aScaleDegree) const
{
    return tSpelling::OnStep(aMidiTone, ScaleRoot().Step() + aScaleDegree).WritableAccidental();
}

tAccidentalCode tKey::GetPreferredAccidental(int aMidiTone) const
{
    if (fPreferedAccidentalMethod == pamCustom && InRange(aMidiTone, 0, cHighestMidiTone)) {
        if (const auto lCustom = fCustomAccidentals[aMidiTone].Code)
            return *lCustom;
    }
    const int lRefTone = fPreferedAccidentalMethod == pamChords ? fChordRootMidiTone : cNoTone;
    return SpellByMethod(aMidiTone, fPreferedAccidentalMethod, lRefTone).WritableAccidental();
}

tBasicNote tKey::CalculateToneFromKeyboard(int aSteps, tAccidentalCode aAccidental) const
{
    const tAccidentalCode lOfStepI = GetPreferredAccidental(StepImiditone());
    const int lWhiteKey = tDiatonic::MidiAddDiatonic(NotationTone(StepImiditone(), lOfStepI), aSteps);
    tAccidental lAccidental(tAccidentalUse::auAbsolute, aAccidental);
    if (aAccidental == acNone)
        lAccidental.SetValueDirect(aSteps % cStepsPerOctave == 0 ? lOfStepI : FixedAccidentalAtTone(lWhiteKey));

    // At the ends of the MIDI range the nearest octave that exists is taken.
    int lTone = lWhiteKey - NotationOffset(lAccidental.Code());
    while (!InRange(lTone, 1, cHighestMidiTone))
        lTone += lTone < 1 ? cSemitonesPerOctave : -cSemitonesPerOctave;
    return tBasicNote(lTone, lAccidental.Code());
}

void tKey::ResetCustomAccidentals(tPreferedAccidentalMethod aMethod, int aRefTone)
{
    for (int lTone = 0; lTone <= cHighestMidiTone; ++lTone)
        fCustomAccidentals[lTone] = {SpellByMethod(lTone, aMethod, aRefTone).WritableAccidental()};
}

void tKey::SetCustomAccidentalAbsolute(int aMidiTone, tAccidentalCode aAccidental)
{
    if (!tDiatonic::IsSpelled(aMidiTone, aAccidental))
        return;
    const tAccidentalCode lCode = tAccidental(tAccidentalUse::auAbsolute, aAccidental).Code();
    for (int lTone = PitchClass(aMidiTone); lTone <= cHighestMidiTone; lTone += cSemitonesPerOctave) {
        tCustomAccidental& lCustom = fCustomAccidentals[lTone];
        if (lTone == aMidiTone || !lCustom.IsOwn)
            lCustom = {lCode, lTone == aMidiTone};
    }
}
