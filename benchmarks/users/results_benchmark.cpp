#include "foundation/storage/os_files.h"
#include "foundation/system/paths.h"
#include "support/users/test_results.h"
#include "users/results/result_file_list.h"
#include "users/results/result_memory_list.h"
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

/// A results file with aState.range() KiB of damage between two records, of bytes that each begin what could be the
/// head of a record of many items: the search for the record after them tries every offset, in time that must grow
/// with the damage and not with its square.
void LoadResultsAfterDamage(benchmark::State& aState)
{
    const QByteArray lRecord = MakeResultList({NthResult(0)})->SaveToStream();
    const QByteArray lBytes = lRecord + QByteArray(aState.range() * 1024, '\x05') + lRecord;
    for ([[maybe_unused]] const auto& lRound : aState) {
        tResultMemoryList lResults;
        if (lResults.LoadFromStream(lBytes) != 1 || lResults.Count() != 2)
            aState.SkipWithError("The records around the damage were not found");
    }
    aState.SetComplexityN(aState.range());
}

}  // namespace

BENCHMARK(LoadResultsAfterDamage)->RangeMultiplier(4)->Range(128, 2048)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(LoadAndOrganizeResults)
    ->RangeMultiplier(10)
    ->Range(1000, 100'000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SaveOneResult)->Arg(0)->Arg(100'000)->Iterations(200)->Unit(benchmark::kMicrosecond);
