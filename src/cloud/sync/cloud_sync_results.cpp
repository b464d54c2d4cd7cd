#include "cloud/http/http_pool.h"
#include "cloud/strings.h"
#include "cloud/sync/cloud_cache.h"
#include "cloud/sync/cloud_sync.h"
#include "foundation/clock.h"
#include "foundation/prog_str.h"
#include "users/accounts/cloud_cache_users.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_file_list.h"

namespace {

using enum tWebConnectResult;
using enum tHTTPRequestCommandType;

/// Requests that a queue keeps in the pool at most, and users in one request for results.
constexpr int cQueuedRequests = 5;
constexpr int cUsersPerResultsRequest = 30;
/// The service's stamps of two machines may disagree by that much: results are asked for again from so long before.
constexpr std::int64_t cServertimeOverlap = 60000;
/// A record whose exercise byte is this is no result.
constexpr unsigned char cNoExercise = 255;

QString NewerDataText(int aWhatLine)
{
    return ProgStr(str::CloudNewerData) + "\r\n\r\n" + ProgStr(str::CloudUpdateToSee) + ' ' + ProgStr(aWhatLine);
}

}  // namespace

// Uploading results

void tCloudSync::UploadResultsAsync(const QString& aCaller)
{
    if (!IsCloudMode()) {
        WarnInternal("tCloudSync.UploadResultsAsync: Not in cloud mode Caller:%s", aCaller);
        return;
    }
    // The program stays in cloud mode after its cloud user has logged out; then there is nobody to upload for.
    const auto lUser = LoginUser();
    if (!lUser)
        return;
    Guarded("tCloudSync.UploadResults", [&] {
        if (fUploadResultsExecuting)
            FailAssertion("_ERR_tCloudSync.UploadResultsAsync: if this happens: also exit on fUploadResultsExecuting");
        if (IsResultUploadInProgress())
            return;
        if (fResultsBeingUploaded) {
            WarnInternal("tCloudSync.UploadResultsAsync: fResultsBeingUploaded is not nil");
            fResultsBeingUploaded.reset();
        }
        fUploadResultsExecuting = true;
        const auto lDone = qScopeGuard([this] { fUploadResultsExecuting = false; });
        auto lResults = std::make_shared<tResultsLoginUser>(lUser->UserID());
        if (!lResults->LoadUnsubmittedCloudResults(lUser->CloudLastSyncLocaltime())) {
            OSShowMessageStr(tOSMessageType::omtException, "tCloudSync.UploadResultsAsync: Error loading results");
            return;
        }
        if (const int lInvalid = lResults->RemoveInvalidResults(); lInvalid > 0)
            OSShowMessageStr(
                tOSMessageType::omtAlert,
                OSFormat("%d results were invalid and therefore not uploaded to Kelvorane Cloud", lInvalid));
        tXMLresultlist lRecords{.Username = lUser->CloudUsername()};
        for (const tResultPtr& lResult : *lResults) {
            Guarded("tCloudSync.UploadResults: Error processing result", [&] {
                // What goes up is the stored form that the result has once it is uploaded.
                lResult->SetOption(tResultOption::roDoUpload, false);
                lResult->RecalcCRC();
                lRecords.ResultList.push_back(
                    {.Localtime = DateTimeToFixed32(lResult->DateTime),
                     .AssignedCourseResult = lResult->GetOption(tResultOption::roTeacherAssigned),
                     .DataBin = lResult->AsStoredResult().ToBytes()});
            });
        }
        if (lRecords.ResultList.empty())
            return;
        fResultsBeingUploaded = lResults;
        if (!Sent(fWebConnector->PostResults(lRecords, Now())))
            fResultsBeingUploaded.reset();
    });
}

