#include "support/cloud/test_cloud.h"

#include "cloud/http/http_pool.h"
#include "foundation/system/contact.h"
#include "foundation/system/registry.h"
#include "local_cloud.h"
#include "support/foundation/test_environment.h"

#include <QUrl>

#include <mutex>

namespace {

/// The body of an error response with the code of that result; for a result that arises on this side, a response that
/// brings it about.
std::pair<int, QByteArray> FailureResponse(tWebConnectResult aResult, const QString& aAdditional)
{
    using enum tWebConnectResult;
    switch (aResult) {
    case weNoConnection: return {503, "Service Unavailable"};
    case weUnknownError: return {200, {}};
    case weParserError: return {200, "this is no XML"};
    default: break;
    }
    QString lCode = ErrorCodeOfResult(aResult);
    if (lCode.isEmpty())
        lCode = "999";
    QByteArray lBody = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response status=\"error\" datetime=\"0\" "
                       "apiversion=\"1.2\" code=\""
                       + lCode.toUtf8() + "\" message=\"Scripted failure\">";
    if (!aAdditional.isEmpty())
        lBody += "<additional>" + aAdditional.toHtmlEscaped().toUtf8() + "</additional>";
    return {200, lBody + "</response>"};
}

}  // namespace

struct tTestCloud::tState {
    tLocalCloud Service{TestPath("local_cloud")};
    int Port = -1;
    bool OwnsPool = false;

    mutable std::mutex Mutex;  ///< for what the service's threads record
    std::vector<tLocalCloud::tRequest> Arrived;
};

tTestCloud::tTestCloud() : fState(std::make_unique<tState>())
{
    tLocalCloud& lService = fState->Service;
    lService.AddAccount(cAccount, "Riverside Music School");
    lService.AddUser(cAccount, cTeacher, "Tess Teacher", cPassword, 2);
    lService.AddUser(cAccount, cStudent, "Anna Student", cPassword, 1);
    lService.AddUser(cAccount, cOtherStudent, "Ben Student", cPassword, 1);
    lService.SetOnRequest([this](const tLocalCloud::tRequest& aRequest) {
        const std::scoped_lock lLock(fState->Mutex);
        fState->Arrived.push_back(aRequest);
    });
    Start();
    if (!gAsyncHTTPManager) {
        gAsyncHTTPManager = std::make_unique<tAsyncHTTPManager>();
        fState->OwnsPool = true;
    }
    TestClock().SetWaitsInRealTime(true);
    UseAsCloud();
}

tTestCloud::~tTestCloud()
{
    fState->Service.Release();
    if (fState->OwnsPool)
        gAsyncHTTPManager.reset();
    fState->Service.Stop();
    TestClock().SetWaitsInRealTime(false);
}

QString tTestCloud::Address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(fState->Port);
}

void tTestCloud::UseAsCloud() const
{
    tOSregAccess(cAddressesKey).WriteString("CloudServer", Address());
}

void tTestCloud::UseAsAnalyticsHost() const
{
    tOSregAccess(cAddressesKey).WriteString("Analytics", Address());
}

void tTestCloud::PublishTextFile(const QString& aName, const QByteArray& aContent) const
{
    fState->Service.PublishTextFile(aName, aContent);
    tOSregAccess(cAddressesKey).WriteString("WebSite", Address());
}

void tTestCloud::Stop()
{
    fState->Service.Stop();
}

void tTestCloud::Start()
{
    fState->Port = fState->Service.Start(fState->Port < 0 ? 0 : fState->Port);
    if (fState->Port < 0)
        throw eError("tTestCloud.Start: the local cloud service cannot listen");
}

void tTestCloud::Settle()
{
    if (!gAsyncHTTPManager)
        return;
    for (int lRound = 0; gAsyncHTTPManager->RequestCount() > 0; ++lRound) {
        if (lRound > 1000 || !TestClock().AwaitThreads([] { return gAsyncHTTPManager->RequestCountPending() == 0; }))
            throw eError("tTestCloud.Settle: the requests do not end");
        TestClock().Advance(tAsyncHTTPManager::cLingerMs);
    }
}

void tTestCloud::AddUser(const QString& aUsername, const QString& aFullName, tUserAccess aAccess)
{
    fState->Service.AddUser(cAccount, aUsername, aFullName, cPassword, aAccess == tUserAccess::xsTeacher ? 2 : 1);
}

void tTestCloud::DeleteUser(const QString& aUsername)
{
    fState->Service.DeleteUser(cAccount, aUsername);
}

int tTestCloud::AddClass(const QString& aTitle)
{
    return fState->Service.AddClass(cAccount, aTitle);
}

void tTestCloud::Enroll(const QString& aUsername, int aClassID)
{
    fState->Service.Enroll(cAccount, aUsername, aClassID);
}

void tTestCloud::SetApiVersion(tCloudApiVersion aVersion)
{
    fState->Service.SetApiVersion(CloudApiVersionText(aVersion));
}

void tTestCloud::SetPageSize(int aUsers)
{
    fState->Service.SetPageSize(aUsers);
}

void tTestCloud::FailNext(const QString& aTarget, tWebConnectResult aResult, const QString& aAdditional, int aSkip)
{
    const auto [lStatus, lBody] = FailureResponse(aResult, aAdditional);
    fState->Service.ScriptAnswer(aTarget, lStatus, lBody, aSkip);
}

void tTestCloud::AnswerNext(const QString& aTarget, const QByteArray& aBody, int aHttpStatus, int aSkip)
{
    fState->Service.ScriptAnswer(aTarget, aHttpStatus, aBody, aSkip);
}

QByteArray tTestCloud::OkResponse(const QByteArray& aElements)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response status=\"ok\" datetime=\"1000\" apiversion=\"1.2\">"
           + aElements + "</response>";
}

void tTestCloud::Stall(const QString& aTarget)
{
    fState->Service.Stall(aTarget);
}

void tTestCloud::Release()
{
    fState->Service.Release();
}

void tTestCloud::ReleaseOldest(const QString& aTarget)
{
    fState->Service.ReleaseOldest(aTarget);
}

void tTestCloud::AwaitRequests(const QString& aTarget, int aCount) const
{
    if (!TestClock().AwaitThreads([&] { return Requests(aTarget).size() >= aCount; }))
        throw eError("tTestCloud.AwaitRequests: too few requests to " + aTarget);
}

QStringList tTestCloud::Targets() const
{
    const std::scoped_lock lLock(fState->Mutex);
    QStringList lTargets;
    for (const auto& lRequest : fState->Arrived)
        lTargets.append(lRequest.Target);
    return lTargets;
}

QByteArrayList tTestCloud::Requests(const QString& aTarget) const
{
    const std::scoped_lock lLock(fState->Mutex);
    QByteArrayList lBodies;
    for (const auto& lRequest : fState->Arrived) {
        if (lRequest.Target == aTarget)
            lBodies.append(lRequest.Body);
    }
    return lBodies;
}

QStringList tTestCloud::Hits() const
{
    const std::scoped_lock lLock(fState->Mutex);
    QStringList lHits;
    for (const auto& lRequest : fState->Arrived) {
        if (lRequest.Target == QLatin1String(cAnalyticsPath))
            lHits.append(QString::fromUtf8(lRequest.Query));
    }
    return lHits;
}

void tTestCloud::ForgetRequests()
{
    const std::scoped_lock lLock(fState->Mutex);
    fState->Arrived.clear();
}
