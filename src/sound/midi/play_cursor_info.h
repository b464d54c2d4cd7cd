#pragma once

#include "music/theory/note_position.h"

/// Why the play cursor moved.
enum class tPlayCursorEventType { petReset, petRewind, petClick, petRepeat, petBarPlaying };

/// Where the next playback starts.
struct tPlayCursorInfo {
    tNotePosition NotePosition;
    int AbsolutePosition = 0;  ///< ticks from the start
    tPlayCursorEventType UpdateType = tPlayCursorEventType::petReset;
};

/// Which parts of a lead-in are played.
struct tPlayLeadInInfo {
    bool TonicTones = false;
    bool FirstTone = false;
    bool CountIn = false;
};