void tCloudSync::DoPostResults(const tAsyncHTTPSend& aRequest)
{
    const std::shared_ptr<tResultsLoginUser> lUploaded = std::move(fResultsBeingUploaded);
    // After a change of user the answer is not this user's: the results stay marked.
    if (!IsForLoginUser(aRequest))
        return;
    const auto lUser = LoginUser();
    lUser->SetCloudLastSyncLocaltime(aRequest.Timestamp);
    if (!lUploaded) {
        WarnInternal("tCloudSync.DoPostResults: fResultsBeingUploaded not assigned");
        return;
    }
    Guarded("tCloudSync.DoPostResults", [&] {
        tResultsLoginUser lFile(lUser->UserID());
        const bool lSuccess = lFile.ClearDoUploadFlag(*lUploaded);
        if (!lSuccess)
            WarnInternal("tCloudSync.DoPostResults: Could not open login-users result file.");
        else if (!lUploaded->IsEmpty())
            WarnInternal("tCloudSync.DoPostResults: lSuccess:%d fResultsBeingUploaded.Count:%d", lSuccess,
                         lUploaded->Count());
    });
}

void tCloudSync::UploadResultsSync(const QString& aCaller)
{
    if (InShutdown())
        return;
    WaitForSyncOperations("tCloudSync.UploadResultsSync: before", {}, 0);
    UploadResultsAsync("tCloudSync.UploadResultsSync:" + aCaller);
    WaitForSyncOperations("tCloudSync.UploadResultsSync", {}, 0);
}

int tCloudSync::CountResultsToUpload()
{
    const auto lUser = LoginUser();
    if (!lUser)
        return 0;
    tResultsLoginUser lResults(lUser->UserID());
    lResults.LoadUnsubmittedCloudResults(lUser->CloudLastSyncLocaltime());
    return lResults.Count();
}

bool tCloudSync::IsResultUploadInProgress() const
{
    return gAsyncHTTPManager && gAsyncHTTPManager->IsCommandPending(Ord(ctPostResults));
}

// Downloading results

void tCloudSync::RequestResults(const QStringList& aUsernames, tUserInfo* aUser)
{
    if (aUser && aUsernames.size() > 1)
        FailAssertion("tCloudSync.RequestResults: User is empty");
    tXMLresultRequestList lRequests;
    for (const QString& lName : aUsernames) {
        tCloudUser* lUser = aUser;
        std::shared_ptr<tCloudCacheUser> lCached;
        if (!lUser && gCloudCacheUsers)
            lUser = (lCached = gCloudCacheUsers->SearchLoadUser(lName)).get();
        if (!lUser)
            continue;
        const std::int64_t lStamp = lUser->CloudLastSyncServertime();
        lRequests.push_back({lName, lStamp >= cServertimeOverlap ? lStamp - cServertimeOverlap : 0});
    }
    if (!lRequests.empty())
        Sent(fWebConnector->GetResults(lRequests));
}

void tCloudSync::DrainResultsDownloadQueue()
{
    while (CommandsPending() < cQueuedRequests && !fResultsDownloadQueue.isEmpty()) {
        const QStringList lBatch = fResultsDownloadQueue.mid(0, cUsersPerResultsRequest);
        fResultsDownloadQueue.remove(0, lBatch.size());
        RequestResults(lBatch);
    }
}

bool tCloudSync::DownloadResultsForUsersSync(const QStringList& aUsernames, QString& aUserNameFailing)
{
    if (!IsCloudMode()) {
        WarnInternal("tCloudSync.DownloadResultsForUsersSync: Not in cloud mode");
        return false;
    }
    if (aUsernames.isEmpty())
        return true;
    WaitForSyncOperations("tCloudSync.DownloadResultsForUsersSync: before", {}, 0);
    fResultsRequestFailed = false;
    fResultsRequestFailedUserName.clear();
    fWebConnector->OnDeleteUser = [this](const QString& aUsername) { DoDeleteUser(aUsername); };
    const auto lUnsubscribe = qScopeGuard([this] { fWebConnector->OnDeleteUser = nullptr; });
    const auto lOuter = std::exchange(fTrackedCommand, ctGetResults);
    fTrackedFailed = false;
    fResultsDownloadQueue = aUsernames;
    DrainResultsDownloadQueue();
    const bool lWaited = WaitForSyncOperations("tCloudSync.DownloadResultsForUsersSync",
                                               ProgStr(str::CloudDownloadingResults, 1, aUsernames.size()),
                                               static_cast<int>(aUsernames.size()));
    const bool lSucceeded = lWaited && !fTrackedFailed && !fResultsRequestFailed;
    fTrackedCommand = lOuter;
    if (fResultsRequestFailed)
        aUserNameFailing = fResultsRequestFailedUserName;
    return lSucceeded;
}

