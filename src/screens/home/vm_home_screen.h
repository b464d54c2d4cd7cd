#pragma once

#include "foundation/basic_defs.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class tCourse;
class tCourseMode;

/// The steps in which the student chooses what to practise: a training mode, an exercise of it, a lesson.
enum class tLessonSelectionStep : std::uint8_t { lsTrainingMode, lsActivity, lsLesson };
using tLessonSelectionSteps = tEnumSet<tLessonSelectionStep>;

/// One entry of the home screen's list of training modes.
struct tTrainingModeItem {
    tExSetupSource ExSetupSource = tExSetupSource::ceCustomized;
    int CourseModeIndex = -1;  ///< -1 for customized practice
    QString Title;
    bool Enabled = true;
    /// A course's lessons, loaded when the course is first chosen.
    std::shared_ptr<tCourse> FullCourse;

    /// Customized practice: the exercises. A mixed course: its lessons. Any other course: exercise, then lesson.
    tLessonSelectionSteps LessonOrganizing() const;
    /// Customized practice offers every exercise, a course those for which it has lessons.
    tExerciseSet EnabledExercises() const;
};

/// The modes that the login user's course mode shows, and the one that is selected.
class tTrainingModeList {
public:
    /// Builds the list again; the selection follows the course mode.
    void UpdateFromUserMode(tCourseMode& aCourseMode);

    int Count() const { return static_cast<int>(fItems.size()); }
    const tTrainingModeItem& Item(int aIndex) const { return fItems.at(static_cast<size_t>(aIndex)); }
    int SelectedIndex() const { return fSelectedIndex; }
    void SetSelectedIndex(int aIndex);
    /// Null when the selection lies outside the list.
    const tTrainingModeItem* SelectedItem() const;
    tTrainingModeItem* SelectedItem();
    /// The selection comes from the course mode, so the student may resume it.
    void SetSelectedActivityInitial(int aIndex);
    bool ResumeSelectedActivityFlag() const { return fResumeSelectedActivity; }

private:
    std::vector<tTrainingModeItem> fItems;
    int fSelectedIndex = -1;
    bool fResumeSelectedActivity = false;
};

/// The exercises of one group, as the home screen shows them under a heading.
struct tActivitySection {
    static constexpr int cMaxActivitiesInSection = 4;

    tExerciseGroup GroupID = tExerciseGroup::egIntervals;
    int ActivityCount = 0;
    std::array<tExerciseID, cMaxActivitiesInSection> Activities{};

    void ResetToGroup(tExerciseGroup aGroup);
    void AddActivity(tExerciseID aExercise);
    QString GroupTitle() const;
};

/// The fixed groups of exercises, in the order in which the home screen lists them.
const std::vector<std::pair<tExerciseGroup, std::vector<tExerciseID>>>& ActivityGroups();

/// What the home screen model needs of the program around it.
struct tVMHomeScreenLinks {
    /// The login user's course mode; null without a login user.
    std::function<tCourseMode*()> CourseMode;
    /// The user's preference to resume the last training mode, and not the first run after an upgrade.
    std::function<bool()> MayResume;
    std::function<bool()> IsChangingExercise;
    /// Selects the exercise (1 to 14), loads its setup and activates it.
    std::function<void(tExerciseID)> SetMode;
    std::function<void(bool)> EnableBegin;
    /// The login user has changed and is saved and uploaded.
    std::function<void()> SaveUser;
};

/// The selection model of the home screen, without any control: which training mode, which exercise.
class tVMHomeScreen {
public:
    explicit tVMHomeScreen(tVMHomeScreenLinks aLinks);

    // Events, set by the frame
    std::function<void(const tTrainingModeList&)> OnUpdateModeList;
    std::function<void(tExerciseSet aEnabled, tExerciseID aSelected)> OnUpdateExerciselist;
    std::function<void(bool aHasActivityList, bool aHasLessonList)> OnSelectedModeChanged;
    std::function<void(tExerciseID)> OnSelectedActivityChanged;
    std::function<void(bool)> OnSetVisible;
    /// The selected module and lesson, both -1 for none, and the course whose lesson tree shows.
    std::function<void(int aModule, int aLesson, const tCourse* aCourse)> OnUpdateLessonList;

    const tTrainingModeList& TrainingMode() const { return fTrainingModeList; }
    int ActivitySectionCount() const { return static_cast<int>(fActivitySections.size()); }
    /// An index outside the sections gives the first one.
    tActivitySection GetActivitySection(int aIndex) const;

    void RefreshContents(bool aFullUpdate, bool aCheckResumeSelectedActivity);
    void SetVisible(bool aVisible);
    bool ResumeSelectedActivity() const;

    void SetModeClicked(int aTrainingModeIndex);
    void SetExerciseClicked(tExerciseID aExercise);
    void SetLessonClicked(int aModuleID, int aLessonID);
    void DoBeginClick();
    /// The student has gone back to the list of modes.
    void ResetSelectedActivity();

    tExerciseID GetSelectedExercise();
    /// Both -1 when the selected exercise is in no section.
    void GetSelectedActivity(int& aSectionIndex, int& aActivityIndex);

private:
    void EnableBegin(bool aEnabled) const;
    /// The exercise whose modules the lesson tree shows: none for a mixed course.
    tExerciseID LessonListExercise(const tTrainingModeItem& aMode);
    void UpdateLessonList(const tTrainingModeItem& aMode);

    tVMHomeScreenLinks fLinks;
    tTrainingModeList fTrainingModeList;
    std::vector<tActivitySection> fActivitySections;
};
