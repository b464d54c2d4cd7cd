#pragma once

#include "foundation/events.h"
#include "questions/presets/custom_ex_setup_presets.h"
#include "users/accounts/user_info.h"

class tCourse;
class tCourseLesson;
class tResultsLoginUser;

/// The user who is logged in: the only one with presets, and with courses to step through.
class tLoginUser final : public tUserInfo {
public:
    /// The library, which may be null, must outlive the user.
    tLoginUser(bool aFullyLoaded, tScoreLibraryBase* aScoreLibrary);
    /// Ends `gResultsLoginUser`, if this was the last user to ask for it.
    ~tLoginUser() override;

    bool IsLoginUser() const override { return true; }

    tUserAuthentication UserAuthentication() const { return fUserAuthentication; }
    void SetUserAuthentication(tUserAuthentication aValue) { fUserAuthentication = aValue; }
    /// A cloud student who belongs to a school's account, or to a class.
    bool IsSchoolStudent() const;

    tCustomExSetupPresets& CustomExPresets() { return fCustomExPresets; }

    /// Sees to it that `gResultsLoginUser` exists and is this user's. Loads nothing.
    void CheckCreateResultList();
    /// `gResultsLoginUser`, which the finished exercises add to. It is read from the file when this makes it.
    std::shared_ptr<tResultFileList> GetResultList() override;

    // The steps after logging in.
    /// Chooses a language, unless the user has chosen one that is installed.
    void PostProcessLoginUserLoad();
    /// True when the user's courses changed.
    bool UpdateCourseAssignments();
    /// Gives each course the id of its file, and then selects the course that was last saved as selected.
    void UpdateCourseIDs();
    /// Shows the standard courses that have become available in the user's language.
    void UpdateAvailableCourses();

    // The position in the selected course, which is the one to pass. Without either, these warn and do nothing.
    /// Throws when the course has no such lesson.
    std::shared_ptr<tCourseLesson> GetSelectedLesson(const std::shared_ptr<tCourse>& aCourse, tExerciseID aExerciseID);
    /// What the course does not have becomes its first module, or the module's first lesson.
    std::optional<tModuleNLesson> GetSafeSelectedLesson(const std::shared_ptr<tCourse>& aCourse) const;
    /// False at the end of the course.
    bool SafeIncrementSelectedLesson(const std::shared_ptr<tCourse>& aCourse);
    /// Goes to that lesson of the module or, when negative, so many lessons back. Before the module's first lesson lies
    /// the first of the previous module. False when there is none.
    bool SafePriorSelectedLesson(const std::shared_ptr<tCourse>& aCourse, int aPriorlesson);
    /// Of the lesson, or of the exercise that is practised freely; empty, with a warning, when there is none.
    QString GetSelectedLessonTitle();

    // A backup of the user and the results, without the passwords. Failures throw `eError`.
    QByteArray ExportAllToStream();
    /// On failure an older file stays.
    void ExportAllToFile(const QString& aFilename);
    /// Takes the backup's preferences and presets, adds its results and tells the user. A damaged backup changes
    /// nothing. Answers whether there are new results to upload.
    bool ImportAllFromFile(const QString& aFilename);

private:
    tCustomExSetupPresets* StoredPresets() override { return &fCustomExPresets; }
    bool SharesAssignments() const override { return !fIsFromBackup; }
    void AfterUserPrefsRead() override;
    void BuildOrganizedResults(tOrganizedResults& aResults) override;

    void LoadFactoryPresets();
    void LanguageChanged(const QString& aLanguage);
    tCourseStatePtr SelectedStateFor(const std::shared_ptr<tCourse>& aCourse, const char* aCaller) const;
    QString CourseLessonTitle();

    tUserAuthentication fUserAuthentication = tUserAuthentication::uaNone;
    tCustomExSetupPresets fCustomExPresets;
    tSubscription fLanguageLoaded;
    bool fIsFromBackup = false;
    /// What this user asked for, so that the last user to hold the results also ends them.
    std::shared_ptr<tResultsLoginUser> fResults;
};
