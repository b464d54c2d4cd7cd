#pragma once

#include "courses/states/course_state.h"

#include <vector>

/// The courses of one user, and which of them is selected: the standard courses in the order in which they are shown,
/// then the personal one, those of the classes, and the user's own choice.
///
/// A state is named by its course type and, when it comes from a teacher, by the type id of its student or class.
class tCourseStateList {
public:
    /// With a state for each standard course; the first is selected.
    tCourseStateList();
    Q_DISABLE_COPY_MOVE(tCourseStateList)

    int Count() const { return static_cast<int>(fStates.size()); }
    /// An index outside throws.
    const tCourseStatePtr& operator[](int aIndex) const { return fStates.at(static_cast<size_t>(aIndex)); }
    auto begin() const { return fStates.begin(); }
    auto end() const { return fStates.end(); }

    /// -1 when there is no such state.
    int IndexOfCourseType(tCourseType aCourseType, const tAssignmentTypeID& aTypeID = {}) const;
    // None, or empty, when there is no such state.
    tCourseStatePtr GetItemByCourseType(tCourseType aCourseType, const tAssignmentTypeID& aTypeID = {}) const;
    QString GetCoursePath(tCourseType aCourseType, const tAssignmentTypeID& aTypeID = {}) const;
    QString GetCourseTitle(tCourseType aCourseType, const tAssignmentTypeID& aTypeID = {}) const;
    const tCourseStatePtr& CourseOwnChoice() const { return fCourseOwnChoice; }
    const tCourseStatePtr& CourseTeacherChosen() const { return fCourseTeacherChosen; }

    void Add(tCourseStatePtr aState);
    /// Leaves no state, and none selected.
    void Clear();
    // When the selected state goes, the first one is selected.
    void Delete(int aIndex);
    /// Warns when the state is not in the list.
    void Delete(const tCourseState& aState);
    /// False when there is no such state.
    bool DeleteCourseMode(tCourseType aCourseType, const tAssignmentTypeID& aTypeID = {});

    /// Makes the state, and its one assignment of that course, exist. An empty path deletes the state.
    void SetCreateCoursePath(const QString& aPath, tCourseType aCourseType, const tAssignmentTypeID& aTypeID);
    /// Gives a student or a class one state for each of its assignments. A state whose course is no longer assigned is
    /// deleted. Answers whether the list has changed.
    bool UpdateFromAssignment(tCourseType aCourseType, const tAssignmentTypeID& aTypeID);
    /// Deletes the states of that course type whose assignments are invalid or gone. A standard course has none.
    void ClearInValid(tCourseType aCourseType, const tAssignmentTypeID& aTypeID);
    /// Deletes the states of all other classes. Answers whether there were any.
    bool DeleteUnEnrolledClasses(const tArrayOfClassID& aClassIDs);

    /// None only in an empty list.
    const tCourseStatePtr& SelectedCourse() const { return fSelectedCourse; }
    /// Warns, and keeps the selection, when there is no such state.
    void SetSelectedCourse(tCourseType aCourseType, const tAssignmentTypeID& aTypeID = {});
    /// Of the selected state, or of the state that has the saved course id; -1 when there is none.
    int SelectedCourseIndex(tExerciseStateType aType = tExerciseStateType::estCurrent) const;
    /// An index outside selects the first state.
    void SetSelectedCourseIndex(int aIndex);
    /// The current id is that of the selected state.
    tWorkbookID SelectedCourseID(tExerciseStateType aType = tExerciseStateType::estCurrent) const;
    /// Selects nothing: see `UpdateSelectedCourseFromCourseID`. Without a type it writes both sets.
    void SetSelectedCourseID(tWorkbookID aCourseID) { fSelectedCourseID.fill(aCourseID); }
    void SetSelectedCourseID(tExerciseStateType aType, tWorkbookID aCourseID) { fSelectedCourseID[aType] = aCourseID; }
    /// Selects the state that has the saved course id, if there is one.
    void UpdateSelectedCourseFromCourseID();

protected:
    ~tCourseStateList() = default;

private:
    template <class F>
    int IndexWhere(F aMatches) const;
    template <class F>
    bool DeleteWhere(F aMatches);
    void UpdateGroup(tCourseType aCourseType, const tAssignmentTypeID& aTypeID);

    std::vector<tCourseStatePtr> fStates;
    tCourseStatePtr fSelectedCourse;
    tCourseStatePtr fCourseOwnChoice;
    tCourseStatePtr fCourseTeacherChosen;
    tEnumArray<tExerciseStateType, tWorkbookID> fSelectedCourseID{};
};
