#include "courses/states/course_state_list.h"

#include "courses/assignments/assignments.h"
#include "courses/catalog/standard_courses.h"
#include "foundation/diagnostics.h"
#include "foundation/numeric.h"

#include <algorithm>

using enum tCourseType;
using enum tExerciseStateType;

namespace {

auto SortKey(const tCourseStatePtr& aState)
{
    int lRank = 0;
    if (aState->IsStandardCourse())
        lRank = tStandardCourses::VisibleIndex(aState->CourseType());
    else if (const auto* lClass = dynamic_cast<const tCourseStateClass*>(aState.get()))
        lRank = lClass->ClassID();
    return std::pair(aState->CourseStateType(), lRank);
}

/// The assignment of the group that has the course which the state stood for; -1 when none has.
int FindAssignmentOf(const tCourseState& aState, const tAssignmentTypeID& aGroup)
{
    const auto* lExternal = dynamic_cast<const tCourseStateExternal*>(&aState);
    return gAssignments.IndexOfAssignment(lExternal ? lExternal->MatchedPath() : aState.Path(), aGroup);
}

void MatchAssignment(tCourseState& aState, int aIndex)
{
    if (auto* lExternal = dynamic_cast<tCourseStateExternal*>(&aState))
        lExternal->MatchAssignment(aIndex);
}

}  // namespace

template <class F>
int tCourseStateList::IndexWhere(F aMatches) const
{
    const auto lFound = std::ranges::find_if(fStates, [&](const tCourseStatePtr& aState) { return aMatches(*aState); });
    return lFound == fStates.end() ? -1 : static_cast<int>(lFound - fStates.begin());
}

template <class F>
bool tCourseStateList::DeleteWhere(F aMatches)
{
    const int lCountBefore = Count();
    for (int lIndex = IndexWhere(aMatches); lIndex >= 0; lIndex = IndexWhere(aMatches))
        Delete(lIndex);
    return Count() != lCountBefore;
}

tCourseStateList::tCourseStateList()
{
    for (int lIndex = 0; lIndex < tStandardCourses::Count(); ++lIndex) {
        const tCourseType lType = tStandardCourses::ItemsType(lIndex);
        const auto lState = tCourseState::CreateType(lType);
        lState->SetVisible(tStandardCourses::GetIsVisible(lType, {}));
        Add(lState);
    }
    SetSelectedCourseIndex(0);
}

int tCourseStateList::IndexOfCourseType(tCourseType aCourseType, const tAssignmentTypeID& aTypeID) const
{
    return IndexWhere([&](const tCourseState& aState) { return aState.IsSameCourseState(aCourseType, aTypeID); });
}

tCourseStatePtr tCourseStateList::GetItemByCourseType(tCourseType aCourseType, const tAssignmentTypeID& aTypeID) const
{
    const int lIndex = IndexOfCourseType(aCourseType, aTypeID);
    return lIndex < 0 ? nullptr : fStates[lIndex];
}

QString tCourseStateList::GetCoursePath(tCourseType aCourseType, const tAssignmentTypeID& aTypeID) const
{
    const auto lState = GetItemByCourseType(aCourseType, aTypeID);
    return lState ? lState->Path() : QString();
}

QString tCourseStateList::GetCourseTitle(tCourseType aCourseType, const tAssignmentTypeID& aTypeID) const
{
    const auto lState = GetItemByCourseType(aCourseType, aTypeID);
    return lState ? lState->Title() : QString();
}

void tCourseStateList::Add(tCourseStatePtr aState)
{
    if (aState->CourseType() == ctExternalByTeacher)
        fCourseTeacherChosen = aState;
    else if (aState->CourseType() == ctExternalOwnChoice)
        fCourseOwnChoice = aState;
    if (!fSelectedCourse)
        fSelectedCourse = aState;
    const auto lPlace = std::ranges::upper_bound(fStates, SortKey(aState), {}, SortKey);
    fStates.insert(lPlace, std::move(aState));
}

void tCourseStateList::Clear()
{
    fStates.clear();
    fSelectedCourse = fCourseOwnChoice = fCourseTeacherChosen = nullptr;
}

void tCourseStateList::Delete(const tCourseState& aState)
{
    if (const int lIndex = IndexWhere([&](const tCourseState& aItem) { return &aItem == &aState; }); lIndex >= 0)
        Delete(lIndex);
    else
        WarnInternal("tCourseStateList.Delete: Course state not found");
}

void tCourseStateList::Delete(int aIndex)
{
    const tCourseStatePtr lState = (*this)[aIndex];
    fStates.erase(fStates.begin() + aIndex);
    if (lState == fCourseTeacherChosen)
        fCourseTeacherChosen = nullptr;
    if (lState == fCourseOwnChoice)
        fCourseOwnChoice = nullptr;
    if (lState == fSelectedCourse)
        SetSelectedCourseIndex(0);
}

bool tCourseStateList::DeleteCourseMode(tCourseType aCourseType, const tAssignmentTypeID& aTypeID)
{
    const int lIndex = IndexOfCourseType(aCourseType, aTypeID);
    if (lIndex >= 0)
        Delete(lIndex);
    return lIndex >= 0;
}

void tCourseStateList::SetCreateCoursePath(const QString& aPath, tCourseType aCourseType,
                                           const tAssignmentTypeID& aTypeID)
{
    if (aPath.isEmpty()) {
        DeleteCourseMode(aCourseType, aTypeID);
        return;
    }
    if (IndexOfCourseType(aCourseType, aTypeID) < 0)
        Add(tCourseState::CreateType(aCourseType, aTypeID));
    gAssignments.CreateSingleInstance(aTypeID, aPath, "tCourseStateList.SetCreateCoursePath");
}

