#include "users/accounts/indexed_user_list.h"

#include "foundation/diagnostics.h"
#include "foundation/dialogs.h"
#include "foundation/storage/os_files.h"
#include "foundation/storage/shared_files.h"
#include "foundation/streams.h"
#include "foundation/system/paths.h"
#include "users/accounts/user_index.h"
#include "users/settings/file_common.h"
#include "users/settings/user_settings.h"

namespace {

/// The buckets of an index file, with their offsets. A torn last bucket is left out.
template <class F>
void ForEachRecord(const QByteArray& aIndex, F&& aVisit)
{
    bool lCrcError = false;
    for (qsizetype lOffset = 0; lOffset + tUserBucket::cSize <= aIndex.size(); lOffset += tUserBucket::cSize) {
        const QByteArrayView lBucket = QByteArrayView(aIndex).sliced(lOffset, tUserBucket::cSize);
        if (const auto lRecord = tUserBucket::Read(lBucket, lCrcError); lRecord && aVisit(*lRecord, lOffset))
            return;
    }
}

/// The offset of the user's bucket, or none.
std::optional<qsizetype> FindBucket(const QByteArray& aIndex, int aUserID)
{
    std::optional<qsizetype> lFound;
    ForEachRecord(aIndex, [&](const tUserIndexRecord& aRecord, qsizetype aOffset) {
        if (aRecord.UserID == aUserID)
            lFound = aOffset;
        return lFound.has_value();
    });
    return lFound;
}

}  // namespace

tUserFileListV61::tUserFileListV61(tScoreLibraryBase* aScoreLibrary, QString aUserIndexFile,
                                   QString aUserIndexMirrorFile, const QString& aUserFolder)
    : fScoreLibrary(aScoreLibrary), fFilename(std::move(aUserIndexFile)),
      fMirrorFilename(std::move(aUserIndexMirrorFile)), fUserFolder(IncludeTrailingDelimiter(aUserFolder))
{
}

QString tUserFileListV61::FilenameOfID(int aUserID) const
{
    const QString lDigits = QString("%1").arg(std::abs(aUserID), 3, 10, QChar('0'));
    return fUserFolder + "User" + (aUserID < 0 ? "-" : "") + lDigits + ".da6";
}

QString tUserFileListV61::GetUserFilename(const tUserInfo& aUser) const
{
    if (aUser.UserID() < 1)
        WarnInternal("tUserFileListV61.GetUserFilename: UserID<1. Users name=%s", aUser.FirstLastName());
    return FilenameOfID(aUser.UserID());
}

