#include "courses/assignments/classes.h"
#include "foundation/system/paths.h"
#include "screens/students/users_results_frame.h"
#include "support/users/test_results.h"
#include "users/accounts/cloud_cache_users.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_file_list.h"
#include "users/settings/file_common.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr char cAccount[] = "school";

/// A teacher's cache of so many students in no class, each with so many results of five courses.
bool PrepareStudents(int aStudents, int aResultsEach)
{
    static const QTemporaryDir cFolder;
    gPath.Initialize(cFolder.filePath("program/"),
                     cFolder.filePath(QString("data %1 %2/").arg(aStudents).arg(aResultsEach)));
    gFileCommon = tFileCommonV7();
    gFileCommon.Load();
    gLocalUsers = std::make_unique<tMainUserFileList>(nullptr);
    gPath.SetCloudAccountLoggedIn(true, cAccount);
    gClasses = std::make_unique<tClasses>();
    gClasses->SetSelectedClassID(tClasses::cStudentsInNoClass);
    gCloudCacheUsers = std::make_unique<tCloudCacheUsers>();
    gCloudCacheUsers->LoadAccountUsers(cAccount);
    QByteArray lList = "<users><userCount>" + QByteArray::number(aStudents) + "</userCount>";
    for (int lStudent = 0; lStudent < aStudents; ++lStudent)
        lList += QString("<user><username>s%1</username><state timestamp=\"5\">active</state><access>1</access>"
                         "<firstname>Student</firstname><lastname>%1</lastname></user>")
                     .arg(lStudent)
                     .toUtf8();
    gCloudCacheUsers->UpdateUsersFromCloudXMLList(tCloudApiVersion::cavApi12, lList + "</users>", 1000000);
    for (int lStudent = 0; lStudent < aStudents; ++lStudent) {
        const QString lName = QString("s%1").arg(lStudent);
        const tCloudCacheUserPtr lUser = gCloudCacheUsers->FindUsername(lName);
        if (!lUser)
            return false;
        tResultsCloudCache lResults(lUser->UserID(), lName);
        if (!lResults.LoadResults(true))
            return false;
        for (int lIndex = 0; lIndex < aResultsEach; ++lIndex)
            lResults.Add(MakeResult({.User = lUser->UserID(),
                                     .Course = static_cast<std::uint64_t>(lIndex % 5 + 1),
                                     .Exercise = lIndex % 2 ? tExerciseID::excChordId : tExerciseID::excIntvalId,
                                     .Module = lIndex / 5 % 10,
                                     .Lesson = lIndex / 50 % 10 + 1,
                                     .Correct = lIndex % 11}));
        if (!lResults.SaveAllResults())
            return false;
    }
    return true;
}

/// The teacher chooses the class: the students are read from the cache with their results, their trees are built
/// and summed, the rows are made and the class's average and median are computed.
void ListAndSumStudents(benchmark::State& aState)
{
    const int lStudents = static_cast<int>(aState.range(0));
    const int lResultsEach = static_cast<int>(aState.range(1));
    if (!PrepareStudents(lStudents, lResultsEach)) {
        aState.SkipWithError("The students could not be prepared");
        return;
    }
    tUsersResultsFrame lFrame;
    lFrame.resize(1280, 740);
    lFrame.show();
    for ([[maybe_unused]] const auto& lRound : aState) {
        aState.PauseTiming();
        // Nothing is kept from the round before: the cache reads every student's results again.
        gCloudCacheUsers = std::make_unique<tCloudCacheUsers>();
        gCloudCacheUsers->LoadAccountUsers(cAccount);
        aState.ResumeTiming();
        lFrame.Refilter();
        benchmark::DoNotOptimize(lFrame.Rows().size());
    }
    std::int64_t lAttempts = 0;
    for (const tCloudCacheUserPtr& lUser : lFrame.Students())
        if (const tResultNodePtr lNode = lUser->GetSelectedResult())
            lAttempts += lNode->SumAttemptsAll();
    if (static_cast<int>(lFrame.Rows().size()) != lStudents
        || lAttempts != static_cast<std::int64_t>(lStudents) * lResultsEach)
        aState.SkipWithError("Not every student or result was summed");
    aState.counters["results"] = static_cast<double>(lStudents) * lResultsEach;
    gCloudCacheUsers.reset();
    gClasses.reset();
    gLocalUsers.reset();
    gPath.SetCloudAccountLoggedIn(false);
}
BENCHMARK(ListAndSumStudents)
    ->Args({100, 1'000})
    ->Args({300, 300})
    ->Args({300, 1'000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
