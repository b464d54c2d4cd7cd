#include "cloud/web_site/text_download.h"

#include "cloud/http/http_pool.h"
#include "cloud/utf8_lines.h"
#include "foundation/events.h"

tHTTPGetTextFile::tHTTPGetTextFile(const QString& aURL, tOnSuccess aOnSuccess, std::function<void()> aOnFailure,
                                   int aRequestType)
{
    if (aURL.isEmpty())
        return;
    auto lRequest = tAsyncHTTPManager::GetNewRequest(aURL);
    lRequest->RequestType = aRequestType;
    // The handlers travel with the request, because either of them may end this object.
    lRequest->OnResponse = [lOnSuccess = std::move(aOnSuccess),
                            lOnFailure = std::move(aOnFailure)](tAsyncHTTPSend& aRequest) {
        if (aRequest.ResponseIsOk() && !aRequest.ResponseDocument().isEmpty())
            CallIfSet(lOnSuccess, Utf8ToLines(aRequest.ResponseDocument()));
        else
            CallIfSet(lOnFailure);
    };
    if (StartHTTPRequest(lRequest))
        fAsyncSend = lRequest;
}

tHTTPGetTextFile::~tHTTPGetTextFile()
{
    if (const auto lRequest = fAsyncSend.lock(); lRequest && IsUnderWay() && gAsyncHTTPManager)
        gAsyncHTTPManager->Cancel(lRequest);
}

bool tHTTPGetTextFile::IsUnderWay() const
{
    const auto lRequest = fAsyncSend.lock();
    return lRequest && !lRequest->Cancelled() && lRequest->ExecutionState() <= tExecutionState::esRunning;
}