void tCloudSync::DoDeleteUser(const QString& aUsername)
{
    fResultsRequestFailed = true;
    fResultsRequestFailedUserName = aUsername;
    DoOnAllRequestsComplete(tModalResult::mrNo);
}

std::optional<int> tCloudSync::MergeResults(tResultFileList& aList, int aUserID, const tXMLresultlist& aResults,
                                            bool& aChanged)
{
    int lInvalid = 0;
    for (const tXMLresultData& lData : aResults.ResultList) {
        if (lData.DataBin.size() > 2 && static_cast<unsigned char>(lData.DataBin[2]) == cNoExercise)
            continue;
        const std::optional<tStoredResult> lRecord = tStoredResult::FromBytes(lData.DataBin);
        if (!lRecord || lRecord->Size() != lData.DataBin.size()) {
            ++lInvalid;
            continue;
        }
        auto lResult = std::make_shared<tResultInfo>(tResultInfo::FromStoredResult(*lRecord));
        lResult->UserID = aUserID;
        lResult->SetOption(tResultOption::roUploadable, false);
        lResult->SetOption(tResultOption::roDoUpload, false);
        lResult->RecalcCRC();
        aChanged |= aList.MergeResult(lResult, lData.Deleted);
    }
    if (aChanged && !aList.SaveAllResults())
        return std::nullopt;
    return lInvalid;
}

void tCloudSync::DoGetResults(const tXMLresultResponse& aUserResultList, std::int64_t aServerTimestamp)
{
    const tAsyncHTTPSend* lRequest = fWebConnector->AnsweredRequest();
    if (!lRequest || !IsForLoginUser(*lRequest))
        return;  // asked for by another user
    Guarded("tCloudSync.DoGetResults", [&] {
        const auto lLoginUser = LoginUser();
        if (lLoginUser->CloudAccountname().isEmpty())
            FailAssertion("_ERR_tCloudSync.DoGetResults: Cloud account name should not be empty");
        QString lUnknownUsers;
        QString lUnsupportedUsers;
        for (const tXMLresultlist& lEntry : aUserResultList) {
            StepProgress(1, ProgStr(str::CloudDownloadingResults));
            if (lEntry.ResultList.empty() && lEntry.UnknownVersionResultCount == 0)
                continue;
            const bool lIsLoginUser = lEntry.Username.compare(lLoginUser->CloudUsername(), Qt::CaseInsensitive) == 0;
            if (lEntry.UnknownVersionResultCount > 0) {
                if (lIsLoginUser)
                    OSShowMessageStr(tOSMessageType::omtAlert, NewerDataText(str::CloudToSeeOwnResults));
                else
                    lUnsupportedUsers += lEntry.Username + ", ";
                continue;
            }
            tCloudUser* lUser = lLoginUser.get();
            std::shared_ptr<tCloudCacheUser> lStudent;
            std::shared_ptr<tResultFileList> lList;
            if (lIsLoginUser) {
                lList = std::make_shared<tResultsLoginUser>(lLoginUser->UserID());
            } else {
                // Only a teacher keeps other users; for anybody else the entry is of an unknown user.
                lStudent = gCloudCacheUsers ? gCloudCacheUsers->FindUsername(lEntry.Username) : nullptr;
                if (!lStudent) {
                    lUnknownUsers += lEntry.Username + ", ";
                    continue;
                }
                lUser = lStudent.get();
                lList = lStudent->GetResultList();
            }
            // A list that could not be read must not replace its file; the user is asked for again next time.
            if (!lList || !lList->LoadResults(true))
                continue;
            bool lChanged = false;
            const std::optional<int> lInvalid =
                MergeResults(*lList, lIsLoginUser ? lLoginUser->UserID() : lStudent->UserID(), lEntry, lChanged);
            if (!lInvalid)
                continue;
            if (lStudent && lChanged) {
                lStudent->SetLastTimeResultsChanged(Now());
                lList->UpdateUsedCourseIDs();
            }
            lUser->SetCloudLastSyncServertime(aServerTimestamp);
            if (lStudent)
                gCloudCacheUsers->SaveUser(*lStudent);
            else
                lLoginUser->SaveToFile();
            if (*lInvalid > 0)
                OSShowMessageStr(
                    tOSMessageType::omtAlert,
                    OSFormat("Received %d invalid results for Cloud user \"%s\"", *lInvalid, lUser->CloudUsername()),
                    "These results are not included in statistics");
        }
        if (!lUnknownUsers.isEmpty())
            OSShowMessageStr(tOSMessageType::omtAlert,
                             "Received results for unknown Cloud users. These results have not been saved. Somehow "
                             "the user list is out of sync",
                             "The skipped cloud users are:\r\n" + lUnknownUsers);
        if (gResultsLoginUser)
            gResultsLoginUser->Clear();
        if (!lUnsupportedUsers.isEmpty())
            OSShowMessageAsync(tOSMessageType::omtAlert,
                               NewerDataText(str::CloudToSeeStudentResults) + "\r\n\r\n" + lUnsupportedUsers);
    });
}

