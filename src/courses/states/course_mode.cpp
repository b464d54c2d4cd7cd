#include "courses/states/course_mode.h"

#include "courses/assignments/assignments.h"
#include "courses/catalog/standard_courses.h"
#include "courses/model/course_header.h"
#include "courses/strings.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "foundation/text.h"

#include <algorithm>

using enum tExerciseID;
using enum tExSetupSource;
using enum tTriStateBoolean;

namespace {

constexpr char cFreePracticeEntry[] = "Custom";

tExerciseStateType SetOf(tSetModuleAndLessonMode aMode)
{
    using enum tSetModuleAndLessonMode;
    return aMode == smmIntro || aMode == smmBegin || aMode == smmReset ? tExerciseStateType::estSaveState
                                                                       : tExerciseStateType::estCurrent;
}

/// Answers whether the value is a new one.
template <class T>
bool Change(T& aField, T aValue)
{
    return std::exchange(aField, aValue) != aValue;
}

tDefaultVisibility ConfiguredVisibility(const tCourseState& aState)
{
    return tStandardCourses::GetVisibility(aState.CourseType());
}

QString VisibleEntry(const QString& aName, tTriStateBoolean aVisible)
{
    return OSFormat("%s=%d", aName, aVisible == tsbTrue);
}

QString NameOfEntry(const QString& aEntry)
{
    return aEntry.section('=', 0, 0);
}

bool IsVisibleEntry(const QString& aEntry)
{
    return aEntry.section('=', 1).startsWith('1');
}

}  // namespace

tExerciseID tCourseMode::CurrentExerciseID() const
{
    if (ExSetupSource() == ceCustomized)
        return CustomExerciseID();
    return ExSetupSource() == ceCourse && SelectedCourse() ? SelectedCourse()->CourseSelected().ExerciseID() : excNone;
}

void tCourseMode::SetCurrentExerciseID(tExerciseID aExerciseID)
{
    if (ExSetupSource() == ceCustomized)
        SetCustomExerciseID(estCurrent, aExerciseID);
    else if (ExSetupSource() == ceCourse && SelectedCourse())
        SelectedCourse()->CourseSelected().SetExerciseID(aExerciseID);
}

bool tCourseMode::SetExSetupSourceCommon(tSetModuleAndLessonMode aMode, tExSetupSource aExSetupSource,
                                         tExerciseID aExerciseID, tModuleNLesson aPosition, bool aForceToEXnone)
{
    const tExerciseStateType lSet = SetOf(aMode);
    switch (aExSetupSource) {
    case ceNotSet: return Change(fExSetupSource[lSet], ceNotSet);
    case ceCustomized: return ChangeToCustomized(lSet, aExerciseID);
    case ceCourse: return ChangeToCourse(lSet, aExerciseID, aPosition, aForceToEXnone);
    }
    WarnInternal("tCourseMode.SetExSetupSourceCommon: unsupported ExSetupSource:%s", EnumName(aExSetupSource));
    return false;
}

bool tCourseMode::SetExSetupSourceNotSet(tSetModuleAndLessonMode aMode)
{
    return SetExSetupSourceCommon(aMode, ceNotSet, excNone, cNoLessonPosition, false);
}

bool tCourseMode::SetExSetupSourceCustomized(tSetModuleAndLessonMode aMode, tExerciseID aExerciseID)
{
    return SetExSetupSourceCommon(aMode, ceCustomized, aExerciseID, cNoLessonPosition, false);
}

bool tCourseMode::SetExSetupSourceCourse(tSetModuleAndLessonMode aMode, tExerciseID aExerciseID,
                                         tModuleNLesson aPosition, bool aForceToEXnone)
{
    return SetExSetupSourceCommon(aMode, ceCourse, aExerciseID, aPosition, aForceToEXnone);
}

bool tCourseMode::ChangeToCustomized(tExerciseStateType aSet, tExerciseID aExerciseID)
{
    bool lChanged = Change(fExSetupSource[aSet], ceCustomized);
    if (aExerciseID == excNone)
        WarnInternal("tCourseMode.SetExSetupSourceCommon: not supported ExSetupSource:%s ExerciseId:%s",
                     EnumName(ceCustomized), EnumName(aExerciseID));
    else
        lChanged |= Change(fCustomExerciseID[aSet], aExerciseID);
    return lChanged;
}

bool tCourseMode::ChangeToCourse(tExerciseStateType aSet, tExerciseID aExerciseID, tModuleNLesson aPosition,
                                 bool aForceToEXnone)
{
    const tExSetupSource lOldSource = std::exchange(fExSetupSource[aSet], ceCourse);
    bool lChanged = lOldSource != ceCourse;
    if (!SelectedCourse())
        return lChanged;

    const tExerciseID lOldExercise = SelectedCourse()->CourseSelected().ExerciseID();
    const tModuleNLesson lOldPosition = SelectedCourse()->GetModuleAndLesson(aSet);
    if (aPosition != lOldPosition || lOldExercise != (aForceToEXnone ? excNone : aExerciseID)) {
        SelectedCourse()->SetModuleAndLesson(aSet, aPosition, aForceToEXnone);
        lChanged = true;
    }
    if (!aForceToEXnone && lOldExercise != aExerciseID)
        WarnInternal("tCourseMode.SetExSetupSourceCommon: Exercise not same ExSetupSource:%s (%s) ExerciseID:%s (%s) "
                     "Module:%d (%d) Lesson:%d (%d) ForceToEXnone:%d",
                     EnumName(ceCourse), EnumName(lOldSource), EnumName(aExerciseID), EnumName(lOldExercise),
                     aPosition.Module, lOldPosition.Module, aPosition.Lesson, lOldPosition.Lesson, aForceToEXnone);

    if (aSet == estSaveState && SelectedCourseID(estSaveState) != SelectedCourseID(estCurrent)) {
        SetSelectedCourseID(estSaveState, SelectedCourseID(estCurrent));
        lChanged = true;
    }
    return lChanged;
}

