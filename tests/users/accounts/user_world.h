#pragma once

#include "courses/assignments/assignments.h"
#include "foundation/storage/container.h"
#include "foundation/system/paths.h"
#include "support/foundation/test_files.h"
#include "users/accounts/cloud_cache_users.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_file_list.h"
#include "users/settings/file_common.h"

/// While it lives, the program has just started on the test's empty data folder: the counters are read and
/// `gLocalUsers` is made, as at start-up.
class tUserWorld {
public:
    tUserWorld()
    {
        gAssignments = {};
        Restart();
    }
    ~tUserWorld()
    {
        gCloudCacheUsers.reset();
        gLocalUsers.reset();
        gResultsLoginUser.reset();
        gAssignments = {};
    }
    Q_DISABLE_COPY_MOVE(tUserWorld)

    /// As a second start of the program would find things.
    static void Restart()
    {
        gLocalUsers.reset();
        gResultsLoginUser.reset();
        gFileCommon = tFileCommonV7();
        gFileCommon.Load();
        gLocalUsers = std::make_unique<tMainUserFileList>(nullptr);
    }
};

inline QString UserFile(int aUserID)
{
    return gPath.UsersFolder() + QString("User%1.da6").arg(aUserID, 3, 10, QChar('0'));
}

/// The plain text of an encrypted user file.
inline std::string PlainUserFile(const QByteArray& aContainer)
{
    return DecryptContainer(aContainer).value_or("not a container").toStdString();
}

inline std::shared_ptr<tLoginUser> LogIn(const QString& aUsername)
{
    return gLocalUsers->LogUserIn({}, aUsername, {}, false) ? gLocalUsers->LoginUser() : nullptr;
}
