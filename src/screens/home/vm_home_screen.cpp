#include "screens/home/vm_home_screen.h"

#include "cloud/strings.h"
#include "courses/catalog/course_cache.h"
#include "courses/catalog/course_icons.h"
#include "courses/model/course.h"
#include "courses/model/course_assets.h"
#include "courses/model/course_header.h"
#include "courses/model/course_lesson.h"
#include "courses/model/course_module.h"
#include "courses/states/course_mode.h"
#include "courses/states/course_state.h"
#include "courses/strings.h"
#include "foundation/diagnostics.h"
#include "foundation/html/html_text.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "screens/strings.h"
#include "users/accounts/user_defs.h"
#include "users/results/tree/organized_results.h"
#include "users/results/tree/result_list.h"
#include "users/results/tree/result_sum_list.h"
#include "users/strings.h"

#include <QLocale>

using enum tExerciseID;
using enum tLessonSelectionStep;

namespace {

QString Quoted(const QString& aText)
{
    return '"' + aText + '"';
}

/// The mode of one of the user's courses, titled as its type wants; null where it is not shown.
std::unique_ptr<tTrainingModeItem> CourseModeItem(const tCourseState& aState, int aIndex, bool& aNeedsNewerProgram)
{
    using enum tCourseType;
    const QString lPath = aState.Path();
    tLessonVersion lVersion = tLessonVersion::lvNotSet;
    std::shared_ptr<tCourseHeader> lHeader =
        lPath.isEmpty() ? nullptr : gCourseCache.GetCourseHeader(lPath, aState.CourseCategory(), &lVersion);
    if (lVersion == tLessonVersion::lvFuture)
        aNeedsNewerProgram = true;
    auto lItem = std::make_unique<tTrainingModeItem>();
    if (aState.StateStatus() == tCourseStateStatus::cssIsNew)
        lItem->AttachedFunctionType = tTrainingModeAttachedType::atNewAssignments;
    QString lPattern = "%s";
    QString lFixedTitle;
    bool lMissing = false;
    bool lShown = true;
    switch (aState.CourseType()) {
    case ctExternalByTeacher: lFixedTitle = tProgStr::LineNoColon(str::PersonalAssignments); break;
    case ctExternalOwnChoice:
        lItem->AttachedFunctionType = tTrainingModeAttachedType::atClearCourse;
        lPattern = ProgStr(str::OwnCourseTitle, Quoted("%s"));
        if (!lHeader) {
            lFixedTitle = ProgStr(str::OwnCourseTitle, Quoted(ExtractFileName(lPath)));
            lMissing = true;
        }
        break;
    case ctExternalByClass: {
        const auto* const lClass = dynamic_cast<const tCourseStateClass*>(&aState);
        const QString lClassName = lClass ? lClass->ClassTitle() : QString();
        lShown = !lClassName.isEmpty();
        lFixedTitle = ProgStr(str::ClassCourseTitle, lClassName);
        break;
    }
    default:
        if (!aState.IsStandardCourse()) {
            WarnInternal("tTrainingModeList.UpdateFromUserMode: CourseType:%s not supported",
                         CourseTypeName(aState.CourseType()));
            lShown = false;
            break;
        }
        lShown = aState.Visible() == tTriStateBoolean::tsbTrue;
        if (!lHeader && aState.CourseType() == ctStandard)
            lPattern = ProgStr(str::GeneralCourseTitle);
        else if (!lHeader && aState.CourseType() == ctJazz)
            lPattern = ProgStr(str::JazzCourseTitle);
        break;
    }
    if (!lShown)
        return nullptr;
    lItem->ExSetupSource = tExSetupSource::ceCourse;
    lItem->CourseModeIndex = aIndex;
    lItem->CourseType = aState.CourseType();
    lItem->CourseHeader = lHeader;
    lItem->Enabled = aState.IsValid() && lHeader != nullptr;
    if (!lFixedTitle.isEmpty())
        lItem->Title = lFixedTitle;
    else if (lHeader)
        lItem->Title = QString(lPattern).replace("%s", lHeader->GetTitle());
    else
        lItem->Title = lPattern;
    if (!lFixedTitle.isEmpty()) {
        if (lHeader)
            lItem->TitleSub = lHeader->GetTitle();
        else if (lVersion == tLessonVersion::lvFuture)
            lItem->TitleSub = ProgStr(str::CourseOfNewerVersion) + ' ' + ExtractFileName(lPath);
        else if (lMissing)
            lItem->TitleSub = ProgStr(str::CloudCourseGone, lPath);
        else
            lItem->TitleSub = ProgStr(str::CloudCourseGone, ExtractFileName(lPath));
    }
    if (!lHeader && !lMissing && !lPath.isEmpty())
        WarnInternal("tTrainingModeList.UpdateFromUserMode: Course not found: %s:%s", CourseTypeName(lItem->CourseType),
                     ExtractFileName(lPath));
    return lItem;
}

}  // namespace

