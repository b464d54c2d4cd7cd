#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

/// Calls that run later on the main thread, unless this object is gone by then. Hold it as a member, and the calls
/// may capture `this`. Any thread may add calls while it lives; it is destroyed on the main thread.
class tDeferredCalls {
public:
    tDeferredCalls() = default;
    tDeferredCalls(const tDeferredCalls&) = delete;
    tDeferredCalls& operator=(const tDeferredCalls&) = delete;
    ~tDeferredCalls() { CancelAll(); }

    /// Runs the call when the main thread is next free.
    void Post(std::function<void()> aCall) const { After(0, std::move(aCall)); }
    void After(int aDelayMs, std::function<void()> aCall) const;

    /// Wraps a callback that somebody else will call, such as a dialog: it does nothing once it is cancelled.
    template <class F>
    auto Bind(F aCall) const
    {
        return [lEpoch = fEpoch, lBoundIn = fEpoch->load(), lCall = std::move(aCall)](auto&&... aArguments) mutable {
            if (*lEpoch == lBoundIn)
                lCall(std::forward<decltype(aArguments)>(aArguments)...);
        };
    }

    /// Drops everything that was posted or bound so far.
    void CancelAll() { ++*fEpoch; }

private:
    const std::shared_ptr<std::atomic<std::uint64_t>> fEpoch = std::make_shared<std::atomic<std::uint64_t>>(0);
};

/// A timer of the main thread, on the program's clock. Its handler may stop, restart or destroy it.
class tTimer {
public:
    explicit tTimer(std::function<void()> aOnTimer = {}) : fOnTimer(std::move(aOnTimer)) {}

    void SetOnTimer(std::function<void()> aOnTimer) { fOnTimer = std::move(aOnTimer); }

    /// Fires again and again. Starting a running timer begins its interval anew.
    void Start(int aIntervalMs);
    void StartOnce(int aDelayMs);
    void Stop();

    bool IsRunning() const { return fRunning; }
    /// What it was last started with.
    int Interval() const { return fIntervalMs; }

private:
    void Arm(int aIntervalMs, bool aRepeats);
    void Fire();

    std::function<void()> fOnTimer;
    int fIntervalMs = 0;
    bool fRepeats = false;
    bool fRunning = false;
    tDeferredCalls fPending;
};
