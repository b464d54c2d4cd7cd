#include "cloud/sync/queued_user_update.h"

#include "cloud/strings.h"
#include "cloud/sync/cloud_sync.h"
#include "foundation/prog_str.h"
#include "foundation/shutdown_context.h"
#include "users/accounts/cloud_cache_users.h"
#include "users/accounts/main_user_file_list.h"

namespace {

constexpr int cQueuedRequests = 5;

void InsertSorted(QStringList& aQueue, const QString& aName)
{
    const auto lPlace = std::ranges::lower_bound(aQueue, aName);
    if (lPlace == aQueue.end() || *lPlace != aName)
        aQueue.insert(lPlace, aName);
}

}  // namespace

tQueuedCloudUserUpdate::tQueuedCloudUserUpdate(tUserXMLSections aUpdateSections) : fUpdateSections(aUpdateSections)
{
    if (gCloudSync)
        fWebConnector->SetApiVersion(gCloudSync->CloudApiVersion());
    fWebConnector->OnEditUser = [this](const tAsyncHTTPSend&, std::int64_t) {
        if (fLastOperationSuccessful)
            DrainEditQueue();
    };
    fWebConnector->OnGetUser = [this](const QString& aUsername, const QByteArray& aProfile) {
        DoOnGetUser(aUsername, aProfile);
    };
    if (gLocalUsers && gLocalUsers->LoginUser())
        SetCloudCredentials(*gLocalUsers->LoginUser());
}

tQueuedCloudUserUpdate::~tQueuedCloudUserUpdate()
{
    SetShutdownStep("tQueuedCloudUserUpdate.Destroy", "PrepareForShutdown");
    PrepareForShutdown();
}

void tQueuedCloudUserUpdate::QueueUser(const QString& aUsername)
{
    InsertSorted(fEditQueue, aUsername);
    InsertSorted(fGetQueue, aUsername);
}

void tQueuedCloudUserUpdate::QueueUsers(const QStringList& aUsernames)
{
    for (const QString& lName : aUsernames)
        QueueUser(lName);
}

void tQueuedCloudUserUpdate::ClearQueue()
{
    fEditQueue.clear();
    fGetQueue.clear();
}

void tQueuedCloudUserUpdate::CancelRequests()
{
    tCloudSyncKL::CancelRequests();
    ClearQueue();
}

void tQueuedCloudUserUpdate::DrainEditQueue()
{
    while (CommandsPending() < cQueuedRequests && !fEditQueue.isEmpty()) {
        const QString lName = fEditQueue.takeFirst();
        const auto lUser = gCloudCacheUsers ? gCloudCacheUsers->SearchLoadUser(lName) : nullptr;
        if (!lUser)
            continue;
        const auto lProfile = lUser->SaveToXMLStream(CloudApiVersion(), fUpdateSections, true, tXMLMode::xmlCloud,
                                                     tXMLEncryption::xePlainText);
        if (lProfile && !fWebConnector->EditUser(*lProfile))
            fLastOperationSuccessful = false;
    }
}

void tQueuedCloudUserUpdate::DrainGetQueue()
{
    while (CommandsPending() < cQueuedRequests && !fGetQueue.isEmpty()) {
        if (!fWebConnector->GetUser(fGetQueue.takeFirst()))
            fLastOperationSuccessful = false;
    }
}

bool tQueuedCloudUserUpdate::EditUsersSync()
{
    Assert(!fUpdateSections.IsEmpty(),
           "tQueuedCloudUserUpdate.EditUsers: Trying to update users but no profile sections were selected.");
    fLastOperationSuccessful = true;
    DrainEditQueue();
    const bool lWaited =
        WaitForSyncOperations("tQueuedCloudUserUpdate.EditUsersSync", ProgStr(str::CloudUpdatingUsers), 0);
    return lWaited && fLastOperationSuccessful;
}

bool tQueuedCloudUserUpdate::GetUsersSync()
{
    fLastOperationSuccessful = true;
    DrainGetQueue();
    const bool lWaited =
        WaitForSyncOperations("tQueuedCloudUserUpdate.GetUsersSync", ProgStr(str::CloudDownloadingUsers), 0);
    return lWaited && fLastOperationSuccessful;
}

void tQueuedCloudUserUpdate::DoOnGetUser(const QString& aUsername, const QByteArray& aUserProfile)
{
    if (const auto lUser = gCloudCacheUsers ? gCloudCacheUsers->SearchLoadUser(aUsername) : nullptr) {
        lUser->LoadFromXMLStream(CloudApiVersion(), tXMLMode::xmlCloud, aUserProfile, tXMLEncryption::xePlainText);
        gCloudCacheUsers->SaveUser(*lUser);
    }
    if (fLastOperationSuccessful)
        DrainGetQueue();
}
