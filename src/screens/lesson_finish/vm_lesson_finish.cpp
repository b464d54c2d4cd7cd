#include "screens/lesson_finish/vm_lesson_finish.h"

#include "courses/model/course_lesson.h"
#include "courses/model/course_module.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "screens/strings.h"

namespace {

QString PercentSign(int aPercent)
{
    return QString::number(aPercent) + '%';
}

}  // namespace

void tVMLessonFinish::PrepareToShow(int aResultPercent, tExerciseID aExerciseID, bool aIsCourseMode)
{
    Guarded("tVMLessonFinish.PrepareToShow", [&] {
        fChosen = false;
        fResultPercent = aResultPercent;
        fExerciseID = aExerciseID;
        if (aIsCourseMode)
            PrepareCourse();
        else
            PrepareCustomized();
    });
}

void tVMLessonFinish::PrepareCourse()
{
    fLesson = nullptr;
    const tCourseModuleList* lModules = fHost.ActiveModules();
    if (lModules == nullptr)
        throw std::out_of_range("no exercise course");
    const tModuleNLesson lPosition = fHost.SelectedLesson(fExerciseID);
    const int lM = lPosition.Module;
    const int lL = lPosition.Lesson;
    // A stored position that does not fit the course throws here, before anything is reported
    const tCourseModule& lModule = *(*lModules)[lM];
    const tLessonPtr lLesson = lModule[lL];
    const bool lLastInModule = lL >= lModule.Count() - 1;
    const bool lLastInCourse = lM >= lModules->Count() - 1 && lLastInModule;
    const bool lFirstInModule = lL <= 0;
    const bool lUpgraded = fResultPercent >= lLesson->UpgradeScore();
    const bool lPassed = fResultPercent >= lLesson->DowngradeScore();
    fLesson = lLesson;
    fModuleLessonCount = lModule.Count();

    if (OnNavOptionConfig) {
        int lTarget = -1;
        QString lText;
        QString lTitle;
        if (!lFirstInModule) {
            const int lPrior = lLesson->PriorLesson();
            lTarget = lPrior >= 0 && lPrior < lModule.Count() ? lPrior : lL - 1;
            lText = ProgStr(str::FinishPreviousLesson, lTarget + 1);
            lTitle = lModule[lTarget]->GetNumberAndTitle();
        }
        OnNavOptionConfig(tNavigationOptionID::noiPreviousLesson, !lFirstInModule && lTarget != lL, !lFirstInModule,
                          lText, lTitle);
        OnNavOptionConfig(tNavigationOptionID::noiRepeat, true, true, ProgStr(str::FinishRepeatLesson, lL + 1),
                          lLesson->GetNumberAndTitle());
        lText.clear();
        lTitle.clear();
        if (!lLastInCourse) {
            if (lLastInModule) {
                lText = ProgStr(str::FinishNextModule);
                lTitle = (*lModules)[lM + 1]->GetTitle();
            } else {
                lText = ProgStr(str::FinishNextLesson, lL + 2);
                lTitle = lModule[lL + 1]->GetTitle();
            }
        }
        OnNavOptionConfig(tNavigationOptionID::noiNextLesson, !lLastInCourse, !lLastInCourse && lPassed, lText, lTitle);
    }

    const QString lPct = PercentSign(fResultPercent);
    QString lHeader =
        ProgStr(str::FinishHeader, tProgStr::GetScoreString(fResultPercent, lLesson->DowngradeScore()), lPct, lL + 1);
    QString lText;
    tNavigationOptionID lSuggestion;
    if (lUpgraded && lLastInCourse) {
        lSuggestion = tNavigationOptionID::noiRepeat;
        lHeader = ProgStr(str::FinishCourseDoneHeader);
        lText = ProgStr(str::FinishCourseDone);
    } else if (lUpgraded) {
        lSuggestion = tNavigationOptionID::noiNextLesson;
        lText = ProgStr(str::FinishUpgraded);
    } else if (lPassed || lFirstInModule) {
        lSuggestion = tNavigationOptionID::noiRepeat;
        lText = ProgStr(str::FinishPassed, PercentSign(lLesson->UpgradeScore()));
    } else {
        lSuggestion = tNavigationOptionID::noiPreviousLesson;
        lHeader = ProgStr(str::FinishFailedHeader, lPct, lL + 1, ProgStr(str::FinishFailedComment));
        lText = ProgStr(str::FinishGoBack, PercentSign(lLesson->UpgradeScore()));
    }
    if (OnLessonFinishConfig) {
        fSuggestedOption = lSuggestion;
        OnLessonFinishConfig(fResultPercent, lSuggestion, lHeader, lText);
    }
}