// The mode entry

tLessonSelectionSteps tTrainingModeItem::LessonOrganizing() const
{
    if ((ExSetupSource == tExSetupSource::ceCourse) != (CourseHeader != nullptr))
        WarnInternal("tTrainingModeItem.GetLessonOrganizing");
    if (!CourseHeader)
        return {lsActivity};
    if (CourseHeader->OrganizeType == tCourseOrganizeType::ttOrganizeByExercise)
        return {lsActivity, lsLesson};
    return {lsLesson};
}

tExerciseSet tTrainingModeItem::EnabledExercises() const
{
    if (!Enabled)
        return {};
    if (ExSetupSource != tExSetupSource::ceCourse)
        return cAllExercises;
    tExerciseSet lEnabled;
    if (CourseHeader && LessonOrganizing().Contains(lsActivity))
        for (const tExerciseID lExercise : cAllExercises) {
            const std::vector<tModuleHeader>& lModules = CourseHeader->ModuleHeaders[lExercise];
            if (!lModules.empty() && lModules.front().LessonCount != 0)
                lEnabled.Include(lExercise);
        }
    return lEnabled;
}

std::shared_ptr<tCourse> tTrainingModeItem::FullCourse() const
{
    if (ExSetupSource != tExSetupSource::ceCourse) {
        FailAssertion("_ERR_tTrainingModeItem.GetFullCourse");
        return nullptr;
    }
    if (!fFullCourse && CourseHeader && LessonOrganizing().Contains(lsLesson))
        fFullCourse = gCourseCache.GetCourse(CourseHeader->CoursePath, CourseCategory());
    return fFullCourse;
}

tCourseCategory tTrainingModeItem::CourseCategory() const
{
    if (CourseHeader && CourseHeader->CourseCategory != tCourseCategory::ccNotSet)
        return CourseHeader->CourseCategory;
    return CourseCategoryOf(CourseType);
}

QString tTrainingModeItem::Description() const
{
    switch (ExSetupSource) {
    case tExSetupSource::ceCustomized: return ProgStr(str::CustomizedPracticeDescription);
    case tExSetupSource::ceCourse:
        if (CourseHeader && !CourseHeader->Description.isEmpty()) {
            const QString lDescription = tHtml::LinebreaksToBR(CourseHeader->Description);
            return lDescription == ProgStr(str::CourseDescriptionPlaceholder) ? QString() : lDescription;
        }
        return TitleSub.toHtmlEscaped();  // file names and paths are never markup
    default:
        WarnInternal("tTrainingModeItem.GetDescription: unsupported value of ExSetupSource:%s",
                     QString::number(Ord(ExSetupSource)));
        return {};
    }
}

bool tTrainingModeItem::ShowsOwnAssets() const
{
    // Courses from a teacher or of the user's own choice show the pictures of their kind, not their own.
    using enum tCourseType;
    return ExSetupSource == tExSetupSource::ceCourse && CourseHeader && CourseType != ctExternalByTeacher
           && CourseType != ctExternalOwnChoice && CourseType != ctExternalByClass;
}

bool tTrainingModeItem::IsStandardCourse() const
{
    return IsStandardCategory(CourseCategory());
}

bool tTrainingModeItem::HasAssetImage(tCourseAssetImgIndex aIndex) const
{
    return ShowsOwnAssets() && CourseHeader->HasAssetImage(aIndex);
}

bool tTrainingModeItem::HasAssetText(tCourseAssetStrIndex aIndex) const
{
    return ShowsOwnAssets() && CourseHeader->HasAssetString(aIndex);
}

