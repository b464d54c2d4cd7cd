#pragma once

#include "users/accounts/indexed_user_list.h"
#include "users/accounts/login_user.h"

/// The local users, and the one of them who is logged in. While it lives, the exercise setups use that user's voice.
class tMainUserFileList final : public tUserFileListV61 {
public:
    tMainUserFileList(tScoreLibraryBase* aScoreLibrary, QString aUserIndexFile, QString aUserIndexMirrorFile,
                      const QString& aUserFolder);
    /// With the files of `gPath`.
    explicit tMainUserFileList(tScoreLibraryBase* aScoreLibrary);
    ~tMainUserFileList() override;

    /// None while nobody is logged in.
    const std::shared_ptr<tLoginUser>& LoginUser() const { return fLoginUser; }
    /// None logs the user out. Saves nothing.
    void SetLoginUser(std::shared_ptr<tLoginUser> aValue) { fLoginUser = std::move(aValue); }

    /// Whether the login user is a cloud user; without one, whether a new cloud user has been saved.
    bool CloudMode() const;
    bool IsUserTeacher() const;
    bool TeacherMode() const { return IsUserTeacher(); }

    /// Logs the operating system's user in, and leaves any cloud account.
    void PerformLocalAutoLogin();
    /// Without an account name the user is a local one, and is created when missing. After a failure nobody is logged
    /// in.
    bool LogUserIn(const QString& aAccountName, const QString& aUsername, const QString& aPassword,
                   bool aCheckPassword);
    /// Whether that cloud user has signed in here before, with that password. Logs nobody in.
    bool CheckLogUserIn(const QString& aAccountName, const QString& aUsername, const QString& aPassword);
    /// For a cloud user's first sign-in on this machine. `LogUserIn` then finds the user.
    bool SaveNewCloudLoginUser(tUserInfo& aUser);

private:
    bool IsStoredPassword(const QString& aAccountName, const QString& aUsername, const QString& aPassword);
    bool LogNewLocalUserIn(const std::shared_ptr<tLoginUser>& aUser, const QString& aUsername);

    std::shared_ptr<tLoginUser> fLoginUser;
    bool fForceCloudMode = false;
};

/// Created at start-up.
extern constinit std::unique_ptr<tMainUserFileList> gLocalUsers;
