#include "cloud/sync/cloud_sync_base.h"

#include "cloud/http/http_pool.h"
#include "cloud/strings.h"
#include "foundation/prog_str.h"
#include "foundation/shutdown_context.h"
#include "users/accounts/cloud_user.h"

namespace {

using enum tWebConnectResult;

}  // namespace

tCloudSyncBase::tCloudSyncBase() : fWebConnector(std::make_unique<tWebConnector>())
{
    fWebConnector->OnComplete = [this](tWebConnectResult aResult, const tAsyncHTTPSend& aRequest,
                                       const tResponseData& aData) { DoOnRequestComplete(aResult, aRequest, aData); };
    fWebConnector->OnAllRequestsComplete = [this] { DoOnAllCommandsComplete(); };
    if (gAsyncHTTPManager)
        fCommandSettled = gAsyncHTTPManager->SubscribeCommandSettled([this] { DoOnCommandSettled(); });
}

tCloudSyncBase::~tCloudSyncBase()
{
    if (!fInShutdown) {
        SetShutdownStep("tCloudSyncBase.Destroy", "PrepareForShutdown");
        tCloudSyncBase::PrepareForShutdown();
    }
    SetShutdownStep("tCloudSyncBase.Destroy", "fWebConnector");
    fCommandSettled.Reset();
    fWebConnector.reset();
}

int tCloudSyncBase::CommandsPending()
{
    return gAsyncHTTPManager ? gAsyncHTTPManager->CommandCountPending() : 0;
}

void tCloudSyncBase::SetCloudCredentials(const QString& aAccount, const QString& aUsername, const QString& aPassword)
{
    fWebConnector->SetAccount(aAccount);
    fWebConnector->SetUsername(aUsername);
    fWebConnector->SetPassword(aPassword);
}

iProgressGUI& tCloudSyncBase::SyncProgressForm()
{
    iProgressGUI& lProgress = ProgressGUI();
    // Queued, so that it runs after the click has been handled, and not at all once this object is gone.
    lProgress.SetCancelClickEvent(
        fDeferred.Bind([this] { fDeferred.Post([this] { DoOnAllRequestsComplete(tModalResult::mrCancel); }); }));
    return lProgress;
}

bool tCloudSyncBase::IsWaitingForSyncOperations(const QString& aCaller) const
{
    const int lPending = CommandsPending();
    if (ProgressGUI().IsVisible()) {
        WarnInternal("tCloudSyncBase.IsWaitingForSyncOperations: Already Showing ProgressForm Caller:%s "
                     "SyncProgressForm.Visible:%d RequestCountPending:%d",
                     aCaller, 1, lPending);
        return true;
    }
    return lPending > 0;
}

iProgressGUI& tCloudSyncBase::SetUpProgress(const QString& aText, int aMax)
{
    iProgressGUI& lProgress = SyncProgressForm();
    if (aMax > 0) {
        lProgress.SetIsIndeterminate(false);
        lProgress.SetMaxValue(aMax);
        lProgress.SetValue(1);
    } else {
        lProgress.SetIsIndeterminate(true);
    }
    if (!aText.isEmpty())
        lProgress.SetProgressText(aText);
    else if (!lProgress.IsVisible())
        lProgress.SetProgressText(ProgStr(str::CloudSyncing));
    return lProgress;
}

void tCloudSyncBase::ShowSyncProgress(const QString& aText, int aMax)
{
    iProgressGUI& lProgress = SetUpProgress(aText, aMax);
    lProgress.SetModalResult(tModalResult::mrNone);
    if (!lProgress.IsVisible())
        lProgress.ShowProgress();
}

bool tCloudSyncBase::WaitForSyncOperations(const QString& aCaller, const QString& aText, int aMax, bool aShowModal)
{
    IsWaitingForSyncOperations("tCloudSyncBase.WaitForSyncOperations: " + aCaller);
    if (fInShutdown || CommandsPending() == 0)
        return true;
    iProgressGUI& lProgress = SetUpProgress(aText, aMax);
    lProgress.SetShowModalEnabled(aShowModal);
    lProgress.SetModalResult(tModalResult::mrNone);
    const bool lOuterWait = std::exchange(fWaiting, true);
    const tModalResult lResult = lProgress.ShowModal();
    fWaiting = lOuterWait;
    if (lResult == tModalResult::mrCancel)
        CancelRequests();
    return lResult == tModalResult::mrYes;
}

