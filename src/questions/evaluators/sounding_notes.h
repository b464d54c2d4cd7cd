#pragma once

#include "foundation/basic_defs.h"

#include <vector>

// The ear hears no difference between a long note and tied ones, or between a long rest and several short ones.
// Answers are therefore compared by sounding units: a note with those tied to it, or a run of rests.

class tVoiceStaff;

/// The index after the unit that starts at `aFirst`. With `aTakeInRests` a note lasts until the next one starts.
int EndOfSoundingUnit(const tVoiceStaff& aVoice, int aFirst, bool aTakeInRests = false);
/// The length of the notes from `aFirst` up to but not including `aEnd`.
int TicksOfNotes(const tVoiceStaff& aVoice, int aFirst, int aEnd);

struct tSoundingNote {
    int RefNoteIndex;  ///< of its first note
    int AbsolutePosition;
    int Duration;
    int Tone;
    bool IsRest;
    tNoteEvaluation Evaluation = tNoteEvaluation::neNotEvaluated;
};
using tSoundingNoteList = std::vector<tSoundingNote>;

tSoundingNoteList SoundingNotesOf(const tVoiceStaff& aVoice, int aFirstIndex);
