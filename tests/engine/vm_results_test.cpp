#include "engine/settings/vm_results.h"

#include "foundation/system/paths.h"
#include "support/engine/test_kernel.h"
#include "support/foundation/test_environment.h"
#include "support/users/test_results.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_file_list.h"
#include "users/results/tree/result_list.h"

#include <gtest/gtest.h>

#include <QFile>

using enum tExerciseID;
using enum tResultContentType;

namespace {

void PractiseAndGoHome(tKernelRun& aRun)
{
    tTestExercise& lExercise = aRun.Practise(excChordId);
    for (int lResult : {100, 0, 100})
        tKernelRun::Answer(lExercise, lResult);
    TestClock().Advance(1000);
    aRun.Kernel().SetMode(0, false, true);
}

int AnsweredIn(const tOrganizedResults& aTree, tResultContentType aRoot)
{
    const tResultNodePtr lNode = aTree.GetItemByContentType(aRoot);
    return lNode ? lNode->SumQuestionsAnswered() : -1;
}

TEST(VMResults, LivesFromTheStartUpToTheEndAndGivesTheLoginUsersTreeWithItsSavedResults)
{
    tKernelRun lRun;
    ASSERT_TRUE(gVMResults);
    PractiseAndGoHome(lRun);

    ASSERT_TRUE(gVMResults->PrepareResults(true));
    tOrganizedResults* lTree = gVMResults->OrganizedResults();
    ASSERT_TRUE(lTree);
    EXPECT_EQ(lTree, &gLocalUsers->LoginUser()->GetOrganizedResults());
    const auto lAll = std::dynamic_pointer_cast<tResultList>(lTree->GetItemByContentType(rctAllResults));
    ASSERT_TRUE(lAll);
    EXPECT_EQ(lAll->ResultList().Count(), 1);
    EXPECT_EQ(AnsweredIn(*lTree, rctAllResults), 3);
    EXPECT_EQ(AnsweredIn(*lTree, rctCustomized), 3);

    // A second practice reaches the tree once it is updated, and nothing is counted twice.
    PractiseAndGoHome(lRun);
    ASSERT_TRUE(gVMResults->UpdateResults(true));
    EXPECT_EQ(gVMResults->OrganizedResults(), lTree);
    EXPECT_EQ(AnsweredIn(*lTree, rctAllResults), 6);
    EXPECT_EQ(AnsweredIn(*lTree, rctCustomized), 6);

    lRun.Stop();
    EXPECT_FALSE(gVMResults);
}

TEST(VMResults, AResultsFileThatCannotBeLoadedIsReportedAndLeavesTheRootsWithoutRecords)
{
    tKernelRun lRun;
    PractiseAndGoHome(lRun);
    // A file that holds another user's record is refused whole.
    const int lUserID = gLocalUsers->LoginUser()->UserID();
    const tResultPtr lForeign = MakeResult({.User = lUserID + 1, .Course = 0});
    ASSERT_TRUE(tResultsLoginUser::SaveResult(*lForeign));
    const QString lFile = gPath.GetResultsFile(lUserID);
    ASSERT_TRUE(QFile::remove(lFile));
    ASSERT_TRUE(QFile::copy(gPath.GetResultsFile(lUserID + 1), lFile));

    ExpectReport("UserID in result");
    ExpectReport("tVMResults.PrepareResults: Error loading results");
    EXPECT_FALSE(gVMResults->PrepareResults(true));
    const tOrganizedResults* lTree = gVMResults->OrganizedResults();
    ASSERT_TRUE(lTree);
    EXPECT_TRUE(lTree->GetItemByContentType(rctAllResults));
    EXPECT_EQ(AnsweredIn(*lTree, rctCustomized), 0);
}

TEST(VMResults, GivesNoTreeWhileNobodyIsLoggedIn)
{
    tVMResults lResults;
    EXPECT_EQ(lResults.OrganizedResults(), nullptr);
    EXPECT_FALSE(lResults.PrepareResults(true));
}

}  // namespace
