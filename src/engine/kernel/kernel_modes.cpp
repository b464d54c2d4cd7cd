// Switching between home and the exercises, applying setups and lessons, and saving results.

#include "engine/kernel/kel_kernel.h"

#include "cloud/sync/cloud_sync.h"
#include "courses/catalog/course_cache.h"
#include "courses/catalog/standard_courses.h"
#include "courses/model/course.h"
#include "courses/model/course_header.h"
#include "courses/model/course_lesson.h"
#include "courses/strings.h"
#include "engine/strings.h"
#include "foundation/notify.h"
#include "foundation/prog_str.h"
#include "questions/generators/question_list.h"
#include "sound/midi/midi_player.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_file_list.h"
#include "users/results/result_info.h"

namespace {

bool HasSetup(const std::shared_ptr<tCourseLesson>& aLesson)
{
    return aLesson && aLesson->ExSetup();
}

/// The identification exercises, whose records tell how each chord, interval or scale fared.
constexpr tExerciseSet cExercisesWithDetails = tExerciseSet::FromBits(0x1586);

/// One item for each definition that was asked, in the order of the list.
std::vector<tDetailedResultItem> DetailedResultsOf(const tExcBase& aExercise)
{
    const auto* lGenerator = dynamic_cast<const tVGQuestionList*>(&aExercise.QuestionGenerator());
    if (!lGenerator)
        FailAssertion("tKelKernel.SaveResults: lExercise not tExcTonesId");
    std::vector<tDetailedResultItem> lItems;
    lItems.reserve(static_cast<size_t>(lGenerator->DefinedChords()->CountItemsWithResults()));
    for (const tDefinedTonesData& lDefined : *lGenerator->DefinedChords()) {
        if (lDefined.QuestionCount <= 0)
            continue;
        tDetailedResultItem lItem;
        lItem.Correct = static_cast<std::uint16_t>(lDefined.TrueCount);
        lItem.Total = static_cast<std::uint16_t>(lDefined.QuestionCount);
        if (tDetailedResultItem::IsValidID(lDefined.ChordID, tDetailedIDKind::FileSlot)) {
            lItem.ID = lDefined.ChordID;
        } else {
            lItem.Name = lDefined.NamePlainText();
            lItem.SetIDfromStringHash();
        }
        lItems.push_back(std::move(lItem));
    }
    return lItems;
}

}  // namespace

tExSetupSource tKelKernel::CurrentSetupSource() const
{
    const tLoginUser* lUser = LoginUser();
    return lUser ? lUser->CourseMode().ExSetupSource() : tExSetupSource::ceNotSet;
}

