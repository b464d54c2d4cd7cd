#include "screens/cloud_login/vm_cloud_login.h"

#include "engine/kernel/kel_kernel.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "foundation/system/contact.h"
#include "foundation/system/paths.h"
#include "foundation/system/shell.h"
#include "screens/strings.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"
#include "users/settings/client_settings.h"

#include <QScopeGuard>

namespace {

tLoginUser* LoginUser()
{
    return gLocalUsers ? gLocalUsers->LoginUser().get() : nullptr;
}

tUserAuthentication LoginAuthentication()
{
    const tLoginUser* const lUser = LoginUser();
    return lUser ? lUser->UserAuthentication() : tUserAuthentication::uaNone;
}

}  // namespace

tVMCloudLogin::tVMCloudLogin(tKelKernel& aKernel, tNotifyEvent aStatusChangeEvent)
    : fKernel(aKernel), fStatusChangeEvent(std::move(aStatusChangeEvent))
{
}

bool tVMCloudLogin::IsLoggedIn()
{
    const tUserAuthentication lAuthentication = LoginAuthentication();
    return lAuthentication == tUserAuthentication::uaCloudOnline
           || lAuthentication == tUserAuthentication::uaCloudOffline;
}

QString tVMCloudLogin::GetLoginStatusStr()
{
    const tLoginUser* const lUser = LoginUser();
    if (!lUser)
        return {};
    QString lStatus = ProgStr(str::CloudSignedIn) + "\n\n";
    lStatus += ProgStr(str::CloudUserNameLabel) + tProgStr::GetColon(2) + lUser->CloudUsername() + "\n";
    if (lUser->CloudAccountname().compare(cDefaultCloudAccount, Qt::CaseInsensitive) != 0)
        lStatus += ProgStr(str::CloudAccountCaption) + "  " + lUser->CloudAccountname();
    else
        lStatus += ProgStr(str::CloudPersonalAccount);
    if (lUser->UserAuthentication() == tUserAuthentication::uaCloudOffline)
        lStatus += "\n\n" + ProgStr(str::CloudOffline).toUpper();
    return lStatus;
}

bool tVMCloudLogin::GetResultsPending(QString& aResultsPendingInfo)
{
    const int lCount = gCloudSync ? gCloudSync->CountResultsToUpload() : 0;
    if (lCount <= 0) {
        aResultsPendingInfo = ProgStr(str::CloudNoResultsPending);
        return false;
    }
    aResultsPendingInfo = ProgStr(str::CloudResultsPending, lCount);
    return true;
}

void tVMCloudLogin::SendStatusChanged() const
{
    CallIfSet(fStatusChangeEvent);
}

QString tVMCloudLogin::TrimCredential(const QString& aText)
{
    qsizetype lFirst = 0;
    qsizetype lEnd = aText.size();
    while (lFirst < lEnd && aText[lFirst] <= QChar(' '))
        ++lFirst;
    while (lEnd > lFirst && aText[lEnd - 1] <= QChar(' '))
        --lEnd;
    return aText.mid(lFirst, lEnd - lFirst);
}

tPostSyncEvent tVMCloudLogin::Completion()
{
    return fAlive.Bind([this](const tLoginUserSyncData& /*aSender*/, bool aResult) {
        if (aResult)
            SendStatusChanged();
        fIsProcessing = false;
    });
}

