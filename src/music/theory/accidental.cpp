#include "music/theory/accidental.h"

#include "foundation/numeric.h"

using enum tAccidentalCode;

int tAccidental::Value() const
{
    return fUse == tAccidentalUse::auCursor && fName != acNatural ? -Ord(fName) : Ord(fName);
}

void tAccidental::SetValue(int aValue)
{
    if (aValue == Ord(acNatural)) {
        SetValueDirect(acNatural);
        return;
    }
    const int lClamped = Clamp(aValue, Ord(acDoubleSharp), Ord(acDoubleFlat));
    fName = static_cast<tAccidentalCode>(fUse == tAccidentalUse::auCursor ? -lClamped : lClamped);
}

void tAccidental::Diminish()
{
    if (fName != acNatural)
        fName = static_cast<tAccidentalCode>(Ord(fName) - Sign(Ord(fName)));
}
