#include "cloud/http/http_pool.h"

#include "foundation/diagnostics.h"
#include "foundation/threads.h"

#include <QNetworkAccessManager>
#include <QThread>

constinit std::unique_ptr<tAsyncHTTPManager> gAsyncHTTPManager;

namespace {

bool IsOfType(const tAsyncHTTPSend& aRequest, int aRequestType)
{
    return aRequestType < 0 || aRequest.RequestType == aRequestType;
}

}  // namespace

tAsyncHTTPManager::tAsyncHTTPManager()
{
    for (int lWorker = 0; lWorker < cWorkerCount; ++lWorker) {
        fWorkers.emplace_back(QThread::create([this] { Work(); }));
        fWorkers.back()->start();
    }
}

tAsyncHTTPManager::~tAsyncHTTPManager()
{
    {
        const std::scoped_lock lLock(fMutex);
        fShutdown.request_stop();
    }
    fWorkArrived.notify_all();
    for (const auto& lWorker : fWorkers)
        lWorker->wait();
    // Only now can no worker hand in a result any more.
    fDeferred.CancelAll();
}

bool tAsyncHTTPManager::Start(const tHTTPRequestPtr& aRequest)
{
    if (!aRequest)
        return false;
    const std::scoped_lock lLock(fMutex);
    const auto lFree = std::ranges::find(fSlots, nullptr);
    if (lFree != fSlots.end()) {
        aRequest->fExecutionState = tExecutionState::esPending;
        *lFree = aRequest;
        fWorkArrived.notify_one();
    }
    AnnounceNetworkActivity();
    return lFree != fSlots.end();
}

bool tAsyncHTTPManager::Cancel(const tHTTPRequestPtr& aRequest)
{
    {
        const std::scoped_lock lLock(fMutex);
        if (!aRequest || std::ranges::find(fSlots, aRequest) == fSlots.end())
            return false;
        aRequest->fCancelled = true;
    }
    if (aRequest->IsCommand())
        AnnounceCancellation();
    return true;
}

void tAsyncHTTPManager::CancelAll(int aRequestType)
{
    // Freed only once the lock is released: a request's last owner may be anyone.
    std::vector<tHTTPRequestPtr> lDropped;
    {
        const std::scoped_lock lLock(fMutex);
        for (auto& lSlot : fSlots) {
            if (!lSlot || !IsOfType(*lSlot, aRequestType))
                continue;
            lSlot->fCancelled = true;
            if (lSlot->ExecutionState() == tExecutionState::esPending)
                lDropped.push_back(std::exchange(lSlot, nullptr));
        }
        AnnounceNetworkActivity();
    }
    AnnounceCancellation();
}

bool tAsyncHTTPManager::IsCommandPending(int aRequestType) const
{
    return Count([&](const tAsyncHTTPSend& aRequest) { return IsOfType(aRequest, aRequestType); }) > 0;
}

int tAsyncHTTPManager::RequestCount() const
{
    return Count([](const tAsyncHTTPSend&) { return true; });
}

int tAsyncHTTPManager::RequestCountPending() const
{
    return Count(
        [](const tAsyncHTTPSend& aRequest) { return aRequest.ExecutionState() <= tExecutionState::esRunning; });
}

int tAsyncHTTPManager::CommandCountPending() const
{
    return Count([](const tAsyncHTTPSend& aRequest) {
        return aRequest.IsCommand() && !aRequest.Cancelled() && aRequest.ExecutionState() <= tExecutionState::esRunning;
    });
}

int tAsyncHTTPManager::CommandCountUnfinished() const
{
    return Count([](const tAsyncHTTPSend& aRequest) {
        return aRequest.IsCommand() && !aRequest.Cancelled()
               && aRequest.ExecutionState() != tExecutionState::esFinished;
    });
}

tSubscription tAsyncHTTPManager::SubscribeCommandSettled(std::function<void()> aHandler)
{
    return fCommandSettled.Subscribe(std::move(aHandler), QStringLiteral("tAsyncHTTPManager.CommandSettled"));
}

