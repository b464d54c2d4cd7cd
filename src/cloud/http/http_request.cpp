#include "cloud/http/http_request.h"

#include "foundation/system/version.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {

const QString cSocketError = QStringLiteral("Socket error: ");

/// Whether what is sent there can be read by nobody on the way.
bool IsPrivateRoute(const QUrl& aUrl)
{
    if (aUrl.scheme() == "https")
        return true;
    const QString lHost = aUrl.host();
    return lHost.compare("localhost", Qt::CaseInsensitive) == 0 || QHostAddress(lHost).isLoopback();
}

/// Failures below 200 are those of the connection; the others come with an HTTP status, which tells them.
bool IsTransportError(QNetworkReply::NetworkError aError)
{
    return aError != QNetworkReply::NoError && aError < QNetworkReply::ContentAccessDenied;
}

}  // namespace

tAsyncHTTPSend::tAsyncHTTPSend(QString aURL) : fURL(std::move(aURL)), fUserAgent(OSGetProgramVersion().ProductString())
{
}

void tAsyncHTTPSend::Execute(std::unique_ptr<QNetworkAccessManager>& aClient, int aTimeoutMs,
                             const std::stop_token& aStop)
{
    try {
        const QUrl lUrl(fURL, QUrl::StrictMode);
        if (fURL.isEmpty())
            fExceptionText = cSocketError + "no address is set up";
        else if (!lUrl.isValid() || !QStringList{"http", "https"}.contains(lUrl.scheme()) || lUrl.host().isEmpty())
            fExceptionText = cSocketError + "the address is not valid";
        else if (IsConfidential && !IsPrivateRoute(lUrl))
            fExceptionText = cSocketError + "the address is not encrypted";
        else {
            if (!aClient)
                aClient = std::make_unique<QNetworkAccessManager>();
            Post(*aClient, aTimeoutMs, aStop);
        }
    } catch (const std::exception& lException) {
        fResponseCode = cNoResponse;
        fExceptionText = cSocketError + QString::fromUtf8(lException.what());
    } catch (...) {
        fResponseCode = cNoResponse;
        fExceptionText = cSocketError + "unknown failure";
    }
}

void tAsyncHTTPSend::Post(QNetworkAccessManager& aClient, int aTimeoutMs, const std::stop_token& aStop)
{
    QNetworkRequest lRequest(QUrl(fURL, QUrl::StrictMode));
    lRequest.setHeader(QNetworkRequest::UserAgentHeader, fUserAgent);
    lRequest.setHeader(QNetworkRequest::ContentTypeHeader, ContentType);
    lRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, AllowHttp2);

    const std::unique_ptr<QNetworkReply> lReply(aClient.post(lRequest, RequestDocument));
    QEventLoop lLoop;
    QObject::connect(lReply.get(), &QNetworkReply::finished, &lLoop, &QEventLoop::quit);

    // A silent server would otherwise hold the worker for good.
    bool lStalled = false;
    QTimer lStall;
    lStall.setSingleShot(true);
    QObject::connect(&lStall, &QTimer::timeout, &lLoop, [&] {
        lStalled = true;
        lReply->abort();
    });
    const auto lDataFlowed = [&] { lStall.start(aTimeoutMs); };
    QObject::connect(lReply.get(), &QNetworkReply::uploadProgress, &lStall, lDataFlowed);
    QObject::connect(lReply.get(), &QNetworkReply::downloadProgress, &lStall, lDataFlowed);
    QObject::connect(lReply.get(), &QNetworkReply::metaDataChanged, &lStall, lDataFlowed);
    lStall.start(aTimeoutMs);

    {
        // The pool's shutdown comes from the main thread; the reply must be aborted on its own.
        const std::stop_callback lOnStop(aStop, [&] {
            QMetaObject::invokeMethod(
                &lLoop, [&] { lReply->abort(); }, Qt::QueuedConnection);
        });
        if (!lReply->isFinished())
            lLoop.exec();
    }

    const QVariant lStatus = lReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (lStalled) {
        fExceptionText = cSocketError + QStringLiteral("no data for %1 ms").arg(aTimeoutMs);
    } else if (IsTransportError(lReply->error()) || !lStatus.isValid()) {
        fExceptionText = cSocketError + lReply->errorString();
    } else {
        fResponseCode = lStatus.toInt();
        fResponseText = lReply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        fResponseDocument = lReply->readAll();
    }
}
