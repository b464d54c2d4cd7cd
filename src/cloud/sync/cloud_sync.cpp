#include "cloud/sync/cloud_sync.h"

#include "cloud/http/http_pool.h"
#include "cloud/strings.h"
#include "cloud/sync/cloud_cache.h"
#include "cloud/sync/course_lists.h"
#include "cloud/web_site/update_check.h"
#include "courses/assignments/assignments.h"
#include "foundation/prog_str.h"
#include "foundation/shutdown_context.h"
#include "foundation/system/paths.h"
#include "users/accounts/main_user_file_list.h"
#include "users/settings/client_settings.h"
#include "users/strings.h"

constinit std::unique_ptr<tCloudSync> gCloudSync;

namespace {

using enum tWebConnectResult;
using enum tHTTPRequestCommandType;

/// The failures that a burst of requests shows only once.
constexpr tWebConnectResults cOnceResults{weNoConnection,    weInternalServerError, weUnknownAccount, weUnknownUser,
                                          weInvalidPassword, weAccountInactive,     weAPIDeprecated,  weAPIInvalid,
                                          weMaintenance,     weAccessRefused};

}  // namespace

// tLoginUserSyncData

tLoginUserSyncData::tLoginUserSyncData(tLoginUserSyncType aSyncType, tPostSyncEventList aPostSyncEvents)
    : fSyncType(aSyncType), fPostSyncEvents(std::move(aPostSyncEvents))
{
    if (aSyncType == tLoginUserSyncType::lstLoginAuto) {
        if (gClientSettings) {
            fAccount = gClientSettings->CloudDefaultAccount();
            fUsername = gClientSettings->CloudDefaultUsername();
            fPassword = gClientSettings->CloudDefaultPassword();
        }
    } else if (gLocalUsers && gLocalUsers->LoginUser()) {
        const tLoginUser& lUser = *gLocalUsers->LoginUser();
        fAccount = lUser.CloudAccountname();
        fUsername = lUser.CloudUsername();
        fPassword = lUser.CloudPassword();
    }
}

std::unique_ptr<tLoginUserSyncData> tLoginUserSyncData::CreateManualLogin(const QString& aAccountName,
                                                                          const QString& aUsername,
                                                                          const QString& aPassword,
                                                                          tPostSyncEventList aPostSyncEvents)
{
    auto lData = std::make_unique<tLoginUserSyncData>(tLoginUserSyncType::lstRefresh, std::move(aPostSyncEvents));
    lData->fSyncType = tLoginUserSyncType::lstLoginManual;
    lData->fAccount = aAccountName;
    lData->fUsername = aUsername;
    lData->fPassword = aPassword;
    return lData;
}

void tLoginUserSyncData::CallPostEvents() const
{
    for (auto lEvent = fPostSyncEvents.rbegin(); lEvent != fPostSyncEvents.rend(); ++lEvent)
        Guarded("tLoginUserSyncData.CallPostEvents", [&] { (*lEvent)(*this, fLoginSuccess); });
}

// Life

tCloudSync::tCloudSync(tLoginComplete aOnLoginComplete, tPerformLogout aOnPerformLogout)
    : fOnLoginComplete(std::move(aOnLoginComplete)), fOnPerformLogout(std::move(aOnPerformLogout))
{
    tWebConnector& lConnector = *fWebConnector;
    lConnector.OnComplete = [this](tWebConnectResult aResult, const tAsyncHTTPSend& aRequest,
                                   const tResponseData& aData) { DoOnComplete(aResult, aRequest, aData); };
    lConnector.OnGetAccountInfo = [](const tAsyncHTTPSend&, const tResponseData& aData) { DoGetAccountInfo(aData); };
    lConnector.OnListUsers = [this](tCloudApiVersion aVersion, const QByteArray& aUsers, std::int64_t aStamp) {
        DoListUsers(aVersion, aUsers, aStamp);
    };
    lConnector.OnEditUser = [this](const tAsyncHTTPSend& aRequest, std::int64_t aStamp) {
        if (IsForLoginUser(aRequest))
            DoEditUser(aStamp);
    };
    lConnector.OnGetResults = [this](const tXMLresultResponse& aResults, std::int64_t aStamp) {
        DoGetResults(aResults, aStamp);
    };
    lConnector.OnPostResults = [this](const tAsyncHTTPSend& aRequest, const tResponseData&) {
        DoPostResults(aRequest);
    };
    lConnector.OnDeleteResults = [this] { DrainResultsDeletionQueue(); };
    lConnector.OnListTutors = [this](const tXMLtutorList& aTutors) { DoListTutors(aTutors); };
    lConnector.OnGetTutor = [this](const tXMLtutorList& aTutors) { DoGetTutor(aTutors); };
    lConnector.OnListClasses = [this](const tXMLclassList& aClasses) { DoListClasses(aClasses); };
    lConnector.OnListAssignments = [this](const QByteArray& aAssignments) { DoListAssignments(aAssignments); };
    lConnector.OnAddAssignment = [this](const QByteArray& aAssignment) { DoAddAssignment(aAssignment); };
    lConnector.OnUserLogin = [this](tWebConnectResult aResult, const QByteArray& aProfile) {
        DoOnUserLogin(aResult, aProfile);
    };
}

