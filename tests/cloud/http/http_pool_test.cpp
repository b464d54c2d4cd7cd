#include "cloud/http/http_pool.h"

#include "foundation/threads.h"
#include "support/cloud/loopback_server.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

constexpr int cCloudRequest = 7;

class HttpPoolTest : public testing::Test {
protected:
    tHTTPRequestPtr NewRequest(const QString& aPath, int aType = cCloudRequest)
    {
        auto lRequest = tAsyncHTTPManager::GetNewRequest(fServer.Address(aPath));
        lRequest->RequestType = aType;
        lRequest->OnResponse = [this](tAsyncHTTPSend& aRequest) { fAnswered << aRequest.URL(); };
        return lRequest;
    }

    tHTTPRequestPtr StartNew(const QString& aPath, int aType = cCloudRequest)
    {
        auto lRequest = NewRequest(aPath, aType);
        EXPECT_TRUE(fPool->Start(lRequest));
        return lRequest;
    }

    /// Until every callback has run, and the slots are free again.
    void Settle()
    {
        ASSERT_TRUE(TestClock().AwaitThreads([&] { return fPool->RequestCountPending() == 0; }));
        TestClock().Advance(tAsyncHTTPManager::cLingerMs);
    }

    tLoopbackServer fServer;
    std::unique_ptr<tAsyncHTTPManager> fPool = std::make_unique<tAsyncHTTPManager>();
    QStringList fAnswered;
};

TEST_F(HttpPoolTest, PostsTheBodyAndHandsTheResponseToTheMainThread)
{
    fServer.Answer("/api/x", "<ok/>", 201);
    auto lRequest = NewRequest("/api/x");
    lRequest->RequestDocument = "hello";
    lRequest->ContentType = "text/xml";
    std::optional<bool> lOnMainThread;
    int lPendingInCallback = -1;
    int lUnfinishedInCallback = -1;
    lRequest->OnResponse = [&](tAsyncHTTPSend& aRequest) {
        lOnMainThread = IsMainThread();
        lPendingInCallback = fPool->CommandCountPending();
        lUnfinishedInCallback = fPool->CommandCountUnfinished();
        EXPECT_EQ(aRequest.ExecutionState(), tExecutionState::esProcessing);
    };
    ASSERT_TRUE(fPool->Start(lRequest));
    EXPECT_EQ(fPool->CommandCountPending(), 1);

    // A wait for the pending count returns only once the answer has been read.
    ASSERT_TRUE(TestClock().AwaitThreads([&] { return fPool->CommandCountPending() == 0; }));
    EXPECT_EQ(lOnMainThread, true);
    EXPECT_EQ(lPendingInCallback, 0);
    EXPECT_EQ(lUnfinishedInCallback, 1);
    EXPECT_EQ(lRequest->ResponseCode(), 201);
    EXPECT_EQ(lRequest->ResponseText(), "Created");
    EXPECT_EQ(lRequest->ResponseDocument(), "<ok/>");
    EXPECT_TRUE(lRequest->ExceptionText().isEmpty());
    EXPECT_EQ(lRequest->ExecutionState(), tExecutionState::esFinished);

    const auto lArrived = fServer.Requests();
    ASSERT_EQ(lArrived.size(), 1);
    EXPECT_EQ(lArrived[0].Body, "hello");
    EXPECT_EQ(lArrived[0].ContentType, "text/xml");
    EXPECT_TRUE(lArrived[0].UserAgent.startsWith("Kelvorane ")) << lArrived[0].UserAgent.toStdString();
}

TEST_F(HttpPoolTest, AnHttpErrorIsAStatusAndABrokenTransferIsASocketError)
{
    fServer.Answer("/missing", "no such thing", 404);
    auto lNotFound = StartNew("/missing");

    // A port that nobody listens on any more.
    QString lClosedAddress;
    {
        const tLoopbackServer lGone;
        lClosedAddress = lGone.Address("/x");
    }
    auto lRefused = tAsyncHTTPManager::GetNewRequest(lClosedAddress);
    lRefused->RequestType = cCloudRequest;
    ASSERT_TRUE(fPool->Start(lRefused));
    Settle();

    EXPECT_EQ(lNotFound->ResponseCode(), 404);
    EXPECT_EQ(lNotFound->ResponseDocument(), "no such thing");
    EXPECT_EQ(lRefused->ResponseCode(), tAsyncHTTPSend::cNoResponse);
    EXPECT_TRUE(lRefused->ExceptionText().startsWith("Socket error: ")) << lRefused->ExceptionText().toStdString();
    EXPECT_TRUE(lRefused->ResponseDocument().isEmpty());
}

