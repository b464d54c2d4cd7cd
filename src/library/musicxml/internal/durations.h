#pragma once

// MusicXML counts time in divisions of a quarter note. Many programs choose a number of divisions that cannot
// express a tuplet exactly and round; these functions take that rounding out again.

#include "music/music_defs.h"

#include <array>
#include <optional>
#include <pugixml.hpp>

/// Every note outside a tuplet is a whole number of these.
inline constexpr int cTicksPer32nd = NoteTicks(tNoteValue::nv32nd);

inline constexpr std::array cTupletTypes{tNoteType::ntTriplet, tNoteType::ntQuintuplet, tNoteType::ntSeptuplet};

constexpr int ShortestTicks(tNoteType aType)
{
    return NoteTicks(tNoteValue::nv32nd, aType);
}

/// The ticks of a value named as in <type>, with its dots; none for an unknown name.
std::optional<double> WrittenTicks(const char* aType, int aDots);

/// The ticks of the <duration> of an element, which need not be a whole number.
double DurationTicks(pugi::xml_node aElement, double aDivisions);

/// The position that a rounded one stands for.
int SnapPosition(double aTicks);

/// The length of a <note> that starts at a position. Rejects the values that a score cannot hold.
int NoteLength(pugi::xml_node aNote, double aDivisions, int aStart);
