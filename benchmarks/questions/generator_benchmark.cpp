#include "support/questions/question_bench.h"

#include <benchmark/benchmark.h>

namespace {

/// One question of each exercise's default setup, engraved.
void GenerateQuestion(benchmark::State& aState)
{
    const auto lExercise = static_cast<tExerciseID>(aState.range());
    tQuestionBench lBench(lExercise);
    for ([[maybe_unused]] auto lIteration : aState) {
        if (lBench.Next().IsEmpty())
            aState.SkipWithError("No question was made");
    }
    aState.SetLabel(ExerciseShortName(lExercise).toStdString());
}
BENCHMARK(GenerateQuestion)->DenseRange(1, cExerciseCount)->Unit(benchmark::kMicrosecond)->MinTime(0.1);

}  // namespace