bool tCourseStateList::UpdateFromAssignment(tCourseType aCourseType, const tAssignmentTypeID& aTypeID)
{
    const tAssignmentType lType = aTypeID.AssignmentType;
    if (!(aCourseType == ctExternalByTeacher && lType == tAssignmentType::atPersonal)
        && !(aCourseType == ctExternalByClass && lType == tAssignmentType::atClass))
        WarnInternal("tCourseStateList.UpdateFromAssignment Conflicting types: CourseType:%s AssignmentType:%s",
                     CourseTypeName(aCourseType), AssignmentTypeName(lType));

    const std::vector<tCourseStatePtr> lBefore = fStates;
    Guarded(OSFormat("tCourseStateList.UpdateFromAssignment: aCourseType:%s AssignmentTypeID:%s",
                     CourseTypeName(aCourseType), aTypeID.PrintStr()),
            [&] { UpdateGroup(aCourseType, aTypeID); });
    return !std::ranges::is_permutation(lBefore, fStates);
}

void tCourseStateList::UpdateGroup(tCourseType aCourseType, const tAssignmentTypeID& aTypeID)
{
    const auto lIsOfGroup = [&](const tCourseState& aState) { return aState.IsSameCourseState(aCourseType, aTypeID); };
    const tCourseStatePtr lSelected = fSelectedCourse;
    const std::vector<tAssignmentPtr> lAssignments = gAssignments.Matching(aTypeID);

    std::vector<tCourseStatePtr> lSlots(lAssignments.size());
    for (const tCourseStatePtr& lState : fStates) {
        const int lSlot = lIsOfGroup(*lState) ? FindAssignmentOf(*lState, aTypeID) : -1;
        if (lSlot >= 0 && !lSlots[lSlot]) {
            lSlots[lSlot] = lState;
            MatchAssignment(*lState, lSlot);
        }
    }
    DeleteWhere(lIsOfGroup);

    for (size_t lSlot = 0; lSlot < lSlots.size(); ++lSlot) {
        tCourseStatePtr& lState = lSlots[lSlot];
        if (!lState) {
            lState = tCourseState::CreateType(aCourseType, aTypeID);
            MatchAssignment(*lState, static_cast<int>(lSlot));
            if (!lAssignments[lSlot]->CourseSelected().IsValid())
                lState->SetStateStatus(tCourseStateStatus::cssIsNew);
        }
        Add(lState);
    }
    if (lSelected && lIsOfGroup(*lSelected) && !lSlots.empty())
        fSelectedCourse = std::ranges::count(lSlots, lSelected) > 0 ? lSelected : lSlots.front();
}

void tCourseStateList::ClearInValid(tCourseType aCourseType, const tAssignmentTypeID& aTypeID)
{
    // A standard course comes with the program, not through an assignment, so there is none that could have lapsed.
    if (IsStandardCourseType(aCourseType))
        return;
    for (const tAssignmentPtr& lAssignment : gAssignments.Matching(aTypeID)) {
        if (!lAssignment->Valid())
            DeleteCourseMode(aCourseType, lAssignment->AssignmentTypeID());
    }
    DeleteWhere([&](const tCourseState& aState) { return aState.CourseType() == aCourseType && !aState.Assignment(); });
}

bool tCourseStateList::DeleteUnEnrolledClasses(const tArrayOfClassID& aClassIDs)
{
    return DeleteWhere([&](const tCourseState& aState) {
        const auto* lClass = dynamic_cast<const tCourseStateClass*>(&aState);
        return lClass && std::ranges::count(aClassIDs, lClass->ClassID()) == 0;
    });
}

void tCourseStateList::SetSelectedCourse(tCourseType aCourseType, const tAssignmentTypeID& aTypeID)
{
    if (const auto lState = GetItemByCourseType(aCourseType, aTypeID))
        fSelectedCourse = lState;
    else if (fStates.empty())
        WarnInternal("tCourseStateList.SetSelectedCourse: Setting selected course but there are not courses in list");
    else
        WarnInternal("tCourseStateList.SetSelectedCourse: Could not find this coursetype in list");
}

int tCourseStateList::SelectedCourseIndex(tExerciseStateType aType) const
{
    if (aType == estCurrent)
        return IndexWhere([this](const tCourseState& aState) { return &aState == fSelectedCourse.get(); });
    return IndexWhere(
        [this](const tCourseState& aState) { return aState.CourseID() == SelectedCourseID(estSaveState); });
}

void tCourseStateList::SetSelectedCourseIndex(int aIndex)
{
    fSelectedCourse = fStates.empty() ? nullptr : fStates[InRange(aIndex, 0, Count() - 1) ? aIndex : 0];
}

tWorkbookID tCourseStateList::SelectedCourseID(tExerciseStateType aType) const
{
    return aType == estCurrent && fSelectedCourse ? fSelectedCourse->CourseID() : fSelectedCourseID[aType];
}

void tCourseStateList::UpdateSelectedCourseFromCourseID()
{
    if (SelectedCourseID(estCurrent) == SelectedCourseID(estSaveState))
        return;
    if (const int lIndex = SelectedCourseIndex(estSaveState); lIndex >= 0)
        SetSelectedCourseIndex(lIndex);
}
