#pragma once

#include "courses/assignments/assignment_ids.h"
#include "courses/assignments/course_selected.h"
#include "courses/course_defs.h"
#include "foundation/datetime.h"

#include <memory>

/// A course that is assigned to a class or to a student, and the student's position in it.
///
/// Unless the user chose the course, its path lies in the cloud cache of the signed-in account.
class tAssignment {
public:
    tAssignment() = default;
    /// With an invalid id: the service is yet to give it one.
    tAssignment(tAssignmentTypeID aTypeID, tWorkbookID aWorkbookID);
    // These two get a hashed id.
    tAssignment(tAssignmentTypeID aTypeID, const QString& aCoursePath) : tAssignment(std::move(aTypeID), 0, aCoursePath)
    {
    }
    tAssignment(tAssignmentTypeID aTypeID, tWorkbookID aWorkbookID, const QString& aCoursePath);

    /// A copy that also keeps the path that the source only looks up.
    void Assign(const tAssignment& aSource);

    // `tAssignments` is sorted by these two: change them before adding the assignment.
    const tAssignmentID& AssignmentID() const { return fAssignmentID; }
    void SetAssignmentID(const tAssignmentID& aID) { fAssignmentID = aID; }
    const tAssignmentTypeID& AssignmentTypeID() const { return fAssignmentTypeID; }
    void SetAssignmentTypeID(const tAssignmentTypeID& aTypeID) { fAssignmentTypeID = aTypeID; }
    tAssignmentType AssignmentType() const { return fAssignmentTypeID.AssignmentType; }
    int ClassID() const { return fAssignmentTypeID.ClassID; }
    const QString& Username() const { return fAssignmentTypeID.Username; }
    bool IsType(const tAssignmentTypeID& aFilter) const;

    tWorkbookID WorkbookID() const { return fWorkbookID; }
    /// Going from one workbook to another forgets the position.
    void SetWorkbookID(tWorkbookID aWorkbookID);
    static constexpr bool WorkbookIDIsValid(tWorkbookID aWorkbookID) { return aWorkbookID != 0; }

    /// Without a stored path, the one that `gAssignments` finds for the workbook. May be empty.
    QString CoursePath() const;
    QString CourseFilename() const;
    /// Whether the path names the same file of the cloud cache, case ignored.
    bool IsCoursePathEqual(const QString& aCoursePath) const;

    /// Whether the last synchronisation confirmed it.
    bool Valid() const { return fValid; }
    void SetValid(bool aValid) { fValid = aValid; }
    const QString& Assignedby() const { return fAssignedby; }
    void SetAssignedby(const QString& aTeacher) { fAssignedby = aTeacher; }
    const QString& Options() const { return fOptions; }
    void SetOptions(const QString& aOptions) { fOptions = aOptions; }

    // ISO 8601 texts, as the service sent them; empty when there is none.
    const QString& AssignedTime() const { return fAssignedTime; }
    void SetAssignedTime(const QString& aTime) { fAssignedTime = aTime; }
    const QString& Startdate() const { return fStartdate; }
    void SetStartdate(const QString& aTime) { fStartdate = aTime; }
    const QString& Deadline() const { return fDeadline; }
    void SetDeadline(const QString& aTime) { fDeadline = aTime; }
    // The same in UTC; 0 when there is none.
    tDateTime StartdateTime() const { return Iso8601ToDateTime(fStartdate).value_or(0); }
    void SetStartdateTime(tDateTime aUtc) { fStartdate = DateTimeToIso8601(aUtc); }
    tDateTime DeadlineTime() const { return Iso8601ToDateTime(fDeadline).value_or(0); }
    void SetDeadlineTime(tDateTime aUtc) { fDeadline = DateTimeToIso8601(aUtc); }
    // The same as "2024-03-15 12:00:00" in UTC; "-" when there is none, and the text itself when it is no time.
    QString AssignedTimeFormat() const { return FormatTime(fAssignedTime); }
    QString StartdateFormat() const { return FormatTime(fStartdate); }
    QString DeadlineFormat() const { return FormatTime(fDeadline); }

    /// This version knows no deadlines, start dates or options.
    bool UnSupportedFeaturesFound() const;

    tCourseSelected& CourseSelected() { return fCourseSelected; }
    const tCourseSelected& CourseSelected() const { return fCourseSelected; }
    /// The saved position, such as "1.2".
    QString GetCourseStateSaveState() const;
    void SetStateStr(const QString& aState) { fCourseSelected.SetStateStr(aState); }
    /// Whether it is the one that a course state uses among the assignments to its class or student.
    bool SelectedIngroup() const { return fSelectedIngroup; }
    void SetSelectedIngroup(bool aSelected) { fSelectedIngroup = aSelected; }
    /// "selectedingroup" or, for short, "s"; empty when it is not.
    QString GetSelectedIngroupStr(bool aCompleteStr) const;

    /// For the log.
    QString GetAssigmentStr() const;

private:
    static QString FormatTime(const QString& aIso8601);
    QString StoredFormOf(const QString& aCoursePath) const;

    tAssignmentID fAssignmentID;
    tAssignmentTypeID fAssignmentTypeID;
    tWorkbookID fWorkbookID = 0;
    QString fCoursePath;
    QString fAssignedTime;
    QString fStartdate;
    QString fDeadline;
    QString fAssignedby;
    QString fOptions;
    tCourseSelected fCourseSelected;
    bool fSelectedIngroup = false;
    bool fValid = true;
};

using tAssignmentPtr = std::shared_ptr<tAssignment>;
