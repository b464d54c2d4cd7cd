#include "sound/midi/player_beat.h"

#include <cstdlib>

namespace {

struct tBitField {
    int Shift;
    int Width;

    constexpr std::uint32_t Mask() const { return (1U << Width) - 1; }
    constexpr std::uint32_t Put(int aValue) const { return (aValue & Mask()) << Shift; }
    constexpr int Get(std::uint64_t aWord) const { return static_cast<int>(aWord >> Shift & Mask()); }
};

constexpr tBitField cExercise{0, 7};
constexpr tBitField cIsOver{7, 1};
constexpr tBitField cBeat{8, 4};
constexpr tBitField cBeatsInBar{12, 4};
constexpr tBitField cBarIsNegative{16, 1};
constexpr tBitField cBar{17, 15};
constexpr int cAbortedMark = 15;

}  // namespace

std::int32_t tPlayerBeat::Pack() const
{
    const bool lIsOver = CurrentBeat == cBeatFinished || CurrentBeat == cBeatAborted;
    const int lBeat = CurrentBeat == cBeatAborted ? cAbortedMark : lIsOver ? 0 : CurrentBeat;
    return static_cast<std::int32_t>(cExercise.Put(Ord(CallingID)) | cIsOver.Put(lIsOver) | cBeat.Put(lBeat)
                                     | cBeatsInBar.Put(BeatsInBar) | cBarIsNegative.Put(BarNum < 0)
                                     | cBar.Put(std::abs(BarNum)));
}

tPlayerBeat tPlayerBeat::Unpack(std::uint64_t aWord)
{
    const int lBeat = cBeat.Get(aWord);
    const int lEnding = lBeat == cAbortedMark ? cBeatAborted : cBeatFinished;
    return {.CallingID = static_cast<tExerciseID>(cExercise.Get(aWord)),
            .BarNum = cBarIsNegative.Get(aWord) ? -cBar.Get(aWord) : cBar.Get(aWord),
            .BeatsInBar = cBeatsInBar.Get(aWord),
            .CurrentBeat = cIsOver.Get(aWord) ? lEnding : lBeat,
            .CurrentTicks = static_cast<int>(aWord >> 32)};
}
