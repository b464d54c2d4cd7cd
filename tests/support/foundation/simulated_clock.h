#pragma once

#include "foundation/clock.h"

#include <condition_variable>
#include <map>
#include <mutex>

/// A clock that moves only when it is told to. Queued calls, timers and alarms all run on the thread that moves it,
/// each at exactly its time. It starts at noon UTC on Friday 15 March 2024.
class tSimulatedClock final : public iClock {
public:
    tSimulatedClock() { Reset(); }

    /// Goes back to the start and drops what is pending.
    void Reset();

    /// Moves time on, running what falls due on the way.
    void Advance(int aMs);
    /// Runs what is due now, and what that queues without delay.
    void RunPending() { Advance(0); }
    /// Changes the date without moving the tick count.
    void SetUtcNow(tDateTime aUtc);
    /// For tests with real threads or sockets: handles what they send until the condition holds, without moving
    /// time. False when that takes absurdly long.
    bool AwaitThreads(const std::function<bool()>& aCondition);
    /// With real threads at work, a wait should not use up its simulated time before they can answer: while this is
    /// set, each simulated millisecond of `WaitUntil` gives them a real one.
    void SetWaitsInRealTime(bool aRealTime) { fWaitsInRealTime = aRealTime; }

    std::chrono::microseconds Elapsed() const override;
    tDateTime UtcNow() const override;
    void Schedule(int aDelayMs, std::function<void()> aCall) override;
    std::unique_ptr<iAlarm> CreateAlarm(std::function<void()> aOnRing) override;
    /// `RunPending`, and Qt's own events.
    void ProcessEvents() override;
    /// Advances by milliseconds. Without a timeout it throws after ten simulated minutes.
    bool WaitUntil(const std::function<bool()>& aCondition, int aTimeoutMs) override;

    /// `Schedule` for a moment of `Elapsed`.
    void ScheduleAt(std::chrono::microseconds aMoment, std::function<void()> aCall);

private:
    /// Moves time to the next call that is due by then, or else to the limit.
    std::function<void()> TakeNextCall(std::chrono::microseconds aLimit);
    void YieldToThreads();

    mutable std::mutex fMutex;
    std::condition_variable fScheduled;
    std::chrono::microseconds fElapsed{0};
    tDateTime fUtcAtStart = 0;
    std::multimap<std::chrono::microseconds, std::function<void()>> fCalls;
    bool fWaitsInRealTime = false;
};