void tKelKernel::SetMode(int aNewSelEx, bool aLoadLesson, bool aActivateNewExercise)
{
    fUpdateGUIfromExSetupCount = 0;
    if (!fExercises || aNewSelEx == fExercises->SelectedIndex())
        return;
    const int lPrevious = fExercises->SelectedIndex();
    fIsChangingExercise = true;
    bool lMovedOn = false;
    Guarded(OSFormat("tKelKernel.SetMode: from %d to %d", lPrevious, aNewSelEx), [&] {
        if (lPrevious > 0)
            AppStateChanged(tAppStateChanged::ascExerciseEnd);
        if (lPrevious >= 0 && gMidiPlayer)
            gMidiPlayer->ClearAll(true, true);
        fExercises->SetSelectedIndex(0);
        if (aNewSelEx == 0) {
            if (lPrevious > 0)
                CheckSaveResults(true, true);
            fExercises->ResetExercises();
            if (fTutorMode) {
                fTutorMode = false;
                ExerciseCourseClear();
                if (tLoginUser* lUser = LoginUser())
                    lUser->CourseMode().SetExSetupSource(tExSetupSource::ceCourse);
            }
            aLoadLesson = false;
            if (lPrevious > 0)
                UploadLoginUser(false, "tKelKernel.SetMode");
        }
        fExercises->SetSelectedIndex(aNewSelEx);
        tExcBase* lSelected = fExercises->Selected();
        if (fOnCtrlSettingsVisibleChanged)
            fOnCtrlSettingsVisibleChanged();
        fView->SetExerciseActions(lSelected && lSelected->ExerciseProperty(tExerciseProperty::epCanPlayTonic),
                                  lSelected && lSelected->ExerciseProperty(tExerciseProperty::epCanUndo));
        if (aNewSelEx == 0) {
            RefreshHome(false);
        } else if (lPrevious == 0) {
            if (OnPrepareExerciseScreen)
                OnPrepareExerciseScreen();
            else
                WarnInternal("tKelKernel.SetMode: OnPrepareExerciseScreen not assigned");
        }
        if (aLoadLesson) {
            if (lPrevious == 0 && CurrentSetupSource() == tExSetupSource::ceCustomized) {
                if (lSelected) {
                    lSelected->ResetExercise();
                    ApplySelectedExSetupPreset();
                } else {
                    WarnInternal("tKelKernel.SetMode: Exercises.Selected not assigned");
                }
            }
            if (CurrentSetupSource() == tExSetupSource::ceCourse && !fTutorMode) {
                fTutorMode = true;
                if (ExerciseCourseLoadSelected()) {
                    if (!SetEnabledExercisesFromTutor()) {
                        lMovedOn = true;  // to the exercise that the course has lessons for
                        return;
                    }
                    fExercises->ResetExercises();
                } else {
                    fTutorMode = false;
                    OSShowMessageStr(tOSMessageType::omtAlert, "tKelKernel.SetMode: Error loading workbook");
                    // Without a course the exercise has no setup, and would ask nothing: back home.
                    lMovedOn = true;
                    SetMode(0, false, true);
                    return;
                }
            }
            lSelected = fExercises->Selected();
            if (fTutorMode && lSelected) {
                Guarded("tKelKernel.SetMode: Error updating exercise with lesson", [&] {
                    ExerciseCourse()->SetActiveExerciseID(lSelected->ExerciseID());
                    if (tLoginUser* lUser = LoginUser())
                        lUser->CourseMode().SetCurrentExerciseID(ExerciseCourse()->ActiveExerciseID());
                    ApplySetupFromCourse(false);
                });
                lSelected = fExercises->Selected();
                if (lSelected)
                    fExercises->SetSelectedState(tExerciseState::esSelectedPaused);
            }
            if (fUpdateGUIfromExSetupCount == 0 && (!fTutorMode || HasSetup(fCurrentLesson)))
                UpdateGUIfromExSetup();
        }
        ShowExerciseScreen(aNewSelEx, lPrevious, aLoadLesson, aActivateNewExercise);
    });
    if (aNewSelEx > 0 && !lMovedOn)
        ReportStateOfSetupSource();
    fIsChangingExercise = false;
    UpdateContextLesson();
}

void tKelKernel::ShowExerciseScreen(int aNewSelEx, int aPreviousIndex, bool aLoadLesson, bool aActivateNewExercise)
{
    tExcBase* lSelected = fExercises->Selected();
    if (!OnShowExerciseScreen) {
        WarnInternal("tKelKernel.SetMode: OnShowExerciseScreen not assigned");
        return;
    }
    if (aNewSelEx == 0) {
        if (fHomeScreen)
            fHomeScreen->SetVisible(true);
        OnShowExerciseScreen(tExerciseScreenState::essHide);
    } else if (aLoadLesson && fTutorMode) {
        // A lesson without a setup asks nothing; the introduction says so.
        OnShowExerciseScreen(tExerciseScreenState::essShowWLessonIntro);
    } else if (aPreviousIndex == 0 && CurrentSetupSource() == tExSetupSource::ceCustomized) {
        OnShowExerciseScreen(tExerciseScreenState::essShowWExerciseSetup);
    } else {
        OnShowExerciseScreen(tExerciseScreenState::essShow);
        if (aActivateNewExercise && lSelected && lSelected->ExerciseSetup())
            fExercises->SetSelectedState(tExerciseState::esSelectedActive);
    }
}

