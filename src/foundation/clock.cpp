#include "foundation/clock.h"

#include "foundation/system_clock.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <cmath>

namespace {

/// Leaves room to subtract latencies and count-ins from the first stamps.
constexpr std::chrono::milliseconds cTickCountAtStart{1'000'000};
constexpr int cTickCountMask = 0x7FFF'FFFF;

constinit std::atomic<iClock*> gInstalledClock = nullptr;

}  // namespace

iClock& Clock()
{
    if (iClock* lInstalled = gInstalledClock)
        return *lInstalled;
    // Never destroyed: threads and destructors may report until the process is gone.
    static iClock& gSystemClock = *new tSystemClock;
    return gSystemClock;
}

void InstallClock(iClock* aClock)
{
    gInstalledClock = aClock;
}

bool IsMainThread()
{
    const QCoreApplication* lApplication = QCoreApplication::instance();
    return !lApplication || QThread::currentThread() == lApplication->thread();
}

int OSGetTickCount()
{
    const auto lTicks = std::chrono::floor<std::chrono::milliseconds>(Clock().Elapsed()) + cTickCountAtStart;
    return static_cast<int>(lTicks.count() & cTickCountMask);
}

tDateTime Now()
{
    return UtcToLocal(UtcNow());
}

tDateTime UtcNow()
{
    return Clock().UtcNow();
}

tDateTime Today()
{
    return std::floor(Now());
}
