#include "screens/home/vm_home_screen.h"

#include "courses/model/course.h"
#include "courses/model/course_lesson.h"
#include "courses/model/course_module.h"
#include "courses/states/course_mode.h"
#include "courses/states/course_state.h"
#include "courses/strings.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"

using enum tExerciseID;
using enum tLessonSelectionStep;

tLessonSelectionSteps tTrainingModeItem::LessonOrganizing() const
{
    if (ExSetupSource != tExSetupSource::ceCourse)
        return {lsActivity};
    if (FullCourse && FullCourse->IsMixed())
        return {lsLesson};
    return {lsActivity, lsLesson};
}

tExerciseSet tTrainingModeItem::EnabledExercises() const
{
    if (!Enabled)
        return {};
    if (ExSetupSource != tExSetupSource::ceCourse)
        return cAllExercises;
    tExerciseSet lEnabled;
    if (FullCourse && !FullCourse->IsMixed())
        for (const tExerciseID lExercise : cAllExercises)
            if (!FullCourse->GetModuleList(lExercise).IsEmpty())
                lEnabled.Include(lExercise);
    return lEnabled;
}

void tTrainingModeList::UpdateFromUserMode(tCourseMode& aCourseMode)
{
    fSelectedIndex = -1;
    fResumeSelectedActivity = false;
    fItems.clear();
    for (int lIndex = 0; lIndex < aCourseMode.Count(); ++lIndex) {
        const tCourseStatePtr& lState = aCourseMode[lIndex];
        if (!lState || !lState->IsStandardCourse() || lState->Visible() != tTriStateBoolean::tsbTrue)
            continue;
        fItems.push_back({.ExSetupSource = tExSetupSource::ceCourse,
                          .CourseModeIndex = lIndex,
                          .Title = lState->Title(),
                          .Enabled = lState->IsValid(),
                          .FullCourse = lState->FullCourse()});
        if (!fItems.back().FullCourse)
            fItems.back().Enabled = false;
    }
    if (aCourseMode.ExSetupSource() == tExSetupSource::ceCourse)
        for (int lIndex = 0; lIndex < Count(); ++lIndex)
            if (fItems[static_cast<size_t>(lIndex)].CourseModeIndex == aCourseMode.SelectedCourseIndex())
                SetSelectedActivityInitial(lIndex);
    if (aCourseMode.CustomIsVisible() == tTriStateBoolean::tsbTrue) {
        fItems.push_back({.ExSetupSource = tExSetupSource::ceCustomized,
                          .CourseModeIndex = -1,
                          .Title = ProgStr(str::CustomizedPractice)});
        if (aCourseMode.ExSetupSource() == tExSetupSource::ceCustomized)
            SetSelectedActivityInitial(Count() - 1);
    }
    if (fSelectedIndex < 0)
        for (int lIndex = 0; lIndex < Count(); ++lIndex)
            if (fItems[static_cast<size_t>(lIndex)].Enabled) {
                SetSelectedIndex(lIndex);
                break;
            }
}

void tTrainingModeList::SetSelectedIndex(int aIndex)
{
    fSelectedIndex = aIndex;
    fResumeSelectedActivity = false;
}

tTrainingModeItem* tTrainingModeList::SelectedItem()
{
    return const_cast<tTrainingModeItem*>(std::as_const(*this).SelectedItem());
}

const tTrainingModeItem* tTrainingModeList::SelectedItem() const
{
    if (fSelectedIndex < 0 || fSelectedIndex >= Count()) {
        if (!fItems.empty())
            WarnInternal("tTrainingModeList.GetSelectedItem: SelectedIndex:%d Count:%d", fSelectedIndex, Count());
        return nullptr;
    }
    return &fItems[static_cast<size_t>(fSelectedIndex)];
}

void tTrainingModeList::SetSelectedActivityInitial(int aIndex)
{
    SetSelectedIndex(aIndex);
    fResumeSelectedActivity = true;
}

void tActivitySection::ResetToGroup(tExerciseGroup aGroup)
{
    GroupID = aGroup;
    ActivityCount = 0;
    Activities.fill(excNone);
}