QString tTrainingModeItem::GetDebugTypeStr(bool aExtended) const
{
    QString lText = ExSetupSource == tExSetupSource::ceCustomized ? QString("Custom") : CourseTypeName(CourseType);
    if (ExSetupSource == tExSetupSource::ceCourse && aExtended && !Enabled)
        lText += " disabled";
    if (aExtended)
        lText = OSFormat("%s Attach:%d", lText, Ord(AttachedFunctionType));
    return lText;
}

// The list of modes

void tTrainingModeList::UpdateFromUserMode(tCourseMode& aCourseMode, bool aFullUpdate)
{
    QString lBuilding;
    try {
        fSelectedIndex = -1;
        fResumeSelectedActivity = false;
        fResumeSelectedActivityInitial = false;
        int lFirstState = 0;
        if (!fItems.empty()) {
            if (aFullUpdate || fLastUpdatedUserMode != &aCourseMode) {
                fItems.clear();
            } else {
                std::erase_if(fItems, [](const std::unique_ptr<tTrainingModeItem>& aItem) {
                    return aItem->ExSetupSource != tExSetupSource::ceCourse || !IsStandardCourseType(aItem->CourseType);
                });
                for (const std::unique_ptr<tTrainingModeItem>& lItem : fItems)
                    lFirstState = std::max(lFirstState, lItem->CourseModeIndex + 1);
            }
        }
        fLastUpdatedUserMode = &aCourseMode;
        bool lNeedsNewerProgram = false;
        for (int lIndex = lFirstState; lIndex < aCourseMode.Count(); ++lIndex) {
            const tCourseStatePtr& lState = aCourseMode[lIndex];
            if (!lState || (lState->IsStandardCourse() && lState->Visible() != tTriStateBoolean::tsbTrue))
                continue;  // hidden standard courses are not even looked for
            lBuilding = lState->Path();
            std::unique_ptr<tTrainingModeItem> lItem = CourseModeItem(*lState, lIndex, lNeedsNewerProgram);
            if (!lItem)
                continue;
            lBuilding = lItem->Title;
            fItems.push_back(std::move(lItem));
        }
        if (aCourseMode.ExSetupSource() == tExSetupSource::ceCourse && aCourseMode.SelectedCourseIndex() >= 0) {
            SelectFromCourseMode(aCourseMode.SelectedCourseIndex());
            if (const tTrainingModeItem* const lSelected = SelectedItem(); lSelected && !lSelected->CourseHeader)
                SetSelectedIndex(0);
        }
        if (aCourseMode.CustomIsVisible() == tTriStateBoolean::tsbTrue) {
            auto lItem = std::make_unique<tTrainingModeItem>();
            lItem->ExSetupSource = tExSetupSource::ceCustomized;
            lItem->Title = ProgStr(str::CustomizedPractice);
            fItems.push_back(std::move(lItem));
            if (aCourseMode.ExSetupSource() == tExSetupSource::ceCustomized)
                SetSelectedActivityInitial(Count() - 1);
        }
        if (fSelectedIndex < 0)
            for (int lIndex = 0; lIndex < Count(); ++lIndex)
                if (fItems[static_cast<size_t>(lIndex)]->Enabled) {
                    SetSelectedIndex(lIndex);
                    break;
                }
        if (lNeedsNewerProgram)
            OSShowMessageAsync(tOSMessageType::omtAlert, ProgStr(str::CoursesOfNewerVersion));
    } catch (const std::exception& lException) {
        OSShowMessageExc(tOSMessageType::omtException,
                         OSFormat("tTrainingModeList.UpdateFromUserMode: CourseTitle:%s", lBuilding), lException);
    }
}

void tTrainingModeList::SetSelectedIndex(int aIndex)
{
    fSelectedIndex = aIndex;
    fResumeSelectedActivity = false;
}

const tTrainingModeItem* tTrainingModeList::SelectedItem() const
{
    if (fSelectedIndex < 0 || fSelectedIndex >= Count()) {
        if (!fItems.empty())
            WarnInternal("tTrainingModeList.GetSelectedItem: SelectedIndex:%d Count:%d", fSelectedIndex, Count());
        return nullptr;
    }
    return fItems[static_cast<size_t>(fSelectedIndex)].get();
}