TEST_F(HttpPoolTest, AddressesThatMustNotBeUsedFailWithoutAConnection)
{
    struct tCase {
        QString URL;
        bool Confidential;
        const char* Why;
    };
    // 192.0.2.1 is reserved for documentation: a connection there would hang, not fail.
    const tCase cCases[] = {{"", false, "no address"},
                            {"http://192.0.2.1/api/", true, "not encrypted"},
                            {"ftp://127.0.0.1/x", false, "not valid"},
                            {"http:///x", false, "not valid"}};
    std::vector<tHTTPRequestPtr> lRequests;
    for (const tCase& lCase : cCases) {
        auto lRequest = tAsyncHTTPManager::GetNewRequest(lCase.URL);
        lRequest->RequestType = cCloudRequest;
        lRequest->IsConfidential = lCase.Confidential;
        lRequest->OnResponse = [&](tAsyncHTTPSend& aRequest) { fAnswered << aRequest.URL(); };
        ASSERT_TRUE(fPool->Start(lRequest));
        lRequests.push_back(lRequest);
    }
    EXPECT_TRUE(fAnswered.isEmpty()) << "no callback runs inside Start";
    Settle();

    EXPECT_EQ(fAnswered.size(), std::size(cCases));
    for (std::size_t lIndex = 0; lIndex < std::size(cCases); ++lIndex) {
        EXPECT_EQ(lRequests[lIndex]->ResponseCode(), tAsyncHTTPSend::cNoResponse);
        EXPECT_TRUE(lRequests[lIndex]->ExceptionText().startsWith("Socket error: "));
        EXPECT_TRUE(lRequests[lIndex]->ExceptionText().contains(cCases[lIndex].Why))
            << lRequests[lIndex]->ExceptionText().toStdString();
    }
}

TEST_F(HttpPoolTest, AConfidentialRequestMayStayOnThisMachine)
{
    auto lRequest = NewRequest("/api/");
    lRequest->IsConfidential = true;
    ASSERT_TRUE(fPool->Start(lRequest));
    Settle();
    EXPECT_EQ(lRequest->ResponseCode(), 200);
}

TEST_F(HttpPoolTest, AFullTableRefusesAndAFinishedRequestKeepsItsSlotForAWhile)
{
    fServer.Stall("/slow");
    for (int lIndex = 0; lIndex < tAsyncHTTPManager::cSlotCount; ++lIndex)
        StartNew("/slow");
    EXPECT_EQ(fPool->RequestCount(), tAsyncHTTPManager::cSlotCount);
    EXPECT_FALSE(fPool->Start(NewRequest("/fast")));
    EXPECT_EQ(fPool->RequestCount(), tAsyncHTTPManager::cSlotCount);

    ASSERT_TRUE(fServer.AwaitRequests(tAsyncHTTPManager::cWorkerCount));
    fPool->CancelAll();
    EXPECT_EQ(fPool->RequestCount(), tAsyncHTTPManager::cWorkerCount) << "the pending ones are dropped";
    fServer.Release();

    auto lFast = StartNew("/fast", cInfoTextRequest);
    ASSERT_TRUE(TestClock().AwaitThreads([&] { return fAnswered.contains(lFast->URL()); }));
    EXPECT_TRUE(fPool->IsCommandPending(cInfoTextRequest));
    TestClock().Advance(tAsyncHTTPManager::cLingerMs - 1);
    EXPECT_TRUE(fPool->IsCommandPending(cInfoTextRequest));
    TestClock().Advance(1);
    EXPECT_FALSE(fPool->IsCommandPending(cInfoTextRequest));
    EXPECT_FALSE(fPool->Cancel(lFast)) << "it has left the pool";
}

TEST_F(HttpPoolTest, ACancelledRequestIsSentButCallsNothingBack)
{
    fServer.Stall("/busy");
    for (int lIndex = 0; lIndex < tAsyncHTTPManager::cWorkerCount; ++lIndex)
        StartNew("/busy", cAnalyticsRequest);
    ASSERT_TRUE(fServer.AwaitRequests(tAsyncHTTPManager::cWorkerCount));

    auto lPending = NewRequest("/later");
    int lCompletions = 0;
    lPending->OnAllCommandRequestsComplete = [&](tAsyncHTTPSend&) { ++lCompletions; };
    lPending->OnAllRequestsComplete = [&](tAsyncHTTPSend&) { ++lCompletions; };
    ASSERT_TRUE(fPool->Start(lPending));
    EXPECT_TRUE(fPool->Cancel(lPending));
    EXPECT_EQ(fPool->CommandCountPending(), 0) << "a cancelled command is not waited for";
    EXPECT_EQ(fPool->RequestCountPending(), tAsyncHTTPManager::cWorkerCount + 1);

    fServer.Release();
    ASSERT_TRUE(fServer.AwaitRequests(1, "/later"));
    Settle();
    EXPECT_TRUE(fAnswered.filter("/later").isEmpty());
    EXPECT_EQ(lCompletions, 0);
    EXPECT_EQ(fPool->RequestCount(), 0);
}

