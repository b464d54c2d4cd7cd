#pragma once

#include "users/results/result_memory_list.h"

#include <unordered_set>

/// The results of one file, which other running copies of the program may append to at any time. Every rewrite
/// replaces the file in one step: on failure the user is alerted and the old file stays.
class tResultFileList : public tResultMemoryList {
public:
    /// With a user id below 0, the records of any user are accepted.
    tResultFileList(int aUserID, QString aFilename) : fUserID(aUserID), fFilename(std::move(aFilename)) {}

    int LoadedUserID() const { return fUserID; }
    const QString& Filename() const { return fFilename; }

    /// Replaces the list with the file's records, and removes damaged ones from the file. A missing file is created.
    /// False when the file cannot be read or holds another user's record; the list then refuses to be saved.
    bool LoadResults(bool aIncludeCustomizedResults);
    /// Writes the list. Records of the file that the list has not loaded, such as those appended meanwhile, stay.
    bool SaveAllResults();
    /// Removes the file's records up to and including that day, except assigned ones that await their upload. The list
    /// is left alone. Answers their number, or none on failure. A test run only counts.
    std::optional<int> DeleteResults(tDateTime aBeforeDate, bool aTestRun);
    /// The first record that is the same result as that head; -1 when there is none.
    int IndexOfResultData(const tFileResultHeadV6& aResultHeader) const;
    virtual bool DeleteResultFile() { return false; }
    void Clear() override;

protected:
    enum class tWanted { All, FromCourses, Unsubmitted };
    bool LoadResultsFromFile(tWanted aWanted);

private:
    bool HasFilename(const char* aCaller) const;

    int fUserID;
    QString fFilename;
    bool fLoadFailed = false;
    /// The list's records at its last load or save. One of them that it lacks now was removed on purpose.
    std::unordered_set<tDateTime> fStoredTimes;
};

/// The results of a user of this computer.
class tResultsLoginUser : public tResultFileList {
public:
    explicit tResultsLoginUser(int aUserID);

    /// Gives the record its check value and appends it to the file of its own user, without reading that file.
    static bool SaveResult(tResultInfo& aResult);
    /// Adopts the records of a backup, except those whose time the list has, and answers how many. Saves nothing.
    int ImportFromStream(QByteArrayView aBytes, bool aMarkForUpload);
    /// Loads only the course results that await their upload; a sync time of -5 or less loads everything.
    bool LoadUnsubmittedCloudResults(tDateTime aLastSyncTime);
    /// Clears the upload mark of the file's records that are in the list, and removes them from the list.
    bool ClearDoUploadFlag(tResultMemoryList& aResultList);
    bool DeleteResultFile() override;
};

/// The downloaded results of a student, in the cache of the account that is signed in.
class tResultsCloudCache : public tResultFileList {
public:
    tResultsCloudCache(int aUserID, const QString& aCloudUsername);
};

/// The results of the user who is signed in; made on demand by that user.
extern constinit std::shared_ptr<tResultsLoginUser> gResultsLoginUser;
