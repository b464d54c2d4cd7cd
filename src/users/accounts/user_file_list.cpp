#include "users/accounts/user_file_list.h"

#include "foundation/diagnostics.h"
#include "foundation/dialogs.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/storage/shared_files.h"
#include "foundation/text.h"
#include "users/strings.h"

#include <QFile>
#include <QScopeGuard>

#include <algorithm>

namespace {

constexpr char cDamagedUserFile[] =
    "tXMLuser.LoadFromXMLStream: Error reading User XML data. Reverting to default settings";

/// Moves a damaged file out of the way under a name that nothing uses, so that it can still be looked at.
bool SetAsideDamagedFile(const QString& aFileName)
{
    for (int lNumber = 1; lNumber < 1000; ++lNumber) {
        const QString lName = aFileName + (lNumber == 1 ? QString(".damaged") : OSFormat(".damaged%d", lNumber));
        if (!QFile::exists(lName))
            return QFile::rename(aFileName, lName);
    }
    return false;
}

}  // namespace

tUserPtr tUserMemoryList::FindLocalUsername(const QString& aLocalUsername) const
{
    const QString lName = aLocalUsername.toLower();
    const auto lFound = std::ranges::find_if(fUsers.rbegin(), fUsers.rend(), [&](const tUserPtr& aUser) {
        return aUser->LocalUsername().toLower() == lName;
    });
    return lFound == fUsers.rend() ? nullptr : *lFound;
}

tUserPtr tUserMemoryList::FindCloudUsername(const QString& aCloudAccountName, const QString& aCloudUsername) const
{
    const QString lAccount = aCloudAccountName.toLower();
    const QString lName = aCloudUsername.toLower();
    const auto lFound = std::ranges::find_if(fUsers, [&](const tUserPtr& aUser) {
        return aUser->CloudUsername().toLower() == lName && aUser->CloudAccountname().toLower() == lAccount;
    });
    return lFound == fUsers.end() ? nullptr : *lFound;
}

void tUserMemoryList::Sort()
{
    std::ranges::stable_sort(
        fUsers, [](const tUserPtr& aFirst, const tUserPtr& aSecond) { return PrecedesByName(*aFirst, *aSecond); });
}

bool tUserFileList::LoadUser(tUserInfo& aUser) const
{
    const QString lFileName = GetUserFilename(aUser);
    const auto lBecomeNew = [&] {
        aUser.SetFullyLoaded(true);
        aUser.SetOption(tUserOption::uoIsCloudUser, !aUser.CloudAccountname().isEmpty());
        return false;
    };
    if (!OSFileExists(lFileName))
        return lBecomeNew();
    std::optional<QByteArray> lContent;
    if (!Guarded("tUserFileList.LoadUser: OpenForRead", [&] { lContent = tSharedFiles::OpenForRead(lFileName); })
        || !lContent)
        return false;
    bool lRead = false;
    Guarded("tUserFileList.LoadUser: LoadFromXMLStream", [&] { lRead = aUser.TryLoadUserFile(*lContent); });
    if (lRead)
        return true;
    // What the file held is lost to this user, but not to the one who may still rescue it.
    OSShowMessageStr(tOSMessageType::omtAlert, cDamagedUserFile, lFileName);
    if (!SetAsideDamagedFile(lFileName))
        aUser.fFileWasUnreadable = true;
    return lBecomeNew();
}

bool tUserFileList::SaveUserMainFile(tUserInfo& aUser, const QString& aDestFile) const
{
    const bool lOwnFile = aDestFile.isEmpty();
    const QString lFileName =
        lOwnFile ? GetUserFilename(aUser) : ExtractFilePath(aDestFile) + OSValidFileName(ExtractFileName(aDestFile));
    const QString lFailure = SaveFailureText(aUser, "tUserFileList.SaveUserMainFile");
    // The own file must not lose what could not be read of it; a copy elsewhere risks nothing.
    if (lOwnFile && aUser.fFileWasUnreadable) {
        OSShowMessageStr(tOSMessageType::omtAlert, lFailure, lFileName);
        return false;
    }
    const std::optional<QByteArray> lContent = aUser.AsUserFile(lOwnFile);
    return lContent && tSharedFiles::Save(lFileName, lFailure, *lContent);
}

bool tUserFileList::DeleteUser(tUserInfo& aUser)
{
    const QString lFileName = GetUserFilename(aUser);
    const bool lDeleted = !QFile::exists(lFileName) || QFile::remove(lFileName);
    if (lDeleted)
        Remove(aUser);
    return lDeleted;
}

void tUserFileList::Add(tUserPtr aUser)
{
    Adopt(*aUser);
    fUsers.push_back(std::move(aUser));
}

void tUserFileList::Replace(int aIndex, tUserPtr aUser)
{
    tUserPtr& lPlace = fUsers.at(static_cast<std::size_t>(aIndex));
    if (lPlace == aUser)
        return;
    const tUserPtr lLeaving = std::exchange(lPlace, std::move(aUser));
    lLeaving->fOwnerList.reset();
    Adopt(*lPlace);
}

void tUserFileList::Remove(tUserInfo& aUser)
{
    // The list may hold the user's last reference: the user leaves it only after it has been let go.
    const auto lEntry = std::ranges::find_if(fUsers, [&](const tUserPtr& aEntry) { return aEntry.get() == &aUser; });
    if (lEntry == fUsers.end())
        return;
    const tUserPtr lUser = *lEntry;
    lUser->fOwnerList.reset();
    std::erase(fUsers, lUser);
}

void tUserFileList::Clear()
{
    for (const tUserPtr& lUser : fUsers)
        lUser->fOwnerList.reset();
    fUsers.clear();
}

bool tUserFileList::WriteOneSaveAtATime(tUserInfo& aUser, const std::function<bool()>& aWrite)
{
    if (const auto lRunning = fSaving.find(&aUser); lRunning != fSaving.end()) {
        lRunning->second = true;
        return aWrite();
    }
    const auto lDone = qScopeGuard([&] { fSaving.erase(&aUser); });
    bool lSaved = false;
    do {
        fSaving[&aUser] = false;
        lSaved = aWrite();
    } while (fSaving[&aUser]);
    return lSaved;
}

QString tUserFileList::SaveFailureText(const tUserInfo& aUser, const char* aCaller)
{
    const QString lPattern = ProgStr(str::CouldNotSaveUser);
    const QString lText = lPattern.contains("%s") ? OSFormat(lPattern, aUser.FirstLastName())
                                                  : "Could not save user " + aUser.FirstLastName();
    return lText + cCrLf + '[' + aCaller + ']';
}
