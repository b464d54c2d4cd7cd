#pragma once

#include "foundation/basic_defs.h"

#include <cstdint>
#include <functional>

// What the player reports in place of a beat, with bar -1, when a playback is over.
inline constexpr int cBeatFinished = -2;
inline constexpr int cBeatAborted = -3;

/// A beat of a playback. It travels as one word:
///
///     bits 0-6 exercise   7 finished or aborted   8-11 beat   12-15 beats in bar   16 bar is negative   17-31 bar
///     bits 32-63 ticks
struct tPlayerBeat {
    tExerciseID CallingID = tExerciseID::excNone;
    int BarNum = 0;        ///< from 0; the bars of a lead-in are negative
    int BeatsInBar = 0;    ///< 0 without a meter
    int CurrentBeat = 0;   ///< from 1; 0 without a meter
    int CurrentTicks = 0;  ///< since the playback began

    /// The low half of the word. It is negative, and never delivered, from bar 16384 on.
    std::int32_t Pack() const;
    static tPlayerBeat Unpack(std::uint64_t aWord);

    bool operator==(const tPlayerBeat&) const = default;
};

/// aTimeStamp is the tick count at which the beat was queued to the main thread.
using tPlayerNotification = std::function<void(int aTimeStamp, int aBarNum, int aBeatsInBar, int aCurrentBeat)>;

/// The beats at which the sections of a lead-in begin, counted from 0; -1 for a section that it does not have.
struct tLeadInBeatMap {
    int PlayTonicTones = -1;
    int ShowTonicTones = -1;  ///< the tonic tones are over
    int FirstToneReminder = -1;
    int CountIn = -1;  ///< only when the metronome clicks

    bool operator==(const tLeadInBeatMap&) const = default;
};
