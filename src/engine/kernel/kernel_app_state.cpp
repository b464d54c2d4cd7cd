// What the kernel tells analytics about the exercises, and the context of failure reports.

#include "engine/kernel/kel_kernel.h"

#include "cloud/analytics/analytics.h"
#include "courses/model/course.h"
#include "courses/model/course_header.h"
#include "courses/model/course_lesson.h"
#include "courses/states/course_state.h"
#include "courses/strings.h"
#include "foundation/prog_str.h"
#include "users/accounts/main_user_file_list.h"

#include <QMutexLocker>

namespace {

// These texts go to analytics as they stand.

constexpr std::array<const char*, cExerciseCount + 1> cExerciseReportTitles{
    "Mixed",   "ChordId",    "IntvalId",  "IntvalComp", "RhythmImit", "RhythmRead", "RhythmCorr", "ChordInv",
    "ScaleId", "MelodyDict", "ChordProg", "RhythmDict", "IntvalSing", "MelodyRead", "MelodyImit"};

constexpr std::array<const char*, 12> cCourseTypeTexts{
    "Standard", "Jazz", "PersonalAssignment", "OwnChoice", "ClassAssignment", "Tesmo", "Vindrel", "DWXV2019",
    "ZELTA",    "9",    "Bramblefell",        "Solfege"};

/// "Intervals" and the like; empty for `excNone`.
QString ExerciseGroupText(tExerciseID aExerciseID)
{
    const std::optional<tExerciseGroup> lGroup = ExerciseGroupOf(aExerciseID);
    return lGroup ? EnumName(*lGroup).mid(2) : QString();
}

QString CourseTypeText(tCourseType aCourseType)
{
    const auto lIndex = static_cast<size_t>(Ord(aCourseType));
    return lIndex < cCourseTypeTexts.size() ? cCourseTypeTexts[lIndex] : QString();
}

}  // namespace

void tKelKernel::AppStateChanged(tAppStateChanged aState)
{
    if (gAnalytics && gAnalytics->Enabled())
        gAnalytics->AppStateChanged(aState, GetAppStateInfo(aState));
}

tAppStateInfo tKelKernel::GetAppStateInfo(tAppStateChanged aState)
{
    switch (aState) {
    case tAppStateChanged::ascExerciseSetup:
    case tAppStateChanged::ascExerciseBegin:
    case tAppStateChanged::ascExerciseFinish:
    case tAppStateChanged::ascExerciseEnd: return GetAppStateInfoExercise(aState);
    case tAppStateChanged::ascSettings: return GetAppStateInfoSettings();
    default: return {};
    }
}

tAppStateInfo tKelKernel::GetAppStateInfoExercise(tAppStateChanged aState)
{
    tAppStateInfo lInfo = tAppStateInfo::AppStateExerciseDefault();
    tAppStateInfo::tExerciseInfo& lExercise = lInfo.Exercise;
    tExcBase* lSelected = fExercises->Selected();
    if (!lSelected)
        return lInfo;
    const tExerciseID lID = lSelected->ExerciseID();
    lExercise.ExerciseTitle = cExerciseReportTitles[static_cast<size_t>(Ord(lID))];
    lExercise.ExerciseGroup = ExerciseGroupText(lID);
    if (tLoginUser* lUser = LoginUser()) {
        switch (lUser->CourseMode().ExSetupSource()) {
        case tExSetupSource::ceNotSet: lExercise.CourseType = "No Activity"; break;
        case tExSetupSource::ceCustomized:
            lExercise.CourseType = "Customized";
            lExercise.CourseTitle = "Customized exercise";
            lExercise.CourseId = 0;
            lExercise.LessonTitle = ProgStr(str::CustomizedPractice);
            lExercise.LessonNumber = 0;
            lExercise.QuestionsAsked = lSelected->Stats().QuestionsAnswered();
            if (const tPresetPtr lPreset = lUser->CustomExPresets().GetSelected(lID))
                lExercise.CustomizedPresetName = lPreset->GetPresetName();
            break;
        case tExSetupSource::ceCourse: {
            if (const tCourseStatePtr& lState = lUser->CourseMode().SelectedCourse())
                lExercise.CourseType = CourseTypeText(lState->CourseType());
            const std::shared_ptr<tCourse>& lCourse = ExerciseCourse();
            lExercise.CourseTitle = lCourse->Header()->GetTitle();
            lExercise.CourseId = lCourse->Header()->GetWorkbookID();
            const std::shared_ptr<tCourseLesson> lLesson =
                lSelected->CurrentLesson() ? lSelected->CurrentLesson() : fCurrentLesson;
            if (lLesson) {
                lExercise.LessonTitle = lLesson->GetTitle();
                lExercise.ModuleNumber = lLesson->ModuleIndex();
                lExercise.LessonNumber = lLesson->LessonIndex() + 1;
                lExercise.QuestionsAsked = lLesson->QuestionsInLesson();
            } else {
                lExercise.LessonTitle = "No Lesson";
            }
            break;
        }
        }
    }
    if (aState == tAppStateChanged::ascExerciseFinish || aState == tAppStateChanged::ascExerciseEnd) {
        lExercise.Finished = lSelected->LastQuestionIsAnswered();
        lExercise.QuestionsAnswered = lSelected->Stats().QuestionsAnswered();
        lExercise.TotalScore = lSelected->Stats().TotalScore();
    }
    return lInfo;
}

tAppStateInfo tKelKernel::GetAppStateInfoSettings() const
{
    return tAppStateInfo::AppStateSettings(
        GetLatencyCompensateType() == tLatencyCompensateType::lctBuiltin ? "Builtin" : "Bluetooth",
        IsClapControlActive() ? "Rhythm Tapping" : "Mic", LatencyCompensate(), GetLatencyCompensateInput());
}

QString tKelKernel::AppStateContextLesson() const
{
    const QMutexLocker lLock(&fContextMutex);
    return fContextLesson;
}

/// Analytics may ask from any thread, so the text is made here, on the main thread, whenever it may have changed.
void tKelKernel::UpdateContextLesson()
{
    QString lText;
    const tExcBase* lSelected = fExercises ? fExercises->Selected() : nullptr;
    tLoginUser* lUser = LoginUser();
    if (lSelected && lUser) {
        lText = QString("Ex%1").arg(Ord(lSelected->ExerciseID()));
        switch (lUser->CourseMode().ExSetupSource()) {
        case tExSetupSource::ceNotSet: lText += "_NotSet"; break;
        case tExSetupSource::ceCustomized:
            lText += "_CustmEx";
            if (const tPresetPtr lPreset = lUser->CustomExPresets().GetSelected(lSelected->ExerciseID()))
                lText += "_P_" + lPreset->GetPresetName();
            break;
        case tExSetupSource::ceCourse:
            lText += fCurrentLesson ? OSFormat("_Custm_%d.%d", fCurrentLesson->ModuleIndex() + 1,
                                               fCurrentLesson->LessonIndex() + 1)
                                    : QString("_NoLesson");
            break;
        }
    }
    const QMutexLocker lLock(&fContextMutex);
    fContextLesson = lText;
}
