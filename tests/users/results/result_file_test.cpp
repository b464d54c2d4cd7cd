#include "foundation/storage/shared_files.h"
#include "foundation/system/paths.h"
#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"
#include "support/users/test_results.h"
#include "users/results/result_file_list.h"

#include <QLockFile>
#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

using enum tResultOption;
using testing::ElementsAre;

namespace {

constexpr int cUser = 2;
constexpr int cSizeWithOneName = 366 + 56;

QString ResultsFile()
{
    return gPath.GetResultsFile(cUser);
}

bool Save(const tTestResult& aResult)
{
    return tResultsLoginUser::SaveResult(*MakeResult(aResult));
}

/// Records with those times, each with one named item.
QByteArray Records(std::initializer_list<tDateTime> aTimes)
{
    tResultMemoryList lList;
    for (const tDateTime lTime : aTimes)
        lList.Add(MakeResult({.Time = lTime, .Details = {NamedDetail("Mine", 1, 2)}}));
    return lList.SaveToStream();
}

std::vector<tDateTime> TimesIn(const QByteArray& aBytes)
{
    tResultMemoryList lList;
    lList.LoadFromStream(aBytes);
    return ResultTimes(lList);
}

std::vector<tDateTime> StoredTimes()
{
    return TimesIn(ReadTestFile(ResultsFile()));
}

}  // namespace

TEST(ResultFile, ADamagedByteOrATornWriteCostsOnlyItsOwnRecord)
{
    for (int lOffset = 0; lOffset < cSizeWithOneName; ++lOffset) {
        QByteArray lDamaged = Records({1, 2, 3});
        lDamaged[cSizeWithOneName + lOffset] ^= 1;
        ASSERT_THAT(TimesIn(lDamaged), ElementsAre(1, 3)) << lOffset;
        ASSERT_EQ(tResultMemoryList().LoadFromStream(lDamaged), 1) << lOffset;

        const QByteArray lTorn = Records({1, 2}).first(cSizeWithOneName + lOffset);
        ASSERT_EQ(tResultMemoryList().LoadFromStream(lTorn), 0) << lOffset;
        ASSERT_THAT(TimesIn(lTorn + Records({3})), ElementsAre(1, 3)) << lOffset;
    }
}

TEST(ResultFile, RecordsAreFoundAfterBytesThatLookLikeHeadsOfManyItems)
{
    // Each of these bytes begins what could be the head of a record of some exercise with 1285 items.
    const QByteArray lFalseHeads(128 * 1024, '\x05');
    EXPECT_THAT(TimesIn(Records({1}) + lFalseHeads + Records({2, 3})), ElementsAre(1, 2, 3));
    EXPECT_EQ(tResultMemoryList().LoadFromStream(Records({1}) + lFalseHeads.first(333) + Records({2})), 1);
}

TEST(ResultFile, ARecordOfNoExerciseIsInvalid)
{
    for (const int lExercise : {0, 15, 255}) {
        const auto lResult = MakeResult({.Exercise = static_cast<tExerciseID>(lExercise)});
        EXPECT_FALSE(tStoredResult::FromBytes(lResult->AsStoredResult().ToBytes())) << lExercise;
    }
}

TEST(ResultFile, ALoadRemovesDamageButNoRecordThatItDidNotWant)
{
    WriteTestFile(ResultsFile(), Records({1, 2}).chopped(100));
    ASSERT_TRUE(Save({.Course = 0, .Time = 3}));
    ASSERT_TRUE(Save({.Time = 4, .Options = {roDoUpload}}));
    const QByteArray lDamaged = ReadTestFile(ResultsFile());

    tResultsLoginUser lResults(cUser);
    ASSERT_TRUE(lResults.LoadUnsubmittedCloudResults(-1));
    EXPECT_THAT(ResultTimes(lResults), ElementsAre(4));
    EXPECT_EQ(ReadTestFile(ResultsFile()), lDamaged);

    ExpectReport("LoadResultsFromFile: 1 results were invalid and have been removed");
    ASSERT_TRUE(lResults.LoadResults(false));
    EXPECT_THAT(ResultTimes(lResults), ElementsAre(1, 4));
    EXPECT_THAT(lResults.CourseIDsInList(), ElementsAre(7));
    EXPECT_THAT(StoredTimes(), ElementsAre(1, 3, 4));
    EXPECT_EQ(ReadTestFile(ResultsFile()).size(), cSizeWithOneName + 2 * 366);
}