TEST_F(HttpPoolTest, CancelAllOfOneKindLeavesTheOthers)
{
    fServer.Stall("/busy");
    for (int lIndex = 0; lIndex < tAsyncHTTPManager::cWorkerCount; ++lIndex)
        StartNew("/busy", cLastCommandRequest);
    ASSERT_TRUE(fServer.AwaitRequests(tAsyncHTTPManager::cWorkerCount));
    StartNew("/hit", cAnalyticsRequest);
    StartNew("/cloud", 0);

    fPool->CancelAll(cAnalyticsRequest);
    EXPECT_FALSE(fPool->IsCommandPending(cAnalyticsRequest));
    EXPECT_TRUE(fPool->IsCommandPending(0));
    fServer.Release();
    Settle();
    EXPECT_EQ(fServer.RequestCount("/hit"), 0);
    EXPECT_EQ(fAnswered.filter("/cloud").size(), 1);
    EXPECT_EQ(fAnswered.filter("/busy").size(), tAsyncHTTPManager::cWorkerCount);
}

TEST_F(HttpPoolTest, CommandsCompleteWhileOtherRequestsStillRun)
{
    fServer.Stall("/hit");
    StartNew("/hit", cAnalyticsRequest);
    ASSERT_TRUE(fServer.AwaitRequests(1, "/hit"));

    QStringList lEvents;
    for (const QString lName : {"a", "b"}) {
        auto lRequest = NewRequest("/" + lName, lName == "a" ? 0 : cLastCommandRequest);
        lRequest->OnAllCommandRequestsComplete = [&, lName](tAsyncHTTPSend&) { lEvents << "commands " + lName; };
        lRequest->OnAllRequestsComplete = [&, lName](tAsyncHTTPSend&) { lEvents << "all " + lName; };
        ASSERT_TRUE(fPool->Start(lRequest));
    }
    int lSettled = 0;
    const tSubscription lSubscription = fPool->SubscribeCommandSettled([&] { ++lSettled; });
    ASSERT_TRUE(TestClock().AwaitThreads([&] { return fPool->CommandCountUnfinished() == 0; }));
    ASSERT_TRUE(TestClock().AwaitThreads([&] { return !lEvents.isEmpty(); }));
    EXPECT_EQ(lEvents.size(), 1);
    EXPECT_TRUE(lEvents[0].startsWith("commands")) << lEvents.join(", ").toStdString();
    EXPECT_EQ(lSettled, 2);

    // The last of all now ends the burst of every kind; but none of the commands is still there to tell.
    auto lLast = NewRequest("/c", 1);
    lLast->OnAllRequestsComplete = [&](tAsyncHTTPSend&) { lEvents << "all c"; };
    ASSERT_TRUE(fPool->Start(lLast));
    ASSERT_TRUE(TestClock().AwaitThreads([&] { return fPool->CommandCountUnfinished() == 0; }));
    EXPECT_FALSE(lEvents.contains("all c")) << "the hit is still running";
    fServer.Release();
    Settle();
    EXPECT_EQ(lEvents.filter("all").size(), 0);

    auto lAfter = NewRequest("/d", 1);
    lAfter->OnAllRequestsComplete = [&](tAsyncHTTPSend&) { lEvents << "all d"; };
    ASSERT_TRUE(fPool->Start(lAfter));
    Settle();
    EXPECT_TRUE(lEvents.contains("all d"));
}

TEST_F(HttpPoolTest, ASilentServerFailsTheTransferAfterTheTimeout)
{
    fPool->SetTransferTimeout(150);
    fServer.Stall("/silent");
    auto lRequest = StartNew("/silent");
    Settle();
    EXPECT_EQ(lRequest->ResponseCode(), tAsyncHTTPSend::cNoResponse);
    EXPECT_TRUE(lRequest->ExceptionText().startsWith("Socket error: no data"))
        << lRequest->ExceptionText().toStdString();
    EXPECT_EQ(fAnswered.size(), 1);
}

TEST_F(HttpPoolTest, DestructionAbortsTransfersWithoutCallbacks)
{
    fServer.Stall("/silent");
    for (int lIndex = 0; lIndex < tAsyncHTTPManager::cWorkerCount + 2; ++lIndex)
        StartNew("/silent");
    ASSERT_TRUE(fServer.AwaitRequests(tAsyncHTTPManager::cWorkerCount));

    const auto lStart = std::chrono::steady_clock::now();
    fPool.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - lStart, std::chrono::seconds(5));
    TestClock().Advance(1000);
    EXPECT_TRUE(fAnswered.isEmpty());
}

TEST_F(HttpPoolTest, AnnouncesNetworkActivityWhenItBeginsAndEnds)
{
    QList<int> lAnnounced;
    const tOSMessageHandler lHandler([&](int aMessage, int aData1, int) {
        if (aMessage == cNetworkActivityMessage)
            lAnnounced << aData1;
    });
    StartNew("/a");
    StartNew("/b");
    Settle();
    TestClock().RunPending();
    EXPECT_EQ(lAnnounced, (QList<int>{1, 0}));
}

TEST(HttpPoolGlobalTest, StartingWithoutThePoolFails)
{
    ASSERT_FALSE(gAsyncHTTPManager);
    EXPECT_FALSE(StartHTTPRequest(tAsyncHTTPManager::GetNewRequest("http://127.0.0.1:1/")));
}

}  // namespace