void tKelKernel::ReportStateOfSetupSource()
{
    switch (CurrentSetupSource()) {
    case tExSetupSource::ceNotSet: AppStateChanged(tAppStateChanged::ascNotSet); break;
    case tExSetupSource::ceCustomized: AppStateChanged(tAppStateChanged::ascExerciseSetup); break;
    case tExSetupSource::ceCourse: AppStateChanged(tAppStateChanged::ascExerciseBegin); break;
    }
}

bool tKelKernel::SetEnabledExercisesFromTutor()
{
    if (!fExercises || !fExerciseCourse
        || fExerciseCourse->GetOrganizeType() != tCourseOrganizeType::ttOrganizeByExercise)
        return true;
    const tExerciseID lSelected = fExercises->SelectedExID();
    if (lSelected != tExerciseID::excNone && !fExerciseCourse->GetModuleList(lSelected).IsEmpty())
        return true;
    int lFirst = 0;
    for (int lID = 1; lID <= cExerciseCount; ++lID) {
        if (!fExerciseCourse->GetModuleList(static_cast<tExerciseID>(lID)).IsEmpty()) {
            lFirst = lID;
            break;
        }
    }
    SetMode(lFirst, false, true);
    return false;
}

void tKelKernel::ApplySelectedExSetupPreset()
{
    tLoginUser* lUser = LoginUser();
    tExcBase* lSelected = fExercises->Selected();
    if (!lUser)
        FailAssertion("tKelKernel.ApplySelectedExSetupPreset: gLocalUsers.Loginuser.CustomExPresets not assigned");
    if (!lSelected)
        return;
    lSelected->SetCustomExSetup(lUser->CustomExPresets().GetSelectedExSetup(lSelected->ExerciseID()));
    UpdateGUIfromExSetup();
    fView->SetMainLayoutVisible(true);
    if (OnLessonChanged)
        OnLessonChanged(nullptr);
    UpdateContextLesson();  // it names the preset
}

void tKelKernel::ApplySetupFromCourse(bool aForLessonIntro)
{
    tLoginUser* lUser = LoginUser();
    tExcBase* lSelected = fExercises->Selected();
    fCurrentLesson = lUser && lSelected ? lUser->GetSelectedLesson(ExerciseCourse(), lSelected->ExerciseID()) : nullptr;
    if (HasSetup(fCurrentLesson)) {
        if (Ord(fCurrentLesson->GetExerciseID()) != fExercises->SelectedIndex())
            SetMode(Ord(fCurrentLesson->GetExerciseID()), false, false);
        if (tExcBase* lExercise = fExercises->GetItem(fCurrentLesson->GetExerciseID())) {
            lExercise->SetExampleMode(aForLessonIntro);
            lExercise->SetLesson(fCurrentLesson);
            if (!aForLessonIntro)
                UpdateGUIfromExSetup();
        }
    }
    fView->SetMainLayoutVisible(HasSetup(fCurrentLesson));
    if (OnLessonChanged)
        OnLessonChanged(fCurrentLesson);
    UpdateContextLesson();
}

void tKelKernel::UpdateGUIfromExSetup()
{
    ++fUpdateGUIfromExSetupCount;
    tExcBase* lSelected = fExercises->Selected();
    if (!lSelected) {
        WarnInternal("tKelKernel.UpdateGUIfromExSetup: Exercises.Selected not assigned");
        return;
    }
    lSelected->UpdateGUIfromExSetup();
    if (OnCtrlSettingsEnabledCheckedChanged)
        OnCtrlSettingsEnabledCheckedChanged(lSelected->ControlSettings());
}

// The course of the lessons

const std::shared_ptr<tCourse>& tKelKernel::ExerciseCourse()
{
    if (!fExerciseCourse)
        ExerciseCourseLoadSelected();
    if (fExerciseCourse)
        return fExerciseCourse;
    WarnInternal("tKelKernel.GetExerciseCourse: ExerciseCourse not assigned");
    if (!fExerciseCourseAssert)
        fExerciseCourseAssert = std::make_shared<tCourse>();
    return fExerciseCourseAssert;
}

void tKelKernel::ExerciseCourseClear()
{
    fCurrentLesson.reset();
    fExercises->ClearLessons();
}

