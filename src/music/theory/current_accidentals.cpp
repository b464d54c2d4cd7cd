#include "music/theory/current_accidentals.h"

#include "music/theory/key.h"

void tCurrentAccidentals::ResetToKeySignature(const tKey& aKey)
{
    for (int lTone = 0; lTone <= cHighestMidiTone; ++lTone)
        fInForce[lTone] = lTone < cSemitonesPerOctave ? aKey.FixedAccidentalAtTone(lTone) : fInForce[PitchClass(lTone)];
}

tAccidentalCode tCurrentAccidentals::GetCurrent(int aNotationTone) const
{
    return InRange(aNotationTone, 0, cHighestMidiTone) ? fInForce[aNotationTone] : tAccidentalCode::acNone;
}

void tCurrentAccidentals::SetCurrent(int aNotationTone, tAccidentalCode aAccidental)
{
    if (InRange(aNotationTone, 0, cHighestMidiTone))
        fInForce[aNotationTone] = tAccidental(tAccidentalUse::auAbsolute, aAccidental).Code();
}
