#include "foundation/system_clock.h"

#include "foundation/diagnostics.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

using namespace std::chrono;

namespace {

/// How soon a wait notices a condition that no event announces.
constexpr milliseconds cPollInterval{5};

class tThreadAlarm final : public iAlarm {
public:
    tThreadAlarm(steady_clock::time_point aClockStart, std::function<void()> aOnRing)
        : fClockStart(aClockStart), fOnRing(std::move(aOnRing)),
          fThread([this](const std::stop_token& aStop) { Run(aStop); })
    {
    }

    void RingAt(microseconds aMoment) override
    {
        const std::scoped_lock lLock(fMutex);
        fDue = fClockStart + aMoment;
        fChanged.notify_one();
    }

private:
    void Run(const std::stop_token& aStop)
    {
        while (AwaitDueTime(aStop))
            GuardedInternal("tThreadAlarm.Run", fOnRing);
    }

    /// False when the thread is to end.
    bool AwaitDueTime(const std::stop_token& aStop)
    {
        std::unique_lock lLock(fMutex);
        while (!aStop.stop_requested()) {
            const auto lDue = fDue;
            const auto lIsChanged = [&] { return fDue != lDue; };
            if (!lDue) {
                fChanged.wait(lLock, aStop, lIsChanged);
            } else if (steady_clock::now() < *lDue) {
                fChanged.wait_until(lLock, aStop, *lDue, lIsChanged);
            } else {
                fDue.reset();
                return true;
            }
        }
        return false;
    }

    const steady_clock::time_point fClockStart;
    const std::function<void()> fOnRing;
    std::mutex fMutex;
    std::condition_variable_any fChanged;
    std::optional<steady_clock::time_point> fDue;
    std::jthread fThread;  // last, so that it ends before what it uses
};

/// Qt hands a posted call to the main thread under locks of its own, which the thread sanitizer does not see. A call is
/// therefore posted under this lock, which the main thread takes again before the call runs: then everything the
/// posting thread built into the call is seen to happen before its run.
std::mutex gPosting;

/// Returns once the thread that posted the call has let go of the lock.
void AwaitHandOver()
{
    const std::scoped_lock lLock(gPosting);
}

/// Runs the call on the main thread when it is next free.
template <class F>
void PostToMainThread(QCoreApplication& aApplication, F aCall)
{
    const std::scoped_lock lLock(gPosting);
    QMetaObject::invokeMethod(
        &aApplication,
        [lCall = std::move(aCall)] {
            AwaitHandOver();
            lCall();
        },
        Qt::QueuedConnection);
}

/// Sleeps until something has happened, or for the poll interval.
void AwaitEvents()
{
    if (!QCoreApplication::instance() || !IsMainThread()) {
        std::this_thread::sleep_for(cPollInterval);
        return;
    }
    QTimer lWakeUp;
    lWakeUp.start(cPollInterval);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace

microseconds tSystemClock::Elapsed() const
{
    return duration_cast<microseconds>(steady_clock::now() - fStart);
}

tDateTime tSystemClock::UtcNow() const
{
    return FromQDateTime(QDateTime::currentDateTimeUtc());
}

void tSystemClock::Schedule(int aDelayMs, std::function<void()> aCall)
{
    QCoreApplication* lApplication = QCoreApplication::instance();
    if (!lApplication)
        return;

    auto lGuardedCall = [lCall = std::move(aCall)] { Guarded("tSystemClock.Schedule", lCall); };
    if (aDelayMs <= 0)
        return PostToMainThread(*lApplication, std::move(lGuardedCall));
    if (IsMainThread())
        return QTimer::singleShot(aDelayMs, Qt::PreciseTimer, lApplication, std::move(lGuardedCall));
    // A timer can be started only on a thread with an event loop.
    PostToMainThread(*lApplication, [=, lGuardedCall = std::move(lGuardedCall)] {
        QTimer::singleShot(aDelayMs, Qt::PreciseTimer, lApplication, lGuardedCall);
    });
}

std::unique_ptr<iAlarm> tSystemClock::CreateAlarm(std::function<void()> aOnRing)
{
    return std::make_unique<tThreadAlarm>(fStart, std::move(aOnRing));
}

void tSystemClock::ProcessEvents()
{
    QCoreApplication::processEvents();
}

bool tSystemClock::WaitUntil(const std::function<bool()>& aCondition, int aTimeoutMs)
{
    const microseconds lDeadline = Elapsed() + milliseconds(aTimeoutMs);
    while (!aCondition()) {
        if (aTimeoutMs != cNoTimeout && Elapsed() >= lDeadline)
            return false;
        AwaitEvents();
    }
    return true;
}
