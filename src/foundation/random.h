#pragma once

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

// The program's one source of random choices, for the main thread. A seed gives the same draws on every machine.

void SeedRandom(std::uint32_t aSeed);
/// Seeds from the system's entropy.
void Randomize();

/// From 0 to `aCount` - 1; 0 when `aCount` is below 1.
int Random(int aCount);
/// From `aLow` to `aHigh`, both included.
int RandomBetween(int aLow, int aHigh);
/// 32 random bits.
std::uint32_t RandomCardinal();

/// One item of an indexable container. Throws when it is empty.
template <class C>
auto RandomItem(const C& aItems)
{
    if (std::empty(aItems))
        throw std::out_of_range("RandomItem: nothing to choose from");
    return aItems[Random(static_cast<int>(std::ssize(aItems)))];
}

template <class C>
void Shuffle(C& aItems)
{
    for (int lCount = static_cast<int>(std::ssize(aItems)); lCount > 1; --lCount)
        std::swap(aItems[lCount - 1], aItems[Random(lCount)]);
}
