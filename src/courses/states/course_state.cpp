#include "courses/states/course_state.h"

#include "courses/assignments/assignments.h"
#include "courses/assignments/classes.h"
#include "courses/catalog/course_cache.h"
#include "courses/catalog/standard_courses.h"
#include "courses/model/course.h"
#include "foundation/diagnostics.h"
#include "foundation/numeric.h"
#include "foundation/prog_str.h"
#include "foundation/text.h"

#include <algorithm>

using enum tCourseType;
using enum tExerciseStateType;

namespace {

/// Who refuses to take from a state of another kind: a student's or a class's state names itself.
const char* RefusingClass(tCourseStateType aTarget, bool aSourceIsExternal)
{
    if (aSourceIsExternal && aTarget == tCourseStateType::cstPersonal)
        return "tCourseStatePersonal";
    if (aSourceIsExternal && aTarget == tCourseStateType::cstClass)
        return "tCourseStateClass";
    return "tCourseStateExternal";
}

}  // namespace

tCourseStatePtr tCourseState::CreateType(tCourseType aCourseType, const tAssignmentTypeID& aTypeID)
{
    switch (aCourseType) {
    case ctExternalByTeacher: return std::make_shared<tCourseStatePersonal>(aTypeID.Username);
    case ctExternalByClass: return std::make_shared<tCourseStateClass>(aTypeID.ClassID);
    case ctExternalOwnChoice: return std::make_shared<tCourseStateUserChosen>();
    default: return std::make_shared<tCourseStateStandard>(aCourseType);
    }
}

void tCourseState::Assign(const tCourseState& aSource)
{
    fCourseType = aSource.fCourseType;
    CourseSelected().Assign(aSource.CourseSelected());
}

bool tCourseState::IsSameCourseState(tCourseType aCourseType, const tAssignmentTypeID&) const
{
    return fCourseType == aCourseType;
}

void tCourseState::SetVisible(tTriStateBoolean)
{
    WarnInternal("tCourseState.SetIsVisible: Only standard courses can have their visibility changed");
}

QString tCourseState::CourseIDStr() const
{
    return OSFormat("%20u", CourseID());
}

std::shared_ptr<tCourse> tCourseState::FullCourse() const
{
    const QString lPath = Path();
    return lPath.isEmpty() ? nullptr : gCourseCache.GetCourseWithMessage(lPath, CourseCategory());
}

QString tCourseState::Title() const
{
    const auto lCourse = FullCourse();
    return lCourse ? lCourse->Header()->GetTitle() : QString();
}

QString tCourseState::TitleWithLanguage() const
{
    const QString lLanguage = tStandardCourses::GetLanguageFromCoursePath(Path());
    if (lLanguage.isEmpty() || SameText(lLanguage, tProgStr::LanguageName()))
        return Title();
    const qsizetype lRegion = lLanguage.indexOf('_');
    return OSFormat("%s (%s)", Title(), lRegion > 0 ? lLanguage.left(lRegion) : lLanguage);
}

tCourseSelected& tCourseState::CourseSelected()
{
    const auto lAssignment = Assignment();
    return lAssignment ? lAssignment->CourseSelected() : fCourseSelected;
}

const tCourseSelected& tCourseState::CourseSelected() const
{
    const auto lAssignment = Assignment();
    return lAssignment ? lAssignment->CourseSelected() : fCourseSelected;
}

void tCourseState::Clear()
{
    if (KeepsPosition())
        CourseSelected().Clear();
}

tExerciseID tCourseState::ExerciseID() const
{
    return KeepsPosition() ? CourseSelected().ExerciseID() : tExerciseID::excNone;
}

void tCourseState::SetExerciseID(tExerciseID aExerciseID)
{
    if (KeepsPosition())
        CourseSelected().SetExerciseID(aExerciseID);
}

tModuleNLesson tCourseState::SelectedLesson() const
{
    return KeepsPosition() ? CourseSelected().SelectedLesson() : tModuleNLesson();
}

void tCourseState::SetSelectedLesson(tExerciseStateType aType, tModuleNLesson aPosition)
{
    if (KeepsPosition())
        CourseSelected().SetSelectedLesson(aType, aPosition);
}

tModuleNLesson tCourseState::GetModuleAndLesson(tExerciseID aExerciseID)
{
    const auto lCourse = FullCourse();
    if (!lCourse)
        return cNoLessonPosition;
    const tExerciseID lExercise = lCourse->IsMixed() ? tExerciseID::excNone : aExerciseID;
    const tCourseModuleList& lModules = lCourse->GetModuleList(lExercise);
    tModuleNLesson lPosition = CourseSelected().GetModuleAndLesson(estCurrent, lExercise);

    if (!lModules.FindLesson({lPosition.Module, 0})) {
        const auto lFirst = std::ranges::find_if_not(lModules, &tCourseModule::IsEmpty);
        if (lFirst == lModules.end())
            return cNoLessonPosition;
        lPosition.Module = static_cast<int>(lFirst - lModules.begin());
        CourseSelected().SetModuleAndLesson(estSaveState, lExercise, lPosition);
    }
    if (!lModules.FindLesson(lPosition))
        lPosition.Lesson = 0;
    return lPosition;
}

void tCourseState::SetModuleAndLesson(tExerciseStateType aType, tModuleNLesson aPosition, bool aForceToEXnone)
{
    if (aForceToEXnone)
        SetExerciseID(tExerciseID::excNone);
    SetSelectedLesson(aType, aPosition);
}

QString tCourseState::AsXmlState() const
{
    return KeepsPosition() ? CourseSelected().GetStateStr() : QString();
}