int tUserFileListV61::DrawUnusedID() const
{
    // The counter file starts again after it was lost: an id that a user, a user file or results still have must not
    // be given out twice.
    const QByteArray lIndex = tSharedFiles::OpenForRead(fFilename).value_or(QByteArray());
    const QByteArray lMirror = tSharedFiles::OpenForRead(fMirrorFilename).value_or(QByteArray());
    const auto lInUse = [&](int aUserID) {
        return aUserID < 1 || FindBucket(lIndex, aUserID) || FindBucket(lMirror, aUserID)
               || OSFileExists(FilenameOfID(aUserID)) || OSFileExists(gPath.GetResultsFile(aUserID));
    };
    int lUserID = gFileCommon.GetNextID(tIDCounter::idcUser);
    for (int lAttempt = 0; lInUse(lUserID) && lAttempt < 100'000; ++lAttempt)
        lUserID = gFileCommon.GetNextID(tIDCounter::idcUser);
    return lUserID;
}

tUserFileListV61::tBucketWrite tUserFileListV61::WriteBucket(const QString& aFileName, int aUserID,
                                                             const QByteArray& aBucket, bool aFree, bool aNewUser,
                                                             const QString& aFailureText) const
{
    using enum tBucketWrite;
    const std::unique_ptr<tLockedFile> lFile = tSharedFiles::OpenForWrite(aFileName, aFailureText);
    if (!lFile)
        return bwFailed;
    QByteArray lIndex = lFile->Content();
    // A torn append is dropped, so that the buckets after it stay aligned.
    lIndex.truncate(lIndex.size() / tUserBucket::cSize * tUserBucket::cSize);
    if (const auto lOffset = FindBucket(lIndex, aUserID)) {
        if (aNewUser)
            return bwTaken;
        lIndex.replace(*lOffset, tUserBucket::cSize, aBucket);
    } else if (aFree) {
        if (aFileName == fFilename) {
            WarnInternal("tUserFileListV61.SaveUserToIndexFile: Deleting users, but user was not found in Index file");
            return bwFailed;
        }
        return bwWritten;
    } else {
        lIndex += aBucket;
    }
    return lFile->Replace(lIndex) ? bwWritten : bwFailed;
}

tUserFileListV61::tBucketWrite tUserFileListV61::SaveUserToIndexFile(const tUserInfo& aUser, bool aMirror, bool aFree,
                                                                     bool aNewUser) const
{
    std::optional<QByteArray> lBucket;
    try {
        lBucket = tUserBucket::Make(aUser.AsIndexRecord().ToBytes(), aFree);
    } catch (const eStreamError&) {
    }
    if (!lBucket) {
        OSShowMessageStr(tOSMessageType::omtAlert, "tUserFileListV61.WriteIndexUser: Unable to save user",
                         "Size of name or username is too big");
        return tBucketWrite::bwFailed;
    }
    return WriteBucket(aMirror ? fMirrorFilename : fFilename, aUser.UserID(), *lBucket, aFree, aNewUser,
                       SaveFailureText(aUser, "tUserFileListV61.SaveUserToIndexFile"));
}

bool tUserFileListV61::SaveNewUserToIndexFile(tUserInfo& aUser)
{
    // Waiting for the index handles events, and a save of this user among them writes its record, with the id drawn
    // here or with one of its own; this save then has nothing left to add.
    const auto lWrittenMeanwhile = [&] { return aUser.UserID() >= 0 && !aUser.IndexDataChanged(); };
    constexpr int cMaxAttempts = 1000;
    for (int lAttempt = 0; lAttempt < cMaxAttempts; ++lAttempt) {
        const int lUserID = DrawUnusedID();
        if (lWrittenMeanwhile())
            return true;
        aUser.SetUserID(lUserID);
        const tBucketWrite lWritten = SaveUserToIndexFile(aUser, false, false, true);
        if (lWritten == tBucketWrite::bwTaken && lWrittenMeanwhile())
            return true;
        if (lWritten != tBucketWrite::bwTaken) {
            if (lWritten == tBucketWrite::bwFailed)
                aUser.SetUserID(cNoUserID);
            return lWritten == tBucketWrite::bwWritten;
        }
    }
    aUser.SetUserID(cNoUserID);
    return false;
}

bool tUserFileListV61::SaveUser(tUserInfo& aUser)
{
    // A save in between may write the index after this one made the user's record: a repeat writes the record again.
    bool lWritesIndex = false;
    return WriteOneSaveAtATime(aUser, [&] {
        if (lWritesIndex)
            aUser.SetIndexDataChanged();
        lWritesIndex = aUser.UserID() < 0 || aUser.IndexDataChanged();
        return WriteUser(aUser);
    });
}

bool tUserFileListV61::WriteUser(tUserInfo& aUser)
{
    using enum tBucketWrite;
    if (aUser.UserID() < 0) {
        aUser.SetIndexDataChanged();
        if (!SaveNewUserToIndexFile(aUser) || SaveUserToIndexFile(aUser, true, false) != bwWritten)
            return false;
        aUser.ClearIndexDataChanged();
    } else if (aUser.IndexDataChanged()) {
        if (SaveUserToIndexFile(aUser, false, false) != bwWritten
            || SaveUserToIndexFile(aUser, true, false) != bwWritten)
            return false;
        aUser.ClearIndexDataChanged();
    }
    return SaveUserMainFile(aUser);
}

bool tUserFileListV61::DeleteUser(tUserInfo& aUser)
{
    return tUserSettings::DeleteSettings(aUser.UserID()) && gPath.DeleteResultsFile(aUser.UserID())
           && SaveUserToIndexFile(aUser, false, true) == tBucketWrite::bwWritten
           && SaveUserToIndexFile(aUser, true, true) == tBucketWrite::bwWritten && tUserFileList::DeleteUser(aUser);
}

void tUserFileListV61::MirrorIndexedUser(int aUserID, const QString& aFailureText) const
{
    const std::unique_ptr<tLockedFile> lMirror = tSharedFiles::OpenForWrite(fMirrorFilename, aFailureText);
    if (!lMirror)
        return;
    QByteArray lContent = lMirror->Content();
    lContent.truncate(lContent.size() / tUserBucket::cSize * tUserBucket::cSize);
    if (FindBucket(lContent, aUserID))
        return;
    // The index is read again under the mirror's lock: a copy that deletes the user frees the index's bucket before
    // it waits for the mirror, so a user deleted meanwhile is not found here.
    const QByteArray lIndex = tSharedFiles::OpenForRead(fFilename).value_or(QByteArray());
    if (const auto lOffset = FindBucket(lIndex, aUserID))
        std::ignore = lMirror->Replace(lContent + lIndex.sliced(*lOffset, tUserBucket::cSize));
}

tUserPtr tUserFileListV61::SearchLoadIndexUser(const QString& aAccountName, const QString& aUsername, tUserPtr aUser)
{
    if (aUsername.isEmpty())
        return nullptr;
    const QString lAccount = aAccountName.toLower();
    const QString lName = aUsername.toLower();
    const auto lMatches = [&](const tUserIndexRecord& aRecord) {
        return lAccount.isEmpty() ? aRecord.LocalUsername == lName
                                  : aRecord.CloudUsername == lName && aRecord.CloudAccountname == lAccount;
    };
    const auto lSearch = [&](const QString& aFileName) -> std::optional<std::pair<tUserIndexRecord, QByteArray>> {
        const QByteArray lIndex = tSharedFiles::OpenForRead(aFileName).value_or(QByteArray());
        std::optional<std::pair<tUserIndexRecord, QByteArray>> lFound;
        ForEachRecord(lIndex, [&](const tUserIndexRecord& aRecord, qsizetype aOffset) {
            if (lMatches(aRecord))
                lFound.emplace(aRecord, lIndex.mid(aOffset, tUserBucket::cSize));
            return lFound.has_value();
        });
        return lFound;
    };

    tUserPtr lResult;
    Guarded("tUserFileListV61.SearchLoadIndexUser", [&] {
        auto lFound = lSearch(fFilename);
        const bool lOnlyInMirror = !lFound;
        if (!lFound)
            lFound = lSearch(fMirrorFilename);
        if (!lFound)
            return;
        lResult = aUser ? std::move(aUser) : std::make_shared<tUserInfo>();
        lResult->LoadFromIndexRecord(lFound->first);
        Adopt(*lResult);
        // The mirror's bucket goes back as it is, with all that the record holds.
        const QString lFailure = SaveFailureText(*lResult, "tUserFileListV61.SaveUserToIndexFile");
        if (lOnlyInMirror)
            WriteBucket(fFilename, lFound->first.UserID, lFound->second, false, false, lFailure);
        else if (!FindBucket(tSharedFiles::OpenForRead(fMirrorFilename).value_or(QByteArray()), lFound->first.UserID))
            MirrorIndexedUser(lFound->first.UserID, lFailure);
    });
    return lResult;
}