void tTrainingModeList::SelectFromCourseMode(int aCourseModeIndex)
{
    if (aCourseModeIndex < 0) {
        WarnInternal("tTrainingModeList.SelectFromCourseMode: aCourseModeIndex < 0");
        return;
    }
    for (int lIndex = 0; lIndex < Count(); ++lIndex)
        if (fItems[static_cast<size_t>(lIndex)]->CourseModeIndex == aCourseModeIndex)
            SetSelectedActivityInitial(lIndex);
    if (!fItems.empty() && (fSelectedIndex < 0 || fSelectedIndex >= Count()))
        SetSelectedIndex(0);
}

void tTrainingModeList::SetSelectedActivityInitial(int aIndex)
{
    SetSelectedIndex(aIndex);
    fResumeSelectedActivity = true;
    fResumeSelectedActivityInitial = true;
}

// The groups of exercises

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

// The view model

tVMHomeScreen::tVMHomeScreen(tVMHomeScreenLinks aLinks) : fLinks(std::move(aLinks)) {}

tActivitySection tVMHomeScreen::GetActivitySection(int aIndex) const
{
    if (fActivitySections.empty())
        return {};
    if (aIndex < 0 || aIndex >= ActivitySectionCount())
        aIndex = 0;
    return fActivitySections[static_cast<size_t>(aIndex)];
}

void tVMHomeScreen::RefreshContents(bool aFullUpdate, bool aCheckResumeSelectedActivity)
{
    tCourseMode* const lCourseMode = CourseMode();
    if (lCourseMode == nullptr)
        return;
    fTrainingModeList.UpdateFromUserMode(*lCourseMode, aFullUpdate);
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
    return CourseMode() != nullptr && fTrainingModeList.ResumeSelectedActivityFlag() && fLinks.MayResume
           && fLinks.MayResume();
}

bool tVMHomeScreen::ResumeSelectedActivityInitial() const
{
    const tCourseMode* const lCourseMode = CourseMode();
    return lCourseMode != nullptr && fTrainingModeList.ResumeSelectedActivityInitialFlag() && fLinks.MayResume
           && fLinks.MayResume() && lCourseMode->ExSetupSource() != tExSetupSource::ceNotSet;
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
        const tTrainingModeItem* const lMode = SelectedMode();
        tCourseMode* const lCourseMode = CourseMode();
        if (lMode == nullptr || lCourseMode == nullptr) {
            WarnInternal("tVMHomeScreen.SetModeClicked: SelectedMode not assigned");
            return;
        }
        lCourseMode->SetExSetupSource(tExerciseStateType::estCurrent, lMode->ExSetupSource);
        if (lMode->ExSetupSource == tExSetupSource::ceCourse) {
            if (!lMode->FullCourse()) {
                EnableBegin(false);
                return;
            }
            lCourseMode->SetSelectedCourseIndex(lMode->CourseModeIndex);
        }
        fChosenMode = {.CourseMode = fLinks.CourseMode(),
                       .Source = lMode->ExSetupSource,
                       .Course =
                           lMode->ExSetupSource == tExSetupSource::ceCourse ? lCourseMode->SelectedCourse() : nullptr};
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
            if (lMode->ExSetupSource == tExSetupSource::ceCourse)
                lMode->FullCourse()->SetActiveExerciseID(lSelected);
            if (OnUpdateExerciselist)
                OnUpdateExerciselist(lEnabled, lSelected);
            if (OnSelectedActivityChanged)
                OnSelectedActivityChanged(lSelected);
            EnableBegin(lSelected != excNone);
        }
        if (lSteps.Contains(lsLesson)) {
            if (lMode->ExSetupSource != tExSetupSource::ceCourse)
                throw std::logic_error("tVMHomeScreen.SetModeClicked: lSelectedMode.ExSetupSource<>ceCourse");
            ShowStoredLesson(*lMode, true);
        }
    });
}

tExerciseID tVMHomeScreen::LessonListExercise(const tTrainingModeItem& aMode)
{
    return aMode.LessonOrganizing().Contains(lsActivity) ? GetSelectedExercise() : excNone;
}

