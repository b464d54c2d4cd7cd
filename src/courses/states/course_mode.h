#pragma once

#include "courses/states/course_state_list.h"

#include <QStringList>

/// The step of the screens that chooses a lesson. Browsing (`smmNotSet`, `smmSelect`, `smmSetup`) changes only the
/// current set; the others change only the saved set.
enum class tSetModuleAndLessonMode : std::uint8_t { smmNotSet, smmSelect, smmIntro, smmSetup, smmBegin, smmReset };

/// One entry of the list in which the user chooses what the home screen shows.
struct tVisibleCourse {
    static constexpr int cFreePractice = -1;

    QString Text;
    int Item = cFreePractice;  ///< or the number of a `tCourseType`
};

/// What a user is practising: an exercise freely, or a lesson of one of the courses.
///
/// Without a `tExerciseStateType`, a getter reads the current set and a setter writes both sets.
class tCourseMode final : public tCourseStateList {
public:
    using enum tExerciseStateType;

    tExSetupSource ExSetupSource(tExerciseStateType aType = estCurrent) const { return fExSetupSource[aType]; }
    void SetExSetupSource(tExSetupSource aSource) { fExSetupSource.fill(aSource); }
    void SetExSetupSource(tExerciseStateType aType, tExSetupSource aSource) { fExSetupSource[aType] = aSource; }
    /// The exercise of free practice.
    tExerciseID CustomExerciseID(tExerciseStateType aType = estCurrent) const { return fCustomExerciseID[aType]; }
    void SetCustomExerciseID(tExerciseID aExerciseID) { fCustomExerciseID.fill(aExerciseID); }
    void SetCustomExerciseID(tExerciseStateType aType, tExerciseID aExerciseID)
    {
        fCustomExerciseID[aType] = aExerciseID;
    }
    /// That of free practice or of the selected course, by the current source.
    tExerciseID CurrentExerciseID() const;
    /// In free practice it writes only the current set.
    void SetCurrentExerciseID(tExerciseID aExerciseID);

    // These answer whether anything has changed.
    /// Where the set of that step takes its setup from; aPosition and aForceToEXnone count only for a course.
    bool SetExSetupSourceCommon(tSetModuleAndLessonMode aMode, tExSetupSource aExSetupSource, tExerciseID aExerciseID,
                                tModuleNLesson aPosition, bool aForceToEXnone);
    bool SetExSetupSourceNotSet(tSetModuleAndLessonMode aMode);
    bool SetExSetupSourceCustomized(tSetModuleAndLessonMode aMode, tExerciseID aExerciseID);
    /// A lesson of the selected course. The exercise must have been made the current one, unless aForceToEXnone says
    /// that the course is mixed.
    bool SetExSetupSourceCourse(tSetModuleAndLessonMode aMode, tExerciseID aExerciseID, tModuleNLesson aPosition,
                                bool aForceToEXnone);

    /// Adds nothing: the courses that a user needs are known from the assignments.
    void GetListOfCourses(QStringList& aCourseList) const;
    /// Goes back to free practice, with the catalogue's first course selected.
    void ClearCourse();
    /// Selects a standard course, or else makes the file the user's own choice, and leaves free practice.
    void SetSelectedCourseFromPath(const QString& aCoursePath);
    /// For standard courses only; 0 leaves the course.
    void SetSelectedCourseFromWorkbookID(tWorkbookID aWorkbookID);

    // What the home screen shows.
    tTriStateBoolean CustomIsVisible() const { return fCustomizedIsVisible; }
    void SetCustomIsVisible(tTriStateBoolean aVisible) { fCustomizedIsVisible = aVisible; }
    /// "Custom=1;<id>=0;...". Entries of courses that are not installed are kept.
    QString VisibleCoursesXML() const;
    void SetVisibleCoursesXML(const QString& aText);
    /// The titles of the standard courses that can be shown, and last that of free practice.
    std::vector<tVisibleCourse> VisibleCoursesList() const;
    /// The same with the courses' paths.
    std::vector<tVisibleCourse> VisibleCoursesPathList() const;
    /// Forgets the user's choices.
    void VisibleCoursesReset();
    /// Gives what the user has not chosen its default for that language.
    void VisibleCoursesUpdateNotSet(const QString& aLanguage);
    /// Shows the courses that exist only in the new language. The texts are those of
    /// `tStandardCourses::GetAvailableLangCourses` before and after the change.
    void UpdateAvailableCourses(const QString& aXmlCourseListBefore, const QString& aXmlCourseListAfter);

private:
    bool ChangeToCustomized(tExerciseStateType aSet, tExerciseID aExerciseID);
    bool ChangeToCourse(tExerciseStateType aSet, tExerciseID aExerciseID, tModuleNLesson aPosition,
                        bool aForceToEXnone);
    std::vector<tCourseStatePtr> StandardStates() const;
    std::vector<tVisibleCourse> VisibleCourses(QString (tCourseState::*aText)() const) const;

    tEnumArray<tExerciseStateType, tExSetupSource> fExSetupSource{
        {tExSetupSource::ceCustomized, tExSetupSource::ceCustomized}};
    tEnumArray<tExerciseStateType, tExerciseID> fCustomExerciseID{
        {tExerciseID::excIntvalComp, tExerciseID::excIntvalComp}};
    tTriStateBoolean fCustomizedIsVisible = tTriStateBoolean::tsbTrue;
    QStringList fUnknownVisibleCoursesXML;
};