void tVMCloudLogin::DoLogin(const QString& aAccountName, const QString& aUsername, const QString& aPassword,
                            const tPostSyncEvent& aPostEvent)
{
    const QString lAccountText = TrimCredential(aAccountName);
    const QString lUsername = TrimCredential(aUsername);
    const QString lPassword = TrimCredential(aPassword);
    if (gLocalUsers && gLocalUsers->CloudMode()) {
        WarnInternal("tVMCloudLogin.DoLogin: Already logged in on Cloud");
        return;
    }
    if (fIsProcessing)
        return;
    fIsProcessing = true;
    // A personal user signs in with an e-mail address and no account
    const QString lAccount =
        lAccountText.isEmpty() && lUsername.contains('@') ? QString(cDefaultCloudAccount) : lAccountText;
    const bool lStarted = Guarded("tVMCloudLogin.DoLogin", [&] {
        Assert(gCloudSync != nullptr, "tVMCloudLogin.DoLogin: gCloudSync not assigned");
        gCloudSync->SyncLoginUser(
            tLoginUserSyncData::CreateManualLogin(lAccount, lUsername, lPassword, {aPostEvent, Completion()}), false,
            "tVMCloudLogin.DoLogin");
    });
    if (!lStarted) {
        fIsProcessing = false;
        if (gLocalUsers)
            gLocalUsers->PerformLocalAutoLogin();
    }
}

void tVMCloudLogin::DoGoOnline(const tPostSyncEvent& aPostEvent)
{
    StartSync(tLoginUserSyncType::lstGoOnline, tUserAuthentication::uaCloudOffline, aPostEvent,
              "tVMCloudLogin.DoGoOnline");
}

void tVMCloudLogin::DoRefreshUser(const tPostSyncEvent& aPostEvent)
{
    StartSync(tLoginUserSyncType::lstRefresh, tUserAuthentication::uaCloudOnline, aPostEvent,
              "tVMCloudLogin.DoRefreshUser");
}

void tVMCloudLogin::StartSync(tLoginUserSyncType aSyncType, tUserAuthentication aRequired,
                              const tPostSyncEvent& aPostEvent, const QString& aCaller)
{
    if (fIsProcessing)
        return;
    fIsProcessing = true;
    if (LoginAuthentication() != aRequired)
        WarnInternal(aSyncType == tLoginUserSyncType::lstGoOnline ? "tVMCloudLogin.DoGoOnline: Not offline"
                                                                  : "tVMCloudLogin.DoRefreshUser: Not online");
    const bool lStarted = Guarded(aCaller, [&] {
        Assert(gCloudSync != nullptr, "tVMCloudLogin.StartSync: gCloudSync not assigned");
        gCloudSync->SyncLoginUser(
            std::make_unique<tLoginUserSyncData>(aSyncType, tPostSyncEventList{aPostEvent, Completion()}), false,
            aCaller);
    });
    if (!lStarted)
        fIsProcessing = false;
}

bool tVMCloudLogin::DoLogoff()
{
    if (fIsProcessing)
        return false;
    fIsProcessing = true;
    const auto lDone = qScopeGuard([this] { fIsProcessing = false; });
    Guarded("tVMCloudLogin.DoLogoff", [&] {
        // The next sign-in finds the account and the name again, but asks for the password
        if (gClientSettings)
            gClientSettings->SetSaveCloudDefaults(gClientSettings->CloudDefaultAccountGUI(),
                                                  gClientSettings->CloudDefaultUsernameGUI(), {});
        fKernel.DoPerformLogout(false);
        if (gLocalUsers)
            gLocalUsers->PerformLocalAutoLogin();
        fKernel.AfterLogin();
        if (iHomeScreen* const lHome = fKernel.HomeScreen())
            lHome->RefreshContents(true, false);
    });
    SendStatusChanged();
    return true;
}

void tVMCloudLogin::DoForgotPassword()
{
    OSOpenWebLink(gContactInfo.FeedbackAddress(tContactKind::PasswordReset));
}

void tVMCloudLogin::DoMoreInfo()
{
    OSOpenWebLink(gContactInfo.FeedbackAddress(tContactKind::CloudInfo));
}

void tVMCloudLogin::DoCloudDashboard()
{
    OSOpenWebLink(gContactInfo.FeedbackAddress(tContactKind::CloudDashboard));
}

QString tVMCloudLogin::GetMoreInfoText()
{
    return ProgStr(str::HelpHomeCloudLogin);
}
