#include "music/voices/voice_text.h"

#include <benchmark/benchmark.h>

namespace {

/// Engraving so many bars of swung sixteenths, with their played times.
void RecalculateVoice(benchmark::State& aState)
{
    const auto lVoice = MakeVoice(QString("C4/16 E4 G4 C5 E5 G5 F#5 D5 ").repeated(2 * aState.range()));
    lVoice->SetSwingOptions(false, true);
    lVoice->SetPlayedTempo(90);
    for ([[maybe_unused]] auto lIteration : aState)
        lVoice->CalculateStaffProperties();
    aState.SetComplexityN(lVoice->Count());
}
BENCHMARK(RecalculateVoice)->RangeMultiplier(4)->Range(4, 1024)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
