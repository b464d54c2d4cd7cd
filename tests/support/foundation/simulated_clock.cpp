#include "support/foundation/simulated_clock.h"

#include "foundation/deferred.h"
#include "foundation/diagnostics.h"

#include <QCoreApplication>

using namespace std::chrono;

namespace {

constexpr minutes cLongestSimulatedWait{10};
constexpr seconds cLongestRealWait{30};

class tSimulatedAlarm final : public iAlarm {
public:
    tSimulatedAlarm(tSimulatedClock& aClock, std::function<void()> aOnRing)
        : fClock(aClock), fOnRing(std::move(aOnRing))
    {
    }

    void RingAt(microseconds aMoment) override
    {
        fPending.CancelAll();
        fClock.ScheduleAt(aMoment, fPending.Bind(fOnRing));
    }

private:
    tSimulatedClock& fClock;
    std::function<void()> fOnRing;
    tDeferredCalls fPending;
};

tDateTime ToDays(microseconds aSpan)
{
    return duration<double, days::period>(aSpan).count();
}

}  // namespace

void tSimulatedClock::Reset()
{
    // The calls are destroyed after the lock is released: what they hold may use the clock as it dies.
    decltype(fCalls) lDropped;
    const std::scoped_lock lLock(fMutex);
    lDropped.swap(fCalls);
    fElapsed = {};
    fUtcAtStart = EncodeDateTime(2024, 3, 15, 12);
    fWaitsInRealTime = false;
}

void tSimulatedClock::Advance(int aMs)
{
    const microseconds lLimit = Elapsed() + milliseconds(aMs);
    while (const auto lCall = TakeNextCall(lLimit))
        Guarded("tSimulatedClock.Advance", lCall);
}

void tSimulatedClock::SetUtcNow(tDateTime aUtc)
{
    const std::scoped_lock lLock(fMutex);
    fUtcAtStart = aUtc - ToDays(fElapsed);
}

bool tSimulatedClock::AwaitThreads(const std::function<bool()>& aCondition)
{
    const auto lDeadline = steady_clock::now() + cLongestRealWait;
    for (ProcessEvents(); !aCondition(); ProcessEvents()) {
        if (steady_clock::now() > lDeadline)
            return false;
        YieldToThreads();
    }
    return true;
}

microseconds tSimulatedClock::Elapsed() const
{
    const std::scoped_lock lLock(fMutex);
    return fElapsed;
}

tDateTime tSimulatedClock::UtcNow() const
{
    const std::scoped_lock lLock(fMutex);
    return fUtcAtStart + ToDays(fElapsed);
}

void tSimulatedClock::Schedule(int aDelayMs, std::function<void()> aCall)
{
    ScheduleAt(Elapsed() + milliseconds(aDelayMs), std::move(aCall));
}

void tSimulatedClock::ScheduleAt(microseconds aMoment, std::function<void()> aCall)
{
    const std::scoped_lock lLock(fMutex);
    fCalls.emplace(std::max(aMoment, fElapsed), std::move(aCall));
    fScheduled.notify_all();
}

std::unique_ptr<iAlarm> tSimulatedClock::CreateAlarm(std::function<void()> aOnRing)
{
    return std::make_unique<tSimulatedAlarm>(*this, std::move(aOnRing));
}

void tSimulatedClock::ProcessEvents()
{
    RunPending();
    QCoreApplication::processEvents();
}

bool tSimulatedClock::WaitUntil(const std::function<bool()>& aCondition, int aTimeoutMs)
{
    const bool lHasTimeout = aTimeoutMs != cNoTimeout;
    const microseconds lDeadline = Elapsed() + (lHasTimeout ? milliseconds(aTimeoutMs) : cLongestSimulatedWait);
    for (ProcessEvents(); !aCondition(); ProcessEvents()) {
        if (Elapsed() >= lDeadline)
            return lHasTimeout ? false : throw eError("tSimulatedClock.WaitUntil: The wait would never end");
        if (fWaitsInRealTime)
            YieldToThreads();
        Advance(1);
    }
    return true;
}

std::function<void()> tSimulatedClock::TakeNextCall(microseconds aLimit)
{
    const std::scoped_lock lLock(fMutex);
    // A call that waited may have moved time beyond the limit.
    aLimit = std::max(aLimit, fElapsed);
    if (fCalls.empty() || fCalls.begin()->first > aLimit) {
        fElapsed = aLimit;
        return {};
    }
    auto lNext = fCalls.extract(fCalls.begin());
    fElapsed = lNext.key();
    return std::move(lNext.mapped());
}

void tSimulatedClock::YieldToThreads()
{
    std::unique_lock lLock(fMutex);
    fScheduled.wait_for(lLock, milliseconds(1));
}
