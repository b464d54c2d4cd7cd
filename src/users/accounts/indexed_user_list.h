#pragma once

#include "users/accounts/user_file_list.h"

class tScoreLibraryBase;

/// The users of this machine. They are found through an index, which is kept twice; nothing is cached.
class tUserFileListV61 : public tUserFileList {
public:
    /// The library, which may be null, must outlive the users. The folder ends with "/".
    tUserFileListV61(tScoreLibraryBase* aScoreLibrary, QString aUserIndexFile, QString aUserIndexMirrorFile,
                     const QString& aUserFolder);

    tScoreLibraryBase* ScoreLibrary() const { return fScoreLibrary; }

    QString GetUserFilename(const tUserInfo& aUser) const override;
    /// Gives a new user an id that nothing on this machine uses.
    bool SaveUser(tUserInfo& aUser) override;
    /// With the user's settings and results.
    bool DeleteUser(tUserInfo& aUser) override;

    /// Finds a local user or, with an account name, a cloud user, and reads its index record into `aUser` or else into
    /// a new object. That is not added to the list. A user whom the main index has lost is put back there.
    tUserPtr SearchLoadIndexUser(const QString& aAccountName, const QString& aUsername, tUserPtr aUser = nullptr);

private:
    QString FilenameOfID(int aUserID) const;
    int DrawUnusedID() const;
    enum class tBucketWrite { bwWritten, bwTaken, bwFailed };
    /// With `aNewUser` a bucket of that id must not exist yet: another running copy may have drawn the same id.
    tBucketWrite SaveUserToIndexFile(const tUserInfo& aUser, bool aMirror, bool aFree, bool aNewUser = false) const;
    /// Puts the bucket in place of the user's, or appends it. A user to be freed who is missing is no error in the
    /// mirror.
    tBucketWrite WriteBucket(const QString& aFileName, int aUserID, const QByteArray& aBucket, bool aFree,
                             bool aNewUser, const QString& aFailureText) const;
    /// Gives the mirror the main index's bucket of a user whom it lacks, as when another running copy held the mirror
    /// for too long while the user was saved.
    void MirrorIndexedUser(int aUserID, const QString& aFailureText) const;
    /// Gives a new user an id, and its bucket in the main index.
    bool SaveNewUserToIndexFile(tUserInfo& aUser);
    /// The index buckets and the user file.
    bool WriteUser(tUserInfo& aUser);

    tScoreLibraryBase* fScoreLibrary;
    QString fFilename;
    QString fMirrorFilename;
    QString fUserFolder;
};
