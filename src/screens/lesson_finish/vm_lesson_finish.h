#pragma once

#include "screens/main/main_window.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>

class tCourseLesson;
class tCourseModuleList;

/// The program as the lesson finish needs it: the course position of the login user and the selected exercise.
class iLessonFinishHost {
public:
    virtual ~iLessonFinishHost() = default;

    /// The active modules of the exercise course; null without a course.
    virtual const tCourseModuleList* ActiveModules() = 0;
    /// The login user's place in the course for that exercise.
    virtual tModuleNLesson SelectedLesson(tExerciseID aExerciseID) = 0;
    /// The selected exercise's pass levels.
    virtual int ResultCorrectLevel() = 0;
    virtual int ResultFailLevel() = 0;
    /// Both answer whether the selection moved.
    virtual bool StepBackSelectedLesson(int aPriorLesson) = 0;
    virtual bool AdvanceSelectedLesson() = 0;
    virtual void SaveLoginUser(const QString& aCaller) = 0;
    virtual void ApplySetupFromCourse() = 0;
    virtual void ApplySelectedExSetupPreset() = 0;
    virtual void SetSelectedExerciseActive() = 0;
};

/// The result of a finished lesson and the steps it suggests, without the widgets that show them.
class tVMLessonFinish {
public:
    using tNavigationOptionConfig = std::function<void(tNavigationOptionID aNavOption, bool aVisible, bool aEnabled,
                                                       const QString& aOptionText, const QString& aOptionLessonTitle)>;
    using tLessonFinishConfig = std::function<void(int aResultPercent, tNavigationOptionID aSuggestedOption,
                                                   const QString& aInfoHeader, const QString& aInfoText)>;
    using tLessonFinishClose = std::function<void(tNavigationOptionID aNavigationChoice)>;

    explicit tVMLessonFinish(iLessonFinishHost& aHost) : fHost(aHost) {}

    tNavigationOptionConfig OnNavOptionConfig;
    tLessonFinishConfig OnLessonFinishConfig;
    tLessonFinishClose OnCloseLessonFinish;

    void PrepareToShow(int aResultPercent, tExerciseID aExerciseID, bool aIsCourseMode);
    void DoPreviousLessonClicked();
    void DoRepeatLessonClicked();
    void DoNextLessonClicked();
    void DoBackClicked();

    bool IsCourseMode() const { return fLesson != nullptr; }

private:
    void PrepareCourse();
    void PrepareCustomized();
    void ChangeCurrentLesson(tNavigationOptionID aOption);
    void CloseWith(tNavigationOptionID aChoice);
    /// False for every click after the first of a showing: a double click, or one while the screen slides away.
    bool TakeChoice() { return !std::exchange(fChosen, true); }

    iLessonFinishHost& fHost;
    std::shared_ptr<tCourseLesson> fLesson;
    /// The lesson's own modules, which a step back stays inside.
    int fModuleLessonCount = 0;
    int fResultPercent = 0;
    tExerciseID fExerciseID = tExerciseID::excNone;
    tNavigationOptionID fSuggestedOption = tNavigationOptionID::noiRepeat;
    bool fChosen = false;
};