void tCloudSyncBase::StepProgress(int aStep, const QString& aFormat)
{
    iProgressGUI& lProgress = SyncProgressForm();
    if (!lProgress.IsVisible() || lProgress.IsIndeterminate())
        return;
    lProgress.SetValue(lProgress.Value() + aStep);
    if (!aFormat.isEmpty())
        lProgress.SetProgressText(OSFormat(aFormat, lProgress.Value(), lProgress.MaxValue()));
}

void tCloudSyncBase::PrepareForShutdown()
{
    fInShutdown = true;
    SetShutdownStep("tCloudSyncBase.PrepareForShutdown", "CancelRequests");
    CancelRequests();
    SetShutdownStep("tCloudSyncBase.PrepareForShutdown", "SetProgressModalResult(mrCancel)");
    if (ProgressGUI().IsVisible())
        DoOnAllRequestsComplete(tModalResult::mrCancel);
}

void tCloudSyncBase::DoOnAllRequestsComplete(tModalResult aModalResult)
{
    SyncProgressForm().SetModalResult(aModalResult);
}

void tCloudSyncBase::ShowDeprecatedErrorMsg(tHTTPRequestCommandType aCommand, tWebConnectResult aResult,
                                            const QString& aOptionalText)
{
    tWebConnector::ShowGeneralErrorMsg(aCommand, aResult, aOptionalText);
}

void tCloudSyncBase::ShowApiInvalidErrorMsg(tHTTPRequestCommandType aCommand, tWebConnectResult aResult,
                                            tCloudApiVersion /*aServerApiVersion*/, const QString& aOptionalText)
{
    tWebConnector::ShowGeneralErrorMsg(aCommand, aResult, aOptionalText);
}

void tCloudSyncBase::CancelRequests()
{
    tWebConnector::CancelAllRequests();
}

void tCloudSyncBase::ShowFailure(tHTTPRequestCommandType aCommand, tWebConnectResult aResult,
                                 const tResponseData& aData)
{
    if (fFailSilently)
        return;
    if (cLoginRefusalResults.Contains(aResult))
        tWebConnector::ShowLoginErrorMsg(aResult, aData.ErrorMessage);
    else if (cOutdatedClientResults.Contains(aResult))
        ShowDeprecatedErrorMsg(aCommand, aResult, aData.ErrorMessage);
    else if (aResult == weAPIInvalid)
        ShowApiInvalidErrorMsg(aCommand, aResult, aData.ApiVersion, aData.ErrorMessage);
    else
        tWebConnector::ShowGeneralErrorMsg(aCommand, aResult, aData.ErrorMessage);
}

void tCloudSyncBase::DoOnRequestComplete(tWebConnectResult aResult, const tAsyncHTTPSend& aRequest,
                                         const tResponseData& aResponseData)
{
    if (aResult == weNoError)
        return;
    tWebConnector::CancelAllRequests();
    fLastOperationSuccessful = false;
    ShowFailure(CommandOf(aRequest), aResult, aResponseData);
    if (CommandsPending() == 0)
        DoOnAllRequestsComplete(tModalResult::mrNo);
}

void tCloudSyncBase::DoOnAllCommandsComplete()
{
    if (ProgressGUI().IsVisible())
        DoOnAllRequestsComplete(tModalResult::mrYes);
}

void tCloudSyncBase::DoOnCommandSettled()
{
    iProgressGUI& lProgress = ProgressGUI();
    if (!fWaiting || !lProgress.IsVisible() || lProgress.ModalResult() != tModalResult::mrNone)
        return;
    // Any request that is unfinished but answered is one whose callback holds this wait.
    if (gAsyncHTTPManager && gAsyncHTTPManager->CommandCountPending() == 0)
        DoOnAllRequestsComplete(fLastOperationSuccessful ? tModalResult::mrYes : tModalResult::mrNo);
}

void tCloudSyncKL::SetCloudCredentials(const tCloudUser& aUser)
{
    SetCloudCredentials(aUser.CloudAccountname(), aUser.CloudUsername(), aUser.CloudPassword());
}
