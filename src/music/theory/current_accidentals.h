#pragma once

#include "music/music_defs.h"
#include "music/theory/accidental.h"

#include <array>

class tKey;

/// The accidental in force on each line and space while a bar is read. A sign holds only in its own octave.
class tCurrentAccidentals {
public:
    explicit tCurrentAccidentals(const tKey& aKey) { ResetToKeySignature(aKey); }

    void ResetToKeySignature(const tKey& aKey);
    tAccidentalCode GetCurrent(int aNotationTone) const;
    void SetCurrent(int aNotationTone, tAccidentalCode aAccidental);

private:
    std::array<tAccidentalCode, cHighestMidiTone + 1> fInForce{};
};
