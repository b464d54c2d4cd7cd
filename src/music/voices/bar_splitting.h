#pragma once

#include "music/voices/note.h"

#include <vector>

class tTimeSignature;

enum class tSplitStyle {
    ssNotes,  ///< as few tied notes as keep the beat readable
    ssRests,  ///< rests as an engraver groups them
    ssSlots   ///< rests that never cross a beat
};

/// Whether plain and dotted values add up to that many ticks.
bool IsWritableLength(int aTicks);

/// The values that write the span of aLength ticks from aStart, counted from a bar line, split at bar lines and
/// beats. Empty when the span, or its part in some bar, has no writable length.
std::vector<tNoteValueAndType> SplitSpan(const tTimeSignature& aMeter, int aStart, int aLength, tSplitStyle aStyle);

/// The span as copies of aModel: slots when it is a grayed rest, rests when it is another rest, else tied notes.
tNoteList MakeSpanNotes(const tTimeSignature& aMeter, int aStart, int aLength, const tNote& aModel);