void tActivitySection::AddActivity(tExerciseID aExercise)
{
    if (ActivityCount >= cMaxActivitiesInSection)
        FailAssertion("tActivitySection.AddActivity: Adjust cMaxActivitiesInSection");
    Activities[static_cast<size_t>(ActivityCount++)] = aExercise;
}

QString tActivitySection::GroupTitle() const
{
    return tProgStr::ExerciseGroupTitle(GroupID);
}

const std::vector<std::pair<tExerciseGroup, std::vector<tExerciseID>>>& ActivityGroups()
{
    static const std::vector<std::pair<tExerciseGroup, std::vector<tExerciseID>>> cGroups{
        {tExerciseGroup::egIntervals, {excIntvalComp, excIntvalId, excIntvalSing}},
        {tExerciseGroup::egChords, {excChordId, excChordInv, excChordProg}},
        {tExerciseGroup::egScales, {excScaleId}},
        {tExerciseGroup::egRhythms, {excRhythmRead, excRhythmImit, excRhythmDict, excRhythmCorr}},
        {tExerciseGroup::egMelodies, {excMelodyRead, excMelodyImit, excMelodyDict}}};
    return cGroups;
}

tVMHomeScreen::tVMHomeScreen(tVMHomeScreenLinks aLinks) : fLinks(std::move(aLinks)) {}

tActivitySection tVMHomeScreen::GetActivitySection(int aIndex) const
{
    if (fActivitySections.empty())
        return {};
    if (aIndex < 0 || aIndex >= ActivitySectionCount())
        aIndex = 0;
    return fActivitySections[static_cast<size_t>(aIndex)];
}

void tVMHomeScreen::RefreshContents(bool /*aFullUpdate*/, bool aCheckResumeSelectedActivity)
{
    tCourseMode* const lCourseMode = fLinks.CourseMode ? fLinks.CourseMode() : nullptr;
    if (lCourseMode == nullptr)
        return;
    Guarded("tTrainingModeList.UpdateFromUserMode", [&] { fTrainingModeList.UpdateFromUserMode(*lCourseMode); });
    if (OnUpdateModeList)
        Guarded("tVMHomeScreen.RefreshContents: OnUpdateModeList", [&] { OnUpdateModeList(fTrainingModeList); });
    if (aCheckResumeSelectedActivity && ResumeSelectedActivity())
        SetModeClicked(fTrainingModeList.SelectedIndex());
}

void tVMHomeScreen::SetVisible(bool aVisible)
{
    if (OnSetVisible)
        OnSetVisible(aVisible);
}

bool tVMHomeScreen::ResumeSelectedActivity() const
{
    return fLinks.CourseMode && fLinks.CourseMode() != nullptr && fTrainingModeList.ResumeSelectedActivityFlag()
           && fLinks.MayResume && fLinks.MayResume();
}

void tVMHomeScreen::EnableBegin(bool aEnabled) const
{
    if (fLinks.EnableBegin)
        fLinks.EnableBegin(aEnabled);
}

void tVMHomeScreen::SetModeClicked(int aTrainingModeIndex)
{
    Guarded(OSFormat("tVMHomeScreen.SetModeClicked Index:%d", aTrainingModeIndex), [&] {
        if (aTrainingModeIndex < 0) {
            EnableBegin(false);
            return;
        }
        if (aTrainingModeIndex >= fTrainingModeList.Count())
            throw std::out_of_range(
                OSFormat("tVMHomeScreen.SetModeClicked: TrainingMode.Count=%d", fTrainingModeList.Count())
                    .toStdString());
        fTrainingModeList.SetSelectedIndex(aTrainingModeIndex);
        const tTrainingModeItem* const lMode = fTrainingModeList.SelectedItem();
        tCourseMode* const lCourseMode = fLinks.CourseMode ? fLinks.CourseMode() : nullptr;
        if (lMode == nullptr || lCourseMode == nullptr)
            return;
        lCourseMode->SetExSetupSource(tExerciseStateType::estCurrent, lMode->ExSetupSource);
        if (lMode->ExSetupSource == tExSetupSource::ceCourse) {
            if (!lMode->FullCourse) {
                EnableBegin(false);
                return;
            }
            lCourseMode->SetSelectedCourseIndex(lMode->CourseModeIndex);
        }
        const tLessonSelectionSteps lSteps = lMode->LessonOrganizing();
        if (OnSelectedModeChanged)
            OnSelectedModeChanged(lSteps.Contains(lsActivity), lSteps.Contains(lsLesson));
        if (lSteps.Contains(lsActivity)) {
            fActivitySections.clear();
            const tExerciseSet lEnabled = lMode->EnabledExercises();
            for (const auto& [lGroup, lExercises] : ActivityGroups()) {
                tActivitySection lSection;
                lSection.ResetToGroup(lGroup);
                for (const tExerciseID lExercise : lExercises)
                    if (lEnabled.Contains(lExercise))
                        lSection.AddActivity(lExercise);
                if (lSection.ActivityCount > 0)
                    fActivitySections.push_back(lSection);
            }
            const tExerciseID lSelected = GetSelectedExercise();
            if (OnUpdateExerciselist)
                OnUpdateExerciselist(lEnabled, lSelected);
            if (OnSelectedActivityChanged)
                OnSelectedActivityChanged(lSelected);
            EnableBegin(lSelected != excNone);
        }
        if (lSteps.Contains(lsLesson))
            UpdateLessonList(*lMode);
    });
}

