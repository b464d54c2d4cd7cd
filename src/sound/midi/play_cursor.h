#pragma once

#include "music/theory/note_position.h"

#include <cstdint>

// What an instrument asks of the MIDI player.

/// Why the play cursor has moved.
enum class tPlayCursorEventType : std::uint8_t { petReset, petRewind, petClick, petRepeat, petBarPlaying };

struct tPlayCursorInfo {
    tNotePosition NotePosition;
    int AbsolutePosition = 0;  ///< ticks from the start of the music
    tPlayCursorEventType UpdateType = tPlayCursorEventType::petReset;

    bool operator==(const tPlayCursorInfo&) const = default;
};

/// Which sections of the lead-in to play.
struct tPlayLeadInInfo {
    bool TonicTones = false;
    bool FirstTone = false;
    bool CountIn = false;

    bool operator==(const tPlayLeadInInfo&) const = default;
};
