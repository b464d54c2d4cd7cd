#include "courses/assignments/assignment.h"

#include "courses/assignments/assignments.h"
#include "foundation/diagnostics.h"
#include "foundation/storage/os_files.h"
#include "foundation/system/paths.h"
#include "foundation/text.h"

#include <QDateTime>

using enum tAssignmentType;

tAssignment::tAssignment(tAssignmentTypeID aTypeID, tWorkbookID aWorkbookID)
    : fAssignmentTypeID(std::move(aTypeID)), fWorkbookID(aWorkbookID)
{
}

tAssignment::tAssignment(tAssignmentTypeID aTypeID, tWorkbookID aWorkbookID, const QString& aCoursePath)
    : tAssignment(std::move(aTypeID), aWorkbookID)
{
    fAssignmentID = tAssignmentID::CreateHashed(fAssignmentTypeID);
    fCoursePath = StoredFormOf(aCoursePath);
}

void tAssignment::Assign(const tAssignment& aSource)
{
    *this = aSource;
    fCoursePath = StoredFormOf(CoursePath());
}

QString tAssignment::StoredFormOf(const QString& aCoursePath) const
{
    return AssignmentType() == atUserChosen ? aCoursePath : gPath.AddCloudCoursePathCheck(aCoursePath, "tAssignment");
}

bool tAssignment::IsType(const tAssignmentTypeID& aFilter) const
{
    const bool lIsSameType = AssignmentType() == aFilter.AssignmentType;
    switch (aFilter.AssignmentType) {
    case atAny: return true;
    case atCloud: return AssignmentType() == atClass || AssignmentType() == atPersonal;
    case atClass: return lIsSameType && (aFilter.ClassID == cAnyClassID || aFilter.ClassID == ClassID());
    case atPersonal: return lIsSameType && (aFilter.Username == cAnyUsername || aFilter.Username == Username());
    case atUserChosen: return lIsSameType && aFilter == tAssignmentTypeID::UserChosen();
    case atNone: break;
    }
    return false;
}

void tAssignment::SetWorkbookID(tWorkbookID aWorkbookID)
{
    if (aWorkbookID != fWorkbookID && WorkbookIDIsValid(aWorkbookID) && WorkbookIDIsValid(fWorkbookID))
        fCourseSelected.Clear();
    fWorkbookID = aWorkbookID;
}

QString tAssignment::CoursePath() const
{
    if (fCoursePath.isEmpty() && WorkbookIDIsValid(fWorkbookID))
        return gAssignments.GetCoursePath(AssignmentType(), fWorkbookID);
    return fCoursePath;
}

QString tAssignment::CourseFilename() const
{
    return ExtractFileName(CoursePath());
}

bool tAssignment::IsCoursePathEqual(const QString& aCoursePath) const
{
    const QString lPath = StoredFormOf(aCoursePath);
    if (AssignmentType() == atUserChosen)
        WarnInternal("tAssignment.IsCoursePathEqual: warning AssignmentType:%s", fAssignmentTypeID.PrintStr());
    else if (!gPath.IsCloudFileNameCheck(lPath))
        WarnInternal("tAssignment.IsCoursePathEqual: CoursePath:%s no info", aCoursePath);
    return SameText(lPath, CoursePath());
}

QString tAssignment::FormatTime(const QString& aIso8601)
{
    if (aIso8601.isEmpty())
        return "-";
    // The same digits and separators in every language. A time that cannot be read is shown as it came, for a dash
    // would tell a teacher that there is none.
    const auto lTime = Iso8601ToDateTime(aIso8601);
    return lTime ? ToQDateTime(*lTime).toString("yyyy-MM-dd hh:mm:ss") : aIso8601;
}

bool tAssignment::UnSupportedFeaturesFound() const
{
    return !fDeadline.isEmpty() || !fStartdate.isEmpty() || !fOptions.isEmpty();
}

QString tAssignment::GetCourseStateSaveState() const
{
    return fCourseSelected.GetSelectedLessonStr(tExerciseStateType::estSaveState);
}

QString tAssignment::GetSelectedIngroupStr(bool aCompleteStr) const
{
    if (!fSelectedIngroup)
        return {};
    return aCompleteStr ? "selectedingroup" : "s";
}

QString tAssignment::GetAssigmentStr() const
{
    return OSFormat(
        "%sType:%s AssignedTime:%-24s Deadline:%-24s Startdate:%-24s AssignedBy:%-8s WorkbookId:%20u Options:%-36s ",
        fAssignmentID.PrintStr(), fAssignmentTypeID.PrintStr(), fAssignedTime, fDeadline, fStartdate, fAssignedby,
        fWorkbookID, fOptions);
}