TEST(ResultFile, NoSaveFollowsAFailedLoad)
{
    WriteTestFile(ResultsFile(), Records({1}));
    tResultsLoginUser lResults(cUser);
    ASSERT_TRUE(lResults.LoadResults(true));
    {
        const auto lOtherCopy = tSharedFiles::Lock(ResultsFile());
        EXPECT_FALSE(lResults.LoadResults(true));
    }
    EXPECT_EQ(lResults.Count(), 1);
    EXPECT_FALSE(lResults.SaveAllResults());

    WriteTestFile(ResultsFile(), Records({1}) + MakeResult({.User = 3})->AsStoredResult().ToBytes() + Records({2}));
    ExpectReport("UserID in result:3 <> filenameID:2");
    EXPECT_FALSE(lResults.LoadResults(true));
    EXPECT_FALSE(lResults.SaveAllResults());
}

TEST(ResultFile, SavingTheListKeepsWhatWasAppendedMeanwhile)
{
    WriteTestFile(ResultsFile(), Records({1, 2}));
    tResultsLoginUser lResults(cUser);
    ASSERT_TRUE(lResults.LoadResults(true));
    lResults.MergeResult(MakeResult({.Time = 1}), true);
    lResults.MergeResult(MakeResult({.Time = 3}), false);
    ASSERT_TRUE(Save({.Time = 4}));

    ASSERT_TRUE(lResults.SaveAllResults());
    ASSERT_TRUE(lResults.SaveAllResults());
    EXPECT_THAT(StoredTimes(), ElementsAre(2, 3, 4));
}

TEST(ResultFile, AFullDiskChangesNothingAndLaterSavesWork)
{
    ASSERT_TRUE(Save({.Time = 1, .Options = {roDoUpload}}));
    ASSERT_TRUE(Save({.Time = 2}));
    const QByteArray lBefore = ReadTestFile(ResultsFile());
    tResultsLoginUser lResults(cUser);
    ASSERT_TRUE(lResults.LoadResults(true));

    ExpectReport("The results could not be saved");
    ExpectReport("The results of user 2 could not be deleted");
    std::vector<bool> lSucceeded;
    {
        const tFullDisk lDisk(800);
        lSucceeded.push_back(Save({.Time = 3}));
    }
    {
        const tFullDisk lDisk(300);
        lSucceeded.push_back(lResults.SaveAllResults());
        lSucceeded.push_back(lResults.DeleteResults(1, false).has_value());
        lSucceeded.push_back(lResults.ClearDoUploadFlag(lResults));
    }
    EXPECT_THAT(lSucceeded, testing::Each(false));
    EXPECT_EQ(lResults.Count(), 2);
    EXPECT_EQ(ReadTestFile(ResultsFile()), lBefore);

    EXPECT_TRUE(Save({.Time = 4}));
    EXPECT_THAT(StoredTimes(), ElementsAre(1, 2, 4));
}

