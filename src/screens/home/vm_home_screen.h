#pragma once

#include "cloud/web_site/check_for_info.h"
#include "controls/base/colors.h"
#include "controls/icons/vector_symbol_id.h"
#include "courses/course_defs.h"
#include "foundation/basic_defs.h"
#include "foundation/deferred.h"

#include <QImage>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class tCourse;
class tCourseMode;
class tCourseModule;
class tCourseState;
class tOrganizedResults;
class tResultSumBase;
struct tCourseHeader;
enum class tCourseAssetImgIndex : std::uint8_t;
enum class tCourseAssetStrIndex : std::uint8_t;
enum class tUserAuthentication : std::uint8_t;

/// The steps in which the student chooses what to practise: a training mode, an exercise of it, a lesson.
enum class tLessonSelectionStep : std::uint8_t { lsTrainingMode, lsActivity, lsLesson };
using tLessonSelectionSteps = tEnumSet<tLessonSelectionStep>;

/// What a mode's row carries besides its title.
enum class tTrainingModeAttachedType : std::uint8_t {
    atNone,
    atClearCourse,    ///< a button that removes the user's own course
    atNewAssignments  ///< a flag: the teacher has assigned something new
};

/// How far the student has come in a lesson or a module.
enum class tPassState : std::uint8_t { pstNotSet, pstInProgress, pstPassed };

/// One entry of the home screen's list of training modes.
struct tTrainingModeItem {
    /// None for customized practice, or for a course that could not be read.
    std::shared_ptr<tCourseHeader> CourseHeader;
    bool Enabled = true;
    tExSetupSource ExSetupSource = tExSetupSource::ceCustomized;
    tCourseType CourseType = tCourseType::ctStandard;
    int CourseModeIndex = -1;  ///< -1 for customized practice
    QString Title;
    QString TitleSub;
    tTrainingModeAttachedType AttachedFunctionType = tTrainingModeAttachedType::atNone;

    /// Customized practice: the exercises. A mixed course: its lessons. Any other course: exercise, then lesson.
    tLessonSelectionSteps LessonOrganizing() const;
    /// Customized practice offers every exercise, a course by exercise those for which it has lessons.
    tExerciseSet EnabledExercises() const;
    /// The course with its lessons, loaded on first use; none for customized practice or a course that cannot load.
    std::shared_ptr<tCourse> FullCourse() const;
    tCourseCategory CourseCategory() const;
    /// Of the standard, partly free or free category.
    bool IsStandardCourse() const;
    /// Rich text: the course's own description, or else the subtitle.
    QString Description() const;
    /// A teacher's course and one of the user's own choice show the pictures and texts of their kind.
    bool HasAssetImage(tCourseAssetImgIndex aIndex) const;
    bool HasAssetText(tCourseAssetStrIndex aIndex) const;
    QString GetDebugTypeStr(bool aExtended) const;

private:
    bool ShowsOwnAssets() const;

    mutable std::shared_ptr<tCourse> fFullCourse;
};

/// The modes that the login user's course mode shows, and the one that is selected.
class tTrainingModeList {
public:
    /// Builds the list again; the selection follows the course mode. Standard courses are kept when the list is
    /// built again from the same course mode without a full update.
    void UpdateFromUserMode(tCourseMode& aCourseMode, bool aFullUpdate);

    int Count() const { return static_cast<int>(fItems.size()); }
    const tTrainingModeItem& Item(int aIndex) const { return *fItems.at(static_cast<size_t>(aIndex)); }
    int SelectedIndex() const { return fSelectedIndex; }
    /// Also ends the wish to resume.
    void SetSelectedIndex(int aIndex);
    /// Null when the selection lies outside the list.
    const tTrainingModeItem* SelectedItem() const;
    /// Selects the entries of that course state.
    void SelectFromCourseMode(int aCourseModeIndex);
    /// The selection comes from the course mode, so the student may resume it.
    void SetSelectedActivityInitial(int aIndex);
    bool ResumeSelectedActivityFlag() const { return fResumeSelectedActivity; }
    bool ResumeSelectedActivityInitialFlag() const { return fResumeSelectedActivityInitial; }

private:
    std::vector<std::unique_ptr<tTrainingModeItem>> fItems;
    const tCourseMode* fLastUpdatedUserMode = nullptr;
    int fSelectedIndex = -1;
    bool fResumeSelectedActivity = false;
    bool fResumeSelectedActivityInitial = false;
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

/// The login user as the cloud sign-in button shows it.
struct tHomeCloudUser {
    tUserAuthentication Authentication{};
    QString Accountname;
    QString Username;
};

/// What the home screen model needs of the program around it.
struct tVMHomeScreenLinks {
    /// The login user's course mode, sharing the user's life; null without a login user.
    std::function<std::shared_ptr<tCourseMode>()> CourseMode;
    /// The user's preference to resume the last training mode, and not the first run after an upgrade.
    std::function<bool()> MayResume;
    std::function<bool()> IsChangingExercise;
    /// Selects the exercise (1 to 14), loads its setup and activates it.
    std::function<void(tExerciseID)> SetMode;
    std::function<void(bool)> EnableBegin;
    /// The login user has changed and is saved and uploaded.
    std::function<void()> SaveUser;
    /// The login user's results by course, module and lesson; null while there are none.
    std::function<tOrganizedResults*()> OrganizedResults;
    /// Prepares (false) or brings up to date (true) the organized results.
    std::function<void(bool aUpdate)> PrepareResults;
    std::function<tHomeCloudUser()> CloudUser;
};

/// Pass marks of a lesson or a module.
struct tPassInfo {
    tPassState State = tPassState::pstNotSet;
    int ScorePercent = -1;
    int CompletedPercent = -1;
};

/// The selection model of the home screen, without any control: which training mode, which exercise, which lesson.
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
    std::function<void(int aModule, int aLesson, const tCourse* aCourse)> OnSelectedModuleChanged;

