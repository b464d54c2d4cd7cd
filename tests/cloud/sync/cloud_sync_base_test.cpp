#include "cloud/sync/cloud_sync_base.h"

#include "cloud/strings.h"
#include "foundation/prog_str.h"
#include "support/cloud/test_cloud.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

namespace {

using enum tWebConnectResult;

class CloudSyncBase : public testing::Test {
protected:
    CloudSyncBase() { fSync.SetCloudCredentials(tTestCloud::cAccount, tTestCloud::cTeacher, tTestCloud::cPassword); }

    bool ListAndWait()
    {
        fSync.WebConnector().ListClasses();
        fSync.WebConnector().ListTutors();
        return fSync.WaitForSyncOperations("test", {}, 0);
    }

    tTestCloud fCloud;
    tCloudSyncKL fSync;
};

}  // namespace

TEST_F(CloudSyncBase, AWaitEndsWhenTheRequestsHaveCompleted)
{
    EXPECT_TRUE(fSync.WaitForSyncOperations("test", {}, 0));
    EXPECT_TRUE(TestDialogs().Progress.ProgressText().isEmpty()) << "nothing to wait for shows nothing";

    EXPECT_TRUE(ListAndWait());
    EXPECT_EQ(TestDialogs().Progress.ProgressText(), ProgStr(str::CloudSyncing));
    EXPECT_FALSE(TestDialogs().Progress.IsVisible());
    EXPECT_TRUE(TestDialogs().Shown.empty());
}

TEST_F(CloudSyncBase, AFailureEndsTheWaitWithItsMessage)
{
    fCloud.FailNext("listclasses", weNoConnection);
    EXPECT_FALSE(ListAndWait());
    ASSERT_EQ(TestDialogs().Shown.size(), 1U);
    EXPECT_EQ(TestDialogs().Shown[0].Text, ProgStr(str::CloudNoConnection));
    // The other request was cancelled, yet may still be on its way: it must not meet the next scripted failure.
    tTestCloud::Settle();

    fSync.SetFailSilently(true);
    fCloud.FailNext("listtutors", weInvalidPassword);
    EXPECT_FALSE(ListAndWait());
    EXPECT_EQ(TestDialogs().Shown.size(), 1U);
}

TEST_F(CloudSyncBase, CancelAndShutdownEndAWait)
{
    fCloud.Stall("listclasses");
    fSync.WebConnector().ListClasses();
    fCloud.AwaitRequests("listclasses");
    TestClock().Schedule(10, [] { TestDialogs().Progress.Cancel(); });
    EXPECT_FALSE(fSync.WaitForSyncOperations("test", {}, 0));
    EXPECT_EQ(fSync.WebConnector().LastRequestResult(tHTTPRequestCommandType::ctListClasses),
              tWebConnectResult::weNotSet)
        << "the cancelled request is not answered";

    fSync.WebConnector().ListClasses();
    fCloud.AwaitRequests("listclasses", 2);
    TestClock().Schedule(10, [this] { fSync.PrepareForShutdown(); });
    EXPECT_FALSE(fSync.WaitForSyncOperations("test", {}, 0));
    fSync.WebConnector().ListClasses();
    EXPECT_TRUE(fSync.WaitForSyncOperations("test", {}, 0)) << "after shutdown nothing is waited for";
    fCloud.Release();
    tTestCloud::Settle();
}

TEST_F(CloudSyncBase, AWaitWithABarStepsOnAndANestedOneIsReported)
{
    const auto lWaitStepping = [this](int aMax) {
        fCloud.Stall("listclasses");
        fSync.WebConnector().ListClasses();
        fCloud.AwaitRequests("listclasses");
        QString lText;
        TestClock().Schedule(10, [&] {
            fSync.StepProgress(1, "%d of %d");
            lText = TestDialogs().Progress.ProgressText();
            EXPECT_TRUE(fSync.IsWaitingForSyncOperations("nested"));
            fCloud.Release();
        });
        EXPECT_TRUE(fSync.WaitForSyncOperations("test", "Loading", aMax));
        return lText;
    };
    ExpectReport("Already Showing ProgressForm Caller:nested SyncProgressForm.Visible:1 RequestCountPending:1");
    EXPECT_EQ(lWaitStepping(3), "2 of 3");
    EXPECT_EQ(lWaitStepping(0), "Loading") << "a spinner has no steps";
}
