#pragma once

#include "foundation/enums.h"
#include "music/music_defs.h"
#include "music/theory/accidental.h"

#include <QKeyCombination>

#include <vector>

/// The tools of the note toolbar, from left to right.
enum class tNoteToolElement : std::uint8_t {
    nteDoubleFlat,
    nteFlat,
    nteNatural,
    nteSharp,
    nteDoubleSharp,
    nteWhole,
    nteHalf,
    nteQuarter,
    nteEighth,
    nte16th,
    nte32nd,
    nteRestWhole,
    nteRestHalf,
    nteRestQuarter,
    nteRestEighth,
    nteRest16th,
    nteRest32nd,
    nteRestNoteToggle,
    nteDotted,
    nteTriplet,
    nteQuintuplet,
    nteSeptuplet,
    nteTied,
    nteUndo,
    nteEraser,
    nteClearStaff,
    ntePlayCursorSet,
    ntePlayCursorRewind
};
using tNoteToolElementSet = tEnumSet<tNoteToolElement>;

enum class tNoteToolGroup : std::uint8_t {
    ntgNoteValue,
    ntgRestValue,
    ntgNoteType,
    ntgAccidental,
    ntgRestToggle,
    ntgTie,
    ntgTool,
    ntgPlayCursor
};

/// What each tool is. Asking for a value that the tool does not have is a programming error, and throws.
class tNoteToolElementHelper {
public:
    tNoteToolElementHelper() = delete;

    static tNoteToolGroup GetGroup(tNoteToolElement aTool);
    static tNoteToolElementSet ToolsOfGroup(tNoteToolGroup aGroup);
    static tAccidentalCode AsAccidental(tNoteToolElement aTool);
    static tNoteValue AsNoteValue(tNoteToolElement aTool);
    static tNoteType AsNoteType(tNoteToolElement aTool);
    /// With "&" accelerator marks; empty for the rests.
    static QString Text(tNoteToolElement aTool);
    /// The main shortcut first. A note and the rest of its value have the same.
    static std::vector<QKeyCombination> ShortCuts(tNoteToolElement aTool);
    /// A key press as `ShortCuts` writes it: a shifted digit arrives as a symbol, and a keypad's point as a comma.
    static QKeyCombination NormalizeKey(int aKey, Qt::KeyboardModifiers aShift);
};
