#pragma once

#include <optional>
#include <span>
#include <vector>

namespace CorvaniLib {

/// Maxima of the NSDF lower than this are never taken for a period.
constexpr float cMaximumThreshold = 0.4F;

/// A maximum of the NSDF, placed between its samples.
struct Maximum {
    float Lag;     ///< in samples
    float Height;  ///< -1..1
};

/// Lists the index of the highest local maximum of each positive lobe, leaving out the lobe around lag 0 and
/// maxima below aThreshold (which must be positive). Answers the index of the highest, the earliest of equals;
/// 0 when there is none.
int findKeyMaxima(std::span<const float> aValues, std::vector<int>& aIndexes, float aThreshold);

/// The vertex of the parabola through a value and its two neighbours. Index i stands for lag i + 1.
Maximum refineMaximum(std::span<const float> aValues, int aIndex);

/// The refined key maxima of one NSDF, by increasing lag: the periods that the sound might have.
/// Every search answers an index into the list, or nothing when the list is empty.
class InterpolatedMaxima {
public:
    InterpolatedMaxima(std::span<const float> aValues, float aThreshold);

    const Maximum& operator[](int aIndex) const { return fMaxima[aIndex]; }

    /// The highest maximum, the earliest of equals.
    std::optional<int> best() const;
    /// The first maximum that reaches aRatio times the highest. Multiples of the period are about as high as
    /// the period itself, so the highest alone would often be an octave too low.
    std::optional<int> firstNearBest(float aRatio) const;
    /// The maximum closest to a lag, the shorter of two that are equally close.
    std::optional<int> nearest(float aLag) const;

private:
    std::optional<int> indexOf(std::vector<Maximum>::const_iterator aMaximum) const;

    std::vector<Maximum> fMaxima;
};

}  // namespace CorvaniLib
