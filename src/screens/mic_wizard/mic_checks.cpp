#include "screens/mic_wizard/mic_checks.h"

#include "controls/exercise/microphone.h"
#include "foundation/numeric.h"

#include <algorithm>

int PeakToMeterValue(int aPeakDB)
{
    const int lValue = aPeakDB < -48 ? 2 - Round((-aPeakDB - 48) / 6.0) : Round(aPeakDB * 0.76 + 38.48);
    return std::clamp(lValue, 0, tCtrlLedMeter::cLedCount);
}

bool tClapRhythmCheck::AddClap(int aTimeStamp)
{
    fTimeStamps.Add(aTimeStamp);
    return fTimeStamps.IsFull() && IsEven();
}

bool tClapRhythmCheck::IsEven() const
{
    const int lMean = (fTimeStamps.GetLast() - fTimeStamps.GetFirst()) / (fTimeStamps.Count() - 1);
    if (lMean < cMinMeanMs || lMean > cMaxMeanMs)
        return false;
    for (int lIndex = 1; lIndex < fTimeStamps.Count(); ++lIndex) {
        // The ratio is kept in single precision, so that an interval of exactly nine or eleven tenths of the mean
        // already counts as uneven.
        const float lRatio = static_cast<float>(fTimeStamps[lIndex] - fTimeStamps[lIndex - 1]) / lMean;
        if (static_cast<double>(lRatio) > 1.1 || static_cast<double>(lRatio) < 0.9)
            return false;
    }
    return true;
}
