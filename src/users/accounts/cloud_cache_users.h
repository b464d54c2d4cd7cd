#pragma once

#include "users/accounts/cloud_cache_user.h"
#include "users/accounts/user_file_list.h"

/// What one page of the service's user list says of the whole.
struct tCloudUserListInfo {
    int TotalCount = -1;
    QString Cursor;  ///< where the next page begins
};

/// The users of the account that a teacher is signed in to, as its cloud cache holds them.
///
/// A complete synchronisation is `PrepareForCleanup`, then `UpdateUsersFromCloudXMLList` for each page, and then
/// `CleanupLocalCloudUsers`. Later ones go on from `LastSyncServertime`.
class tCloudCacheUsers final : public tUserFileList {
public:
    /// Throws unless that account is signed in. A file that cannot be read is skipped, and asked for again.
    void LoadAccountUsers(const QString& aAccountName);
    const QString& LoadedAccountName() const { return fAccountName; }
    /// Deletes the users' files and their results.
    void ClearAccountCache();

    std::vector<tCloudCacheUserPtr> Items() const;
    /// Throws for an index outside.
    tCloudCacheUserPtr GetItem(int aIndex) const;
    /// The user at that place leaves the cache; its file stays.
    void SetItem(int aIndex, tCloudCacheUserPtr aUser) { Replace(aIndex, std::move(aUser)); }
    // None when there is no such user.
    tCloudCacheUserPtr FindUsername(const QString& aCloudUsername) const;
    tCloudCacheUserPtr FindUserID(int aUserID) const;
    /// Also reads the user's file again.
    tCloudCacheUserPtr SearchLoadUser(const QString& aCloudUsername);

    void ClearOrganizedResults();

    /// 0 asks for everybody.
    std::int64_t LastSyncServertime() const { return fLastSyncServertime; }
    void PrepareForCleanup();
    static tCloudUserListInfo PreprocessCloudXMLList(const QByteArray& aXMLStream);
    /// Adds, updates and deletes the page's users, and answers their number. A time stamp from 0 on becomes the point
    /// to go on from. But once a page could not be read or stored, that point is 0 until a complete synchronisation
    /// has succeeded.
    int UpdateUsersFromCloudXMLList(tCloudApiVersion aCloudApiVersion, const QByteArray& aXMLStream,
                                    std::int64_t aServerTimestamp);
    /// Deletes the users whom the complete list did not have; nobody when a page of it could not be read.
    void CleanupLocalCloudUsers();

    QString GetUserFilename(const tUserInfo& aUser) const override;
    bool SaveUser(tUserInfo& aUser) override
    {
        return WriteOneSaveAtATime(aUser, [&] { return SaveUserMainFile(aUser); });
    }

private:
    /// False when the cache does not hold the change.
    bool UpdateUser(tCloudApiVersion aCloudApiVersion, const tXmlNode& aUserNode);
    void StoreLastSyncServertime(std::int64_t aTime);
    static QString CacheFileOf(const QString& aCloudUsername);

    QString fAccountName;
    std::int64_t fLastSyncServertime = 0;
    bool fHasMissedChanges = false;
};

/// Exists from a teacher's login on.
extern constinit std::unique_ptr<tCloudCacheUsers> gCloudCacheUsers;
