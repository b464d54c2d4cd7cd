#pragma once

#include "foundation/enums.h"

/// The switches of a sheet.
enum class tSheetParamsOption {
    soShowKeySignatures,
    soShowTimeSignatures,
    soShowBarPlaying,
    soShowClaps,
    soShowTonicOrFirstTone,    ///< room is kept for them before the first bar
    soTonicDoubleAccidentals,  ///< that room holds a double accidental
    soIsShowingTonic,          ///< written by the painting
    soIsShowingFirstTone,      ///< written by the painting
    soShowStaveMarkings,
    soUseArrowCursor,
    soEnsureBarPlayingIsVisible,
    soShowBarlines,
    soSelectedVoice,
    soAutoChangeSelectedVoice,
    soSoloSelectedVoice,
    soPlayCursorAtCountIn,
    soHorizontalNotation,
};
using tSheetParamsOptions = tEnumSet<tSheetParamsOption>;

/// How a stave is joined to its neighbour. Stored in scores.
enum class tStaveGroupType { sgtNone, sgtGrandStaffBegin, sgtGrandStaffEnd, sgtBracketBegin, sgtBracketEnd };

/// A stave has a marking and a label for its notes, and one of each for the chord symbols above it.
enum class tStaveVoiceType { svtNormal, svtChords };

/// What the coloured tab at the left of a stave tells about its voice.
enum class tStaveMarkingType { smtNotSet, smtEvaluated, smtWrong, smtCorrect, smtQuestion, smtSolo };

enum class tBarLineType { blNone, blStandard, blDouble, blEnd, blBeginRepeat, blEndRepeat, blBeginAndEndRepeat };

/// Sheet measures that follow the zoom are "scaled": in hundredths of the distance between two stave lines.
constexpr int ScaledToPixels(int aScaled, int aLineHeight)
{
    return (aScaled * aLineHeight + 50) / 100;
}

inline constexpr int cDefaultLineHeight = 10;
/// The lowest tone of a grand staff's upper stave.
inline constexpr int cGrandStaffSplitTone = 60;
/// The lowest tone a treble stave of its own takes from the mouse.
inline constexpr int cTrebleStaveLowestTone = 48;
/// Scaled width of a stave marking.
inline constexpr int cStaveMarkingWidthScaled = 220;
