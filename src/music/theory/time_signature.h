#pragma once

#include "music/file_vocabulary.h"
#include "music/music_defs.h"

#include <QString>

#include <optional>
#include <vector>

/// A meter. `tsNotSet` and `tsNoTime` measure like 4/4. Lengths and positions are ticks; a position may count from
/// the start of its bar or of the voice.
///
/// A group is what is beamed and felt as one pulse: a beat in x/2 and x/4, two or three eighths in x/8.
/// A sub-group is a quarter in x/2 and x/4, an eighth in x/8.
class tTimeSignature {
public:
    constexpr tTimeSignature() = default;
    constexpr explicit tTimeSignature(tTimeSignatureIndex aIndex) : fTimeSignatureIndex(aIndex) {}

    constexpr tTimeSignatureIndex Index() const { return fTimeSignatureIndex; }
    constexpr void SetTimeSignatureIndex(tTimeSignatureIndex aIndex) { fTimeSignatureIndex = aIndex; }
    constexpr bool HasRhythm() const { return fTimeSignatureIndex != tTimeSignatureIndex::tsNoTime; }

    /// The upper number.
    int BeatsInBar() const;
    /// The lower number.
    int BeatNoteNumber() const { return NotesPerWhole(BeatNoteValue()); }
    tNoteValue BeatNoteValue() const;
    int BeatLength() const { return NoteTicks(BeatNoteValue()); }
    int BarLength() const { return BeatsInBar() * BeatLength(); }
    /// Milliseconds, at a tempo in quarter notes per minute.
    double BarLengthAtTempo(double aTempo) const { return TicksToMilliseconds(BarLength(), aTempo); }

    /// The note that a setup's or score's tempo counts: the beat, or `NoTimeTempoBaseBeat` without a meter.
    tNoteValue GetTempoBaseBeat() const { return HasRhythm() ? BeatNoteValue() : fNoTimeTempoBaseBeat; }
    tNoteValue NoTimeTempoBaseBeat() const { return fNoTimeTempoBaseBeat; }
    /// Never shorter than a quarter.
    void SetNoTimeTempoBaseBeat(tNoteValue aValue);

    /// Beats count from 0 and may run on over the bar lines.
    bool IsFirstBeatOfBar(int aBeat) const { return FloorMod(aBeat, BeatsInBar()) == 0; }
    bool IsLastBeatOfBar(int aBeat) const { return IsFirstBeatOfBar(aBeat + 1); }

    bool IsBeginningOfBar(int aPosition) const { return aPosition % BarLength() == 0; }
    bool IsBeginningOfBeat(int aPosition) const { return aPosition % BeatLength() == 0; }
    bool IsBeginningOfGroup(int aPosition) const { return GetGroupStart(aPosition) == aPosition; }
    bool IsBeginningOfSubGroup(int aPosition) const { return aPosition % SubGroupLength() == 0; }
    int SubGroupLength() const;
    /// Where the group that holds the position begins, counted like the position.
    int GetGroupStart(int aPosition) const;
    int GetCurrentGroupLength(int aPosition) const;
    /// From the position to the end of its group.
    int GetEmptySpaceInGroup(int aPosition) const;

    /// What a user's setting means here: `mcCompound` is `mcAll` unless the meter has several groups of eighths.
    tMetronomeClickTypeFileV6 GetEffectiveClickType(tMetronomeClickTypeFileV6 aClickType) const;
    /// Whether the metronome sounds on a beat, counted from 0, under a user's setting.
    bool IsBeatOnClick(int aBeat, tMetronomeClickTypeFileV6 aClickType) const;

    /// The lengths of so many scale tones, a beat each with the last held to the bar line, and then of the rest
    /// that follows them.
    std::vector<int> GetScaleToneLengths(int aToneCount) const;
    /// The same for five tones up the scale and four back down, whatever the scale: nine lengths and the rest.
    std::vector<int> GetScale5ToneLengths() const;
    /// The lengths of so many chords, a group each with the last held to the bar line.
    std::vector<int> GetChordLengths(int aChordCount) const;
    /// The rest that follows tonic tones of any type.
    int RestAfterTonicTones() const { return BarLength(); }

    /// "6/8"; empty for `tsNotSet`.
    static QString ToStr(tTimeSignatureIndex aIndex);

    constexpr bool operator==(const tTimeSignature&) const = default;

private:
    tTimeSignatureIndex fTimeSignatureIndex = tTimeSignatureIndex::tsNotSet;
    tNoteValue fNoTimeTempoBaseBeat = tNoteValue::nvQuarter;
};

/// Questions about the meters as a whole.
class tTimeSignatureList {
public:
    /// The meter with these numbers, if it is one of the fourteen.
    static std::optional<tTimeSignatureIndex> Find(int aBeatsInBar, int aBeatNoteNumber);
    /// The lower number.
    static int GetBeatUnitValue(tTimeSignatureIndex aIndex) { return tTimeSignature(aIndex).BeatNoteNumber(); }
    /// The plain note that fills half a bar, in the meters of two or four beats.
    static std::optional<tNoteValue> GetHalfBarNoteValue(tTimeSignatureIndex aIndex);
    /// In the order of the enumeration.
    static std::vector<tTimeSignatureIndex> ListTimeSignatures(tTimeSignatureIndexSet aSet);
    /// "2/4, 3/4, 6/8".
    static QString ListTimeSignaturesString(tTimeSignatureIndexSet aSet);
};
