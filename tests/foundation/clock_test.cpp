#include "foundation/clock.h"
#include "foundation/deferred.h"
#include "foundation/system_clock.h"
#include "foundation/threads.h"
#include "foundation/timer_thread.h"
#include "support/foundation/test_environment.h"

#include <gmock/gmock.h>

#include <QCoreApplication>

#include <future>
#include <thread>

using testing::ElementsAre;

namespace {

constexpr int cPatienceMs = 30'000;

/// What holds on both clocks. Nothing here depends on how fast the machine is.
class EitherClock : public testing::TestWithParam<bool> {
protected:
    EitherClock()
    {
        if (GetParam())
            InstallClock(&fSystemClock);
    }
    ~EitherClock() override { InstallClock(&TestClock()); }

    tSystemClock fSystemClock;
};

INSTANTIATE_TEST_SUITE_P(, EitherClock, testing::Bool(),
                         [](const auto& aInfo) { return aInfo.param ? "System" : "Simulated"; });

}  // namespace

TEST_P(EitherClock, DeferredCallsRunInOrderOnTheMainThreadWhileTheirOwnerLives)
{
    ExpectReport("Broken");
    std::vector<int> lCalls;
    const auto lRecord = [&](int aNumber) { return [&, aNumber] { lCalls.push_back(IsMainThread() ? aNumber : -1); }; };
    const int lStart = OSGetTickCount();

    tDeferredCalls lOwner;
    tDeferredCalls().Post(lRecord(0));
    std::jthread([&] {
        lOwner.Post(lRecord(1));
        lOwner.Post([] { throw eError("Broken"); });
        lOwner.Post(lRecord(2));
        lOwner.After(5, lRecord(3));
    });
    EXPECT_TRUE(lCalls.empty());

    ASSERT_TRUE(Clock().WaitUntil([&] { return lCalls.size() == 3; }, cPatienceMs));
    EXPECT_THAT(lCalls, ElementsAre(1, 2, 3));
    EXPECT_GE(OSGetTickCount() - lStart, 4);
    EXPECT_FALSE(Clock().WaitUntil([] { return false; }, 1));
}

TEST_P(EitherClock, AProcedureThreadSleepsByTheClockAndEndsWithItsOwner)
{
    using namespace std::chrono_literals;
    if (!GetParam())
        TestClock().SetWaitsInRealTime(true);
    ExpectReport("tProcThread.Execute");
    enum tStage { stNotBegun, stOnMainThread, stBegun, stWoke, stStopped };
    std::atomic<tStage> lStage = stNotBegun;
    const std::chrono::microseconds lStart = Clock().Elapsed();
    {
        const tProcThread lThread([&](std::stop_token aStop) {
            lStage = IsMainThread() ? stOnMainThread : stBegun;
            if (tProcThread::SleepUntil(aStop, lStart + 5ms))
                lStage = stWoke;
            if (!tProcThread::SleepUntil(aStop, lStart + 24h))
                lStage = stStopped;
        });
        ASSERT_TRUE(Clock().WaitUntil([&] { return lStage == stWoke; }, cPatienceMs)) << lStage;
        EXPECT_GE(Clock().Elapsed() - lStart, 5ms);
    }
    EXPECT_EQ(lStage, stStopped) << "its owner's end stops the second sleep at once";

    // What a procedure throws ends it, reported, and not the program.
    const tProcThread lBroken([](std::stop_token) { throw eError("Broken"); });
}

TEST_P(EitherClock, AnEarlierTimeEventOvertakesAndAProcedureMaySetTheNext)
{
    ExpectReport("tTimerThread.DoEventTime: EventID:2 | Broken");
    std::atomic<std::uint64_t> lLastTag = 0;
    tTimerThread lThread;
    lThread.SetTimeEvent(10 * cPatienceMs, 0, [](std::uint64_t) { ADD_FAILURE(); });
    lThread.SetTimeEvent(2, 7, [&](std::uint64_t aTag) {
        lThread.SetTimeEvent(2, aTag + 1, [&](std::uint64_t aNextTag) { lLastTag = aNextTag; });
        throw eError("Broken");
    });
    EXPECT_TRUE(Clock().WaitUntil([&] { return lLastTag == 8; }, cPatienceMs));

    lThread.Terminate();
    EXPECT_EQ(lThread.SetTimeEvent(0, 0, {}), -1);
}

TEST(SystemClock, ACallFromAnotherThreadReachesTheMainThreadWhole)
{
    // The main thread takes the calls from its queue without waiting for the wake-up that announces them, as it does
    // when it is busy. The flag is relaxed, so that it orders nothing itself: only the clock hands the calls over.
    tSystemClock lClock;
    std::atomic<bool> lPosted = false;
    std::vector<int> lReceived;
    const auto lReceive = [&](std::vector<int> aNumbers) {
        return [&, lNumbers = std::move(aNumbers)] {
            lReceived.insert(lReceived.end(), lNumbers.begin(), lNumbers.end());
        };
    };
    const std::jthread lPoster([&] {
        lClock.Schedule(0, lReceive({1, 2}));
        lClock.Schedule(1, lReceive({3}));
        lPosted.store(true, std::memory_order_relaxed);
    });
    while (!lPosted.load(std::memory_order_relaxed))
        std::this_thread::yield();
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(lClock.WaitUntil([&] { return lReceived.size() == 3; }, cPatienceMs));
    EXPECT_THAT(lReceived, ElementsAre(1, 2, 3));
}

