#pragma once

#include "music/voices/engraving/engraving.h"

/// A part of a voice, in ticks from its start.
struct tVoiceRange {
    int BarsStart;  ///< the bar line before the first note
    int BarsEnd;    ///< the bar line after the last
    int FirstStart;
    int LastStart;  ///< the latest tick at which a note of the range may start

    bool Contains(int aStart) const { return InRange(aStart, FirstStart, LastStart); }
};

/// The notes of the range's bars, with those outside the range grayed. They are taken from the columns, not copied.
tNoteList GrayOutsideRange(const tNoteColumns& aColumns, const tVoiceRange& aRange);

/// The notes of the range, with rests that fill its bars. A note that sounds into the range keeps that part.
tNoteList CutOutRange(const tNoteColumns& aColumns, const tVoiceRange& aRange, const tTimeSignature& aMeter);
