#include "foundation/timer_thread.h"

#include "foundation/diagnostics.h"

#include <algorithm>
#include <limits>

tTimerThread::tTimerThread() : fClock(Clock()), fAlarm(fClock.CreateAlarm([this] { RunDueEvents(); })) {}

tTimerThread::~tTimerThread()
{
    Terminate();
}

int tTimerThread::SetTimeEvent(int aDelayMs, std::uint64_t aTag, tEventProc aEventProc)
{
    const auto lDue = fClock.Elapsed() + std::chrono::milliseconds(std::max(aDelayMs, 0));
    return SetTimeEventAt(lDue, aTag, std::move(aEventProc));
}

int tTimerThread::SetTimeEventAt(std::chrono::microseconds aMoment, std::uint64_t aTag, tEventProc aEventProc)
{
    const std::scoped_lock lLock(fMutex);
    if (!fAlarm)
        return -1;

    fLastId = fLastId % std::numeric_limits<int>::max() + 1;
    fEvents.emplace(aMoment, tTimeEvent{fLastId, aTag, std::move(aEventProc)});
    fAlarm->RingAt(fEvents.begin()->first);
    return fLastId;
}

void tTimerThread::ClearTimerEvents()
{
    const std::scoped_lock lLock(fMutex);
    fEvents.clear();
}

void tTimerThread::Terminate()
{
    // The alarm is destroyed after the lock is released, because the call that it waits for may need the lock.
    std::unique_ptr<iAlarm> lAlarm;
    const std::scoped_lock lLock(fMutex);
    fEvents.clear();
    lAlarm = std::move(fAlarm);
}

void tTimerThread::RunDueEvents()
{
    for (;;) {
        const auto lEvent = TakeDueEvent();
        if (!lEvent)
            break;
        const tTimeEvent& lDue = *lEvent;
        try {
            lDue.Proc(lDue.Tag);
        } catch (...) {
            ReportCaughtException(tOSMessageType::omtExceptionInternal,
                                  OSFormat("tTimerThread.DoEventTime: EventID:%d", lDue.Id));
        }
    }
}

/// When nothing is due, it sets the alarm for what comes next.
std::optional<tTimerThread::tTimeEvent> tTimerThread::TakeDueEvent()
{
    const std::scoped_lock lLock(fMutex);
    if (fEvents.empty())
        return std::nullopt;
    if (const auto lDue = fEvents.begin()->first; lDue > fClock.Elapsed()) {
        fAlarm->RingAt(lDue);
        return std::nullopt;
    }
    return std::move(fEvents.extract(fEvents.begin()).mapped());
}
