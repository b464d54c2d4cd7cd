#pragma once

#include "foundation/circular_buffer.h"

/// The lamp count of the level meter for a peak level in dB: the ideal band of a voice sits in the upper half, and
/// below -48 dB each 6 dB take one lamp away. From 0 to `cLedCount`.
int PeakToMeterValue(int aPeakDB);

/// Decides whether the last four claps came evenly, neither hurried nor dragging.
class tClapRhythmCheck {
public:
    static constexpr int cClapCount = 4;
    static constexpr int cMinMeanMs = 400;
    static constexpr int cMaxMeanMs = 1000;

    /// Adds the time stamp (ms) of a clap. False until four have come; then the verdict on the newest four.
    bool AddClap(int aTimeStamp);
    void Clear() { fTimeStamps.Clear(); }
    int Count() const { return fTimeStamps.Count(); }

private:
    bool IsEven() const;

    tCircularBuffer<int> fTimeStamps{cClapCount};
};
