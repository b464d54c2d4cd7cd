#pragma once

#include "users/accounts/user_info.h"

#include <functional>
#include <map>
#include <vector>

/// Users in memory. One that leaves the list lives on for whoever still holds it.
class tUserMemoryList {
public:
    Q_DISABLE_COPY_MOVE(tUserMemoryList)

    int Count() const { return static_cast<int>(fUsers.size()); }
    const std::vector<tUserPtr>& Users() const { return fUsers; }

    // Case is ignored. None when there is no such user.
    /// The last of that name.
    tUserPtr FindLocalUsername(const QString& aLocalUsername) const;
    /// The first with that account and name.
    tUserPtr FindCloudUsername(const QString& aCloudAccountName, const QString& aCloudUsername) const;

    void Sort();

protected:
    tUserMemoryList() = default;
    ~tUserMemoryList() = default;

    std::vector<tUserPtr> fUsers;
};

/// Users that each have a file. Files are replaced in one step: on failure the user is alerted and the old one stays.
class tUserFileList : public tUserMemoryList {
public:
    virtual ~tUserFileList() = default;

    virtual QString GetUserFilename(const tUserInfo& aUser) const = 0;

    /// True when the file was read. Without a file the user is new, and fully loaded; so it is after a damaged file
    /// has been renamed out of the way.
    bool LoadUser(tUserInfo& aUser) const;
    virtual bool SaveUser(tUserInfo& aUser) = 0;
    /// To the user's own file or, without the passwords, to another. Only the own file keeps them: cloud requests need
    /// them, and nothing else does. The last part of another file's path loses what a file name cannot hold.
    bool SaveUserMainFile(tUserInfo& aUser, const QString& aDestFile = {}) const;
    /// Deletes the file, and then takes the user out of the list.
    virtual bool DeleteUser(tUserInfo& aUser);

protected:
    tUserFileList() = default;

    /// Lets the user load and save itself through this list, without listing it.
    void Adopt(tUserInfo& aUser) const { aUser.fOwnerList = fSelf; }
    void Add(tUserPtr aUser);
    /// Puts a user in the place of another, who leaves the list. Throws for an index outside.
    void Replace(int aIndex, tUserPtr aUser);
    void Remove(tUserInfo& aUser);
    void Clear();

    static QString SaveFailureText(const tUserInfo& aUser, const char* aCaller);
    /// For `SaveUser`. Waiting for a file that another copy holds handles events, and one of them may save the same
    /// user again. That save writes at once, so that what it answers is whether its own data reached the files. The
    /// save under way took its data before the wait and writes it over the newer save's, so once done it writes the
    /// user again as it is then: the newest data is written last.
    bool WriteOneSaveAtATime(tUserInfo& aUser, const std::function<bool()>& aWrite);

private:
    const std::shared_ptr<tUserFileList*> fSelf = std::make_shared<tUserFileList*>(this);
    /// The users being saved, and whether each was asked to save again meanwhile.
    std::map<const tUserInfo*, bool> fSaving;
};
