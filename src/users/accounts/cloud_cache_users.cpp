#include "users/accounts/cloud_cache_users.h"

#include "foundation/diagnostics.h"
#include "foundation/storage/os_files.h"
#include "foundation/storage/shared_files.h"
#include "foundation/storage/xml_doc.h"
#include "foundation/system/paths.h"
#include "foundation/text.h"
#include "users/accounts/stored_names.h"

#include <QFile>

#include <algorithm>

constinit std::unique_ptr<tCloudCacheUsers> gCloudCacheUsers;

namespace {

constexpr char cSyncStateFile[] = "SyncState.ini";
constexpr char cSyncStateName[] = "LastSyncServertime";
constexpr char cUserFileMask[] = "User_*.da6";
constexpr char cResultFileMask[] = "Result_*.da6";
/// The service's clocks may differ a little: the next request goes back that far.
constexpr std::int64_t cServertimeOverlap = 20000;

}  // namespace

QString tCloudCacheUsers::CacheFileOf(const QString& aCloudUsername)
{
    return gPath.CloudCacheFile(OSFormat("User_%s.da6", OSDistinctFileName(aCloudUsername)));
}

QString tCloudCacheUsers::GetUserFilename(const tUserInfo& aUser) const
{
    return CacheFileOf(aUser.CloudUsername());
}

void tCloudCacheUsers::LoadAccountUsers(const QString& aAccountName)
{
    if (gPath.CloudAccountName().toLower() != aAccountName.toLower())
        FailAssertion("tCloudCacheUsers.LoadAccountUsers: gPath.Account:%s aAccount:%s", gPath.CloudAccountName(),
                      aAccountName);
    fAccountName = aAccountName;
    fLastSyncServertime = 0;
    fHasMissedChanges = false;
    Clear();
    for (const QString& lFileName : OSFindFiles(gPath.GetCloudCacheFolderPath(), cUserFileMask)) {
        const std::optional<QByteArray> lContent = tSharedFiles::OpenForRead(lFileName);
        auto lUser = std::make_shared<tCloudCacheUser>();
        if (!lContent || !lUser->TryLoadUserFile(*lContent)) {
            // The student comes again with the next complete list.
            WarnInternal("tCloudCacheUsers.LoadAccountUsers: cannot read %s", lFileName);
            fHasMissedChanges = true;
            continue;
        }
        if (const QString lOwnFile = GetUserFilename(*lUser); lFileName != lOwnFile) {
            // Older versions gave names that clean alike one file together: this student moves to a file of its
            // own, and one who shared the file comes again with the next complete list.
            fHasMissedChanges = true;
            const bool lHasOwnFile = OSFileExists(lOwnFile);  // which sorts after this one, and is read then
            if (lHasOwnFile ? !QFile::remove(lFileName) : !QFile::rename(lFileName, lOwnFile))
                WarnInternal("tCloudCacheUsers.LoadAccountUsers: cannot move %s", lFileName);
            if (lHasOwnFile)
                continue;
        }
        Add(lUser);
    }
    if (fHasMissedChanges)
        return;
    const QString lSyncState = gPath.CloudCacheFile(cSyncStateFile);
    const QString lText = QString::fromUtf8(OSReadFile(lSyncState).value_or(QByteArray())).remove(QChar(0xFEFF));
    for (const QString& lLine : lText.split('\n')) {
        const QString lEntry = lLine.trimmed();
        if (lEntry.section('=', 0, 0) == cSyncStateName)
            if (const auto lTime = TryStrToInt64(lEntry.section('=', 1)))
                fLastSyncServertime = *lTime;
    }
}

void tCloudCacheUsers::ClearAccountCache()
{
    const QString lFolder = gPath.GetCloudCacheFolderPath();
    OSDeletefiles(lFolder, cUserFileMask);
    OSDeletefiles(lFolder, cResultFileMask);
    Clear();
    fHasMissedChanges = false;
    StoreLastSyncServertime(0);
}

std::vector<tCloudCacheUserPtr> tCloudCacheUsers::Items() const
{
    std::vector<tCloudCacheUserPtr> lItems;
    lItems.reserve(static_cast<std::size_t>(Count()));
    for (int lIndex = 0; lIndex < Count(); ++lIndex)
        lItems.push_back(GetItem(lIndex));
    return lItems;
}

tCloudCacheUserPtr tCloudCacheUsers::GetItem(int aIndex) const
{
    const tUserPtr& lUser = fUsers.at(static_cast<std::size_t>(aIndex));
    auto lCached = std::dynamic_pointer_cast<tCloudCacheUser>(lUser);
    if (!lCached)
        FailAssertion("tCloudCacheUsers.GetItem: not a tCloudCacheUser: CloudUsername=%s", lUser->CloudUsername());
    return lCached;
}

tCloudCacheUserPtr tCloudCacheUsers::FindUsername(const QString& aCloudUsername) const
{
    const QString lName = aCloudUsername.toLower();
    for (const tUserPtr& lUser : fUsers) {
        if (lUser->CloudUsername().toLower() == lName)
            return std::dynamic_pointer_cast<tCloudCacheUser>(lUser);
    }
    return nullptr;
}

