#pragma once

#include "music/voices/voice_defs.h"

#include <cstdint>

/// How much of the staff's layout is out of date, from most to least work. A request keeps the earlier stage.
enum class tCalcNeeded : std::uint8_t { cnAll, cnSizeChange, cnNoteChange, cnInputCursor, cnNone };

/// The tool chosen on the note toolbar, as far as the staff's clicks depend on it.
enum class tNoteToolbarState : std::uint8_t { ntsNormal, ntsNoNote, ntsRest, ntsTie, ntsEraser, ntsPlayCursor };

/// What the pointer tells the student that a click would do.
enum class tMouseCursorMode : std::uint8_t {
    mcmNotSet,
    mcmNone,
    mcmInitialize,  ///< applied even when it is the current mode
    mcmDefault,
    mcmInputCursor,
    mcmSelectNote,
    mcmInsertNote,
    mcmChangeNote
};

/// Which end of the sub-bar range is being dragged.
enum class tIsSubBarMouseDownMode : std::uint8_t { smdOff, smdStartBar, smdEndBar };

/// The rows and bars that the viewport shows whole; -1 for none.
struct tStaffVisibleRows {
    int TopVisibleRowFull = -1;
    int BottomVisibleRowFull = -1;
    int FirstFullBar = -1;
    int LastFullBar = -1;

    void Clear() { *this = {}; }
};

/// A hit candidate and its horizontal distance from the pointer.
struct tVoiceNoteIndexDist {
    int VoiceIndex = -1;
    int NoteIndex = -1;
    float Dist = -1;
};

/// Where a hit test on a voice put the input cursor, and whether it hit a note.
enum class tDetectNoteType : std::uint8_t { NotSet, BeforeFirstNote, AfterLastNote, BetweenNotes, WithinNote };

/// The searches of `tInstStaff::DetectNote`.
enum class tDetectNoteOption : std::uint8_t {
    dnoHead,          ///< by note head, on the stave under the pointer
    dnoHeadOrRect,    ///< the same, falling back to the notes' click rectangles
    dnoNearestOnAny,  ///< the nearest note of any stave, when the stave had none
};
