#pragma once

#include "cloud/http/http_request.h"
#include "foundation/deferred.h"
#include "foundation/events.h"

#include <array>
#include <condition_variable>
#include <mutex>
#include <vector>

class QThread;

/// The posted message that announces network activity: its first datum is 1 for on and 0 for off.
inline constexpr int cNetworkActivityMessage = 1285;

/// Runs every network request of the program on four worker threads. It never retries, and has no queue but its slots.
/// For the main thread.
class tAsyncHTTPManager {
public:
    static constexpr int cSlotCount = 100;
    static constexpr int cWorkerCount = 4;
    /// How long a finished request stays in its slot.
    static constexpr int cLingerMs = 100;
    static constexpr int cDefaultTransferTimeoutMs = 60'000;

    tAsyncHTTPManager();
    /// Aborts the transfers. No callback follows.
    ~tAsyncHTTPManager();
    Q_DISABLE_COPY_MOVE(tAsyncHTTPManager)

    static tHTTPRequestPtr GetNewRequest(const QString& aURL) { return std::make_shared<tAsyncHTTPSend>(aURL); }
    /// False when every slot holds an unfinished request. No callback runs inside it.
    [[nodiscard]] bool Start(const tHTTPRequestPtr& aRequest);

    /// Suppresses the callbacks; the request is sent all the same. False when it is not in the pool.
    bool Cancel(const tHTTPRequestPtr& aRequest);
    /// Drops those of that kind that have not begun, and suppresses the callbacks of the others.
    void CancelAll(int aRequestType = cAnyRequestType);

    /// Whether a slot holds a request of that kind, in whatever state.
    bool IsCommandPending(int aRequestType) const;
    /// The occupied slots.
    int RequestCount() const;
    /// The requests whose response callback has not begun.
    int RequestCountPending() const;
    /// Of those, the commands that are not cancelled: what a wait for the cloud service waits for.
    int CommandCountPending() const;
    /// Also the uncancelled commands whose response callback is running.
    int CommandCountUnfinished() const;

    /// The handler runs after the callbacks of each command, also of a cancelled one, and soon after a cancellation:
    /// whenever a wait for the counts above may be over.
    tSubscription SubscribeCommandSettled(std::function<void()> aHandler);

    /// A transfer fails after that long without data.
    void SetTransferTimeout(int aMs) { fTransferTimeoutMs = aMs; }

private:
    void Work();
    /// Waits for a request and marks it as running; null at shutdown.
    tHTTPRequestPtr TakeNextPending();
    void Complete(const tHTTPRequestPtr& aRequest);
    void RemoveFromList(const tHTTPRequestPtr& aRequest);
    /// Tells the program whether any slot is occupied, when that has changed. Under the lock.
    void AnnounceNetworkActivity();
    void AnnounceCancellation();
    int Count(const std::function<bool(const tAsyncHTTPSend&)>& aMatches) const;

    mutable std::mutex fMutex;  ///< for the slots, their states and `fNetworkActivityOn`
    std::condition_variable_any fWorkArrived;
    std::array<tHTTPRequestPtr, cSlotCount> fSlots;
    std::atomic<int> fTransferTimeoutMs = cDefaultTransferTimeoutMs;
    bool fNetworkActivityOn = false;
    tEvent<> fCommandSettled;
    tDeferredCalls fDeferred;
    std::stop_source fShutdown;
    std::vector<std::unique_ptr<QThread>> fWorkers;
};

/// Created before everything that uses the network, and destroyed after it.
extern constinit std::unique_ptr<tAsyncHTTPManager> gAsyncHTTPManager;

/// Starts the request in the program's pool. False when that is full, or when there is none.
[[nodiscard]] bool StartHTTPRequest(const tHTTPRequestPtr& aRequest);