tCloudSync::~tCloudSync()
{
    SetShutdownStep("tCloudSync.Destroy", "PrepareForShutdown");
    tCloudSync::PrepareForShutdown();
}

void tCloudSync::PrepareForShutdown()
{
    tCloudSyncBase::PrepareForShutdown();
    // A sign-in that is still open ends here, with its post events.
    if (fUserLoginSyncData)
        DoOnAllRequestsComplete(tModalResult::mrCancel);
}

bool tCloudSync::IsCloudMode()
{
    return gLocalUsers && gLocalUsers->CloudMode();
}

std::shared_ptr<tLoginUser> tCloudSync::LoginUser()
{
    return gLocalUsers ? gLocalUsers->LoginUser() : nullptr;
}

bool tCloudSync::IsForLoginUser(const tAsyncHTTPSend& aRequest)
{
    const auto lUser = LoginUser();
    return lUser && lUser->UserID() == aRequest.UserID;
}

tHTTPRequestPtr tCloudSync::Sent(tHTTPRequestPtr aRequest)
{
    if (aRequest) {
        if (const auto lUser = LoginUser())
            aRequest->UserID = lUser->UserID();
    } else {
        fTrackedFailed = true;
    }
    return aRequest;
}

bool tCloudSync::WaitAndCheck(const QString& aCaller, const QString& aText, tHTTPRequestCommandType aCommand,
                              const std::function<void()>& aSend)
{
    const auto lOuter = std::exchange(fTrackedCommand, aCommand);
    const bool lOuterFailed = std::exchange(fTrackedFailed, false);
    aSend();
    const bool lWaited = WaitForSyncOperations(aCaller, aText, 0);
    const bool lSucceeded = lWaited && !fTrackedFailed;
    fTrackedCommand = lOuter;
    fTrackedFailed = lOuterFailed;
    return lSucceeded;
}

// Completion

void tCloudSync::DoOnComplete(tWebConnectResult aResult, const tAsyncHTTPSend& aRequest, const tResponseData& aData)
{
    const tHTTPRequestCommandType lCommand = CommandOf(aRequest);
    if (fTrackedCommand == lCommand && aResult != weNoError)
        fTrackedFailed = true;
    if (lCommand == ctGetResults) {
        if (aResult == weNoError) {
            DrainResultsDownloadQueue();
        } else {
            tWebConnector::CancelAllRequests(ctGetResults);
            fResultsDownloadQueue.clear();
        }
    }
    if (lCommand == ctListTutors && aResult != weNoError)
        TutorListFailed(aRequest);
    if (aResult != weNoError && aResult != weUserStale) {
        if (lCommand == ctListUsers)
            fAllUsersPageFailed = true;
        fAllUsersDownloading = false;
        if (lCommand == ctPostResults)
            fResultsBeingUploaded.reset();  // the results keep their mark, and go up with the next upload
        else if (lCommand != ctGetResults || aResult != weUserNotExists)
            ShowRequestFailure(lCommand, aResult, aData);
    }
    if (const auto lUser = LoginUser()) {
        if (aResult == weNoConnection && lUser->UserAuthentication() == tUserAuthentication::uaCloudOnline)
            UpdateOnlineStatus(tUserAuthentication::uaCloudOffline);
        else if (aResult == weNoError && lUser->UserAuthentication() == tUserAuthentication::uaCloudOffline)
            UpdateOnlineStatus(tUserAuthentication::uaCloudOnline);
    }
    if (CommandsPending() == 0)
        fShowErrors = true;
}