tExerciseID tVMHomeScreen::LessonListExercise(const tTrainingModeItem& aMode)
{
    return aMode.LessonOrganizing().Contains(lsActivity) ? GetSelectedExercise() : excNone;
}

void tVMHomeScreen::UpdateLessonList(const tTrainingModeItem& aMode)
{
    tCourseMode* const lCourseMode = fLinks.CourseMode ? fLinks.CourseMode() : nullptr;
    if (lCourseMode == nullptr || !aMode.FullCourse || !lCourseMode->SelectedCourse())
        return;
    const tExerciseID lExercise = LessonListExercise(aMode);
    aMode.FullCourse->SetActiveExerciseID(lExercise);
    const tModuleNLesson lPosition = lCourseMode->SelectedCourse()->GetModuleAndLesson(tExerciseStateType::estCurrent);
    const tCourseModuleList& lModules = aMode.FullCourse->GetModuleList(lExercise);
    // A stored position may lie outside the course as it is now: then nothing is selected.
    const bool lValid = lPosition.Module >= 0 && lPosition.Module < lModules.Count() && lPosition.Lesson >= 0
                        && lPosition.Lesson < lModules[lPosition.Module]->Count();
    if (OnUpdateLessonList)
        OnUpdateLessonList(lValid ? lPosition.Module : -1, lValid ? lPosition.Lesson : -1, aMode.FullCourse.get());
    if (lValid)
        SetLessonClicked(lPosition.Module, lPosition.Lesson);
    else
        EnableBegin(false);
}

void tVMHomeScreen::SetLessonClicked(int aModuleID, int aLessonID)
{
    Guarded("tVMHomeScreen.SetLessonClicked", [&] {
        tTrainingModeItem* const lMode = fTrainingModeList.SelectedItem();
        tCourseMode* const lCourseMode = fLinks.CourseMode ? fLinks.CourseMode() : nullptr;
        if (lMode == nullptr || lCourseMode == nullptr || !lMode->FullCourse
            || lMode->CourseModeIndex != lCourseMode->SelectedCourseIndex()) {
            EnableBegin(false);
            return;
        }
        const tExerciseID lExercise = LessonListExercise(*lMode);
        const tCourseModuleList& lModules = lMode->FullCourse->GetModuleList(lExercise);
        const bool lValid = aModuleID >= 0 && aModuleID < lModules.Count() && aLessonID >= 0
                            && aLessonID < lModules[aModuleID]->Count();
        if (lValid)
            lCourseMode->SetExSetupSourceCourse(tSetModuleAndLessonMode::smmSelect, lExercise, {aModuleID, aLessonID},
                                                lMode->FullCourse->IsMixed());
        EnableBegin(lValid);
    });
}