// Deleting results

bool tCloudSync::DeleteResultsForUsersSync(const QStringList& aUsernames, bool aIncludeAssignedCourseResults,
                                           std::int64_t aDate)
{
    if (!IsCloudMode())
        WarnInternal("tCloudSync.DeleteResultsForUsersSync: Not in cloud mode");
    if (!IsCloudMode() || aUsernames.isEmpty())
        return false;
    WaitForSyncOperations("tCloudSync.DeleteResultsForUsersSync: before", {}, 0);
    fResultsDeletionDate = aDate;
    fDeleteIncludesAssignedCourseResults = aIncludeAssignedCourseResults;
    const bool lDeleted = WaitAndCheck("tCloudSync.DeleteResultsForUsersSync", {}, ctDeleteResults, [&] {
        fResultsDeletionQueue = aUsernames;
        DrainResultsDeletionQueue();
    });
    // After a failure the names still queued were never sent; no later answer may send them.
    fResultsDeletionQueue.clear();
    fResultsDeletionDate = -1;
    return lDeleted;
}

bool tCloudSync::DeleteResultsForUsersSync(const QStringList& aUsernames, bool aIncludeAssignedCourseResults,
                                           tDateTime aDate)
{
    return DeleteResultsForUsersSync(aUsernames, aIncludeAssignedCourseResults, DateTimeToFixed32(aDate));
}

void tCloudSync::DrainResultsDeletionQueue()
{
    Guarded("tCloudSync.DrainResultsDeletionQueue", [&] {
        if (fResultsDeletionDate < 0)
            FailAssertion("_ERR_tCloudSync.DrainResultsDeletionQueue: Deletion date not set");
        while (CommandsPending() < cQueuedRequests && !fResultsDeletionQueue.isEmpty()) {
            Sent(fWebConnector->DeleteResults(fResultsDeletionQueue.takeFirst(), fResultsDeletionDate,
                                              fDeleteIncludesAssignedCourseResults));
        }
    });
}

// Profiles

void tCloudSync::UploadLoginUser(bool aForceUpload, bool aOnExit)
{
    if (!IsCloudMode()) {
        WarnInternal("tCloudSync.UploadLoginUser: Not in cloud mode");
        return;
    }
    const auto lUser = LoginUser();
    if (InShutdown() || !lUser)
        return;
    const bool lSent = Guarded("tCloudSync.UploadLoginUser", [&] {
        if (fUploadUserExecuting)
            FailAssertion("_ERR_tCloudSync.UploadLoginUser: LoginUser:%s if this happens: also exit on "
                          "fUploadUserExecuting",
                          lUser->CloudUsername());
        if (gAsyncHTTPManager && gAsyncHTTPManager->IsCommandPending(Ord(ctEditUser)))
            return;
        if (!aForceUpload && !lUser->IsCloudUserDataChanged(CloudApiVersion(), aOnExit))
            return;
        fUploadUserExecuting = true;
        const auto lDone = qScopeGuard([this] { fUploadUserExecuting = false; });
        using enum tUserXMLSection;
        const std::optional<QByteArray> lProfile =
            lUser->SaveToXMLStream(CloudApiVersion(), {uxTimestamp, uxClassData, uxAssignmentstates, uxUserData}, true,
                                   tXMLMode::xmlCloud, tXMLEncryption::xePlainText);
        if (lProfile)
            Sent(fWebConnector->EditUser(*lProfile));
    });
    if (lSent && aOnExit)
        WaitForSyncOperations("tCloudSync.UploadLoginUser:", {}, 0, false);
}

