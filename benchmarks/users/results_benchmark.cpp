#include "foundation/storage/os_files.h"
#include "foundation/system/paths.h"
#include "support/users/test_results.h"
#include "users/results/result_file_list.h"
#include "users/results/tree/organized_results.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int cUser = 2;

/// Five courses of 20 modules with 20 lessons each, and free practice.
tResultPtr NthResult(int aIndex)
{
    return MakeResult({.User = cUser,
                       .Course = static_cast<std::uint64_t>(aIndex % 6),
                       .Module = aIndex / 6 % 20,
                       .Lesson = aIndex / 120 % 20 + 1,
                       .Details = {{aIndex % 10, 3, 4, {}}, {10 + aIndex % 5, 3, 4, {}}, NamedDetail("Mine", 2, 2)}});
}

void WriteResultsFile(benchmark::State& aState)
{
    static const QTemporaryDir cFolder;
    gPath.Initialize(cFolder.filePath("program/"), cFolder.filePath("data/"));
    tResultMemoryList lResults;
    for (int lIndex = 0; lIndex < aState.range(); ++lIndex)
        lResults.Add(NthResult(lIndex));
    if (!SafeReplaceFile(gPath.GetResultsFile(cUser), lResults.SaveToStream()))
        aState.SkipWithError("The results file was not written");
}

void LoadAndOrganizeResults(benchmark::State& aState)
{
    WriteResultsFile(aState);
    for ([[maybe_unused]] const auto& lRound : aState) {
        const auto lResults = std::make_shared<tResultsLoginUser>(cUser);
        tOrganizedResults lTree;
        lTree.AddMasterItemStatistics();
        const tResultNodePtr lAll = lTree.AddMasterItemAllResults(lResults);
        lTree.AddMasterItemCustomized();
        lResults->LoadResults(true);
        lTree.AddResults(*lResults);
        lTree.CalculateAllSums();
        if (lAll->SumAttemptsAll() != aState.range())
            aState.SkipWithError("The results were not loaded");
    }
    aState.SetComplexityN(aState.range());
}

void SaveOneResult(benchmark::State& aState)
{
    WriteResultsFile(aState);
    const tResultPtr lResult = NthResult(1);
    for ([[maybe_unused]] const auto& lRound : aState) {
        if (!tResultsLoginUser::SaveResult(*lResult))
            aState.SkipWithError("The result was not saved");
    }
}

}  // namespace

BENCHMARK(LoadAndOrganizeResults)
    ->RangeMultiplier(10)
    ->Range(1000, 100'000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SaveOneResult)->Arg(0)->Arg(100'000)->Iterations(200)->Unit(benchmark::kMicrosecond);
