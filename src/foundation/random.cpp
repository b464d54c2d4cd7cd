#include "foundation/random.h"

#include <random>

namespace {

// The standard fixes this engine's output, but not that of its distributions: the scaling below is our own.
std::mt19937& Engine()
{
    static std::mt19937 gEngine;
    return gEngine;
}

}  // namespace

void SeedRandom(std::uint32_t aSeed)
{
    Engine().seed(aSeed);
}

void Randomize()
{
    SeedRandom(std::random_device()());
}

int Random(int aCount)
{
    return aCount < 1 ? 0 : static_cast<int>(std::uint64_t{RandomCardinal()} * aCount >> 32);
}

int RandomBetween(int aLow, int aHigh)
{
    return aLow + Random(aHigh - aLow + 1);
}

std::uint32_t RandomCardinal()
{
    return static_cast<std::uint32_t>(Engine()());
}
