#pragma once

#include <compare>

/// A place in a voice. Bars count from 0; the tones of a lead-in lie in negative bars.
struct tNotePosition {
    static constexpr int cUnassigned = -1;
    static constexpr int cBeatNotCalculated = -2;

    int BarNum = cUnassigned;
    int PositionInBar = cUnassigned;  ///< ticks
    int BeatInBar = cBeatNotCalculated;

    constexpr tNotePosition() = default;
    constexpr tNotePosition(int aBarNum, int aPositionInBar, int aBeatInBar = cBeatNotCalculated)
        : BarNum(aBarNum), PositionInBar(aPositionInBar), BeatInBar(aBeatInBar)
    {
    }

    /// Moves the position and forgets its beat.
    constexpr void SetPosition(int aBarNum, int aPositionInBar) { *this = {aBarNum, aPositionInBar}; }
    /// Takes bar and ticks from another position, and forgets the beat.
    constexpr void AssignBarPosition(const tNotePosition& aOther) { SetPosition(aOther.BarNum, aOther.PositionInBar); }
    constexpr void Clear() { *this = {}; }

    constexpr bool IsAssigned() const { return BarNum != cUnassigned; }
    /// At or after the start of the music.
    constexpr bool IsValid() const { return BarNum >= 0 && PositionInBar >= 0; }
    /// Ticks from the start of bar 0.
    constexpr int AbsolutePosition(int aBarLength) const { return BarNum * aBarLength + PositionInBar; }

    /// Positions compare by bar and ticks; the beat follows from those.
    constexpr std::strong_ordering operator<=>(const tNotePosition& aOther) const
    {
        return BarNum != aOther.BarNum ? BarNum <=> aOther.BarNum : PositionInBar <=> aOther.PositionInBar;
    }
    constexpr bool operator==(const tNotePosition& aOther) const { return std::is_eq(*this <=> aOther); }
};