void tVMHomeScreen::ShowStoredLesson(const tTrainingModeItem& aMode, bool aSelect)
{
    tCourseMode* const lCourseMode = CourseMode();
    const std::shared_ptr<tCourse> lCourse = aMode.FullCourse();
    if (lCourseMode == nullptr || !lCourse || !lCourseMode->SelectedCourse())
        return;
    const tExerciseID lExercise = LessonListExercise(aMode);
    if (aMode.LessonOrganizing().Contains(lsActivity))
        lCourse->SetActiveExerciseID(lExercise);
    const tModuleNLesson lPosition = lCourseMode->SelectedCourse()->GetModuleAndLesson(lExercise);
    const tCourseModuleList& lModules = lCourse->GetModuleList(lExercise);
    // A stored position may lie outside the course as it is now: then nothing is selected.
    const bool lValid = lPosition.Module >= 0 && lPosition.Module < lModules.Count() && lPosition.Lesson >= 0
                        && lPosition.Lesson < lModules[lPosition.Module]->Count();
    if (!lValid) {
        if (OnUpdateLessonList)
            OnUpdateLessonList(-1, -1, lCourse.get());
        EnableBegin(false);
        return;
    }
    if (OnUpdateLessonList)
        OnUpdateLessonList(lPosition.Module, lPosition.Lesson, lCourse.get());
    if (OnSelectedModuleChanged)
        OnSelectedModuleChanged(lPosition.Module, lPosition.Lesson, lCourse.get());
    if (aSelect)
        SetLessonClicked(lPosition.Module, lPosition.Lesson, false);
    else
        EnableBegin(true);
}

void tVMHomeScreen::SetLessonClicked(int aModuleID, int aLessonID, bool /*aUserClick*/)
{
    Guarded("tVMHomeScreen.SetLessonClicked", [&] {
        const tTrainingModeItem* const lMode = SelectedMode();
        tCourseMode* const lCourseMode = CourseMode();
        if (lMode == nullptr || lCourseMode == nullptr || lMode->ExSetupSource != tExSetupSource::ceCourse
            || lMode->CourseModeIndex != lCourseMode->SelectedCourseIndex()) {
            EnableBegin(false);
            FailAssertion("tVMHomeScreen.SetLessonClicked");
        }
        const std::shared_ptr<tCourse> lCourse = lMode->FullCourse();
        if (!lCourse || !lCourseMode->SelectedCourse()) {
            EnableBegin(false);
            return;
        }
        const tExerciseID lExercise = LessonListExercise(*lMode);
        int lModule = aModuleID;
        if (lModule < 0)
            lModule = lCourseMode->SelectedCourse()->SelectedLesson().Module;
        const tCourseModuleList& lModules = lCourse->GetModuleList(lExercise);
        const bool lValid =
            lModule >= 0 && lModule < lModules.Count() && aLessonID >= 0 && aLessonID < lModules[lModule]->Count();
        if (lValid) {
            lCourseMode->SetExSetupSourceCourse(tSetModuleAndLessonMode::smmSelect, lExercise, {lModule, aLessonID},
                                                lCourse->IsMixed());
            if (aModuleID >= 0 && OnSelectedModuleChanged)
                OnSelectedModuleChanged(lModule, aLessonID, lCourse.get());
        }
        EnableBegin(lValid);
    });
}

void tVMHomeScreen::UpdateSelectedLesson()
{
    const tTrainingModeItem* const lMode = SelectedMode();
    if (lMode == nullptr) {
        WarnInternal("tVMHomeScreen.UpdateSelectedLesson: SelectedMode not assigned");
        return;
    }
    if (lMode->ExSetupSource != tExSetupSource::ceCourse || !lMode->LessonOrganizing().Contains(lsLesson))
        return;
    Guarded("tVMHomeScreen.UpdateSelectedLesson: lSelectedMode:" + lMode->Title, [&] {
        const tCourseMode* const lCourseMode = CourseMode();
        const int lSelected = fTrainingModeList.SelectedIndex();
        if (lCourseMode == nullptr || lMode->CourseModeIndex >= lCourseMode->Count())
            throw std::out_of_range(OSFormat("tVMHomeScreen.UpdateSelectedLesson: TrainingMode.SelectedIndex:%d "
                                             "Count:%d",
                                             lSelected, fTrainingModeList.Count())
                                        .toStdString());
        ShowStoredLesson(*lMode, false);
    });
}

