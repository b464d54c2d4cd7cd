#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

/// Cuts towards zero. What the type cannot hold gives its nearest limit, and "not a number" gives 0.
template <std::integral T = int>
constexpr T Trunc(double aValue)
{
    using tLimits = std::numeric_limits<T>;
    if (aValue >= static_cast<double>(tLimits::max()))
        return tLimits::max();
    if (aValue <= static_cast<double>(tLimits::min()))
        return tLimits::min();
    return aValue == aValue ? static_cast<T>(aValue) : 0;
}

/// Takes a half to the even neighbour: 62.5 gives 62, 63.5 gives 64. Saturates like `Trunc`.
template <std::integral T = int>
T Round(double aValue)
{
    return Trunc<T>(std::nearbyint(aValue));
}

/// The remainder with the sign of the divisor: `FloorMod(-1, 12)` is 11.
constexpr int FloorMod(int aValue, int aDivisor)
{
    const int lRest = aValue % aDivisor;
    return lRest != 0 && (lRest < 0) != (aDivisor < 0) ? lRest + aDivisor : lRest;
}

/// The quotient rounded down: `FloorDiv(-1, 12)` is -1.
constexpr int FloorDiv(int aValue, int aDivisor)
{
    return aValue / aDivisor - (FloorMod(aValue, aDivisor) != aValue % aDivisor ? 1 : 0);
}

/// -1, 0 or 1.
template <class T>
constexpr int Sign(T aValue)
{
    return (aValue > 0) - (aValue < 0);
}

/// Both bounds are included.
template <class T>
constexpr bool InRange(T aValue, std::type_identity_t<T> aLow, std::type_identity_t<T> aHigh)
{
    return aLow <= aValue && aValue <= aHigh;
}

/// Keeps the value between the bounds. Unlike `std::clamp` it accepts crossed bounds: the lower one wins.
template <class T>
constexpr T Clamp(T aValue, std::type_identity_t<T> aLow, std::type_identity_t<T> aHigh)
{
    const T lCapped = aValue > aHigh ? aHigh : aValue;
    return lCapped < aLow ? aLow : lCapped;
}
