#include "foundation/deferred.h"

#include "foundation/clock.h"
#include "foundation/diagnostics.h"

#include <algorithm>

void tDeferredCalls::After(int aDelayMs, std::function<void()> aCall) const
{
    Clock().Schedule(aDelayMs, Bind(std::move(aCall)));
}

void tTimer::Start(int aIntervalMs)
{
    Arm(std::max(aIntervalMs, 1), true);
}

void tTimer::StartOnce(int aDelayMs)
{
    Arm(aDelayMs, false);
}

void tTimer::Stop()
{
    fPending.CancelAll();
    fRunning = false;
}

void tTimer::Arm(int aIntervalMs, bool aRepeats)
{
    fPending.CancelAll();
    fIntervalMs = aIntervalMs;
    fRepeats = aRepeats;
    fRunning = true;
    fPending.After(aIntervalMs, [this] { Fire(); });
}

void tTimer::Fire()
{
    // The next round is armed only afterwards, so that a handler that shows a dialog is not entered again.
    auto lContinue = fPending.Bind([this] {
        if (fRepeats)
            Arm(fIntervalMs, true);
    });
    fRunning = fRepeats;
    if (const auto lOnTimer = fOnTimer)
        Guarded("tTimer.Fire", lOnTimer);
    lContinue();
}