TEST(TimerThread, EventsFireAtTheirTimesAndEqualTimesInOrderOfArrival)
{
    const int lStart = OSGetTickCount();
    QStringList lCalls;
    const auto lRecord = [&](std::uint64_t aTag) { lCalls << OSFormat("%d@%d", aTag, OSGetTickCount() - lStart); };
    tTimerThread lThread;
    std::uint64_t lTag = 0;
    for (const int lDelay : {30, 10, 30, -5, 50})
        lThread.SetTimeEvent(lDelay, ++lTag, lRecord);
    TestClock().Advance(40);
    lThread.ClearTimerEvents();
    lThread.SetTimeEvent(20, ++lTag, lRecord);
    TestClock().Advance(100);
    EXPECT_THAT(lCalls, ElementsAre("4@0", "2@10", "1@30", "3@30", "6@60"));
}

TEST(TimerThread, ClearingDoesNotWaitForARunningCallButTerminatingDoes)
{
    InstallClock(nullptr);
    std::promise<void> lEntered, lCleared;
    std::atomic<bool> lFinished = false;
    tTimerThread lThread;
    lThread.SetTimeEvent(0, 0, [&](std::uint64_t) {
        lEntered.set_value();
        lCleared.get_future().wait();
        while (lThread.SetTimeEvent(cPatienceMs, 0, {}) != -1)
            lThread.ClearTimerEvents();
        lFinished = true;
    });
    lEntered.get_future().wait();
    lThread.ClearTimerEvents();
    lCleared.set_value();
    lThread.Terminate();
    EXPECT_TRUE(lFinished);
}

TEST(Timer, RepeatsUntilItsHandlerStopsOrDestroysIt)
{
    const int lStart = OSGetTickCount();
    std::vector<int> lTimes;
    auto lTimer = std::make_unique<tTimer>();
    lTimer->SetOnTimer([&] {
        lTimes.push_back(OSGetTickCount() - lStart);
        if (lTimes.size() == 2)
            lTimer->StartOnce(5);
        if (lTimes.size() == 4)
            lTimer.reset();
    });
    lTimer->Start(40);
    TestClock().Advance(10);
    lTimer->Start(40);
    TestClock().Advance(190);
    EXPECT_FALSE(lTimer->IsRunning());
    lTimer->Start(1);
    TestClock().Advance(100);
    EXPECT_THAT(lTimes, ElementsAre(50, 90, 95, 201));
}

TEST(Timer, AHandlerThatWaitsIsNotEnteredAgain)
{
    int lCalls = 0;
    tTimer lTimer([&] {
        ++lCalls;
        Clock().Wait(100);
    });
    lTimer.Start(10);
    TestClock().Advance(10);
    EXPECT_EQ(lCalls, 1);
    EXPECT_TRUE(lTimer.IsRunning());
}

TEST(DeferredCalls, ABoundCallbackEndsWithACancellation)
{
    int lSum = 0;
    tDeferredCalls lOwner;
    const std::function<void(int)> lAdd = lOwner.Bind([&](int aValue) { lSum += aValue; });
    lAdd(1);
    lOwner.CancelAll();
    lAdd(10);
    lOwner.Post([&] { lSum += 100; });
    TestClock().RunPending();
    EXPECT_EQ(lSum, 101);
}

TEST(MessageHandler, DeliversOnlyWhileItExistsAndIsEnabled)
{
    std::vector<int> lReceived;
    std::optional<tOSMessageHandler> lHandler;
    lHandler.emplace([&](int aId, int aData1, int aData2) {
        lReceived.insert(lReceived.end(), {aId, aData1, aData2});
    });
    tOSMessageHandler::PostToProgram(1, 2, 3);
    TestClock().RunPending();

    lHandler->PostMessage(4, 0, 0);
    lHandler->SetEnabled(false);
    TestClock().RunPending();
    lHandler->SetEnabled(true);
    lHandler->PostMessage(5, 0, 0);
    lHandler.reset();
    tOSMessageHandler::PostToProgram(6, 0, 0);
    TestClock().RunPending();
    EXPECT_THAT(lReceived, ElementsAre(1, 2, 3));
}

TEST(SimulatedClock, TheDateMovesWithTheTickCount)
{
    TestClock().SetUtcNow(EncodeDateTime(2024, 12, 31, 23, 59, 59));
    TestClock().Advance(1500);
    EXPECT_EQ(FormatDateTime("yyyy-MM-dd hh:mm:ss.zzz", Now()), "2025-01-01 00:00:00.500");
    EXPECT_EQ(Today(), EncodeDateTime(2025, 1, 1));
}
