#pragma once

#include "cloud/protocol/web_records.h"
#include "courses/course_defs.h"
#include "foundation/events.h"
#include "users/accounts/cloud_cache_user.h"

#include <QStringList>

#include <memory>
#include <vector>

// What the signed-in account's cloud cache folder knows of courses: the service's list and the downloaded files.

struct tCourseListItem {
    QString Filename;  ///< without a folder
    QString Title;
    QString Author;
    tWorkbookID CourseID = 0;
    int Version = -1;  ///< the service's, of the file; -1 when unknown

    void SetData(const tXMLtutorData& aTutorData);
};

enum class tCourseProperty : std::uint8_t { cpoTitle, cpoFilename, cpoAuthor };
enum class tCourseListType : std::uint8_t { cltNotSet, cltOnline, cltLocal };

/// A list of courses with its CSV file in the cloud cache folder: one course a line, as file name, title, author, id
/// and version.
class tCloudCoursesCacheList {
public:
    explicit tCloudCoursesCacheList(QString aFilename) : fFilename(std::move(aFilename)) {}
    virtual ~tCloudCoursesCacheList() = default;
    Q_DISABLE_COPY_MOVE(tCloudCoursesCacheList)

    const std::vector<tCourseListItem>& Items() const { return fItems; }
    int Count() const { return static_cast<int>(fItems.size()); }
    /// Whether its file has been read since the last `Clear`.
    bool HasBeenLoaded() const { return fHasBeenLoaded; }

    /// Replaces the list with its file; a missing file gives an empty list. Lines that cannot be read are skipped.
    virtual void LoadFromCache();
    /// Replaces the file. False, with an alert, when it cannot.
    virtual bool SaveToCache();
    virtual bool Save() { return SaveToCache(); }
    virtual void Clear();

    void Add(const QString& aFilename, const QString& aTitle, const QString& aAuthor, tWorkbookID aCourseID,
             int aVersion);
    void AddTutor(const tXMLtutorData& aTutorData);
    /// Updates the item with the tutor's id, or adds one.
    void UpdateTutor(const tXMLtutorData& aTutorData);

    // None for an empty name and for id 0. Names are compared exactly.
    virtual const tCourseListItem* GetCourse(const QString& aFilename) const;
    const tCourseListItem* GetCourse(tWorkbookID aCourseID) const;
    // 0 or empty when there is no such course.
    tWorkbookID GetCourseID(const QString& aFilename) const;
    QString GetFileName(tWorkbookID aCourseID) const;
    QString GetTitle(const QString& aFilename) const;
    QString GetTitle(tWorkbookID aCourseID) const;
    /// The cloud cache path of each id's course; an id that comes twice keeps its first.
    tCoursePathsByID GetAsIDFilenameList() const;
    void SortByProperty(tCourseProperty aCourseProperty);

    /// The lines of the file, and back.
    QByteArray ToCsv() const;
    static std::vector<tCourseListItem> FromCsv(const QByteArray& aContent);

protected:
    QString FilePath() const;

    std::vector<tCourseListItem> fItems;
    bool fHasBeenLoaded = false;
    bool fHasBeenUpdated = false;

private:
    QString fFilename;
};

/// What the service's course list last said.
class tCloudCoursesCacheOnline final : public tCloudCoursesCacheList {
public:
    tCloudCoursesCacheOnline() : tCloudCoursesCacheList("CourseList.csv") {}

    /// Since the last `Clear`.
    bool HasBeenUpdated() const { return fHasBeenUpdated; }
    bool Save() override;
    /// Keeps the ids that the list has, and appends their file names.
    void IntersectCourseIDs(std::vector<tWorkbookID>& aCourseIdList, QStringList& aCourseFilenames) const;
};

/// The courses that have been downloaded into the cloud cache folder.
class tCloudCoursesCacheLocal final : public tCloudCoursesCacheList {
public:
    tCloudCoursesCacheLocal() : tCloudCoursesCacheList("CourseListLocal.csv") {}

    /// Drops the items whose file is gone; true when there was none.
    bool RemoveMissingFiles();
    void LoadFromCache() override;
    bool SaveToCache() override;
    /// Also takes a path in the cloud cache folder.
    const tCourseListItem* GetCourse(const QString& aFilename) const override;
    using tCloudCoursesCacheList::GetCourse;
    /// Removes the empty names and those whose file is in the cloud cache folder already.
    static void RemoveCoursesInCloudCache(QStringList& aCourseList);
};

/// Both lists, and the course lookups of `gAssignments` over them.
class tCloudCourseCache {
public:
    tCloudCourseCache();
    Q_DISABLE_COPY_MOVE(tCloudCourseCache)

    tCloudCoursesCacheOnline& OnlineList() { return fOnlineList; }
    tCloudCoursesCacheLocal& LocalList() { return fLocalList; }

    /// Looks in the list of that type, or in both, the online one first; the type becomes where it was found.
    const tCourseListItem* GetCourse(const QString& aCoursePath, tCourseListType& aListType) const;
    const tCourseListItem* GetCourse(tWorkbookID aCourseID, tCourseListType& aListType) const;
    tWorkbookID GetCourseID(const QString& aCoursePath) const;
    QString GetCoursePath(tWorkbookID aCourseID) const;
    /// Keeps the names of the courses that are new or changed on the service.
    void RemoveCoursesNotToDownload(QStringList& aCourseFilenames) const;

private:
    template <class tCourseKey>
    const tCourseListItem* FindCourse(const tCourseKey& aKey, tCourseListType& aListType) const;

    tCloudCoursesCacheOnline fOnlineList;
    tCloudCoursesCacheLocal fLocalList;
    tSubscription fLookups;
};

/// These exist while the kernel runs.
extern constinit std::unique_ptr<tCloudCourseCache> gCloudCourseCache;