tCloudCacheUserPtr tCloudCacheUsers::FindUserID(int aUserID) const
{
    if (aUserID == cNoUserID)
        return nullptr;
    for (const tUserPtr& lUser : fUsers) {
        if (lUser->UserID() == aUserID)
            return std::dynamic_pointer_cast<tCloudCacheUser>(lUser);
    }
    return nullptr;
}

tCloudCacheUserPtr tCloudCacheUsers::SearchLoadUser(const QString& aCloudUsername)
{
    return Guarded("tCloudCacheUsers.SearchLoadUser",
                   [&]() -> tCloudCacheUserPtr {
                       if (tCloudCacheUserPtr lUser = FindUsername(aCloudUsername)) {
                           lUser->ReLoadFromFile();
                           return lUser;
                       }
                       if (OSFileExists(CacheFileOf(aCloudUsername)))
                           WarnInternal("tCloudCacheUsers.SearchLoadUser: User found on file but not in memory list");
                       return nullptr;
                   })
        .value_or(nullptr);
}

void tCloudCacheUsers::ClearOrganizedResults()
{
    for (const tUserPtr& lUser : fUsers)
        lUser->ClearOrganizedResults();
}

void tCloudCacheUsers::PrepareForCleanup()
{
    fLastSyncServertime = 0;
    fHasMissedChanges = false;
    for (const tCloudCacheUserPtr& lUser : Items())
        lUser->SetCloudUserExists(false);
}

tCloudUserListInfo tCloudCacheUsers::PreprocessCloudXMLList(const QByteArray& aXMLStream)
{
    tCloudUserListInfo lInfo;
    GuardedInternal("tCloudCacheUsers.PreprocessCloudXMLList", [&] {
        const tXmlDoc lDoc = tXmlDoc::Parse(aXMLStream);
        int lMet = 0;
        for (const tXmlNode& lChild : lDoc.DocumentElement().Children()) {
            if (lChild.Name() == "userCount") {
                if (const auto lCount = TryStrToInt64(lChild.Text()))
                    lInfo.TotalCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(*lCount));
                ++lMet;
            } else if (lChild.Name() == "cursor") {
                lInfo.Cursor = lChild.Text();
                ++lMet;
            }
            if (lMet == 2)
                break;
        }
    });
    return lInfo;
}

bool tCloudCacheUsers::UpdateUser(tCloudApiVersion aCloudApiVersion, const tXmlNode& aUserNode)
{
    const tUserState lState = tXMLuser::GetUserState(aUserNode);
    if (lState.State == tUserProfileState::upsInactive) {
        const tCloudCacheUserPtr lUser = SearchLoadUser(lState.Username);
        return !lUser || DeleteUser(*lUser);
    }
    tCloudCacheUserPtr lUser = FindUsername(lState.Username);
    if (!lUser) {
        lUser = std::make_shared<tCloudCacheUser>();
        lUser->SetCloudAccountname(fAccountName);
        lUser->SetCloudUsername(lState.Username);
        lUser->SetOption(tUserOption::uoIsCloudUser, true);
        Add(lUser);
    } else if (!lUser->FullyLoaded()) {
        lUser->ReLoadFromFile();
    }
    lUser->ReadXMLUserNodes(aCloudApiVersion, aUserNode, tXMLMode::xmlCloud);
    lUser->SetFullyLoaded(true);
    lUser->SetCloudUserExists(true);
    return lUser->SaveToFile();
}

int tCloudCacheUsers::UpdateUsersFromCloudXMLList(tCloudApiVersion aCloudApiVersion, const QByteArray& aXMLStream,
                                                  std::int64_t aServerTimestamp)
{
    int lCount = 0;
    const bool lRead = Guarded("tCloudCacheUsers.UpdateUsersFromCloudXMLList", [&] {
        const tXmlDoc lDoc = tXmlDoc::Parse(aXMLStream);
        for (const tXmlNode& lUserNode : lDoc.DocumentElement().Children("user")) {
            ++lCount;
            if (!UpdateUser(aCloudApiVersion, lUserNode))
                fHasMissedChanges = true;
        }
    });
    // A change that did not arrive, or was not stored, must come again: the next request starts from the beginning.
    if (!lRead)
        fHasMissedChanges = true;
    if (fHasMissedChanges)
        StoreLastSyncServertime(0);
    else if (aServerTimestamp >= 0)
        StoreLastSyncServertime(std::max<std::int64_t>(aServerTimestamp - cServertimeOverlap, 0));
    return lCount;
}

void tCloudCacheUsers::CleanupLocalCloudUsers()
{
    // The students of a page that could not be read were not seen, yet they still exist.
    if (fHasMissedChanges)
        return;
    for (const tCloudCacheUserPtr& lUser : Items()) {
        if (lUser->CloudUserExists())
            continue;
        if (lUser->CloudAccountname().isEmpty())
            WarnInternal("tCloudCacheUsers.CleanupLocalCloudUsers: empty CloudAccountname");
        DeleteUser(*lUser);
    }
}

void tCloudCacheUsers::StoreLastSyncServertime(std::int64_t aTime)
{
    fLastSyncServertime = aTime;
    const QByteArray lText = "\xEF\xBB\xBF" + QByteArray(cSyncStateName) + '=' + QByteArray::number(aTime) + cCrLf;
    if (QString lError; !SafeReplaceFile(gPath.CloudCacheFile(cSyncStateFile), lText, &lError))
        WarnInternal("tCloudCacheUsers.StoreLastSyncServertime: %s", lError);
}
