#pragma once

#include "foundation/deferred.h"

#include <atomic>
#include <functional>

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
