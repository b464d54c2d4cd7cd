#pragma once

#include "cloud/protocol/web_connector.h"
#include "foundation/dialogs.h"
#include "foundation/events.h"

class tCloudUser;

/// What every object that talks to the cloud service has: its connector, the standard messages for failed requests,
/// and waits that turn a series of requests into one synchronous operation. Main thread only.
///
/// A wait shows the progress overlay until no uncancelled cloud request is unfinished in the pool, the user presses
/// Cancel, or a failure ends it. Analytics hits and downloads are never waited for.
class tCloudSyncBase {
public:
    tCloudSyncBase();
    virtual ~tCloudSyncBase();
    Q_DISABLE_COPY_MOVE(tCloudSyncBase)

    bool FailSilently() const { return fFailSilently; }
    void SetFailSilently(bool aFailSilently) { fFailSilently = aFailSilently; }
    /// From `PrepareForShutdown` on, every wait returns true at once.
    bool InShutdown() const { return fInShutdown; }

    void SetCloudCredentials(const QString& aAccount, const QString& aUsername, const QString& aPassword);
    tWebConnector& WebConnector() { return *fWebConnector; }

    /// Whether cloud requests are under way; warns when the overlay is showing already.
    bool IsWaitingForSyncOperations(const QString& aCaller) const;
    /// Waits in the overlay; answers true when every cloud request completed. With aMax above 0 the overlay has a bar.
    bool WaitForSyncOperations(const QString& aCaller, const QString& aText, int aMax, bool aShowModal = true);
    /// Shows the overlay without waiting.
    void ShowSyncProgress(const QString& aText, int aMax);
    /// Moves the bar on; aFormat, when given, is filled with the new value and the maximum.
    void StepProgress(int aStep, const QString& aFormat = {});
    /// The overlay, with this object's Cancel handler.
    iProgressGUI& SyncProgressForm();

    /// Cancels what is under way and ends a wait. Call it from the destructor of the most derived class.
    virtual void PrepareForShutdown();

protected:
    /// Ends a wait with that result.
    virtual void DoOnAllRequestsComplete(tModalResult aModalResult);
    virtual void ShowDeprecatedErrorMsg(tHTTPRequestCommandType aCommand, tWebConnectResult aResult,
                                        const QString& aOptionalText);
    virtual void ShowApiInvalidErrorMsg(tHTTPRequestCommandType aCommand, tWebConnectResult aResult,
                                        tCloudApiVersion aServerApiVersion, const QString& aOptionalText);
    /// Every request of the pool.
    virtual void CancelRequests();

    /// Shows the standard message for a failed request, unless `FailSilently`.
    void ShowFailure(tHTTPRequestCommandType aCommand, tWebConnectResult aResult, const tResponseData& aData);
    /// The handler of the connector's completions: a failure cancels everything and ends the wait with "no".
    void DoOnRequestComplete(tWebConnectResult aResult, const tAsyncHTTPSend& aRequest,
                             const tResponseData& aResponseData);
    void DoOnAllCommandsComplete();

    /// The cloud requests that a wait is for.
    static int CommandsPending();

    std::unique_ptr<tWebConnector> fWebConnector;
    bool fLastOperationSuccessful = true;

    /// The pool has settled: a wait ends once no uncancelled cloud request is unfinished, also when the requests
    /// that would have told so were cancelled.
    virtual void DoOnCommandSettled();
    bool IsWaiting() const { return fWaiting; }

private:
    iProgressGUI& SetUpProgress(const QString& aText, int aMax);

    bool fFailSilently = false;
    bool fInShutdown = false;
    bool fWaiting = false;
    tSubscription fCommandSettled;
    tDeferredCalls fDeferred;
};

/// The base of the program's synchronisation objects.
class tCloudSyncKL : public tCloudSyncBase {
public:
    tCloudApiVersion CloudApiVersion() const { return fWebConnector->ApiVersion(); }
    const QString& ClientID() const { return fWebConnector->ClientID(); }
    void SetClientID(const QString& aClientID) { fWebConnector->SetClientID(aClientID); }
    /// The account, the user name and the password of a cloud user.
    void SetCloudCredentials(const tCloudUser& aUser);
    using tCloudSyncBase::SetCloudCredentials;
};
