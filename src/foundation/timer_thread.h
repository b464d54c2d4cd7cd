#pragma once

#include "foundation/clock.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

/// Calls procedures at millisecond times on a thread of its own: in order of due time, and equal times in order of
/// arrival. With nothing pending the thread sleeps. Every member may be called from any thread, and all but
/// `Terminate` and the destructor from within a procedure. No lock of its own is held during a call.
/// On a simulated clock the calls come from the thread that advances it.
class tTimerThread {
public:
    using tEventProc = std::function<void(std::uint64_t aTag)>;

    tTimerThread();
    ~tTimerThread();

    /// Answers the event's id, or -1 after `Terminate`.
    int SetTimeEvent(int aDelayMs, std::uint64_t aTag, tEventProc aEventProc);
    /// The same for a moment of `iClock::Elapsed`, which keeps a series of events to a fraction of a millisecond.
    int SetTimeEventAt(std::chrono::microseconds aMoment, std::uint64_t aTag, tEventProc aEventProc);
    /// Drops what is pending. It does not wait, so a call that has just begun still runs: its tag can tell it so.
    void ClearTimerEvents();
    /// Drops what is pending and waits for a running call. Hold no lock that a procedure takes.
    void Terminate();

private:
    struct tTimeEvent {
        int Id;
        std::uint64_t Tag;
        tEventProc Proc;
    };

    void RunDueEvents();
    std::optional<tTimeEvent> TakeDueEvent();

    iClock& fClock;
    std::mutex fMutex;
    std::multimap<std::chrono::microseconds, tTimeEvent> fEvents;
    int fLastId = 0;
    std::unique_ptr<iAlarm> fAlarm;  ///< null once terminated
};
