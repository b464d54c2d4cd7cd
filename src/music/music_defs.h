#pragma once

#include "foundation/basic_defs.h"
#include "foundation/enums.h"
#include "foundation/numeric.h"

#include <cstdint>
#include <optional>
#include <vector>

// The words that the whole music model shares. Most ordinals are stored in files: never reorder members.

inline constexpr int cSemitonesPerOctave = 12;
inline constexpr int cStepsPerOctave = 7;
inline constexpr int cMiddleC = 60;
inline constexpr int cHighestMidiTone = 127;
inline constexpr int cNoTone = -1;
inline constexpr int cPercussiveTone = -2;
/// Key signatures run from this many flats (negative) to this many sharps (positive).
inline constexpr int cMaxKeySignature = 7;

/// A fret of a stringed instrument.
using tFret = std::uint8_t;
inline constexpr tFret cFirstFret = 1;
inline constexpr tFret cLastFret = 24;

/// Divisible by 3, 5 and 7, so that tuplets of every value have whole lengths.
inline constexpr int cTicksPerQuarter = 1680;
inline constexpr int cTicksPerWhole = 4 * cTicksPerQuarter;
inline constexpr int cMillisecondsPerMinute = 60000;

/// Ordinals grow with length.
enum class tNoteValue : std::uint8_t { nvNotSet, nv32nd, nv16th, nvEighth, nvQuarter, nvHalf, nvWhole };
using tNoteValueSet = tEnumSet<tNoteValue>;
using tNoteValueArray = std::vector<tNoteValue>;

enum class tNoteType : std::uint8_t { ntNormal, ntDotted, ntTriplet, ntQuintuplet, ntSeptuplet };
using tNoteTypeSet = tEnumSet<tNoteType>;

struct tNoteValueAndType {
    tNoteValue Value = tNoteValue::nvNotSet;
    tNoteType Type = tNoteType::ntNormal;

    constexpr bool operator==(const tNoteValueAndType&) const = default;
};

/// 4 for a quarter, 8 for an eighth; 0 when not set, or not a value at all.
constexpr int NotesPerWhole(tNoteValue aValue)
{
    const int lHalvings = Ord(tNoteValue::nvWhole) - Ord(aValue);
    return aValue == tNoteValue::nvNotSet || lHalvings < 0 ? 0 : 1 << lHalvings;
}

/// How many notes make a complete tuplet of this type: 3, 5 or 7; 0 for plain and dotted notes.
constexpr int NotesInTuplet(tNoteType aType)
{
    switch (aType) {
    case tNoteType::ntTriplet: return 3;
    case tNoteType::ntQuintuplet: return 5;
    case tNoteType::ntSeptuplet: return 7;
    default: return 0;
    }
}

constexpr bool IsTuplet(tNoteType aType)
{
    return NotesInTuplet(aType) > 0;
}

/// The length of a note in ticks. A value that is not set measures like a whole note.
constexpr int NoteTicks(tNoteValue aValue, tNoteType aType = tNoteType::ntNormal)
{
    const int lPerWhole = NotesPerWhole(aValue);
    const int lPlain = lPerWhole == 0 ? cTicksPerWhole : cTicksPerWhole / lPerWhole;
    switch (aType) {
    case tNoteType::ntDotted: return lPlain * 3 / 2;
    case tNoteType::ntTriplet: return lPlain * 2 / 3;
    case tNoteType::ntQuintuplet: return lPlain * 4 / 5;
    case tNoteType::ntSeptuplet: return lPlain * 4 / 7;
    default: return lPlain;
    }
}

/// The single note that lasts exactly that long, if there is one.
constexpr std::optional<tNoteValueAndType> TicksToNoteValueAndType(int aTicks)
{
    for (const tNoteType lType : cEnumMembers<tNoteType>) {
        for (const tNoteValue lValue : tNoteValueSet::Range(tNoteValue::nv32nd, tNoteValue::nvWhole)) {
            if (NoteTicks(lValue, lType) == aTicks)
                return tNoteValueAndType{lValue, lType};
        }
    }
    return std::nullopt;
}

/// The tempo counts quarter notes per minute. Without a tempo nothing takes time.
constexpr double TicksToMilliseconds(double aTicks, double aTempo)
{
    return aTempo > 0 ? aTicks * cMillisecondsPerMinute / (cTicksPerQuarter * aTempo) : 0;
}

/// The tempo counts quarter notes per minute.
inline int MillisecondsToTicks(double aMilliseconds, double aTempo)
{
    return Round(aMilliseconds * aTempo * cTicksPerQuarter / cMillisecondsPerMinute);
}

enum class tTimeSignatureIndex : std::uint8_t {
    tsNotSet,
    ts2_2,
    ts3_2,
    ts2_4,
    ts3_4,
    ts4_4,
    ts5_4,
    ts3_8,
    ts6_8,
    ts7_8,
    ts9_8,
    ts12_8,
    ts4_2,
    ts4_8,
    ts5_8,
    tsNoTime  ///< tones without rhythm
};
using tTimeSignatureIndexSet = tEnumSet<tTimeSignatureIndex>;
/// The fourteen real meters.
inline constexpr auto cAllMeters =
    tTimeSignatureIndexSet::Range(tTimeSignatureIndex::ts2_2, tTimeSignatureIndex::ts5_8);

/// The ordinal of a mode is the white key on which it starts: 0 is C, 6 is B.
enum class tScaleMode : std::uint8_t {
    roMajor,
    roDorian,
    roPhrygian,
    roLydian,
    roMixolydian,
    roMinor,
    roLocrian,
    roUnknown
};

/// How the key is established before a question.
enum class tTonicType : std::uint8_t {
    tncNone,
    tncRootTones,  ///< the roots of I, IV, V, I
    tncCadence,    ///< the chords I, IV, V, I
    tncChord,
    tncAscDesc,  ///< five tones up the scale and back
    tncAscendingChord,
    tncScale
};

enum class tChordQuality : std::uint8_t {
    cqNone,
    cqMaj,
    cqMi,
    cqMb5,
    cqPlus,
    cqSus2,
    cqSus4,
    cq7,
    cqMi7,
    cqMaj7,
    cqMiMaj7,
    cqDim7,
    cq7b5,
    cqMi7b5,
    cq7s5,
    cqSus47,
    cq6,
    cqMi6,
    cq7b9,
    cq7s9,
    cq9
};
using tChordQualitySet = tEnumSet<tChordQuality>;

enum class tClefType : std::uint8_t { ctG, ctF, ctC, ctPercussionLine, ctPercussionStaff, ctNoClef, ctG_8vb };

constexpr bool IsPercussionClef(tClefType aClef)
{
    return aClef == tClefType::ctPercussionLine || aClef == tClefType::ctPercussionStaff;
}

enum class tNoteheadStyle : std::uint8_t { nsHalfNote, nsNormal, nsCross, nsSlash, nsTriangleWhite, nsTriangleBlack };
enum class tTTFStemStyle : std::uint8_t { ssStemUp, ssStemDown, ssNoStem };

/// The colour of a mark, as 0xAARRGGBB.
constexpr std::uint32_t QuestionRelationColor(tQuestionRelation aRelation)
{
    constexpr tEnumArray<tQuestionRelation, std::uint32_t> cColors{
        {0xFF000000, 0xFFC0C0C0, 0xFFFFFFFF, 0xFF69B547, 0xFFFF4F55}};
    return cColors[aRelation];
}
