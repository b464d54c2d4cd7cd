#pragma once

#include "foundation/datetime.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>

class QNetworkAccessManager;

// The kinds of request. Those from 0 to `cLastCommandRequest` are the methods of the cloud service, the "commands".
inline constexpr int cAnyRequestType = -1;
inline constexpr int cLastCommandRequest = 100;
inline constexpr int cAnalyticsRequest = 101;
inline constexpr int cInfoTextRequest = 103;
inline constexpr int cUpdateCheckRequest = 104;

enum class tExecutionState : std::uint8_t {
    esPending,     ///< no worker has taken it yet
    esRunning,     ///< until its response callback begins
    esProcessing,  ///< during that callback
    esFinished
};

/// One HTTP POST. Fill it, hand it to `gAsyncHTTPManager`, and change nothing that is sent afterwards. The response is
/// there from `OnResponse` on. Every callback runs on the main thread, and none once the request is cancelled.
class tAsyncHTTPSend {
public:
    using tCallback = std::function<void(tAsyncHTTPSend& aRequest)>;

    static constexpr int cNoResponse = -1;

    /// The address is percent-encoded already. An empty one fails like a server that is down, and opens nothing.
    explicit tAsyncHTTPSend(QString aURL);

    const QString& URL() const { return fURL; }
    tExecutionState ExecutionState() const { return fExecutionState; }
    bool Cancelled() const { return fCancelled; }
    bool IsCommand() const { return RequestType >= 0 && RequestType <= cLastCommandRequest; }

    /// The HTTP status, or `cNoResponse` when the transfer failed.
    int ResponseCode() const { return fResponseCode; }
    bool ResponseIsOk() const { return fResponseCode == 200; }
    const QString& ResponseText() const { return fResponseText; }
    const QByteArray& ResponseDocument() const { return fResponseDocument; }
    /// "Socket error: " and why the transfer failed.
    const QString& ExceptionText() const { return fExceptionText; }

    int RequestType = cAnyRequestType;
    QByteArray RequestDocument;
    QByteArray ContentType = "text/plain";
    /// Such a request fails unless it is encrypted or stays on this machine.
    bool IsConfidential = false;
    bool AllowHttp2 = true;

    tCallback OnResponse;
    /// After `OnResponse`, when that has left no uncancelled command unfinished.
    tCallback OnAllCommandRequestsComplete;
    /// The same for requests of every kind.
    tCallback OnAllRequestsComplete;

    // The creator's own notes, for its callbacks. They may be set after the start.
    tDateTime Timestamp = 0;
    int UserID = 0;

private:
    friend class tAsyncHTTPManager;

    /// Runs the transfer to its end, on a worker whose client is made at the first need. Never throws.
    void Execute(std::unique_ptr<QNetworkAccessManager>& aClient, int aTimeoutMs, const std::stop_token& aStop);
    void Post(QNetworkAccessManager& aClient, int aTimeoutMs, const std::stop_token& aStop);

    const QString fURL;
    const QString fUserAgent;
    std::atomic<tExecutionState> fExecutionState = tExecutionState::esPending;
    std::atomic<bool> fCancelled = false;
    int fResponseCode = cNoResponse;
    QString fResponseText;
    QByteArray fResponseDocument;
    QString fExceptionText;
};

using tHTTPRequestPtr = std::shared_ptr<tAsyncHTTPSend>;