void tCourseState::SetAsXmlState(const QString& aState)
{
    if (KeepsPosition() && CourseSelected().SetStateStr(aState))
        fHasBeenSetFromXML = true;
}

QString tCourseState::GetCourseStateSaveState(bool aAsXmlState) const
{
    const tCourseSelected& lSelected = CourseSelected();
    return aAsXmlState ? lSelected.GetStateStr(estSaveState) : lSelected.GetSelectedLessonStr(estSaveState);
}

void tCourseStateStandard::Assign(const tCourseState& aSource)
{
    tCourseState::Assign(aSource);
    fIsVisible = aSource.Visible();
}

QString tCourseStateStandard::Path() const
{
    return tStandardCourses::GetBestLangFilePath(CourseType());
}

void tCourseStateStandard::SetWorkbookID(tWorkbookID)
{
    WarnInternal("tCourseStateStandard.SetWorkbookID: WorkbookID for standard course cannot be set");
}

tCourseStateExternal::tCourseStateExternal(tCourseType aCourseType, tCourseStateType aStateType,
                                           tAssignmentTypeID aTypeID)
    : tCourseState(aCourseType, aStateType), fTypeID(std::move(aTypeID))
{
    if (const auto lAssignment = Assignment())
        lAssignment->SetSelectedIngroup(true);
}

void tCourseStateExternal::Assign(const tCourseState& aSource)
{
    tCourseState::Assign(aSource);
    const auto* lSource = dynamic_cast<const tCourseStateExternal*>(&aSource);
    if (!lSource || lSource->CourseStateType() != CourseStateType()) {
        WarnInternal("%s.Assign: Cannot assign CourseStates of different types",
                     RefusingClass(CourseStateType(), lSource != nullptr));
        return;
    }
    fTypeID = lSource->fTypeID;
    fAssignmentIndex = lSource->fAssignmentIndex;
    fMatchedPath = lSource->fMatchedPath;
}

tAssignmentPtr tCourseStateExternal::Assignment() const
{
    const auto lGroup = gAssignments.Matching(fTypeID);
    if (lGroup.empty())
        return nullptr;
    fAssignmentIndex = std::min(fAssignmentIndex, static_cast<int>(lGroup.size()) - 1);
    return lGroup[fAssignmentIndex];
}

bool tCourseStateExternal::IsValid() const
{
    const auto lAssignment = Assignment();
    return lAssignment && lAssignment->Valid();
}

QString tCourseStateExternal::Path() const
{
    const auto lAssignment = Assignment();
    return lAssignment ? lAssignment->CoursePath() : QString();
}

tWorkbookID tCourseStateExternal::WorkbookID() const
{
    const auto lAssignment = Assignment();
    return lAssignment ? lAssignment->WorkbookID() : 0;
}

void tCourseStateExternal::SetWorkbookID(tWorkbookID aWorkbookID)
{
    if (const auto lAssignment = Assignment())
        lAssignment->SetWorkbookID(aWorkbookID);
}

int tCourseStateExternal::SelectedAssignmentIndex() const
{
    const int lIndex = fAssignmentIndex;
    if (const auto lAssignment = Assignment(); lAssignment && !lAssignment->SelectedIngroup()) {
        WarnInternal("tCourseStateExternal.GetSelectedAssignmentIndex: error AssignmentIndex:%d SelectedIngroup:%d",
                     lIndex, false);
        lAssignment->SetSelectedIngroup(true);
    }
    return lIndex;
}

void tCourseStateExternal::SetSelectedAssignmentIndex(int aIndex)
{
    if (const int lCount = gAssignments.Count(fTypeID); !InRange(aIndex, 0, lCount - 1)) {
        WarnInternal("tCourseStateExternal.SetSelectedAssignmentIndex: error Index:%d Count:%d", aIndex, lCount);
        return;
    }
    if (const auto lCurrent = Assignment())
        lCurrent->SetSelectedIngroup(false);
    fAssignmentIndex = aIndex;
    if (const auto lSelected = Assignment())
        lSelected->SetSelectedIngroup(true);
}

void tCourseStateExternal::MatchAssignment(int aIndex)
{
    // Each assignment of the group gets a state of its own, so the one this state leaves keeps its flag.
    fAssignmentIndex = std::max(aIndex, 0);
    if (const auto lAssignment = Assignment())
        lAssignment->SetSelectedIngroup(true);
    fMatchedPath = Path();
}

tCourseStatePersonal::tCourseStatePersonal(const QString& aUsername)
    : tCourseStateExternal(ctExternalByTeacher, tCourseStateType::cstPersonal,
                           tAssignmentTypeID::AssignmentPersonal(aUsername))
{
}

bool tCourseStatePersonal::IsSameCourseState(tCourseType aCourseType, const tAssignmentTypeID& aTypeID) const
{
    return CourseType() == aCourseType && Username() == aTypeID.Username;
}

tCourseStateClass::tCourseStateClass(int aClassID)
    : tCourseStateExternal(ctExternalByClass, tCourseStateType::cstClass, tAssignmentTypeID::AssignmentClass(aClassID))
{
}

QString tCourseStateClass::ClassTitle() const
{
    return gClasses ? gClasses->GetClassName(ClassID()) : QString();
}

bool tCourseStateClass::IsSameCourseState(tCourseType aCourseType, const tAssignmentTypeID& aTypeID) const
{
    return CourseType() == aCourseType && ClassID() == aTypeID.ClassID;
}

tCourseStateUserChosen::tCourseStateUserChosen()
    : tCourseStateExternal(ctExternalOwnChoice, tCourseStateType::cstUserChosen, tAssignmentTypeID::UserChosen())
{
    gAssignments.CreateSingleInstance(AssignmentTypeID(), {}, "tCourseStateUserChosen.CreateAssignment");
}
