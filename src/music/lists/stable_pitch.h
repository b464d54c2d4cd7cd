#pragma once

#include "foundation/circular_buffer.h"
#include "music/lists/pitch_item.h"

/// Tells a held tone from noise and from a voice that is still searching. It keeps copies of the latest items.
class tStablePitchDetect {
public:
    /// aStableCount items must agree; 0 or less asks for a full buffer.
    tStablePitchDetect(int aBufferSize, int aStableCount);

    /// Adds the items and answers IsStablePitch.
    bool AddIsStable(const tListOfPitch& aItems);
    void AddPitchData(const tArrayOfPitchData& aData);
    void Clear() { fItems.Clear(); }
    /// Hands out the buffered items, oldest first, and empties the buffer.
    tListOfPitch TakeItems();

    /// The newest items all sound and lie within a semitone.
    bool IsStablePitch() const;
    /// The frequency of the newest item in Hz; 0 when it has no pitch.
    float GetImmediatePitch() const;

private:
    tCircularBuffer<tPitchItemPtr> fItems;
    int fStableCount;
};