void tCloudSync::ShowRequestFailure(tHTTPRequestCommandType aCommand, tWebConnectResult aResult,
                                    const tResponseData& aData)
{
    if (aResult == weTutorNotFound) {
        DeleteMissingCourse(aData.ErrorAdditional);
        return;
    }
    if (aResult == weTutorAlreadyExists || !ProgressGUI().IsVisible())
        return;
    if (cOnceResults.Contains(aResult)) {
        if (!std::exchange(fShowErrors, false))
            return;
        ShowFailure(aCommand, aResult, aData);
    } else {
        tWebConnector::ShowGeneralErrorMsg(aCommand, aResult, aData.ErrorMessage);
    }
}

void tCloudSync::ShowDeprecatedErrorMsg(tHTTPRequestCommandType aCommand, tWebConnectResult aResult,
                                        const QString& aOptionalText)
{
    tCloudSyncKL::ShowDeprecatedErrorMsg(aCommand, aResult, aOptionalText);
    if (cOutdatedClientResults.Contains(aResult))
        tUpdateCheck::CheckForUpdate();
}

void tCloudSync::CancelRequests()
{
    tCloudSyncKL::CancelRequests();
    fResultsDownloadQueue.clear();
    fResultsDeletionQueue.clear();
    fAllUsersDownloading = false;
}

void tCloudSync::CancelAllRequests(const QString& /*aCaller*/)
{
    if (gAsyncHTTPManager && gAsyncHTTPManager->RequestCountPending() > 0)
        tWebConnector::CancelAllRequests();
}

void tCloudSync::DoOnAllRequestsComplete(tModalResult aModalResult)
{
    // Taken out first: the post events may start the next sign-in.
    if (std::unique_ptr<tLoginUserSyncData> lSignIn = std::move(fUserLoginSyncData)) {
        if (aModalResult == tModalResult::mrCancel)
            CancelRequests();
        // A sign-in that did not succeed leaves the session that was open before it as it was: its requests still
        // speak the version of the service that it signed in to
        if (!lSignIn->LoginSuccess() && CloudApiVersion() == tCloudApiVersion::cavNotSet)
            fWebConnector->SetApiVersion(fApiVersionBeforeSignIn);
        ProgressGUI().CloseProgress();
        lSignIn->CallPostEvents();
    }
    tCloudSyncKL::DoOnAllRequestsComplete(aModalResult);
}

void tCloudSync::DoOnCommandSettled()
{
    if (!gAsyncHTTPManager)
        return;
    // A wait of this object ends when its requests have completed, whatever their results. It may run inside the
    // callback of another request, which is then unfinished: what counts is that no answer is still to come.
    iProgressGUI& lProgress = ProgressGUI();
    if (IsWaiting() && lProgress.IsVisible() && lProgress.ModalResult() == tModalResult::mrNone) {
        if (gAsyncHTTPManager->CommandCountPending() == 0)
            tCloudSyncKL::DoOnAllRequestsComplete(tModalResult::mrYes);  // the wait, not a sign-in around it
        return;
    }
    // A sign-in ends so too, also when a wait inside it has closed the overlay; only the question whether to go on
    // offline holds it open.
    if (fUserLoginSyncData && !fAskingToGoOffline && gAsyncHTTPManager->CommandCountUnfinished() == 0)
        DoOnAllRequestsComplete(tModalResult::mrYes);
}

// Sign-in

