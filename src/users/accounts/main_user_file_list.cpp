#include "users/accounts/main_user_file_list.h"

#include "foundation/diagnostics.h"
#include "foundation/system/os_info.h"
#include "foundation/system/paths.h"
#include "questions/setups/pitch_ex_setup.h"

constinit std::unique_ptr<tMainUserFileList> gLocalUsers;

bool IsInCloudMode()
{
    return gLocalUsers && gLocalUsers->CloudMode();
}

tMainUserFileList::tMainUserFileList(tScoreLibraryBase* aScoreLibrary, QString aUserIndexFile,
                                     QString aUserIndexMirrorFile, const QString& aUserFolder)
    : tUserFileListV61(aScoreLibrary, std::move(aUserIndexFile), std::move(aUserIndexMirrorFile), aUserFolder)
{
    SetUserVoiceRangeProvider([this] {
        if (!fLoginUser)
            return tUserVoiceRange();
        return tUserVoiceRange{fLoginUser->VoiceRange(), fLoginUser->CustomRange(), fLoginUser->CustomClef()};
    });
}

tMainUserFileList::tMainUserFileList(tScoreLibraryBase* aScoreLibrary)
    : tMainUserFileList(aScoreLibrary, gPath.UserIndexFile(), gPath.ResultsIndexFile(), gPath.UsersFolder())
{
}

tMainUserFileList::~tMainUserFileList()
{
    SetUserVoiceRangeProvider({});
    fLoginUser.reset();
    Clear();
}

bool tMainUserFileList::CloudMode() const
{
    if (!fLoginUser)
        return fForceCloudMode;
    const tUserAuthentication lAuthentication = fLoginUser->UserAuthentication();
    return fLoginUser->HasOption(tUserOption::uoIsCloudUser) || lAuthentication == tUserAuthentication::uaCloudOnline
           || lAuthentication == tUserAuthentication::uaCloudOffline;
}

bool tMainUserFileList::IsUserTeacher() const
{
    return CloudMode() && fLoginUser && fLoginUser->CloudAccess() == tUserAccess::xsTeacher;
}

void tMainUserFileList::PerformLocalAutoLogin()
{
    LogUserIn({}, OSGetUserName(), {}, false);
    gPath.SetCloudAccountLoggedIn(false);
}

bool tMainUserFileList::LogNewLocalUserIn(const std::shared_ptr<tLoginUser>& aUser, const QString& aUsername)
{
    aUser->SetLocalAccess(tUserAccess::xsQorUser);
    const QString lFullName = OSGetUserName(true);
    aUser->SetFirstLastName(lFullName.isEmpty() ? aUsername : lFullName);
    aUser->SetLocalUsername(aUsername);
    aUser->SetFullyLoaded(true);
    Add(aUser);
    if (!aUser->SaveToFile()) {
        Remove(*aUser);
        fLoginUser.reset();
        return false;
    }
    aUser->SetUserAuthentication(tUserAuthentication::uaLocal);
    fLoginUser = aUser;
    return true;
}

bool tMainUserFileList::LogUserIn(const QString& aAccountName, const QString& aUsername, const QString& aPassword,
                                  bool aCheckPassword)
{
    const auto lUser = std::make_shared<tLoginUser>(false, ScoreLibrary());
    if (!SearchLoadIndexUser(aAccountName, aUsername, lUser)) {
        if (aAccountName.isEmpty())
            return LogNewLocalUserIn(lUser, aUsername);
        fLoginUser.reset();
        return false;
    }
    bool lAdmitted = true;
    if (aCheckPassword) {
        lUser->ReLoadFromFile();
        // An empty cloud password is what a lost or damaged user file leaves: it proves nothing.
        lAdmitted = aAccountName.isEmpty() ? aPassword == lUser->Password()
                                           : !lUser->CloudPassword().isEmpty() && aPassword == lUser->CloudPassword();
    }
    if (!lAdmitted) {
        fLoginUser.reset();
        return false;
    }
    const auto lSameUser =
        std::ranges::find_if(fUsers, [&](const tUserPtr& aListed) { return aListed->UserID() == lUser->UserID(); });
    if (lSameUser != fUsers.end())
        Remove(**lSameUser);
    Add(lUser);
    fLoginUser = lUser;
    if (!lUser->FullyLoaded())
        lUser->ReLoadFromFile();
    lUser->SetUserAuthentication(aAccountName.isEmpty() ? tUserAuthentication::uaLocal
                                                        : tUserAuthentication::uaCloudOffline);
    return true;
}

bool tMainUserFileList::IsStoredPassword(const QString& aAccountName, const QString& aUsername,
                                         const QString& aPassword)
{
    const tUserPtr lUser = SearchLoadIndexUser(aAccountName, aUsername);
    if (!lUser)
        return false;
    lUser->ReLoadFromFile();
    const QString lStored = lUser->CloudPassword();
    return !lStored.isEmpty() && lStored == aPassword;
}

bool tMainUserFileList::CheckLogUserIn(const QString& aAccountName, const QString& aUsername, const QString& aPassword)
{
    if (aAccountName.isEmpty() || aUsername.isEmpty() || aPassword.isEmpty())
        return false;
    return IsStoredPassword(aAccountName, aUsername, aPassword);
}

bool tMainUserFileList::SaveNewCloudLoginUser(tUserInfo& aUser)
{
    fForceCloudMode = true;
    // The index keeps the cloud names only of cloud users, and the login looks for them there.
    if (!aUser.CloudAccountname().isEmpty())
        aUser.SetOption(tUserOption::uoIsCloudUser, true);
    return SaveUser(aUser);
}
