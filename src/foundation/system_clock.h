#pragma once

#include "foundation/clock.h"

/// Real time, and Qt's event loop as the main thread's queue. Without an application object, calls are dropped.
class tSystemClock final : public iClock {
public:
    std::chrono::microseconds Elapsed() const override;
    tDateTime UtcNow() const override;
    void Schedule(int aDelayMs, std::function<void()> aCall) override;
    std::unique_ptr<iAlarm> CreateAlarm(std::function<void()> aOnRing) override;
    void ProcessEvents() override;
    bool WaitUntil(const std::function<bool()>& aCondition, int aTimeoutMs) override;

private:
    const std::chrono::steady_clock::time_point fStart = std::chrono::steady_clock::now();
};
