#pragma once

#include "courses/assignments/assignment.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class tSubscription;
class tXmlNode;

// How the cloud's course lists answer; none for a course that they do not have.
using tGetCourseIDEvent = std::function<std::optional<tWorkbookID>(const QString& aCoursePath)>;
using tGetCoursePathEvent = std::function<std::optional<QString>(tWorkbookID aCourseID)>;

/// Assignments, sorted by type, then by class or student, then by id. An index counts within the assignments that match
/// the filter which comes with it.
class tAssignments {
public:
    const std::vector<tAssignmentPtr>& Items() const { return fItems; }
    std::vector<tAssignmentPtr> Matching(const tAssignmentTypeID& aFilter) const;
    int Count(const tAssignmentTypeID& aFilter = tAssignmentTypeID::Any()) const;
    bool IsEmpty(const tAssignmentTypeID& aFilter = tAssignmentTypeID::Any()) const { return Count(aFilter) == 0; }
    /// None, with a warning, when there is no such assignment.
    tAssignmentPtr GetAssignment(int aIndex, const tAssignmentTypeID& aFilter) const;
    // -1 when there is none.
    /// Only the file name counts.
    int IndexOfAssignment(const QString& aCoursePath, const tAssignmentTypeID& aFilter) const;
    int IndexOfAssignment(const tAssignmentID& aID, const tAssignmentTypeID& aFilter) const;
    /// Appends the file name of each matching assignment's course.
    void GetAssignedCourses(const tAssignmentTypeID& aFilter, QStringList& aCourseList) const;

    void Add(tAssignmentPtr aAssignment);
    void Remove(const tAssignment& aAssignment);
    /// Takes it out of the list and hands it over; none when it is not listed.
    tAssignmentPtr Extract(const tAssignment& aAssignment);
    /// By its place in `Items`; an index outside throws.
    void Delete(int aIndex);
    void Clear(const tAssignmentTypeID& aFilter = tAssignmentTypeID::Any());
    void SetValid(bool aValid, const tAssignmentTypeID& aFilter);
    void ClearInValid(const tAssignmentTypeID& aFilter);
    /// Makes it a new, local assignment of that course to the same class or student. The position is lost.
    void UpdateAssignment(tAssignment& aAssignment, tWorkbookID aWorkbookID, const QString& aCoursePath);
    /// Sees to it that the class or student has a valid assignment of that course, in place of any other course.
    /// None for a type id that is not valid.
    tAssignmentPtr CreateSingleInstance(const tAssignmentTypeID& aTypeID, const QString& aCoursePath,
                                        const QString& aCaller);

    /// Marks as invalid the assignments that need a later version, and all but the last of those to one class or
    /// student. Answers whether there were any; aForceClean also deletes every invalid one.
    bool CheckUnSupportedFeatures(const tAssignmentTypeID& aFilter, bool aForceClean);
    /// Set when that check finds something in a list that has been read.
    bool UnSupportedFeaturesFound() const { return fUnSupportedFeaturesFound; }

    /// The lookups serve until the subscription ends, or until others are set.
    tSubscription SetCourseLookups(tGetCourseIDEvent aOnGetCourseID, tGetCoursePathEvent aOnGetCoursePath);
    /// 0 for an unknown course.
    tWorkbookID GetCourseID(tAssignmentType aType, const QString& aCoursePath) const;
    /// Empty for an unknown course.
    QString GetCoursePath(tAssignmentType aType, tWorkbookID aCourseID) const;
    /// Brings the cloud assignments' workbook ids, or else their paths, in line with the lookups, and marks them valid.
    void UpdateCloudAssignmentsCourseIDs(bool aUpdateCourseID, bool aUpdateCoursePath, const QString& aCaller = {});

    // The cloud assignments as children of an element.
    /// Adds those that are new. aReplace also updates the known ones and deletes those that are not listed.
    void ReadXMLassignmentsNodes(tXmlNode aParent, tXMLMode aXMLMode, const tAssignmentIsForMeInfo& aInfo,
                                 bool aReplace);
    void WriteXMLassignmentsNodes(tXmlNode aParent, tXMLMode aXMLMode, const tAssignmentIsForMeInfo& aInfo) const;
    // The student's positions in them.
    /// Without aReplace, only where no lesson has been chosen yet.
    void ReadXMLassignmentstatesNodes(tXmlNode aParent, tXMLMode aXMLMode, const tAssignmentIsForMeInfo& aInfo,
                                      bool aReplace);
    void WriteXMLassignmentstatesNodes(tXmlNode aParent, tXMLMode aXMLMode, const tAssignmentIsForMeInfo& aInfo) const;
    /// A text that changes whenever one of those positions does.
    QString GetAssignmentstateChangedStr() const;

    // Replies of the service. A failure is reported.
    /// The whole list, which replaces the cloud assignments.
    void ReadXMLassignmentsNodeFromCloud(const QByteArray& aReply, tXMLMode aXMLMode);
    /// An assignment that has just been added.
    void ReadXMLassignmentNodeFromCloud(const QByteArray& aReply, tXMLMode aXMLMode);

    // The cache file of the signed-in account.
    static bool AssignmentsFileExists();
    /// Adds the cached assignments that the list lacks.
    bool LoadAssignments();
    bool SaveAssignments() const;

private:
    struct tCourseLookups {
        tGetCourseIDEvent OnGetCourseID;
        tGetCoursePathEvent OnGetCoursePath;
        bool Active = true;
    };

    void Sort();
    tAssignmentPtr FindCloudAssignment(const tAssignmentID& aID) const;
    std::vector<tAssignmentPtr> CloudAssignmentsFor(const tAssignmentIsForMeInfo& aInfo) const;
    /// A known assignment is read again, and becomes valid, only when aReread says so.
    void ReadAssignment(tXmlNode aElement, tXMLMode aXMLMode, const std::function<bool(const tAssignment&)>& aReread);

    std::vector<tAssignmentPtr> fItems;
    std::weak_ptr<tCourseLookups> fLookups;
    bool fUnSupportedFeaturesFound = false;
};

/// Every assignment that the program knows of. It is cleared at logout.
extern constinit tAssignments gAssignments;
