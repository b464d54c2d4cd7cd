#pragma once

#include "cloud/sync/cloud_sync.h"
#include "foundation/basic_defs.h"
#include "foundation/deferred.h"

#include <QString>

class tKelKernel;

/// The cloud sign-in: signs in by hand, goes online again, refreshes the user from the cloud, and signs off to the
/// local user. The cloud service reports refused sign-ins and failed connections itself.
///
/// Only one request runs at a time: others are ignored until it has ended.
class tVMCloudLogin {
public:
    tVMCloudLogin(tKelKernel& aKernel, tNotifyEvent aStatusChangeEvent);

    /// Signed in to the cloud, online or not.
    static bool IsLoggedIn();
    /// Who is signed in where, and whether the cloud is out of reach; one fact a line.
    static QString GetLoginStatusStr();
    /// False when nothing waits for upload; the text says it either way.
    static bool GetResultsPending(QString& aResultsPendingInfo);
    void SendStatusChanged() const;
    bool IsProcessing() const { return fIsProcessing; }

    /// aPostEvent learns whether the sign-in worked.
    void DoLogin(const QString& aAccountName, const QString& aUsername, const QString& aPassword,
                 const tPostSyncEvent& aPostEvent);
    void DoGoOnline(const tPostSyncEvent& aPostEvent);
    void DoRefreshUser(const tPostSyncEvent& aPostEvent);
    /// The saved password goes, and the local user of this computer's account is logged in. False while a request
    /// runs.
    bool DoLogoff();

    static void DoForgotPassword();
    static void DoMoreInfo();
    static void DoCloudDashboard();
    /// What signing in to the cloud is good for.
    static QString GetMoreInfoText();

    /// The name and password as they go to the service: without surrounding blanks and control characters.
    static QString TrimCredential(const QString& aText);

private:
    void StartSync(tLoginUserSyncType aSyncType, tUserAuthentication aRequired, const tPostSyncEvent& aPostEvent,
                   const QString& aCaller);
    tPostSyncEvent Completion();

    tKelKernel& fKernel;
    tNotifyEvent fStatusChangeEvent;
    bool fIsProcessing = false;
    tDeferredCalls fAlive;  ///< a sign-in may end after this has gone
};