bool tKelKernel::ExerciseCourseIsValid() const
{
    return fExerciseCourse && !fExerciseCourse->IsEmpty();
}

bool tKelKernel::ExerciseCourseLoad(const QString& aCoursePath, tCourseCategory aCourseCategory)
{
    return Guarded("tKelKernel.ExerciseCourseLoad",
                   [&] {
                       ExerciseCourseClear();
                       fExerciseCourse = gCourseCache.GetCourseWithMessage(aCoursePath, aCourseCategory);
                       if (!fExerciseCourse)
                           OSShowMessageStr(tOSMessageType::omtGeneral,
                                            ProgStr(str::CourseNotLoaded) + "\n" + aCoursePath);
                       return fExerciseCourse != nullptr;
                   })
        .value_or(false);
}

bool tKelKernel::ExerciseCourseLoadDefault()
{
    const QString lPath = tStandardCourses::GetBestLangFilePath(tStandardCourses::ItemsType(0));
    if (lPath.isEmpty() || !ExerciseCourseLoad(lPath, tStandardCourses::ItemsCategory(0)))
        return false;
    if (tLoginUser* lUser = LoginUser())
        lUser->CourseMode().SetSelectedCourse(tStandardCourses::ItemsType(0));
    return true;
}

bool tKelKernel::ExerciseCourseLoadSelected()
{
    bool lResult = false;
    const tLoginUser* lUser = LoginUser();
    const tCourseStatePtr lCourse = lUser ? lUser->CourseMode().SelectedCourse() : nullptr;
    if (lCourse)
        lResult = ExerciseCourseLoad(lCourse->Path(), lCourse->CourseCategory());
    if (!lResult)
        lResult = ExerciseCourseLoadDefault();
    lResult = lResult && ExerciseCourseIsValid();
    if (!lResult) {
        ExerciseCourseClear();
        fExerciseCourse.reset();
    }
    return lResult;
}

void tKelKernel::LessonFinished()
{
    if (gMidiPlayer)
        gMidiPlayer->ClearAll(true, true);
    tExcBase* lSelected = fExercises->Selected();
    if (!lSelected || !lSelected->LastQuestionIsAnswered())
        return;
    AppStateChanged(tAppStateChanged::ascExerciseFinish);
    fExercises->SetSelectedState(tExerciseState::esSelectedPaused);
    tExerciseSet lSaved;
    CheckSaveResults(true, true, &lSaved);
    if (!OnShowLessonFinish)
        FailAssertion("tKelKernel.LessonFinished: OnShowLessonFinish not assigned");
    OnShowLessonFinish(lSelected->Stats().TotalScore(), lSelected->ExerciseID());
    // Every exercise whose results were saved starts anew, or they would be saved again.
    lSaved.Set(lSelected->ExerciseID(), true);
    for (tExcBase* lExercise : fExercises->Items()) {
        if (lSaved.Contains(lExercise->ExerciseID()))
            lExercise->ResetExercise();
    }
}

// Results

bool tKelKernel::HasNewResults(tExerciseSet aExAreasToCheck, tExerciseSet& aExAreasWithResults) const
{
    aExAreasWithResults = {};
    for (tExcBase* lExercise : fExercises->Items()) {
        if (!aExAreasToCheck.Contains(lExercise->ExerciseID()))
            continue;
        const int lAnswered = lExercise->Stats().QuestionsAnswered();
        if (lAnswered >= 1 && (lExercise->CurrentLesson() || lAnswered >= 3))
            aExAreasWithResults.Set(lExercise->ExerciseID(), true);
    }
    return !aExAreasWithResults.IsEmpty();
}

bool tKelKernel::CheckSaveResults(bool aUploadResults, bool aUpdateOrganizedResults, tExerciseSet* aSaved)
{
    tExerciseSet lWithResults;
    const bool lHasResults = HasNewResults(cAllExercises, lWithResults);
    if (aSaved)
        *aSaved = lWithResults;
    if (!lHasResults)
        return false;
    Guarded("tKelKernel.CheckSaveResults: Error saving result", [&] {
        SaveResults(lWithResults, fTutorMode);
        if (aUploadResults && gLocalUsers && gLocalUsers->CloudMode() && gCloudSync)
            gCloudSync->UploadResultsAsync("tKelKernel.CheckSaveResults");
        if (aUpdateOrganizedResults)
            tGUINotify::NotifyAllDeferred(tGUINotifyEventType::gnyUpdateOrganizedResults);
    });
    return true;
}