bool tVMHomeScreen::ChosenModeIsSelected() const
{
    const tTrainingModeItem* const lMode = SelectedMode();
    const tCourseMode* const lCourseMode = CourseMode();
    if (lMode == nullptr || lCourseMode == nullptr || lCourseMode != fChosenMode.CourseMode.lock().get()
        || lMode->ExSetupSource != fChosenMode.Source)
        return false;
    if (lMode->ExSetupSource != tExSetupSource::ceCourse)
        return true;
    const std::shared_ptr<tCourseState> lChosen = fChosenMode.Course.lock();
    return lChosen != nullptr && lChosen == lCourseMode->SelectedCourse()
           && lMode->CourseModeIndex == lCourseMode->SelectedCourseIndex();
}

void tVMHomeScreen::SetExerciseClicked(tExerciseID aExercise)
{
    const tTrainingModeItem* const lMode = SelectedMode();
    tCourseMode* const lCourseMode = CourseMode();
    if (lMode == nullptr || lCourseMode == nullptr) {
        WarnInternal("tVMHomeScreen.SetExerciseClicked: SelectedMode not assigned");
        return;
    }
    if (!lMode->LessonOrganizing().Contains(lsActivity))
        return;
    if (aExercise != excNone) {
        lCourseMode->SetCurrentExerciseID(aExercise);
        if (lMode->ExSetupSource == tExSetupSource::ceCourse)
            if (const std::shared_ptr<tCourse> lCourse = lMode->FullCourse())
                lCourse->SetActiveExerciseID(aExercise);
        if (OnSelectedActivityChanged)
            OnSelectedActivityChanged(aExercise);
        if (lMode->LessonOrganizing().Contains(lsLesson))
            ShowStoredLesson(*lMode, true);
    }
    // With a lesson step, the lesson decides; without a stored lesson there is nothing to begin.
    if (aExercise == excNone || !lMode->LessonOrganizing().Contains(lsLesson))
        EnableBegin(aExercise != excNone);
}

tExerciseID tVMHomeScreen::GetSelectedExercise()
{
    const tTrainingModeItem* const lMode = SelectedMode();
    tCourseMode* const lCourseMode = CourseMode();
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
    const tTrainingModeItem* const lMode = fTrainingModeList.Count() > 0 ? SelectedMode() : nullptr;
    tCourseMode* const lCourseMode = CourseMode();
    if (lMode == nullptr) {
        WarnInternal("tTrainingModeList.GetSelectedExerciseID: SelectedItem not assigned");
    } else if (lMode->LessonOrganizing().Contains(lsActivity)) {
        if (lCourseMode != nullptr)
            lExercise = lCourseMode->CurrentExerciseID();
    } else {
        const std::shared_ptr<tCourse> lCourse = lMode->FullCourse();
        tLessonPtr lLesson;
        if (lCourse && lCourseMode != nullptr && lCourseMode->SelectedCourse()) {
            const tModuleNLesson lAt = lCourseMode->SelectedCourse()->SelectedLesson();
            const tCourseModuleList& lModules = lCourse->GetModuleList(excNone);
            if (lAt.Module >= 0 && lAt.Module < lModules.Count() && lAt.Lesson >= 0
                && lAt.Lesson < lModules[lAt.Module]->Count())
                lLesson = (*lModules[lAt.Module])[lAt.Lesson];
        }
        if (lLesson)
            lExercise = lLesson->GetExerciseID();
        else
            WarnInternal("tTrainingModeList.GetSelectedExerciseID: SelectedLesson not assigned");
    }
    if (fLinks.SetMode)
        fLinks.SetMode(lExercise == excNone ? excIntvalId : lExercise);
}

void tVMHomeScreen::CourseClearedClicked(const tTrainingModeItem& aItem)
{
    tCourseMode* const lCourseMode = CourseMode();
    if (aItem.CourseType != tCourseType::ctExternalOwnChoice || lCourseMode == nullptr) {
        WarnInternal("tVMHomeScreen.CourseClearedClicked");
        return;
    }
    lCourseMode->DeleteCourseMode(tCourseType::ctExternalOwnChoice, tAssignmentTypeID::UserChosen());
    fDeferred.After(10, [this] { RefreshContents(false, false); });
}

void tVMHomeScreen::ResetSelectedActivity()
{
    tCourseMode* const lCourseMode = CourseMode();
    if (lCourseMode != nullptr && lCourseMode->SetExSetupSourceNotSet(tSetModuleAndLessonMode::smmReset)
        && fLinks.SaveUser)
        fLinks.SaveUser();
}

