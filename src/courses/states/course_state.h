#pragma once

#include "courses/assignments/assignment.h"
#include "courses/assignments/course_selected.h"
#include "courses/course_defs.h"

#include <memory>

class tCourse;
class tCourseState;
using tCourseStatePtr = std::shared_ptr<tCourseState>;

/// The kinds of state, in the order in which they are listed.
enum class tCourseStateType : std::uint8_t {
    cstNotSet,
    cstStandard,
    cstExternal,
    cstPersonal,
    cstClass,
    cstUserChosen
};

enum class tCourseStateStatus : std::uint8_t {
    cssNone,
    cssIsNew  ///< the user has not worked in this assignment yet
};

/// The position in a course that cannot be loaded, or that has no lesson.
inline constexpr tModuleNLesson cNoLessonPosition{-1, -1};

/// One course that a user can work in, and the user's position in it.
class tCourseState {
public:
    /// The type id names the student or the class of a course from a teacher.
    static tCourseStatePtr CreateType(tCourseType aCourseType, const tAssignmentTypeID& aTypeID = {});
    Q_DISABLE_COPY_MOVE(tCourseState)
    virtual ~tCourseState() = default;

    /// From a state of the same kind.
    virtual void Assign(const tCourseState& aSource);

    tCourseType CourseType() const { return fCourseType; }
    tCourseStateType CourseStateType() const { return fCourseStateType; }
    tCourseCategory CourseCategory() const { return CourseCategoryOf(fCourseType); }
    bool IsStandardCourse() const { return IsStandardCourseType(fCourseType); }
    /// Of that type and, for a course from a teacher, for that student or class.
    virtual bool IsSameCourseState(tCourseType aCourseType, const tAssignmentTypeID& aTypeID) const;

    tCourseStateStatus StateStatus() const { return fStateStatus; }
    void SetStateStatus(tCourseStateStatus aStatus) { fStateStatus = aStatus; }
    virtual bool IsValid() const { return true; }
    /// On the home screen. Only a standard course can be hidden.
    virtual tTriStateBoolean Visible() const { return tTriStateBoolean::tsbTrue; }
    virtual void SetVisible(tTriStateBoolean aVisible);

    /// None for a standard course, and while nothing is assigned.
    virtual tAssignmentPtr Assignment() const { return nullptr; }
    /// May be empty.
    virtual QString Path() const = 0;
    /// Of the assignment; a standard course has none.
    virtual tWorkbookID WorkbookID() const = 0;
    virtual void SetWorkbookID(tWorkbookID aWorkbookID) = 0;
    /// The id that has been set, or else `WorkbookID`.
    tWorkbookID CourseID() const { return fCourseID != 0 ? fCourseID : WorkbookID(); }
    void SetCourseID(tWorkbookID aCourseID) { fCourseID = aCourseID; }
    /// For the log.
    QString CourseIDStr() const;

    // These load the course into the cache.
    /// None when it cannot be loaded.
    std::shared_ptr<tCourse> FullCourse() const;
    QString Title() const;
    /// Names the course's language too, unless it is the program's.
    QString TitleWithLanguage() const;

    /// The assignment's selection, if there is one: do not keep the reference.
    tCourseSelected& CourseSelected();
    const tCourseSelected& CourseSelected() const;

    // Getters read the current set, and setters write both, unless they are given a `tExerciseStateType`.
    /// Puts every exercise of both sets back at its first lesson.
    void Clear();
    tExerciseID ExerciseID() const;
    void SetExerciseID(tExerciseID aExerciseID);
    tModuleNLesson SelectedLesson() const;
    /// Also makes the selection valid.
    void SetSelectedLesson(tModuleNLesson aPosition) { CourseSelected().SetSelectedLesson(aPosition); }
    void SetSelectedLesson(tExerciseStateType aType, tModuleNLesson aPosition);
    /// As it is stored, whether or not the course has such a lesson.
    tModuleNLesson GetModuleAndLesson(tExerciseStateType aType) const { return CourseSelected().SelectedLesson(aType); }
    /// A lesson that exists: that exercise's position, or else the nearest thing to it; `cNoLessonPosition` when there
    /// is none. A module that had to be replaced goes into the saved set.
    tModuleNLesson GetModuleAndLesson(tExerciseID aExerciseID);
    /// aForceToEXnone is for mixed courses, whose position is that of `excNone`.
    void SetModuleAndLesson(tExerciseStateType aType, tModuleNLesson aPosition, bool aForceToEXnone);

