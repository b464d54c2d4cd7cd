#include "pitch/note.h"

#include <cmath>

namespace CorvaniLib {
namespace {

/// Interpolates linearly, and holds the first and the last value outside the range.
float ValueAt(std::span<const float> aValues, float aPosition)
{
    if (aPosition <= -1)
        return aValues.front();
    if (!(aPosition < static_cast<float>(std::ssize(aValues) - 1)))
        return aValues.back();
    const int lIndex = static_cast<int>(aPosition);
    return aValues[lIndex] + (aValues[lIndex + 1] - aValues[lIndex]) * (aPosition - static_cast<float>(lIndex));
}

}  // namespace

Note::Note(float aFirstPeriod, int aSlideAmount)
    : fNsdfSum(aSlideAmount), fAvgNsdf(aSlideAmount), fFirstPeriod(aFirstPeriod), fPeriodTrack(aFirstPeriod),
      fPeriod(aFirstPeriod)
{
}

void Note::extend(std::span<const float> aNsdf, double aLevel, float aLagChange, float aSubPeakRatio)
{
    fPeriodTrack += aLagChange;
    addToAverage(aNsdf, std::pow(10, aLevel / 20));
    const InterpolatedMaxima lMaxima(fAvgNsdf, cMaximumThreshold);
    if (const std::optional<int> lIndex = lMaxima.firstNearBest(aSubPeakRatio))
        fPeriod = lMaxima[*lIndex].Lag;
}

void Note::addToAverage(std::span<const float> aNsdf, double aAmplitude)
{
    fAmplitudeSum += aAmplitude;
    const float lRatio = ratio();
    for (int i = 0; i < std::ssize(aNsdf); ++i) {
        fNsdfSum[i] = static_cast<float>(fNsdfSum[i] + aAmplitude * ValueAt(aNsdf, static_cast<float>(i) * lRatio));
        fAvgNsdf[i] = static_cast<float>(fNsdfSum[i] / fAmplitudeSum);
    }
}

}  // namespace CorvaniLib