void tKelKernel::SaveResults(tExerciseSet aExWithResults, bool aIsCourse)
{
    for (tExcBase* lExercise : fExercises->Items()) {
        if (aExWithResults.Contains(lExercise->ExerciseID()))
            SaveExerciseResult(lExercise->ExerciseID(), aIsCourse);
    }
}

void tKelKernel::SaveExerciseResult(tExerciseID aExerciseID, bool aIsCourse)
{
    tExcBase* lExercise = fExercises->GetItem(aExerciseID);
    tLoginUser* lUser = LoginUser();
    if (!lExercise || !lUser || lExercise->PracticeTime().ExerciseBeginDateTime() < 1)
        return;
    lExercise->TimeStop();
    auto lResult = std::make_shared<tResultInfo>();
    lResult->CRCmode = tCRCmodes::crcNotVerified;
    lResult->UserID = lUser->UserID();
    lResult->ExerciseID = aExerciseID;
    lResult->DateTime = lExercise->PracticeTime().ExerciseBeginDateTime();
    lResult->Duration = lExercise->PracticeTime().DurationSum();
    lResult->AnswerTime = lExercise->PracticeTime().AnswertimeSum();
    lResult->Tempo = static_cast<std::int16_t>(gMidiPlayer ? gMidiPlayer->GetTempo(true) : 0);
    const bool lDoUpload = aIsCourse && gLocalUsers->CloudMode() && gCloudSync && gCloudSync->AllowResultUpload;
    lResult->SetOption(tResultOption::roDoUpload, lDoUpload);
    lResult->SetOption(tResultOption::roUploadable, lDoUpload);
    if (aIsCourse) {
        const std::shared_ptr<tCourseLesson>& lLesson = lExercise->CurrentLesson();
        if (!lLesson)
            FailAssertion("tKelKernel.SaveResults: Saving Tutor results, but no lesson loaded");
        const std::shared_ptr<tCourse>& lCourse = ExerciseCourse();
        lResult->CourseTitle = lCourse->Header()->GetTitle();
        lResult->UniqueCourseID = lCourse->Header()->GetWorkbookID();
        lResult->LessonTitle = lLesson->GetTitle();
        lResult->QuestionsInLesson = static_cast<std::int16_t>(lLesson->QuestionsInLesson());
        lResult->UpgradeScore = static_cast<std::int8_t>(lLesson->UpgradeScore());
        lResult->DowngradeScore = static_cast<std::int8_t>(lLesson->DowngradeScore());
        lResult->ModuleNumber = static_cast<std::int16_t>(lLesson->ModuleIndex());
        lResult->LessonNumber = static_cast<std::int16_t>(lLesson->LessonIndex() + 1);
        if (const tCourseStatePtr& lState = lUser->CourseMode().SelectedCourse()) {
            lResult->SetOption(tResultOption::roTeacherAssigned,
                               lState->CourseType() == tCourseType::ctExternalByTeacher
                                   || lState->CourseType() == tCourseType::ctExternalByClass);
        }
    } else {
        lResult->LessonTitle = ProgStr(str::CustomizedPractice);
    }
    lResult->QuestionsAnswered = static_cast<std::int16_t>(lExercise->Stats().QuestionsAnswered());
    lResult->CorrectAnswers = static_cast<std::int16_t>(lExercise->Stats().CorrectAnswers());
    if (cExercisesWithDetails.Contains(aExerciseID))
        lResult->DetailedResult = DetailedResultsOf(*lExercise);
    tResultsLoginUser::SaveResult(*lResult);
    if (gResultsLoginUser && gResultsLoginUser->LoadedUserID() == lUser->UserID())
        gResultsLoginUser->Add(lResult);
}