void tVMLessonFinish::PrepareCustomized()
{
    fLesson = nullptr;
    if (OnNavOptionConfig) {
        OnNavOptionConfig(tNavigationOptionID::noiPreviousLesson, false, false, {}, {});
        OnNavOptionConfig(tNavigationOptionID::noiNextLesson, false, false, {}, {});
        OnNavOptionConfig(tNavigationOptionID::noiRepeat, true, true, ProgStr(str::FinishRepeatCustom), {});
        OnNavOptionConfig(tNavigationOptionID::noiEditExerciseSetup, true, true, ProgStr(str::FinishEditSetup), {});
    }
    const int lCorrect = fHost.ResultCorrectLevel();
    const int lFail = fHost.ResultFailLevel();
    const QString lHeader =
        tProgStr::GetScoreString(fResultPercent, lFail) + " - "
        + ProgStr(str::FinishCustomHeader, PercentSign(fResultPercent), tProgStr::SectionLine(fExerciseID));
    QString lText;
    tNavigationOptionID lSuggestion;
    if (fResultPercent >= lCorrect) {
        lText = ProgStr(str::FinishCustomUpgraded);
        lSuggestion = tNavigationOptionID::noiEditExerciseSetup;
    } else if (fResultPercent >= lFail) {
        lText = ProgStr(str::FinishCustomPassed);
        lSuggestion = tNavigationOptionID::noiRepeat;
    } else {
        lText = ProgStr(str::FinishCustomFailed);
        lSuggestion = tNavigationOptionID::noiEditExerciseSetup;
    }
    if (OnLessonFinishConfig) {
        fSuggestedOption = lSuggestion;
        OnLessonFinishConfig(fResultPercent, lSuggestion, lHeader, lText);
    }
}

void tVMLessonFinish::ChangeCurrentLesson(tNavigationOptionID aOption)
{
    Guarded("tVMLessonFinish.ChangeCurrentLesson", [&] {
        if (fLesson == nullptr)
            return;
        bool lMoved = false;
        if (aOption == tNavigationOptionID::noiPreviousLesson) {
            // A step-back lesson beyond the module would leave the selection where it is, while the button names
            // the lesson before: then the student goes one lesson back.
            int lPrior = fLesson->PriorLesson();
            if (lPrior >= fModuleLessonCount)
                lPrior = tCourseLesson::cPreviousLesson;
            lMoved = fHost.StepBackSelectedLesson(lPrior);
        } else if (aOption == tNavigationOptionID::noiNextLesson) {
            lMoved = fHost.AdvanceSelectedLesson();
        }
        if (lMoved)
            fHost.SaveLoginUser("tVMLessonFinish.ChangeCurrentLesson");
    });
}

void tVMLessonFinish::CloseWith(tNavigationOptionID aChoice)
{
    if (fLesson != nullptr)
        fHost.ApplySetupFromCourse();
    else
        fHost.ApplySelectedExSetupPreset();
    fLesson = nullptr;
    if (OnCloseLessonFinish)
        OnCloseLessonFinish(aChoice);
    if (aChoice == tNavigationOptionID::noiRepeat)
        fHost.SetSelectedExerciseActive();
}

void tVMLessonFinish::DoPreviousLessonClicked()
{
    Guarded("tVMLessonFinish.DoPreviousLessonClicked", [&] {
        if (!TakeChoice())
            return;
        if (fLesson == nullptr) {
            HandleAssertion("_WARNINTERNAL_tVMLessonFinish.DoPreviousLessonClicked: fLesson not assigned");
            return;
        }
        ChangeCurrentLesson(tNavigationOptionID::noiPreviousLesson);
        CloseWith(tNavigationOptionID::noiPreviousLesson);
    });
}

void tVMLessonFinish::DoRepeatLessonClicked()
{
    Guarded("tVMLessonFinish.DoRepeatLessonClicked", [&] {
        if (!TakeChoice())
            return;
        CloseWith(tNavigationOptionID::noiRepeat);
    });
}

void tVMLessonFinish::DoNextLessonClicked()
{
    Guarded("tVMLessonFinish.DoNextLessonClicked", [&] {
        if (!TakeChoice())
            return;
        if (fLesson != nullptr) {
            ChangeCurrentLesson(tNavigationOptionID::noiNextLesson);
            CloseWith(tNavigationOptionID::noiNextLesson);
        } else {
            CloseWith(tNavigationOptionID::noiEditExerciseSetup);
        }
    });
}

void tVMLessonFinish::DoBackClicked()
{
    Guarded("tVMLessonFinish.DoBackClicked", [&] {
        if (!TakeChoice())
            return;
        ChangeCurrentLesson(fSuggestedOption);
        CloseWith(tNavigationOptionID::noiBackClicked);
    });
}
