#include "users/accounts/login_user.h"

#include "courses/catalog/course_cache.h"
#include "courses/catalog/standard_courses.h"
#include "courses/model/course.h"
#include "courses/model/course_header.h"
#include "courses/model/course_lesson.h"
#include "courses/model/course_module.h"
#include "courses/strings.h"
#include "foundation/assets/assets.h"
#include "foundation/diagnostics.h"
#include "foundation/languages.h"
#include "foundation/prog_str.h"
#include "foundation/system/contact.h"
#include "foundation/system/paths.h"
#include "foundation/text.h"
#include "questions/presets/custom_ex_setup.h"
#include "questions/presets/ex_setup_preset.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_file_list.h"
#include "users/settings/file_common.h"
#include "users/settings/user_settings.h"

#include <map>

namespace {

constexpr char cFactoryPresetsAsset[] = "AID_FactoryPresetsXML";

/// How many login users hold each results list. The list also lives in their result trees, so its own count says
/// nothing.
std::map<const tResultsLoginUser*, int>& ResultHolders()
{
    static std::map<const tResultsLoginUser*, int> sHolders;
    return sHolders;
}

/// The part before the first separator.
QString FirstPart(const QString& aText, QChar aSeparator)
{
    return aText.section(aSeparator, 0, 0);
}

}  // namespace

tLoginUser::tLoginUser(bool aFullyLoaded, tScoreLibraryBase* aScoreLibrary) : tUserInfo(aFullyLoaded)
{
    Preferences().SetOnLanguageChanged([this](const QString& aLanguage) { LanguageChanged(aLanguage); });
    fCustomExPresets.SetScoreLib(aScoreLibrary);
    LoadFactoryPresets();
}

tLoginUser::~tLoginUser()
{
    if (!fResults)
        return;
    auto& lHolders = ResultHolders();
    if (--lHolders[fResults.get()] > 0)
        return;
    lHolders.erase(fResults.get());
    // No other login user of this id holds the results: they end with the last one who asked for them.
    if (fResults == gResultsLoginUser) {
        gResultsLoginUser->Clear();
        gResultsLoginUser.reset();
    }
}

void tLoginUser::LoadFactoryPresets()
{
    const tAssetData* lAsset = gAssetContainer ? gAssetContainer->GetAsset(cFactoryPresetsAsset) : nullptr;
    if (!lAsset)
        return;
    if (lAsset->DataType != tAssetDataType::atXML)
        WarnInternal("tLoginUser.Create: factory preset asset is not XML");
    fCustomExPresets.LoadFromXMLStream(lAsset->Data, true);
    fLanguageLoaded =
        tProgStr::AddNotifyMeOnLoad([this] { fCustomExPresets.LoadFactoryTitlesLanguage(); }, "tLoginUser.Create");
}

bool tLoginUser::IsSchoolStudent() const
{
    if (!IsInCloudMode() || CloudAccess() != tUserAccess::xsStudent)
        return false;
    return !SameText(gPath.CloudAccountName(), cDefaultCloudAccount) || !Classes().EnrolledClasses().empty();
}

void tLoginUser::CheckCreateResultList()
{
    if (!gResultsLoginUser || gResultsLoginUser->LoadedUserID() != UserID())
        gResultsLoginUser = std::make_shared<tResultsLoginUser>(UserID());
    if (fResults == gResultsLoginUser)
        return;
    auto& lHolders = ResultHolders();
    if (fResults && --lHolders[fResults.get()] <= 0)
        lHolders.erase(fResults.get());
    fResults = gResultsLoginUser;
    ++lHolders[fResults.get()];
}

std::shared_ptr<tResultFileList> tLoginUser::GetResultList()
{
    const bool lIsNew = !gResultsLoginUser || gResultsLoginUser->LoadedUserID() != UserID();
    CheckCreateResultList();
    if (lIsNew)
        gResultsLoginUser->LoadResults(true);
    return gResultsLoginUser;
}

void tLoginUser::PostProcessLoginUserLoad()
{
    if (!gLocalUsers || gLocalUsers->LoginUser().get() != this)
        WarnInternal("tUserInfo.PostProcessLoginUserLoad: not LoginUser");
    const QString lLanguage = Preferences().Language();
    // Only a name that the folder lists is taken: one from a backup or the service must not lead elsewhere.
    const bool lInstalled =
        !lLanguage.isEmpty() && tLanguages::ListLanguages(gPath.LanguageFolder()).contains(lLanguage);
    if (lInstalled && !Preferences().GetOption(tUserSettingBoolean::usbUseSysLanguage))
        return;
    Preferences().SetLanguage(tLanguages::ChooseLanguage(gPath.LanguageFolder()));
}