void tVMHomeScreen::SetExerciseClicked(tExerciseID aExercise)
{
    const tTrainingModeItem* const lMode = fTrainingModeList.SelectedItem();
    tCourseMode* const lCourseMode = fLinks.CourseMode ? fLinks.CourseMode() : nullptr;
    if (lMode == nullptr || lCourseMode == nullptr || !lMode->LessonOrganizing().Contains(lsActivity))
        return;
    if (aExercise != excNone) {
        lCourseMode->SetCurrentExerciseID(aExercise);
        if (OnSelectedActivityChanged)
            OnSelectedActivityChanged(aExercise);
    }
    EnableBegin(aExercise != excNone);
    if (aExercise != excNone && lMode->LessonOrganizing().Contains(lsLesson))
        UpdateLessonList(*lMode);
}

tExerciseID tVMHomeScreen::GetSelectedExercise()
{
    const tTrainingModeItem* const lMode = fTrainingModeList.SelectedItem();
    tCourseMode* const lCourseMode = fLinks.CourseMode ? fLinks.CourseMode() : nullptr;
    if (lMode == nullptr || lCourseMode == nullptr) {
        WarnInternal("tVMHomeScreen.GetSelectedExercise: SelectedMode not assigned");
        return excNone;
    }
    if (!lMode->LessonOrganizing().Contains(lsActivity))
        return excNone;
    const tExerciseSet lEnabled = lMode->EnabledExercises();
    const tExerciseID lCurrent = lCourseMode->CurrentExerciseID();
    if (lEnabled.Contains(lCurrent))
        return lCurrent;
    for (const tExerciseID lExercise : lEnabled) {  // the lowest id first
        lCourseMode->SetCurrentExerciseID(lExercise);
        return lExercise;
    }
    return excNone;
}

void tVMHomeScreen::GetSelectedActivity(int& aSectionIndex, int& aActivityIndex)
{
    aSectionIndex = -1;
    aActivityIndex = -1;
    const tExerciseID lSelected = GetSelectedExercise();
    for (int lSection = 0; lSection < ActivitySectionCount(); ++lSection) {
        const tActivitySection& lEntry = fActivitySections[static_cast<size_t>(lSection)];
        for (int lActivity = 0; lActivity < lEntry.ActivityCount; ++lActivity)
            if (lEntry.Activities[static_cast<size_t>(lActivity)] == lSelected) {
                aSectionIndex = lSection;
                aActivityIndex = lActivity;
                return;
            }
    }
}

void tVMHomeScreen::DoBeginClick()
{
    if (fLinks.IsChangingExercise && fLinks.IsChangingExercise())
        return;
    tExerciseID lExercise = excNone;
    if (const tTrainingModeItem* const lMode = fTrainingModeList.SelectedItem()) {
        if (tCourseMode* const lCourseMode = fLinks.CourseMode ? fLinks.CourseMode() : nullptr)
            lExercise = lCourseMode->CurrentExerciseID();
        if (!lMode->LessonOrganizing().Contains(lsActivity)) {
            lExercise = excNone;
            tCourseMode* const lCourseMode = fLinks.CourseMode ? fLinks.CourseMode() : nullptr;
            if (lMode->FullCourse && lCourseMode != nullptr && lCourseMode->SelectedCourse()) {
                const tModuleNLesson lAt = lCourseMode->SelectedCourse()->SelectedLesson();
                const tCourseModuleList& lModules = lMode->FullCourse->GetModuleList(excNone);
                if (lAt.Module >= 0 && lAt.Module < lModules.Count() && lAt.Lesson >= 0
                    && lAt.Lesson < lModules[lAt.Module]->Count())
                    lExercise = (*lModules[lAt.Module])[lAt.Lesson]->GetExerciseID();
            }
        }
    } else {
        WarnInternal("tTrainingModeList.GetSelectedExerciseID: SelectedItem not assigned");
    }
    if (fLinks.SetMode)
        fLinks.SetMode(lExercise == excNone ? excIntvalId : lExercise);
}

void tVMHomeScreen::ResetSelectedActivity()
{
    tCourseMode* const lCourseMode = fLinks.CourseMode ? fLinks.CourseMode() : nullptr;
    if (lCourseMode != nullptr && lCourseMode->SetExSetupSourceNotSet(tSetModuleAndLessonMode::smmReset)
        && fLinks.SaveUser)
        fLinks.SaveUser();
}