TEST(ResultFile, TwoProcessesLoseNoResult)
{
    constexpr int cEach = 60;
    AllowReport("The results could not be saved");  // the simulated wait for the lock takes no time
    const auto lInsist = [](const std::function<bool()>& aStep) {
        for (int lAttempt = 0; lAttempt < 10'000 && !aStep(); ++lAttempt)
            usleep(1000);
    };

    const pid_t lChild = fork();
    ASSERT_GE(lChild, 0);
    for (int lIndex = 1; lIndex <= cEach; ++lIndex) {
        lInsist([&] { return Save({.Time = lIndex + (lChild == 0 ? 0.5 : 0)}); });
        tResultsLoginUser lResults(cUser);
        if (lIndex % 10 == 0)
            lInsist([&] { return lResults.LoadResults(true) && lResults.SaveAllResults(); });
    }
    if (lChild == 0)
        _exit(0);
    waitpid(lChild, nullptr, 0);
    EXPECT_EQ(std::ssize(StoredTimes()), 2 * cEach);
}

TEST(ResultFile, AnImportAdoptsNewRecordsOnce)
{
    const QByteArray lBackup =
        MakeResultList({MakeResult({.User = 9, .Time = 1}), MakeResult({.User = 9, .Time = 2}),
                        MakeResult({.User = 9, .Course = 0, .Time = 3, .Options = {roDoUpload}})})
            ->SaveToStream();
    ASSERT_TRUE(Save({.Time = 1}));
    tResultsLoginUser lResults(cUser);
    ASSERT_TRUE(lResults.LoadResults(true));
    EXPECT_EQ(lResults.ImportFromStream(lBackup, true), 2);
    ASSERT_TRUE(lResults.SaveAllResults());

    ASSERT_TRUE(lResults.LoadResults(true));
    EXPECT_EQ(lResults.ImportFromStream(lBackup, true), 0);
    ASSERT_THAT(ResultTimes(lResults), ElementsAre(1, 2, 3));
    EXPECT_EQ(lResults[1]->Options, tResultOptions({roUploadable, roDoUpload}));
    EXPECT_EQ(lResults[2]->Options, tResultOptions());
}

TEST(ResultFile, UploadMarksAreClearedBeyondDamageAndOnlyForWhatWasUploaded)
{
    WriteTestFile(ResultsFile(), Records({1}).first(200));
    ASSERT_TRUE(Save({.Exercise = tExerciseID::excMelodyDict,
                      .Time = 2,
                      .Options = {roUploadable, roDoUpload},
                      .Details = {NamedDetail("dropped by the reader", 1, 2)}}));
    tResultsLoginUser lUploaded(cUser);
    ASSERT_TRUE(lUploaded.LoadUnsubmittedCloudResults(-1));
    lUploaded.Add(MakeResult({.Time = 9}));
    ASSERT_TRUE(Save({.Time = 3, .Options = {roDoUpload}}));

    ExpectReport("Result not found");
    ASSERT_TRUE(tResultsLoginUser(cUser).ClearDoUploadFlag(lUploaded));
    EXPECT_THAT(ResultTimes(lUploaded), ElementsAre(9));

    tResultMemoryList lStored;
    lStored.LoadFromStream(ReadTestFile(ResultsFile()));
    ASSERT_THAT(ResultTimes(lStored), ElementsAre(2, 3));
    EXPECT_EQ(lStored[0]->Options, tResultOptions({roUploadable}));
    EXPECT_EQ(lStored[1]->Options, tResultOptions({roDoUpload}));
}

TEST(ResultFile, DeletingSparesLaterDaysAndWhatATeacherStillAwaits)
{
    WriteTestFile(ResultsFile(), Records({1}).first(200));
    ASSERT_TRUE(Save({.Time = 5.9, .Options = {roDoUpload}}));
    ASSERT_TRUE(Save({.Time = 4, .Options = {roTeacherAssigned}}));
    ASSERT_TRUE(Save({.Time = 3, .Options = {roTeacherAssigned, roDoUpload}}));
    ASSERT_TRUE(Save({.Time = 6}));
    const QByteArray lBefore = ReadTestFile(ResultsFile());

    tResultsLoginUser lResults(cUser);
    EXPECT_EQ(lResults.DeleteResults(5.1, true), 3);
    EXPECT_EQ(ReadTestFile(ResultsFile()), lBefore);
    EXPECT_EQ(lResults.DeleteResults(5.1, false), 3);
    EXPECT_THAT(StoredTimes(), ElementsAre(3, 6));
}

TEST(ResultFile, AStudentsNameCannotLeaveTheCloudCache)
{
    gPath.SetCloudAccountLoggedIn(true, "school");
    EXPECT_EQ(tResultsCloudCache(5, "../a:b").Filename(),
              gPath.GetCloudCacheFolderPath() + "Result_..ab~7b26657fe6ef.da6");
    EXPECT_EQ(tResultsCloudCache(5, "ab").Filename(), gPath.GetCloudCacheFolderPath() + "Result_ab.da6");
}