bool tLoginUser::UpdateCourseAssignments()
{
    return Guarded("tLoginUser.UpdateCourseAssignments", [&] { return UpdateAssignments(false); }).value_or(false);
}

void tLoginUser::UpdateCourseIDs()
{
    for (const tCourseStatePtr& lState : CourseMode()) {
        const bool lOwnChoice = lState->CourseType() == tCourseType::ctExternalOwnChoice;
        if (!lState->IsStandardCourse() && !lOwnChoice)
            continue;
        const QString lPath = lState->Path();
        if (lPath.isEmpty()) {
            WarnInternal("tLoginUser.UpdateCourseIDs: empty Path CourseType:%s", EnumName(lState->CourseType()));
            continue;
        }
        lState->SetCourseID(lOwnChoice ? tCourseHeader::GetWorkbookIDFromFile(lPath)
                                       : gCourseCache.GetWorkbookID(lPath, lState->CourseCategory()));
    }
    CourseMode().UpdateSelectedCourseFromCourseID();
}

void tLoginUser::UpdateAvailableCourses()
{
    const QString lNewText = tStandardCourses::GetAvailableLangCourses(Preferences().Language());
    const QString lNewList = FirstPart(lNewText, ';');
    QString lOldList = FirstPart(fLastAvailableLangCourses, ';');
    if (FirstPart(lOldList, ':') != FirstPart(lNewList, ':'))
        lOldList.clear();
    CourseMode().UpdateAvailableCourses(lOldList, lNewList);
    fLastAvailableLangCourses = lNewText;
}

void tLoginUser::LanguageChanged(const QString& aLanguage)
{
    const QString lLanguage = aLanguage.toLower();
    if (gSettings) {
        if (lLanguage == "espanol" || lLanguage == "francais") {
            gSettings->D.ToneNaming = tToneNamingFileV6::tnFixedDo;
            gSettings->D.ToneNamingSinging = tToneNamingFileV6::tnFixedDo;
        } else if (lLanguage == "italiano" || lLanguage.contains("portugues")) {
            gSettings->D.ToneNaming = tToneNamingFileV6::tnFixedDo;
        }
    }
    if (lLanguage.contains("chinese") && !gFileCommon.IsOption(tFileCommonV7::cOptionRegionalServers)) {
        gFileCommon.BeginUpdate();
        gFileCommon.SetOption(tFileCommonV7::cOptionRegionalServers, true);
        gFileCommon.EndUpdate();
        gContactInfo.SetInsideFirewallChina(true);
    }
    UpdateAvailableCourses();
}

void tLoginUser::AfterUserPrefsRead()
{
    tUserInfo::AfterUserPrefsRead();
    if (!fCustomExPresets.IsEmpty() || fCustomExSetupBase64.isEmpty())
        return;
    tCustomExSetup lOldSetups(fCustomExPresets.ScoreLibrary());
    if (!lOldSetups.SetAsBase64String(fCustomExSetupBase64))
        return;
    for (const tExerciseID lExercise : cEnumMembers<tExerciseID>) {
        const tPresetPtr& lPreset = fCustomExPresets.GetDefault(lExercise);
        if (lExercise != tExerciseID::excNone && lPreset && lOldSetups.Exercise(lExercise))
            lPreset->CheckSetModified(*lOldSetups.Exercise(lExercise));
    }
}

void tLoginUser::BuildOrganizedResults(tOrganizedResults& aResults)
{
    Guarded("tLoginUser.BuildOrganizedResults: Error filling results", [&] {
        CheckCreateResultList();
        aResults.AddMasterItemStatistics();
        fSelectedRootItem = aResults.AddMasterItemAllResults(gResultsLoginUser);
        aResults.AddMasterItemCustomized();
        for (const tCourseStatePtr& lState : CourseMode()) {
            if (lState->Path().isEmpty()) {
                WarnInternal("tLoginUser.BuildOrganizedResults: Error empty Path CourseType:%s",
                             EnumName(lState->CourseType()));
                continue;
            }
            if (const std::shared_ptr<tCourse> lCourse = lState->FullCourse())
                aResults.AddStructureFromCourse(lCourse.get(), true);
        }
    });
}

tCourseStatePtr tLoginUser::SelectedStateFor(const std::shared_ptr<tCourse>& aCourse, const char* aCaller) const
{
    if (!aCourse) {
        WarnInternal("tLoginUser.%s: aCourse not assigned", aCaller);
        return nullptr;
    }
    const tCourseStatePtr& lState = CourseMode().SelectedCourse();
    if (!lState)
        WarnInternal("tLoginUser.%s: CourseMode.SelectedCourse not assigned", aCaller);
    return lState;
}