// Pass marks

void tVMHomeScreen::CreateResults()
{
    if (fLinks.PrepareResults)
        fLinks.PrepareResults(false);
}

void tVMHomeScreen::UpdateResults()
{
    if (fLinks.PrepareResults)
        fLinks.PrepareResults(true);
}

const tResultSumBase* tVMHomeScreen::GetResults(tWorkbookID aCourseID, tExerciseID aActivity, int aModule,
                                                int aLesson) const
{
    const tOrganizedResults* const lResults = fLinks.OrganizedResults ? fLinks.OrganizedResults() : nullptr;
    if (lResults == nullptr || aCourseID == 0)
        return nullptr;
    const tResultNodePtr lCourseNode = lResults->ItemByID(static_cast<std::int64_t>(aCourseID));
    if (!lCourseNode)
        return nullptr;
    const auto* lList = dynamic_cast<const tResultSumList*>(lCourseNode.get());
    if (lList == nullptr) {
        WarnInternal("tVMHomeScreen.GetResults: lResultSumBase not tResultSumList");
        return nullptr;
    }
    if (aActivity != excNone) {
        const tResultNodePtr lActivity = lList->SumList().ItemByID(Ord(aActivity));
        if (!lActivity)
            return nullptr;
        lList = dynamic_cast<const tResultSumList*>(lActivity.get());
        if (lList == nullptr) {
            WarnInternal("tVMHomeScreen.GetResults: Activity-lResultNode not tResultSumList");
            return nullptr;
        }
    }
    if (aModule < 0)
        return nullptr;
    const tResultNodePtr lModuleNode = lList->SumList().ItemByID(aModule);
    if (!lModuleNode)
        return nullptr;
    const auto* const lModule = dynamic_cast<const tResultSumList*>(lModuleNode.get());
    if (lModule == nullptr) {
        WarnInternal("tVMHomeScreen.GetResults: Module-lResultNode not tResultSumList");
        return nullptr;
    }
    if (aLesson < 0)
        return lModule;
    const tResultNodePtr lLesson = lModule->SumList().ItemByID(aLesson);
    return dynamic_cast<const tResultList*>(lLesson.get());
}

tPassInfo tVMHomeScreen::GetPassState(tWorkbookID aCourseID, const tCourseModule& aModule, int aModuleIndex,
                                      int aLessonIndex) const
{
    tPassInfo lInfo;
    const tResultSumBase* const lNode = GetResults(aCourseID, aModule.ExerciseID(), aModuleIndex, aLessonIndex);
    if (lNode == nullptr)
        return lInfo;
    if (aLessonIndex >= 0) {
        const auto* const lLesson = dynamic_cast<const tResultList*>(lNode);
        if (lLesson == nullptr)
            return lInfo;
        switch (lLesson->PassStatus()) {
        case tPassStatus::pasNotSet: lInfo.State = tPassState::pstNotSet; break;
        case tPassStatus::pasFailed: lInfo.State = tPassState::pstInProgress; break;
        default: lInfo.State = tPassState::pstPassed; break;
        }
        if (lLesson->SumQuestionsAnswered() > 0 && lLesson->BestResult())
            lInfo.ScorePercent = lLesson->BestResult()->ResultPercent();
        return lInfo;
    }
    const int lPassed = lNode->LessonsPassedPercent();
    if (lPassed >= 100)
        lInfo.State = tPassState::pstPassed;
    else if (lNode->SumQuestionsAnswered() > 0 && lNode->SumLessonsPassed() > 0)
        lInfo.State = tPassState::pstInProgress;
    if (lNode->SumQuestionsAnswered() > 0)
        lInfo.CompletedPercent = lNode->LessonsCompletedPercent();
    return lInfo;
}

tVectorSymbolID tVMHomeScreen::GetPassStateSymbol(tPassState aState)
{
    switch (aState) {
    case tPassState::pstInProgress: return tVectorSymbolID::vsArrowRight;
    case tPassState::pstPassed: return tVectorSymbolID::vsCorrect;
    default: return tVectorSymbolID::vsNone;
    }
}

