#pragma once

#include "foundation/deferred.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <stop_token>
#include <thread>

/// Runs a procedure, guarded, on a thread of its own: an exception ends it and is reported. Destroying it asks the
/// procedure to stop and waits for it, so that the procedure may use its owner. To run something later on the main
/// thread, use `tDeferredCalls`.
class tProcThread {
public:
    explicit tProcThread(std::function<void(std::stop_token aStop)> aProc);

    /// For the procedure: waits until that moment of `iClock::Elapsed`, and answers false when it is asked to stop
    /// first. It goes by the program's clock, so that a simulated one moves it too.
    static bool SleepUntil(const std::stop_token& aStop, std::chrono::microseconds aMoment);

private:
    std::jthread fThread;
};

/// Delivers numbered messages from any thread to its owner on the main thread.
class tOSMessageHandler {
public:
    using tReceiver = std::function<void(int aMessageID, int aData1, int aData2)>;

    /// The newest handler is the program's: it gets what `PostToProgram` is given.
    explicit tOSMessageHandler(tReceiver aReceiver);
    ~tOSMessageHandler();

    /// A handler starts enabled. While it is disabled, messages are dropped, also those already on their way.
    bool Enabled() const { return fEnabled; }
    void SetEnabled(bool aEnabled) { fEnabled = aEnabled; }

    void PostMessage(int aMessageID, int aData1, int aData2);
    /// Does nothing when there is no handler.
    static void PostToProgram(int aMessageID, int aData1, int aData2);

private:
    tReceiver fReceiver;
    std::atomic<bool> fEnabled = true;
    tDeferredCalls fPosted;
};