std::shared_ptr<tCourseLesson> tLoginUser::GetSelectedLesson(const std::shared_ptr<tCourse>& aCourse,
                                                             tExerciseID aExerciseID)
{
    const tCourseStatePtr lState = SelectedStateFor(aCourse, "GetSelectedLesson");
    if (!lState)
        return nullptr;
    const tExerciseID lExercise = aCourse->IsMixed() ? tExerciseID::excNone : aExerciseID;
    const tModuleNLesson lPosition = lState->GetModuleAndLesson(lExercise);
    if (aCourse->GetCoursePath() != lState->Path())
        WarnInternal("tUserInfo.GetSelectedLesson: aCourse:%s <> lCourseState.FullCourse:%s", aCourse->GetCoursePath(),
                     lState->Path());
    return (*aCourse->GetModuleList(lExercise)[lPosition.Module])[lPosition.Lesson];
}

std::optional<tModuleNLesson> tLoginUser::GetSafeSelectedLesson(const std::shared_ptr<tCourse>& aCourse) const
{
    const tCourseStatePtr lState = SelectedStateFor(aCourse, "GetSafeSelectedLesson");
    if (!lState)
        return std::nullopt;
    const tCourseModuleList& lModules = aCourse->GetActiveModuleList();
    tModuleNLesson lPosition = lState->SelectedLesson();
    if (lPosition.Module < 0 || lPosition.Module >= lModules.Count())
        return tModuleNLesson{0, 0};
    if (lPosition.Lesson < 0 || lPosition.Lesson >= lModules[lPosition.Module]->Count())
        lPosition.Lesson = 0;
    return lPosition;
}

bool tLoginUser::SafeIncrementSelectedLesson(const std::shared_ptr<tCourse>& aCourse)
{
    const tCourseStatePtr lState = SelectedStateFor(aCourse, "SafeIncrementSelectedLesson");
    if (!lState)
        return false;
    tModuleNLesson lPosition = lState->SelectedLesson();
    if (!aCourse->SafeIncrementModuleAndLesson(lPosition))
        return false;
    lState->SetSelectedLesson(lPosition);
    return true;
}

bool tLoginUser::SafePriorSelectedLesson(const std::shared_ptr<tCourse>& aCourse, int aPriorlesson)
{
    const tCourseStatePtr lState = SelectedStateFor(aCourse, "SafePriorSelectedLesson");
    if (!lState)
        return false;
    const tCourseModuleList& lModules = aCourse->GetActiveModuleList();
    tModuleNLesson lPosition = lState->SelectedLesson();
    if (lPosition.Module < 0 || lPosition.Module >= lModules.Count()) {
        WarnInternal("tLoginUser.SafePriorSelectedLesson: out of range: lSelectedLesson.Module=%d", lPosition.Module);
        return false;
    }
    const int lTarget = aPriorlesson >= 0 ? aPriorlesson : lPosition.Lesson + aPriorlesson;
    if (lTarget < 0) {
        if (lPosition.Module == 0)
            return false;
        lPosition = {lPosition.Module - 1, 0};
    } else if (lTarget < lModules[lPosition.Module]->Count()) {
        lPosition.Lesson = lTarget;
    }
    lState->SetSelectedLesson(lPosition);
    return true;
}

QString tLoginUser::GetSelectedLessonTitle()
{
    switch (const tExSetupSource lSource = CourseMode().ExSetupSource()) {
    case tExSetupSource::ceNotSet:
    case tExSetupSource::ceCustomized:
        return OSFormat("%s (%s)", tProgStr::SectionLine(CourseMode().CurrentExerciseID()),
                        ProgStr(str::CustomizedPractice));
    case tExSetupSource::ceCourse: return CourseLessonTitle();
    default:
        WarnInternal("tLoginUser.GetSelectedLessonTitle: unsupported value of ExSetupSource:%s", EnumName(lSource));
        return {};
    }
}

QString tLoginUser::CourseLessonTitle()
{
    const tCourseStatePtr& lState = CourseMode().SelectedCourse();
    const std::shared_ptr<tCourse> lCourse = lState ? lState->FullCourse() : nullptr;
    if (!lCourse) {
        WarnInternal("tLoginUser.GetSelectedLessonTitle: SelectedCourse not assigned");
        return {};
    }
    const auto lLesson = GuardedInternal("tLoginUser.GetSelectedLessonTitle",
                                         [&] { return GetSelectedLesson(lCourse, CourseMode().CurrentExerciseID()); });
    if (!lLesson || !*lLesson) {
        WarnInternal("tLoginUser.GetSelectedLessonTitle: SelectedLesson not assigned");
        return {};
    }
    return (*lLesson)->GetNumberAndTitle();
}