tAlphaColor tVMHomeScreen::GetPassStateDetailsColor(tPassState aState)
{
    switch (aState) {
    case tPassState::pstInProgress: return 0xFFFFA500;
    case tPassState::pstPassed: return 0xFF90EE90;
    default: return 0;
    }
}

QString tVMHomeScreen::GetPassStateDetails(bool aLesson, const tPassInfo& aInfo)
{
    if (aInfo.ScorePercent >= 0)
        return QString("%1: %2 %").arg(ProgStr(str::ResultScore)).arg(aInfo.ScorePercent);
    if (aInfo.CompletedPercent >= 0)
        return ProgStr(str::PercentCompleted, aInfo.CompletedPercent);
    if (aInfo.State == tPassState::pstPassed)
        return aLesson ? ProgStr(str::ResultScore) + ": -" : ProgStr(str::CompletedLessons);
    return {};
}

// Pictures and the cloud

void tVMHomeScreen::AssignCourseImageToBitmap(const tTrainingModeItem& aItem, QImage& aBitmap)
{
    tCourseIconAssets::AssignCourseImageToBitmap(aItem.CourseHeader.get(), aItem.ExSetupSource, aItem.CourseType,
                                                 &aBitmap);
}

QImage tVMHomeScreen::CreateCourseBitmap(const tTrainingModeItem& aItem, double aScale)
{
    return tCourseIconAssets::CreateCourseBitmap(aItem.CourseHeader.get(), aItem.ExSetupSource, aItem.CourseType,
                                                 aScale);
}

QString tVMHomeScreen::CloudLoginStatus(tUserAuthentication aAuthentication, const QString& aCloudUsername)
{
    switch (aAuthentication) {
    case tUserAuthentication::uaNone:
    case tUserAuthentication::uaLocal: return {};
    case tUserAuthentication::uaCloudOnline:
    case tUserAuthentication::uaCloudOffline: return aCloudUsername;
    }
    WarnInternal("tVMHomeScreen.GetCloudLoginStatus: unsupported value of UserAuthentication:%s",
                 QString::number(Ord(aAuthentication)));
    return {};
}

QString tVMHomeScreen::CloudLoginBitmap(tUserAuthentication aAuthentication)
{
    switch (aAuthentication) {
    case tUserAuthentication::uaNone:
    case tUserAuthentication::uaLocal: return "AID_CloudLogin_off";
    case tUserAuthentication::uaCloudOnline: return "AID_CloudLogin_on";
    case tUserAuthentication::uaCloudOffline: return "AID_CloudLogin_offline";
    }
    WarnInternal("tVMHomeScreen.GetCloudLoginBitmap: unsupported value of UserAuthentication:%s",
                 QString::number(Ord(aAuthentication)));
    return "AID_CloudLogin_off";
}

QString tVMHomeScreen::GetCloudLoginStatus() const
{
    return fLinks.CloudUser ? CloudLoginStatus(fLinks.CloudUser().Authentication, fLinks.CloudUser().Username)
                            : QString();
}

QString tVMHomeScreen::GetCloudLoginBitmap() const
{
    return CloudLoginBitmap(fLinks.CloudUser ? fLinks.CloudUser().Authentication : tUserAuthentication::uaNone);
}

void tVMHomeScreen::RequestInfoText(std::function<void(const QString&)> aCallbackOnSuccess,
                                    tCheckForInfo::tBehavior aBehavior)
{
    if (aBehavior == tCheckForInfo::tBehavior::cibNormal && fLinks.CloudUser) {
        const tHomeCloudUser lUser = fLinks.CloudUser();
        const bool lCloud = lUser.Authentication == tUserAuthentication::uaCloudOnline
                            || lUser.Authentication == tUserAuthentication::uaCloudOffline;
        if (lCloud && lUser.Accountname == "pqtrainr") {
            if (lUser.Username == "zqbannerprobematch")
                aBehavior = tCheckForInfo::tBehavior::cibUseTestTextFilter;
            else if (lUser.Username == "wxnoticetrialab")
                aBehavior = tCheckForInfo::tBehavior::cibUseTestTextAny;
        }
    }
    fCheckForInfo.SetBehavior(aBehavior);
    fCheckForInfo.GetInfoText(std::move(aCallbackOnSuccess), QLocale().name().section('_', 1, 1).left(2));
}
