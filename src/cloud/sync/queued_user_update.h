#pragma once

#include "cloud/sync/cloud_sync_base.h"
#include "users/accounts/user_defs.h"

#include <QStringList>

/// Uploads or fetches the profiles of several of the account's cached users, in one synchronous operation each, for
/// as long as the screen that made it lives.
class tQueuedCloudUserUpdate final : public tCloudSyncKL {
public:
    /// Takes the credentials of the login user, and the version of `gCloudSync`.
    explicit tQueuedCloudUserUpdate(tUserXMLSections aUpdateSections);
    ~tQueuedCloudUserUpdate() override;

    /// Into both queues, once.
    void QueueUser(const QString& aUsername);
    void QueueUsers(const QStringList& aUsernames);
    /// Empties both queues; what has been sent goes on.
    void ClearQueue();
    const QStringList& EditQueue() const { return fEditQueue; }
    const QStringList& GetQueue() const { return fGetQueue; }

    /// True when the wait ended well and no request failed.
    bool EditUsersSync();
    bool GetUsersSync();

protected:
    /// Also forgets the names not sent yet: a cancelled operation does not go on with the next one.
    void CancelRequests() override;

private:
    void DrainEditQueue();
    void DrainGetQueue();
    void DoOnGetUser(const QString& aUsername, const QByteArray& aUserProfile);

    QStringList fEditQueue;
    QStringList fGetQueue;
    tUserXMLSections fUpdateSections;
};