void tAsyncHTTPManager::Work()
{
    // Made on this thread, which it must not leave.
    std::unique_ptr<QNetworkAccessManager> lClient;
    const std::stop_token lStop = fShutdown.get_token();
    while (const tHTTPRequestPtr lRequest = TakeNextPending()) {
        lRequest->Execute(lClient, fTransferTimeoutMs, lStop);
        if (lStop.stop_requested())
            break;
        // The worker does not wait for the main thread: it may be waiting for this pool.
        fDeferred.Post([this, lRequest] { Complete(lRequest); });
    }
}

tHTTPRequestPtr tAsyncHTTPManager::TakeNextPending()
{
    std::unique_lock lLock(fMutex);
    tHTTPRequestPtr lNext;
    fWorkArrived.wait(lLock, fShutdown.get_token(), [&] {
        const auto lPending = std::ranges::find_if(fSlots, [](const tHTTPRequestPtr& aSlot) {
            return aSlot && aSlot->ExecutionState() == tExecutionState::esPending;
        });
        if (lPending != fSlots.end())
            lNext = *lPending;
        return lNext != nullptr;
    });
    if (lNext)
        lNext->fExecutionState = tExecutionState::esRunning;
    return lNext;
}

void tAsyncHTTPManager::Complete(const tHTTPRequestPtr& aRequest)
{
    // Cancel and CancelAll run on this thread too, so a request cancelled before its callback never gets it.
    const auto lCall = [&](const tAsyncHTTPSend::tCallback& aCallback, const char* aContext) {
        if (aCallback && !aRequest->Cancelled())
            Guarded(aContext, [&] { aCallback(*aRequest); });
    };
    if (!aRequest->Cancelled()) {
        aRequest->fExecutionState = tExecutionState::esProcessing;
        lCall(aRequest->OnResponse, "tAsyncHTTPSend.OnResponse");
    }
    aRequest->fExecutionState = tExecutionState::esFinished;

    const auto lUnfinished = [](bool aCommandsOnly) {
        return [aCommandsOnly](const tAsyncHTTPSend& aOther) {
            return (!aCommandsOnly || aOther.IsCommand()) && !aOther.Cancelled()
                   && aOther.ExecutionState() != tExecutionState::esFinished;
        };
    };
    if (Count(lUnfinished(true)) == 0)
        lCall(aRequest->OnAllCommandRequestsComplete, "tAsyncHTTPSend.OnAllCommandRequestsComplete");
    if (Count(lUnfinished(false)) == 0)
        lCall(aRequest->OnAllRequestsComplete, "tAsyncHTTPSend.OnAllRequestsComplete");
    if (aRequest->IsCommand())
        fCommandSettled.Notify();

    fDeferred.After(cLingerMs, [this, aRequest] { RemoveFromList(aRequest); });
}

void tAsyncHTTPManager::RemoveFromList(const tHTTPRequestPtr& aRequest)
{
    bool lFound = false;
    {
        const std::scoped_lock lLock(fMutex);
        for (auto& lSlot : fSlots) {
            if (lSlot == aRequest) {
                lSlot = nullptr;
                lFound = true;
            }
        }
        AnnounceNetworkActivity();
    }
    // CancelAll takes out only the requests that no worker has.
    Assert(lFound, "_WARNHTTP_tAsyncHTTPManager.RemoveFromList: error RequestType:%d not found", aRequest->RequestType);
}

void tAsyncHTTPManager::AnnounceNetworkActivity()
{
    const bool lOn = std::ranges::any_of(fSlots, [](const tHTTPRequestPtr& aSlot) { return aSlot != nullptr; });
    if (lOn == fNetworkActivityOn)
        return;
    fNetworkActivityOn = lOn;
    tOSMessageHandler::PostToProgram(cNetworkActivityMessage, lOn ? 1 : 0, 0);
}

void tAsyncHTTPManager::AnnounceCancellation()
{
    // Soon, not at once: the canceller is often in the middle of a wait of its own.
    fDeferred.Post([this] { fCommandSettled.Notify(); });
}

int tAsyncHTTPManager::Count(const std::function<bool(const tAsyncHTTPSend&)>& aMatches) const
{
    const std::scoped_lock lLock(fMutex);
    return static_cast<int>(
        std::ranges::count_if(fSlots, [&](const tHTTPRequestPtr& aSlot) { return aSlot && aMatches(*aSlot); }));
}

bool StartHTTPRequest(const tHTTPRequestPtr& aRequest)
{
    return gAsyncHTTPManager && gAsyncHTTPManager->Start(aRequest);
}