void tCloudSync::SyncLoginUser(std::unique_ptr<tLoginUserSyncData> aSyncData, bool aCancelAllRequests,
                               const QString& aCaller)
{
    Assert(aSyncData != nullptr, "tCloudSync.SyncLoginUser: aSyncData not assigned");
    tWebConnectResult lLocalCheck = weNoError;
    if (aSyncData->AccountName().isEmpty())
        lLocalCheck = weUnknownAccount;
    else if (aSyncData->Username().trimmed().isEmpty())
        lLocalCheck = weUnknownUser;
    else if (aSyncData->Password().trimmed().isEmpty())
        lLocalCheck = weInvalidPassword;
    if (lLocalCheck != weNoError) {
        fUserLoginResult = lLocalCheck;
        tWebConnector::ShowLoginErrorMsg(lLocalCheck);
        aSyncData->SetLoginSuccess(false);
        aSyncData->CallPostEvents();
        return;
    }
    if (aCancelAllRequests)
        CancelAllRequests("tCloudSync.SyncLoginUser:" + aCaller);
    fUserLoginResult = weUnknownError;
    fUserLoginStream.clear();
    aSyncData->AddPostEvent([this](const tLoginUserSyncData& aSender, bool aSuccess) {
        CallIfSet(fOnLoginComplete, aSender.SyncType(), aSuccess);
    });
    fUserLoginSyncData = std::move(aSyncData);
    fApiVersionBeforeSignIn = CloudApiVersion();
    tHTTPRequestPtr lRequest;
    const tWebConnectResult lSent = fWebConnector->LogIn(
        fUserLoginSyncData->AccountName(), fUserLoginSyncData->Username(), fUserLoginSyncData->Password(), lRequest);
    ShowSyncProgress(ProgStr(str::CloudSigningIn), -1);
    if (lSent != weNoError) {
        // No answer will come.
        fUserLoginResult = lSent;
        DoOnAllRequestsComplete(tModalResult::mrNo);
        tWebConnector::ShowGeneralErrorMsg(ctGetUser, lSent);
    }
}

void tCloudSync::CloudLoginOnIdle()
{
    SyncLoginUser(std::make_unique<tLoginUserSyncData>(tLoginUserSyncType::lstLoginAuto, tPostSyncEventList()), false,
                  "tCloudSync.CloudLoginOnIdle");
}

void tCloudSync::DoOnUserLogin(tWebConnectResult aResult, const QByteArray& aUserProfile)
{
    fUserLoginResult = aResult;
    fUserLoginStream = aUserProfile;
    tLoginUserSyncData* const lSignIn = fUserLoginSyncData.get();
    if (!lSignIn) {
        WarnInternal("tCloudSync.DoOnUserLogin: no sign-in in progress");
        return;
    }
    if (aResult == weNoError) {
        const bool lProcessed = Guarded("tCloudSync.DoOnUserLogin", [&] {
            if (lSignIn->SyncType() == tLoginUserSyncType::lstLoginManual) {
                if (gClientSettings)
                    gClientSettings->SetSaveCloudDefaults(lSignIn->AccountName(), lSignIn->Username(),
                                                          lSignIn->Password());
                CallIfSet(fOnPerformLogout, false);
                // The logout may have waited in the overlay, and closed it.
                if (!ProgressGUI().IsVisible())
                    ShowSyncProgress(ProgStr(str::CloudSigningIn), -1);
            }
            const tCloudLoginResult lResult =
                ProcessCloudLogin(lSignIn->AccountName(), lSignIn->Username(), lSignIn->Password());
            lSignIn->SetLoginSuccess(lResult == tCloudLoginResult::clrSuccess);
            if (lSignIn->LoginSuccess())
                FullSync();
        });
        if (!lProcessed || !lSignIn->LoginSuccess())
            DoOnAllRequestsComplete(tModalResult::mrNo);
        return;
    }

    lSignIn->SetLoginSuccess(false);
    bool lStoredCopyAccepts = false;
    if (aResult == weNoConnection || aResult == weUserCancel) {
        if (lSignIn->SyncType() == tLoginUserSyncType::lstGoOnline) {
            const auto lUser = LoginUser();
            if (!lUser || lUser->UserAuthentication() != tUserAuthentication::uaCloudOffline)
                WarnInternal("tCloudSync.DoOnUserLogin: SyncType=lstGoOnline, but we are not Offline");
            DoOnAllRequestsComplete(tModalResult::mrCancel);
            OSShowMessageStr(tOSMessageType::omtGeneral,
                             ProgStr(str::CloudRequestFailed) + "\r\n\r\n" + ProgStr(str::CloudWorkOffline));
            return;
        }
        lStoredCopyAccepts =
            gLocalUsers
            && gLocalUsers->CheckLogUserIn(lSignIn->AccountName(), lSignIn->Username(), lSignIn->Password());
    }
    if (lStoredCopyAccepts) {
        ProgressGUI().CloseProgress();
        fAskingToGoOffline = true;
        OSMessageDialog(tOSMessageType::omtGeneral, ProgStr(str::CloudCannotReach),
                        ProgStr(str::CloudContinueOffline) + "\r\n\r\n" + ProgStr(str::CloudWorkOffline), cButtonsYesNo,
                        tDialogType::mtConfirmation,
                        fDeferred.Bind([this](tModalResult aAnswer) { ContinueOffline(aAnswer); }));
        return;
    }
    const tResponseData lData = fWebConnector->ResponseData();
    DoOnAllRequestsComplete(aResult == weNoConnection || aResult == weUserCancel ? tModalResult::mrCancel
                                                                                 : tModalResult::mrNo);
    if (cLoginRefusalResults.Contains(aResult))
        tWebConnector::ShowLoginErrorMsg(aResult, lData.ErrorMessage);
    else if (cOutdatedClientResults.Contains(aResult))
        ShowDeprecatedErrorMsg(ctGetUser, aResult, lData.ErrorMessage);
    else if (aResult == weAPIInvalid)
        ShowApiInvalidErrorMsg(ctGetUser, aResult, lData.ApiVersion, lData.ErrorMessage);
    else
        tWebConnector::ShowGeneralErrorMsg(ctGetUser, aResult, lData.ErrorMessage);
}

