#pragma once

#include "courses/model/course.h"
#include "foundation/basic_defs.h"

#include <QString>

#include <optional>

/// An exercise's place in the order in which the course editor lists them: 1 to 14, and 0 for `excNone`.
int ActivityPosition(tExerciseID aExercise);
/// The exercise at a place of that order; `excNone` outside it.
tExerciseID ActivityAtPosition(int aPosition);

/// What the course editor holds of the course that a teacher edits, and its file commands.
///
/// The course is one object for the editor's whole life: new, open and failed opens change it in place, so that the
/// lists and frames that show it never hold a stale one.
class tVMCourseEditor {
public:
    /// The name of the installed template of the lesson plan.
    static constexpr char cLessonPlanTemplate[] = "WorkbookLessonPlan.html";
    /// A lesson plan's file name keeps at most so many characters of the course title.
    static constexpr int cMaxPlanTitleLength = 80;

    tVMCourseEditor();

    tCourse& Course() { return *fCourse; }
    const tCourse& Course() const { return *fCourse; }
    bool CourseChanged() const { return fCourseChanged; }
    void SetCourseChanged(bool aChanged) { fCourseChanged = aChanged; }

    /// The module that the lesson list selects for that exercise when it is built anew; -1 for none.
    int SelectedModule(tExerciseID aExercise) const { return fSelectedModule[aExercise]; }
    void SetSelectedModule(tExerciseID aExercise, int aModule) { fSelectedModule[aExercise] = aModule; }

    /// An empty mixed course, by the logged-in user.
    bool NewCourse();
    /// False, with a message, when the file cannot be loaded; the course is then new.
    bool OpenCourse(const QString& aFileName);
    /// Saves over the course's own file. False when the course has no file, the file is not there any more, or writing
    /// fails: then nothing is written and the changes stay marked, so that the caller can ask for another name.
    bool SaveCourse();
    /// Makes the file the course's path. False, with the changes still marked, when writing fails.
    bool SaveAsCourse(const QString& aFileName, tLessonVersion aLessonVersion);
    /// Refuses, with a message, a course that holds no lesson.
    bool SaveCoursePreCheck() const;
    /// For a course by exercise, the first of the listed exercises that has a module; else `excNone`.
    tExerciseID GetActivityWithContent() const;

    /// The lesson plan as HTML from the template, or none, after an alert, when the template lacks a section.
    /// Throws when the template cannot be read.
    std::optional<QString> CreateCourseOverviewHtml(const QString& aTemplateFile) const;
    /// Where the lesson plan goes.
    QString CourseOverviewFileName() const;
    /// Writes the lesson plan from the installed template and opens it.
    void CreateCourseOverviewReport() const;

private:
    void ResetSelectedModules();
    void Reloaded() const;

    tCoursePtr fCourse;
    bool fCourseChanged = false;
    tEnumArray<tExerciseID, int> fSelectedModule{};
};
