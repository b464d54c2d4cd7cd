#pragma once

#include "courses/assignments/assignment_ids.h"
#include "foundation/datetime.h"

#include <QStringList>

#include <memory>
#include <vector>

/// A class of students in a cloud account.
struct tClassInfo {
    static constexpr int cRecordSize = 308;

    int ClassID = 0;  ///< the service's; that of a real class lies above 0
    QString Name;
    QString CloudAccountname;

    // These two leave the id out.
    bool IsEqual(const tClassInfo& aOther) const;
    void Assign(const tClassInfo& aSource);

    /// The record of the classes file. It holds 39 bytes of the name and 127 of the account.
    QByteArray AsFileV6() const;
    static tClassInfo FromFileV6(const QByteArray& aRecord);
};

/// A list of classes. What it hands out by pointer or reference is valid until it changes.
class tClassMemoryList {
public:
    const std::vector<tClassInfo>& Items() const { return fItems; }
    int Count() const { return static_cast<int>(fItems.size()); }
    const tClassInfo& GetItem(int aIndex) const { return fItems.at(aIndex); }
    /// Null for an unknown id.
    const tClassInfo* GetClass(int aClassID) const;
    /// Empty for an unknown id.
    QString GetClassName(int aClassID) const;
    /// The names, joined by ", "; "-" for no ids.
    QString GetClassTitles(const tArrayOfClassID& aClassIDs) const;
    /// Those of the classes that exist, sorted by name.
    tClassMemoryList GetFilteredClassList(const tArrayOfClassID& aClassIDs) const;

    /// At the end or, in a sorted list, by its name. Two classes may have one name.
    void AddClass(tClassInfo aClass);

    // What `gAssignments` has for the classes that exist.
    /// Appends the file names of the courses of those classes, or of all.
    void GetListOfCourses(const tArrayOfClassID& aClassIDs, QStringList& aCourseList) const;
    void GetListOfCourses(QStringList& aCourseList) const { GetListOfCourses(ClassIDs(), aCourseList); }
    /// Of the class's first assignment; empty when it has none.
    QString GetClassCoursePath(int aClassID) const;
    tArrayOfClassID GetClassesWithAssignedCourse(const QString& aCoursePath) const;

protected:
    tArrayOfClassID ClassIDs() const;

    std::vector<tClassInfo> fItems;
    bool fSorted = false;
};

/// The classes of the signed-in account, and their file in its cloud cache. From the first load on they are sorted.
class tClasses : public tClassMemoryList {
public:
    // Selected ids that are no class.
    static constexpr int cStudentsInNoClass = -1;
    static constexpr int cNoneSelected = -2;

    void Clear();

    /// Replaces the list, and keeps the selection if it can. False, and no change, when the file cannot be opened.
    bool LoadClasses();
    /// With aLoadAll, also the records that are no real class.
    bool LoadClassFile(const QString& aFileName, bool aLoadAll);
    /// Replaces or adds that class's record, in the file only.
    static bool SaveClass(const tClassInfo& aClass);
    bool SaveClasses() const;
    /// Adds the class, or updates the one with its id, in the list and in the file.
    void CheckAddClass(const tClassInfo& aClass);

    int SelectedClassID() const { return fSelectedClassID; }
    /// An id from 0 on that names no class selects none.
    void SetSelectedClassID(int aClassID);
    const tClassInfo* SelectedClass() const { return fSelectedClassID < 0 ? nullptr : GetClass(fSelectedClassID); }

    /// When the list was loaded or updated; -1 before that.
    tDateTime LastChange() const { return fLastChange; }
    void SetLastChange(tDateTime aTime) { fLastChange = aTime; }

    /// Those classes or, for no ids, all.
    tClassMemoryList GetVisibleClassList(const tArrayOfClassID& aClassIDs) const;
    /// The caption of the students who are in no class.
    static QString GetStudentsNotInClassStr();
    /// "{3,5}", for the log.
    QString PrintClassIdStr() const;

private:
    static constexpr tDateTime cNeverLoaded = -1;

    int fSelectedClassID = cNoneSelected;
    tDateTime fLastChange = cNeverLoaded;
};

extern constinit std::unique_ptr<tClasses> gClasses;