    const tTrainingModeList& TrainingMode() const { return fTrainingModeList; }
    int ActivitySectionCount() const { return static_cast<int>(fActivitySections.size()); }
    /// An index outside the sections gives the first one.
    tActivitySection GetActivitySection(int aIndex) const;

    void RefreshContents(bool aFullUpdate, bool aCheckResumeSelectedActivity);
    void SetVisible(bool aVisible);
    bool ResumeSelectedActivity() const;
    bool ResumeSelectedActivityInitial() const;

    void SetModeClicked(int aTrainingModeIndex);
    void SetExerciseClicked(tExerciseID aExercise);
    /// A negative module stands for that of the stored lesson.
    void SetLessonClicked(int aModuleID, int aLessonID, bool aUserClick = true);
    /// The lesson tree is showing: it gets the stored position again.
    void UpdateSelectedLesson();
    /// Whether the selected mode is still the one whose exercises or lessons the frame shows. A list built again may
    /// have lost it, or selected another: a course that is now hidden, another user's modes.
    bool ChosenModeIsSelected() const;
    void DoBeginClick();
    /// Removes the user's own course; the list follows shortly.
    void CourseClearedClicked(const tTrainingModeItem& aItem);
    /// The student has gone back to the list of modes.
    void ResetSelectedActivity();

    tExerciseID GetSelectedExercise();
    /// Both -1 when the selected exercise is in no section.
    void GetSelectedActivity(int& aSectionIndex, int& aActivityIndex);

    // The pass marks of the lesson tree
    void CreateResults();
    void UpdateResults();
    /// A negative lesson asks for the module.
    tPassInfo GetPassState(tWorkbookID aCourseID, const tCourseModule& aModule, int aModuleIndex,
                           int aLessonIndex) const;
    static tVectorSymbolID GetPassStateSymbol(tPassState aState);
    static tAlphaColor GetPassStateDetailsColor(tPassState aState);
    static QString GetPassStateDetails(bool aLesson, const tPassInfo& aInfo);

    // Pictures and the cloud
    /// At the scale of the picture that aBitmap holds.
    static void AssignCourseImageToBitmap(const tTrainingModeItem& aItem, QImage& aBitmap);
    static QImage CreateCourseBitmap(const tTrainingModeItem& aItem, double aScale);
    QString GetCloudLoginStatus() const;
    QString GetCloudLoginBitmap() const;
    static QString CloudLoginStatus(tUserAuthentication aAuthentication, const QString& aCloudUsername);
    static QString CloudLoginBitmap(tUserAuthentication aAuthentication);

    /// Starts the download of the notice for the home screen; the callback gets it, if there is one.
    void RequestInfoText(std::function<void(const QString&)> aCallbackOnSuccess,
                         tCheckForInfo::tBehavior aBehavior = tCheckForInfo::tBehavior::cibNormal);

private:
    tCourseMode* CourseMode() const { return fLinks.CourseMode ? fLinks.CourseMode().get() : nullptr; }
    const tTrainingModeItem* SelectedMode() const { return fTrainingModeList.SelectedItem(); }
    void EnableBegin(bool aEnabled) const;
    /// The exercise whose modules the lesson tree shows: none for a course without the exercise step.
    tExerciseID LessonListExercise(const tTrainingModeItem& aMode);
    /// Tells the frame the stored position of the selected course, and selects it; -1 and -1 when there is none.
    void ShowStoredLesson(const tTrainingModeItem& aMode, bool aSelect);
    const tResultSumBase* GetResults(tWorkbookID aCourseID, tExerciseID aActivity, int aModule, int aLesson) const;

    /// The mode that the last choice of the student opened.
    struct tChosenMode {
        /// Gone with its user: the same address may be another user's by now.
        std::weak_ptr<const tCourseMode> CourseMode;
        tExSetupSource Source = tExSetupSource::ceNotSet;
        std::weak_ptr<tCourseState> Course;  ///< none for customized practice
    };

    tVMHomeScreenLinks fLinks;
    tTrainingModeList fTrainingModeList;
    tChosenMode fChosenMode;
    std::vector<tActivitySection> fActivitySections;
    tCheckForInfo fCheckForInfo;
    tDeferredCalls fDeferred;
};