void tCloudSync::DoEditUser(std::int64_t aTimestamp)
{
    const auto lUser = LoginUser();
    lUser->SetCloudProfileLastModified(aTimestamp);
    lUser->SaveToFile();
    lUser->ResetCloudUserDataChanged(CloudApiVersion());
}

bool tCloudSync::DownloadAllModifiedUsersSync()
{
    if (InShutdown())
        return false;
    Assert(gCloudCacheUsers != nullptr, "tCloudSync.DownloadAllModifiedUsers: gCloudCacheUsers not assigned");
    if (fAllUsersDownloading)
        return false;
    fAllUsersDownloading = true;
    fListUsersServerTimestamp = -1;
    WaitForSyncOperations("tCloudSync.DownloadAllModifiedUsersSync: before", {}, 0);
    if (fWebConnector->Account() != gCloudCacheUsers->LoadedAccountName())
        gCloudCacheUsers->LoadAccountUsers(fWebConnector->Account());
    fAllCloudUsersCounter = 0;
    fAllUsersPageFailed = false;
    fListUsersLastPage = false;
    fListUsersFrom = QString::number(gCloudCacheUsers->LastSyncServertime());
    const bool lSucceeded = WaitAndCheck("tCloudSync.DownloadAllModifiedUsersSync", ProgStr(str::CloudUpdatingUsers),
                                         ctListUsers, [&] { Sent(fWebConnector->ListUsers({}, fListUsersFrom, {})); });
    fAllUsersDownloading = false;
    // The list is complete only when its last page has come.
    return lSucceeded && !fAllUsersPageFailed && fListUsersLastPage;
}

void tCloudSync::DoGetAccountInfo(const tResponseData& aData)
{
    if (gCloudCache)
        gCloudCache->AccountInfo().SetInfo(aData.AccountInfo.Title);
}

void tCloudSync::DoListUsers(tCloudApiVersion aCloudApiVersion, const QByteArray& aUserList,
                             std::int64_t aServerTimestamp)
{
    const tAsyncHTTPSend* lRequest = fWebConnector->AnsweredRequest();
    if (!gCloudCacheUsers || !lRequest || !IsForLoginUser(*lRequest))
        return;
    const tCloudUserListInfo lInfo = tCloudCacheUsers::PreprocessCloudXMLList(aUserList);
    const bool lFirstPage = fListUsersServerTimestamp < 0;
    if (lFirstPage)
        fListUsersServerTimestamp = aServerTimestamp;
    int lCount = 0;
    if (!lInfo.Cursor.isEmpty()) {
        Sent(fWebConnector->ListUsers({}, fListUsersFrom, lInfo.Cursor));
        iProgressGUI& lProgress = SyncProgressForm();
        if (lProgress.IsVisible() && lInfo.TotalCount > 0) {
            lProgress.SetIsIndeterminate(false);
            lProgress.SetMaxValue(lInfo.TotalCount);
            lProgress.SetValue(fAllCloudUsersCounter);
        }
        lCount = gCloudCacheUsers->UpdateUsersFromCloudXMLList(aCloudApiVersion, aUserList, -1);
    } else {
        fAllUsersDownloading = false;
        lCount = gCloudCacheUsers->UpdateUsersFromCloudXMLList(aCloudApiVersion, aUserList,
                                                               fAllUsersPageFailed ? -1 : fListUsersServerTimestamp);
        fListUsersLastPage = true;
    }
    fAllCloudUsersCounter += lCount;
}

bool tCloudSync::DownloadAllUsersSync()
{
    if (!gCloudCacheUsers)
        return false;
    gCloudCacheUsers->PrepareForCleanup();
    const bool lSucceeded = DownloadAllModifiedUsersSync();
    // Users are dropped only by a list that is known to be complete.
    if (lSucceeded)
        gCloudCacheUsers->CleanupLocalCloudUsers();
    return lSucceeded;
}