    /// The state string of `tCourseSelected`; empty for a course that keeps no position.
    QString AsXmlState() const;
    void SetAsXmlState(const QString& aState);
    /// Whether a state string has ever been read successfully.
    bool HasBeenSetFromXML() const { return fHasBeenSetFromXML; }
    /// The saved set, as a state string or as the selected lesson alone.
    QString GetCourseStateSaveState(bool aAsXmlState) const;

protected:
    tCourseState(tCourseType aCourseType, tCourseStateType aStateType)
        : fCourseType(aCourseType), fCourseStateType(aStateType)
    {
    }

private:
    /// False for a course that is reached through an assignment, while it has none.
    bool KeepsPosition() const { return fCourseStateType == tCourseStateType::cstStandard || Assignment(); }

    tCourseType fCourseType;
    tCourseStateType fCourseStateType;
    tCourseStateStatus fStateStatus = tCourseStateStatus::cssNone;
    tWorkbookID fCourseID = 0;
    bool fHasBeenSetFromXML = false;
    tCourseSelected fCourseSelected;
};

/// A course that comes with the program.
class tCourseStateStandard final : public tCourseState {
public:
    explicit tCourseStateStandard(tCourseType aCourseType) : tCourseState(aCourseType, tCourseStateType::cstStandard) {}

    void Assign(const tCourseState& aSource) override;
    tTriStateBoolean Visible() const override { return fIsVisible; }
    void SetVisible(tTriStateBoolean aVisible) override { fIsVisible = aVisible; }
    /// The best file for the program's language.
    QString Path() const override;
    tWorkbookID WorkbookID() const override { return 0; }
    void SetWorkbookID(tWorkbookID aWorkbookID) override;

private:
    tTriStateBoolean fIsVisible = tTriStateBoolean::tsbTrue;
};

/// A course that is reached through an assignment, which also keeps the position.
///
/// The state looks its assignment up in `gAssignments` on every access. While there is none, it is not valid, has no
/// path and ignores changes.
class tCourseStateExternal : public tCourseState {
public:
    void Assign(const tCourseState& aSource) override;
    bool IsValid() const override;
    QString Path() const final;
    tWorkbookID WorkbookID() const override;
    void SetWorkbookID(tWorkbookID aWorkbookID) override;

    /// Names the state's group of assignments.
    const tAssignmentTypeID& AssignmentTypeID() const { return fTypeID; }
    tAssignmentPtr Assignment() const final;
    /// Which assignment of the group is meant. An index outside the group is refused with a warning.
    int SelectedAssignmentIndex() const;
    void SetSelectedAssignmentIndex(int aIndex);

    /// The path that the state had when it was last matched with an assignment. When the teacher has assigned another
    /// course since, `Path` is already the new one.
    QString MatchedPath() const { return fMatchedPath.isEmpty() ? Path() : fMatchedPath; }
    /// Makes the state that of the group's assignment at that index.
    void MatchAssignment(int aIndex);

protected:
    tCourseStateExternal(tCourseType aCourseType, tCourseStateType aStateType, tAssignmentTypeID aTypeID);

private:
    tAssignmentTypeID fTypeID;
    mutable int fAssignmentIndex = 0;  ///< sinks as the group shrinks
    QString fMatchedPath;
};

/// The course that a teacher has assigned to the user personally.
class tCourseStatePersonal final : public tCourseStateExternal {
public:
    explicit tCourseStatePersonal(const QString& aUsername);

    const QString& Username() const { return AssignmentTypeID().Username; }
    bool IsSameCourseState(tCourseType aCourseType, const tAssignmentTypeID& aTypeID) const override;
};

/// The course of one of the user's classes.
class tCourseStateClass final : public tCourseStateExternal {
public:
    explicit tCourseStateClass(int aClassID);

    int ClassID() const { return AssignmentTypeID().ClassID; }
    /// From `gClasses`.
    QString ClassTitle() const;
    bool IsSameCourseState(tCourseType aCourseType, const tAssignmentTypeID& aTypeID) const override;
};

/// The course file that the user has opened.
class tCourseStateUserChosen final : public tCourseStateExternal {
public:
    /// Makes the one user-chosen assignment of `gAssignments` exist, without a course.
    tCourseStateUserChosen();
};