void tCourseMode::GetListOfCourses(QStringList& /*aCourseList*/) const {}

void tCourseMode::ClearCourse()
{
    SetExSetupSource(ceCustomized);
    if (tStandardCourses::Count() > 0)
        SetSelectedCourse(tStandardCourses::ItemsType(0));
}

void tCourseMode::SetSelectedCourseFromPath(const QString& aCoursePath)
{
    if (aCoursePath.isEmpty()) {
        ClearCourse();
        return;
    }
    const tCourseType lType = tStandardCourses::GetCourseTypeFromCoursePath(aCoursePath);
    if (lType == tCourseType::ctExternalOwnChoice) {
        if (!CourseOwnChoice())
            Add(tCourseState::CreateType(lType));
        gAssignments.CreateSingleInstance(tAssignmentTypeID::UserChosen(), aCoursePath,
                                          "tCourseMode.SetSelectedCourseFromPath");
    }
    SetSelectedCourse(lType);
    SetExSetupSource(ceCourse);
}

void tCourseMode::SetSelectedCourseFromWorkbookID(tWorkbookID aWorkbookID)
{
    if (aWorkbookID == 0) {
        ClearCourse();
        return;
    }
    const tCourseType lType = CourseTypeOf(tCourseHeader::LookupWorkbookVersion(aWorkbookID));
    if (IsStandardCourseType(lType))
        SetSelectedCourse(lType);
    else
        WarnInternal("tCourseMode.SetSelectedCourseFromWorkBookID: not supported CourseType:%s", CourseTypeName(lType));
}

std::vector<tCourseStatePtr> tCourseMode::StandardStates() const
{
    return {begin(), std::ranges::find_if_not(*this, &tCourseState::IsStandardCourse)};
}

QString tCourseMode::VisibleCoursesXML() const
{
    QStringList lEntries{VisibleEntry(cFreePracticeEntry, fCustomizedIsVisible)};
    for (const tCourseStatePtr& lState : StandardStates())
        lEntries << VisibleEntry(tStandardCourses::GetXMLid(lState->CourseType()), lState->Visible());
    return (lEntries + fUnknownVisibleCoursesXML).join(';');
}

void tCourseMode::SetVisibleCoursesXML(const QString& aText)
{
    fUnknownVisibleCoursesXML.clear();
    QStringList lEntries = SplitToStringList(aText, ';');
    if (lEntries.isEmpty())
        return;
    const QString lFirst = lEntries.takeFirst();
    if (NameOfEntry(lFirst) != cFreePracticeEntry)
        WarnInternal("tCourseMode.SetVisibleCoursesXML: expected customized as first element");
    fCustomizedIsVisible = ToTriState(IsVisibleEntry(lFirst));

    for (const QString& lEntry : lEntries) {
        const auto lType = tStandardCourses::GetCourseTypefromXMLid(NameOfEntry(lEntry));
        if (const auto lState = lType ? GetItemByCourseType(*lType) : nullptr)
            lState->SetVisible(
                ToTriState(IsVisibleEntry(lEntry) && ConfiguredVisibility(*lState) != tDefaultVisibility::dfvNever));
        else if (!lEntry.isEmpty())
            fUnknownVisibleCoursesXML << lEntry;
    }
}

std::vector<tVisibleCourse> tCourseMode::VisibleCourses(QString (tCourseState::*aText)() const) const
{
    std::vector<tVisibleCourse> lCourses;
    for (const tCourseStatePtr& lState : StandardStates()) {
        if (ConfiguredVisibility(*lState) != tDefaultVisibility::dfvNever)
            lCourses.push_back({std::invoke(aText, lState), Ord(lState->CourseType())});
    }
    lCourses.push_back({ProgStr(str::CustomizedPractice), tVisibleCourse::cFreePractice});
    return lCourses;
}

std::vector<tVisibleCourse> tCourseMode::VisibleCoursesList() const
{
    return VisibleCourses(&tCourseState::TitleWithLanguage);
}

std::vector<tVisibleCourse> tCourseMode::VisibleCoursesPathList() const
{
    return VisibleCourses(&tCourseState::Path);
}

void tCourseMode::VisibleCoursesReset()
{
    fCustomizedIsVisible = tsbNotSet;
    for (const tCourseStatePtr& lState : StandardStates())
        lState->SetVisible(tsbNotSet);
}

void tCourseMode::VisibleCoursesUpdateNotSet(const QString& aLanguage)
{
    if (fCustomizedIsVisible == tsbNotSet)
        fCustomizedIsVisible = tsbTrue;
    for (const tCourseStatePtr& lState : StandardStates()) {
        if (lState->Visible() == tsbNotSet)
            lState->SetVisible(tStandardCourses::GetIsVisible(lState->CourseType(), aLanguage));
    }
}

void tCourseMode::UpdateAvailableCourses(const QString& aXmlCourseListBefore, const QString& aXmlCourseListAfter)
{
    for (const tCourseStatePtr& lState : StandardStates()) {
        const QString lID = tStandardCourses::GetXMLid(lState->CourseType());
        if (ConfiguredVisibility(*lState) == tDefaultVisibility::dfvLanguageMatch && aXmlCourseListAfter.contains(lID)
            && !aXmlCourseListBefore.contains(lID))
            lState->SetVisible(tsbTrue);
    }
}
