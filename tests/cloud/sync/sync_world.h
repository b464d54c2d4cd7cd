#pragma once

#include "cloud/sync/cloud_cache.h"
#include "cloud/sync/cloud_sync.h"
#include "cloud/sync/course_lists.h"
#include "courses/assignments/assignments.h"
#include "foundation/system/paths.h"
#include "support/cloud/test_cloud.h"
#include "support/foundation/test_environment.h"
#include "users/accounts/cloud_cache_users.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_file_list.h"
#include "users/settings/file_common.h"

/// The program as far as cloud synchronisation needs it, on the test's empty data folder, with the local service.
class tSyncWorld {
public:
    tSyncWorld()
    {
        gAssignments = {};
        StartProgram();
    }
    ~tSyncWorld()
    {
        EndProgram();
        gAssignments = {};
    }
    Q_DISABLE_COPY_MOVE(tSyncWorld)

    /// As the kernel makes them at start-up.
    void StartProgram()
    {
        gFileCommon = tFileCommonV7();
        gFileCommon.Load();
        gLocalUsers = std::make_unique<tMainUserFileList>(nullptr);
        gClasses = std::make_unique<tClasses>();
        gCloudCourseCache = std::make_unique<tCloudCourseCache>();
        gCloudCache = std::make_unique<tCloudCache>();
        gCloudSync = std::make_unique<tCloudSync>(
            [this](tLoginUserSyncType, bool aSuccess) { Logins.push_back(aSuccess); }, [this](bool) { LogOut(); });
    }
    /// As the kernel does it: the results go up first, and are waited for.
    void LogOut()
    {
        if (gLocalUsers->LoginUser() && tCloudSync::IsCloudMode()) {
            // Inside a sign-in, whose overlay is showing.
            AllowReport("Already Showing ProgressForm");
            gCloudSync->UploadResultsSync("tSyncWorld.LogOut");
        }
        ++Logouts;
        gCloudCacheUsers.reset();
        gLocalUsers->SetLoginUser(nullptr);
    }
    void EndProgram()
    {
        gCloudSync.reset();
        gCloudCache.reset();
        gCloudCourseCache.reset();
        gClasses.reset();
        gCloudCacheUsers.reset();
        gLocalUsers.reset();
        gResultsLoginUser.reset();
        gPath.SetCloudAccountLoggedIn(false);
    }

    /// Signs in by hand, and waits for the end of the sign-in and of what follows it.
    bool SignIn(const QString& aUsername, const QString& aPassword = tTestCloud::cPassword)
    {
        const auto lLogins = Logins.size();
        gCloudSync->SyncLoginUser(tLoginUserSyncData::CreateManualLogin(tTestCloud::cAccount, aUsername, aPassword, {}),
                                  false, "tSyncWorld");
        if (!TestClock().AwaitThreads([&] { return Logins.size() > lLogins; }))
            return false;
        tTestCloud::Settle();
        if (const auto lUser = gLocalUsers->LoginUser();
            lUser && lUser->CloudAccess() == tUserAccess::xsTeacher && !gCloudCacheUsers) {
            gCloudCacheUsers = std::make_unique<tCloudCacheUsers>();
            gCloudCacheUsers->LoadAccountUsers(tTestCloud::cAccount);
        }
        return Logins.back();
    }

    tTestCloud Cloud;
    std::vector<bool> Logins;
    int Logouts = 0;
};
