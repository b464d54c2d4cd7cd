#include "controls/buttons/skin_button.h"
#include "controls/lists/list_box.h"
#include "engine/settings/vm_results.h"
#include "foundation/storage/os_files.h"
#include "foundation/system/paths.h"
#include "screens/results/results_frame.h"
#include "support/users/test_results.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_file_list.h"
#include "users/settings/file_common.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

/// A login user with so many results in the file: free practice of several exercises and five courses whose
/// structure is guessed from them, some with detailed items.
bool PrepareLoginUser(int aResultCount)
{
    static const QTemporaryDir cFolder;
    gPath.Initialize(cFolder.filePath("program/"), cFolder.filePath("data/"));
    gFileCommon = tFileCommonV7();
    gFileCommon.Load();
    gLocalUsers = std::make_unique<tMainUserFileList>(nullptr);
    if (!gLocalUsers->LogUserIn({}, "student", {}, false))
        return false;
    const int lUser = gLocalUsers->LoginUser()->UserID();
    tResultMemoryList lResults;
    for (int lIndex = 0; lIndex < aResultCount; ++lIndex) {
        lResults.Add(MakeResult({.User = lUser,
                                 .Course = static_cast<std::uint64_t>(lIndex % 6),
                                 .Exercise = lIndex % 2 ? tExerciseID::excChordId : tExerciseID::excIntvalId,
                                 .Module = lIndex / 6 % 20,
                                 .Lesson = lIndex / 120 % 20 + 1,
                                 .Details = {{lIndex % 10, 3, 4, {}}, NamedDetail("Mine", 2, 2)}}));
    }
    gVMResults = std::make_unique<tVMResults>();
    return SafeReplaceFile(gPath.GetResultsFile(lUser), lResults.SaveToStream());
}

/// The prepared login user of one benchmark run; the process-wide objects that it set up go with it.
class tBenchmarkLoginUser {
public:
    explicit tBenchmarkLoginUser(benchmark::State& aState) : fReady(PrepareLoginUser(static_cast<int>(aState.range())))
    {
        if (!fReady)
            aState.SkipWithError("The login user could not be prepared");
    }
    ~tBenchmarkLoginUser()
    {
        gVMResults.reset();
        gLocalUsers.reset();
        gResultsLoginUser.reset();
    }
    tBenchmarkLoginUser(const tBenchmarkLoginUser&) = delete;
    tBenchmarkLoginUser& operator=(const tBenchmarkLoginUser&) = delete;

    bool Ready() const { return fReady; }

private:
    bool fReady;
};

/// The student opens the results screen: the results file is read, the tree is built and summed, and the
/// overview is shown.
void OpenResultsScreen(benchmark::State& aState)
{
    const tBenchmarkLoginUser lLoginUser(aState);
    if (!lLoginUser.Ready())
        return;
    tResultsFrame lFrame;
    lFrame.resize(1280, 760);
    lFrame.show();
    for ([[maybe_unused]] const auto& lRound : aState) {
        lFrame.ShowResults();
        benchmark::DoNotOptimize(lFrame.List()->Count());
        aState.PauseTiming();
        lFrame.AfterShow();
        aState.ResumeTiming();
    }
    const tResultNodePtr lAll = gVMResults->OrganizedResults()->GetItemByContentType(tResultContentType::rctAllResults);
    if (!lAll || lAll->SumAttemptsAll() != aState.range())
        aState.SkipWithError("The results were not all shown");
}
BENCHMARK(OpenResultsScreen)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

/// Then the student clicks all results: the rows of the first pages, however many results there are.
void ShowAllResultsRows(benchmark::State& aState)
{
    const tBenchmarkLoginUser lLoginUser(aState);
    if (!lLoginUser.Ready())
        return;
    tResultsFrame lFrame;
    lFrame.resize(1280, 760);
    lFrame.show();
    lFrame.ShowResults();
    for ([[maybe_unused]] const auto& lRound : aState) {
        for (tListBoxItem* lRow : lFrame.List()->Items()) {
            const auto* lRoot = dynamic_cast<result_rows::tListBoxItemModule*>(lRow);
            if (lRoot && lRoot->ResultSumList()->ContentType() == tResultContentType::rctAllResults) {
                lFrame.ClickRow(lRow);
                break;
            }
        }
        // The click is carried out once the list is done with it.
        while (!lFrame.ShownNode())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        aState.PauseTiming();
        lFrame.NavigationButton(0)->Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        aState.ResumeTiming();
    }
    lFrame.AfterShow();
}
BENCHMARK(ShowAllResultsRows)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

/// What of that the results view model takes: reading the file, building and summing the tree.
void PrepareResultsOnly(benchmark::State& aState)
{
    const tBenchmarkLoginUser lLoginUser(aState);
    if (!lLoginUser.Ready())
        return;
    for ([[maybe_unused]] const auto& lRound : aState)
        benchmark::DoNotOptimize(gVMResults->PrepareResults(true));
}
BENCHMARK(PrepareResultsOnly)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