void tCloudSync::ContinueOffline(tModalResult aResult)
{
    fAskingToGoOffline = false;
    tLoginUserSyncData* const lSignIn = fUserLoginSyncData.get();
    if (!lSignIn)
        return;
    if (aResult == tModalResult::mrYes && gLocalUsers) {
        Guarded("tCloudSync.ContinueOffline", [&] {
            // The user who is logged in leaves first, with his settings saved.
            if (LoginUser())
                CallIfSet(fOnPerformLogout, false);
            gPath.SetCloudAccountLoggedIn(true, lSignIn->AccountName());
            const bool lSuccess =
                gLocalUsers->LogUserIn(lSignIn->AccountName(), lSignIn->Username(), lSignIn->Password(), true);
            if (lSuccess && LoginUser())
                LoginUser()->SetUserAuthentication(tUserAuthentication::uaCloudOffline);
            lSignIn->SetLoginSuccess(lSuccess);
            AfterLogin(lSuccess, lSignIn->AccountName(), true);
        });
    }
    DoOnAllRequestsComplete(lSignIn->LoginSuccess() ? tModalResult::mrYes : tModalResult::mrCancel);
}

tCloudLoginResult tCloudSync::ProcessCloudLogin(const QString& aAccountName, const QString& aUsername,
                                                const QString& aPassword)
{
    if (fUserLoginResult != weNoError)
        WarnInternal("tCloudSync.ProcessCloudLogin: Expected successful Cloud login here!");
    const QByteArray lProfile = std::exchange(fUserLoginStream, {});
    const tCloudApiVersion lVersion = CloudApiVersion();
    if (!LoginUser() && gLocalUsers) {
        gPath.SetCloudAccountLoggedIn(true, aAccountName);
        gLocalUsers->LogUserIn(aAccountName, aUsername, {}, false);
    }
    const bool lFromCache = LoadFromCache(aAccountName);
    // Assignments, class data and user data are taken by the login user alone.
    const auto lReadIntoLoginUser = [&] {
        const auto lUser = LoginUser();
        if (!lUser)
            return;
        lUser->LoadFromXMLStream(lVersion, tXMLMode::xmlCloud, lProfile, tXMLEncryption::xePlainText);
        lUser->SetCloudPassword(aPassword);
        lUser->SaveToFile();
    };
    if (LoginUser()) {
        lReadIntoLoginUser();
    } else if (gLocalUsers) {
        tUserInfo lNewUser(true);
        lNewUser.SetCloudAccountname(aAccountName);
        lNewUser.SetCloudUsername(aUsername);
        lNewUser.SetCloudPassword(aPassword);
        lNewUser.SetOption(tUserOption::uoIsCloudUser, true);
        lNewUser.SetLocalAccess(tUserAccess::xsNotLocked);
        lNewUser.LoadFromXMLStream(lVersion, tXMLMode::xmlCloud, lProfile, tXMLEncryption::xePlainText);
        if (gLocalUsers->SaveNewCloudLoginUser(lNewUser)) {
            gLocalUsers->LogUserIn(aAccountName, aUsername, aPassword, true);
            lReadIntoLoginUser();
        }
    }
    tCloudLoginResult lResult = tCloudLoginResult::clrFileError;
    if (const auto lUser = LoginUser()) {
        lResult = tCloudLoginResult::clrSuccess;
        lUser->SetUserAuthentication(tUserAuthentication::uaCloudOnline);
        lUser->UpdateCourseIDs();
        lUser->ResetCloudUserDataChanged(lVersion);
    } else {
        OSShowMessageStr(tOSMessageType::omtAlert,
                         ProgStr(str::CouldNotSaveUser, aUsername) + "\r\n[tCloudSync.ProcessCloudLogin]");
    }
    AfterLogin(lResult == tCloudLoginResult::clrSuccess, aAccountName, !lFromCache);
    CheckUnSupportedFeatures();
    return lResult;
}

