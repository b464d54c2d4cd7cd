#include "pitch/maxima.h"

#include <algorithm>
#include <cmath>

namespace CorvaniLib {

int findKeyMaxima(std::span<const float> aValues, std::vector<int>& aIndexes, float aThreshold)
{
    aIndexes.clear();
    const int lLast = static_cast<int>(aValues.size()) - 1;
    int lFirst = 0;
    while (lFirst < lLast / 3 && aValues[lFirst] > 0)
        ++lFirst;

    bool lLobeHasMaximum = false;
    for (int i = std::max(lFirst, 1); i < lLast; ++i) {
        const float lValue = aValues[i];
        if (lValue <= 0) {
            lLobeHasMaximum = false;
        } else if (lValue >= aThreshold && lValue > aValues[i - 1] && lValue >= aValues[i + 1]) {
            if (!lLobeHasMaximum)
                aIndexes.push_back(i);
            else if (lValue > aValues[aIndexes.back()])
                aIndexes.back() = i;
            lLobeHasMaximum = true;
        }
    }
    return aIndexes.empty() ? 0 : std::ranges::max(aIndexes, {}, [&](int aIndex) { return aValues[aIndex]; });
}

Maximum refineMaximum(std::span<const float> aValues, int aIndex)
{
    const float lSlope = aValues[aIndex - 1] - aValues[aIndex + 1];
    const float lCurvature = aValues[aIndex - 1] + aValues[aIndex + 1] - 2 * aValues[aIndex];
    Maximum lMaximum{static_cast<float>(aIndex + 1), aValues[aIndex]};
    if (lCurvature != 0) {
        lMaximum.Lag += lSlope / (2 * lCurvature);
        lMaximum.Height -= lSlope * lSlope / (8 * lCurvature);
    }
    lMaximum.Height = std::clamp(lMaximum.Height, -1.0F, 1.0F);
    return lMaximum;
}

InterpolatedMaxima::InterpolatedMaxima(std::span<const float> aValues, float aThreshold)
{
    std::vector<int> lIndexes;
    findKeyMaxima(aValues, lIndexes, aThreshold);
    fMaxima.reserve(lIndexes.size());
    for (const int lIndex : lIndexes)
        fMaxima.push_back(refineMaximum(aValues, lIndex));
}

std::optional<int> InterpolatedMaxima::best() const
{
    return indexOf(std::ranges::max_element(fMaxima, {}, &Maximum::Height));
}

std::optional<int> InterpolatedMaxima::firstNearBest(float aRatio) const
{
    const std::optional<int> lBest = best();
    if (!lBest)
        return std::nullopt;
    const float lLimit = aRatio * fMaxima[*lBest].Height;
    return indexOf(std::ranges::find_if(fMaxima, [&](const Maximum& aMaximum) { return aMaximum.Height >= lLimit; }));
}

std::optional<int> InterpolatedMaxima::nearest(float aLag) const
{
    return indexOf(
        std::ranges::min_element(fMaxima, {}, [&](const Maximum& aMaximum) { return std::abs(aMaximum.Lag - aLag); }));
}

std::optional<int> InterpolatedMaxima::indexOf(std::vector<Maximum>::const_iterator aMaximum) const
{
    if (aMaximum == fMaxima.end())
        return std::nullopt;
    return static_cast<int>(aMaximum - fMaxima.begin());
}

}  // namespace CorvaniLib
