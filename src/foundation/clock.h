#pragma once

#include "foundation/datetime.h"

#include <chrono>
#include <functional>
#include <memory>

/// Calls one procedure at a chosen moment, on a thread that a busy main thread cannot delay.
/// Destroying it waits for a running call.
class iAlarm {
public:
    virtual ~iAlarm() = default;
    /// Replaces the moment, which is one of `iClock::Elapsed`. The alarm rings once. From any thread.
    virtual void RingAt(std::chrono::microseconds aMoment) = 0;
};

/// The source of all time, and the main thread's queue. Objects use it through `tDeferredCalls` and `tTimer`.
class iClock {
public:
    virtual ~iClock() = default;

    // From any thread.

    /// Monotonic time since the clock was created.
    virtual std::chrono::microseconds Elapsed() const = 0;
    virtual tDateTime UtcNow() const = 0;
    /// Runs the call on the main thread after the delay, never at once; calls without delay run in their order.
    /// It is `Guarded`, but nothing cancels it: let it capture nothing that can die.
    virtual void Schedule(int aDelayMs, std::function<void()> aCall) = 0;
    virtual std::unique_ptr<iAlarm> CreateAlarm(std::function<void()> aOnRing) = 0;

    // On the main thread. Other handlers run inside these calls.

    /// Handles what is pending and returns.
    virtual void ProcessEvents() = 0;
    /// Handles events until the condition holds or the time is up, and answers whether it holds.
    virtual bool WaitUntil(const std::function<bool()>& aCondition, int aTimeoutMs) = 0;
    /// Handles events for that long.
    void Wait(int aMs)
    {
        WaitUntil([] { return false; }, aMs);
    }

    static constexpr int cNoTimeout = -1;
};

/// The installed clock; the system's own while none is installed.
iClock& Clock();
/// The clock is not owned. Null goes back to the system's.
void InstallClock(iClock* aClock);

bool IsMainThread();

/// Milliseconds on the one scale that stamps beats, claps and pitches. It starts well above 0, because a stamp
/// below 1 means "not set", and is kept within 31 bits.
int OSGetTickCount();
/// The local date and time.
tDateTime Now();
tDateTime UtcNow();
/// The local date.
tDateTime Today();