bool tCloudSync::LoadFromCache(const QString& aAccountName)
{
    const auto lUser = LoginUser();
    if (!lUser)
        return false;
    SetCloudCredentials(*lUser);
    gPath.SetCloudAccountLoggedIn(true, aAccountName);
    if (gClasses)
        gClasses->LoadClasses();
    if (gCloudCourseCache) {
        gCloudCourseCache->OnlineList().LoadFromCache();
        gCloudCourseCache->LocalList().LoadFromCache();
    }
    if (gCloudCache)
        gCloudCache->LoadFromCache();
    return true;
}

void tCloudSync::AfterLogin(bool aSuccess, const QString& aAccountName, bool aLoadFromCache)
{
    if (aSuccess && LoginUser()) {
        if (aLoadFromCache)
            LoadFromCache(aAccountName);
        return;
    }
    if (gClasses)
        gClasses->Clear();
    if (gCloudCourseCache) {
        gCloudCourseCache->OnlineList().Clear();
        gCloudCourseCache->LocalList().Clear();
    }
    if (gCloudCache)
        gCloudCache->Clear();
    if (gLocalUsers && !LoginUser())
        gLocalUsers->PerformLocalAutoLogin();
}

void tCloudSync::FullSync()
{
    if (!IsCloudMode()) {
        WarnInternal("tCloudSync.FullSync: Not in cloud mode");
        return;
    }
    const auto lUser = LoginUser();
    SetCloudCredentials(*lUser);
    if (fUserLoginSyncData)
        fUserLoginSyncData->AddPostEvent([this](const tLoginUserSyncData&, bool) { DoOnFullSyncComplete(); });
    if (lUser->UserAuthentication() != tUserAuthentication::uaCloudOnline)
        WarnInternal("tCloudSync.FullSync: Loginuser.UserAuthentication <> uaCloudOnline");
    // Assignments that name their course by id alone need the course list to find its file.
    fAwaitingTutorList =
        lUser->CloudAccess() == tUserAccess::xsTeacher || CloudApiVersion() == tCloudApiVersion::cavApi12;
    fDownloadCoursesOnTutorList = false;
    if (fAwaitingTutorList)
        ListTutorsAsync();
    RequestResults({lUser->CloudUsername()}, lUser.get());
    ListClassesAsync(true);
}

void tCloudSync::DoOnFullSyncComplete()
{
    if (gCloudCourseCache)
        gCloudCourseCache->LocalList().Save();
    UpdateAssignments();
    UploadResultsAsync("tCloudSync.DoOnFullSyncComplete");
}

void tCloudSync::UpdateAssignments()
{
    if (CloudApiVersion() == tCloudApiVersion::cavApi11)
        gAssignments.UpdateCloudAssignmentsCourseIDs(true, true, "tCloudSync.UpdateAssignments");
    if (const auto lUser = LoginUser(); lUser && lUser->UpdateCourseAssignments())
        UploadLoginUser(true, false);
}

void tCloudSync::CheckUnSupportedFeatures()
{
    if (gAssignments.UnSupportedFeaturesFound())
        tWebConnector::ShowGeneralErrorMsg(ctGetUser, weAPIDeprecated, ProgStr(str::CloudUnsupportedAssignments));
}

void tCloudSync::UpdateOnlineStatus(tUserAuthentication aOnlineStatus)
{
    const auto lUser = LoginUser();
    if (!lUser || lUser->UserAuthentication() == aOnlineStatus)
        return;
    lUser->SetUserAuthentication(aOnlineStatus);
    CallIfSet(OnOnlineStatusChanged);
}
