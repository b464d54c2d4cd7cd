// The numbered settings through which the course editor reads and changes a lesson.

#include "courses/model/course_lesson.h"
#include "foundation/diagnostics.h"
#include "questions/setups/ex_setup_base.h"

#include <algorithm>

namespace {

using enum tLessonSettingID;
using enum tControlledSetting;

/// Which side of a permission the setting's integer is.
enum class tIntegerKind { State, Value };
using enum tIntegerKind;

struct tMappedSetting {
    tLessonSettingID ID;
    tControlledSetting Setting;
    tIntegerKind Kind;
};

constexpr tMappedSetting cMappedSettings[] = {
    {lsiAutoNewQuestion, lsAutoNewQuestion, State},
    {lsiAutoNewQuestionValue, lsAutoNewQuestion, Value},
    {lsiAutoNewQuestionDelay, lsAutoNewQuestionDelay, Value},
    {lsiAutoNewQuestionThreshold, lsAutoNewQuestionThreshold, Value},
    {lsiAutoReplayQuestion, lsAutoReplayQuestion, State},
    {lsiAutoReplayQuestionDelay, lsAutoReplayQuestionDelay, Value},
    {lsiMaxPlayQuestion, lsMaxPlayQuestion, State},
    {lsiMaxPlayQuestionValue, lsMaxPlayQuestion, Value},
    {lsiAnswerTimeLimit, lsAnswerTimeLimit, State},
    {lsiAnswerTimeLimitValue, lsAnswerTimeLimit, Value},
    {lsiAutoAnswer, lsAutoAnswer, State},
    {lsiAutoAnswerValue, lsAutoAnswer, Value},
    {lsiToneNaming, lsToneNaming, State},
    {lsiToneNamingValue, lsToneNaming, Value},
    {lsiMetronome, lsMetronome, State},
    {lsiMetronomeValue, lsMetronome, Value},
    {lsiPlayQuestionWithMetro, lsPlayQuestionWithMetro, State},
    {lsiTempo, lsTempo, State},
    {lsiPlayCountIn, lsPlayCountIn, State},
    {lsiCountInPos, lsCountInPos, Value},
    {lsiCountInBars, lsCountInBars, Value},
    {lsiShowFirstTone, lsShowFirstTone, State},
    {lsiPlayFirstTone, lsPlayFirstTone, State},
    {lsiShowClaps, lsShowClaps, State},
    {lsiShowPitchCurve, lsShowPitchCurve, State},
    {lsiEvaluateLength, lsEvaluateLength, State},
    {lsiPlayToneOnClick, lsPlayToneOnClick, State},
    {lsiVoiceSoloing, lsVoiceSoloing, State},
    {lsiMultipleChoice, lsMultipleChoice, State},
    {lsiPiano, lsPiano, State},
    {lsiGuitar, lsGuitar, State},
    {lsiStaff, lsStaff, State},
    {lsiSolfege, lsSolfege, State},
    {lsiInstToneNames, lsInstToneNames, State},
    {lsiInstToneLadder, lsInstToneLadder, State},
    {lsiMidiIn, lsMidiIn, State},
    {lsiWave, lsWave, State},
};

/// An integer of the lesson itself.
struct tOwnSetting {
    tLessonSettingID ID;
    int (tCourseLesson::*Get)() const;
    void (tCourseLesson::*Set)(int);
    int Min;
    std::optional<int> Max;
};

constexpr tOwnSetting cOwnSettings[] = {
    {lsiQuestionsInLesson, &tCourseLesson::QuestionsInLesson, &tCourseLesson::SetQuestionsInLesson, 1, 100},
    {lsiSupplementalQuestions, &tCourseLesson::SupplementalQuestions, &tCourseLesson::SetSupplementalQuestions, 0, 100},
    {lsiDowngradeScore, &tCourseLesson::DowngradeScore, &tCourseLesson::SetDowngradeScore, 0, 100},
    {lsiUpgradeScore, &tCourseLesson::UpgradeScore, &tCourseLesson::SetUpgradeScore, 0, 100},
    {lsiPriorLesson, &tCourseLesson::PriorLesson, &tCourseLesson::SetPriorLesson, tCourseLesson::cPreviousLesson, {}},
};

constexpr tExerciseSet cAdaptiveExercises{tExerciseID::excChordId, tExerciseID::excIntvalId, tExerciseID::excChordInv,
                                          tExerciseID::excScaleId, tExerciseID::excChordProg};

const tMappedSetting* FindMapped(tLessonSettingID aID)
{
    const auto* lRow = std::ranges::find(cMappedSettings, aID, &tMappedSetting::ID);
    return lRow == std::end(cMappedSettings) ? nullptr : lRow;
}

[[noreturn]] void FailUnknownID(const char* aOperation)
{
    FailAssertion("tCourseLesson.%s: Unknown ID", aOperation);
}

const tOwnSetting& OwnSetting(tLessonSettingID aID, const char* aOperation)
{
    const auto* lRow = std::ranges::find(cOwnSettings, aID, &tOwnSetting::ID);
    if (lRow == std::end(cOwnSettings))
        FailUnknownID(aOperation);
    return *lRow;
}

bool IsInverted(tLessonSettingID aID)
{
    return aID == lsiPlayToneOnClick;
}

}  // namespace

std::optional<tControlledSetting> tCourseLesson::ControlledSettingOf(tLessonSettingID aID)
{
    const tMappedSetting* lMapped = FindMapped(aID);
    return lMapped ? std::optional(lMapped->Setting) : std::nullopt;
}

tExPermissions& tCourseLesson::Permissions() const
{
    Assert(fExSetup != nullptr, "tCourseLesson.Permissions: The lesson has no setup");
    return fExSetup->Permissions();
}

tLessonSettings tCourseLesson::GetUsedSettings() const
{
    tLessonSettings lUsed;
    lUsed.Include(lsiDescriptionPage);
    if (!fExSetup)
        return lUsed;

    lUsed.Include(lsiQuestionsPage);
    lUsed.Include(lsiScoresPage);
    for (const tOwnSetting& lOwn : cOwnSettings)
        lUsed.Include(lOwn.ID);
    if (cAdaptiveExercises.Contains(GetExerciseID()))
        lUsed.Include(lsiAdaptiveQuestions);
    for (const tMappedSetting& lMapped : cMappedSettings) {
        if (Permissions().Available(lMapped.Setting))
            lUsed.Include(lMapped.ID);
    }
    return lUsed;
}

bool tCourseLesson::GetSettingChecked(tLessonSettingID aID) const
{
    if (const tMappedSetting* lMapped = FindMapped(aID))
        return Permissions().Checked(lMapped->Setting) != IsInverted(aID);
    if (aID != lsiAdaptiveQuestions)
        FailUnknownID("GetSettingChecked");
    return IsOptionSet(tLessonOption::loAdaptiveQuestions);
}

void tCourseLesson::SetSettingChecked(tLessonSettingID aID, bool aValue)
{
    if (const tMappedSetting* lMapped = FindMapped(aID))
        Permissions().SetChecked(lMapped->Setting, aValue != IsInverted(aID));
    else if (aID == lsiAdaptiveQuestions)
        SetOption(tLessonOption::loAdaptiveQuestions, aValue);
    else
        FailUnknownID("SetSettingChecked");
}

int tCourseLesson::GetSettingInteger(tLessonSettingID aID) const
{
    const tMappedSetting* lMapped = FindMapped(aID);
    if (!lMapped)
        return (this->*OwnSetting(aID, "GetSettingInteger").Get)();
    return lMapped->Kind == State ? Ord(Permissions().State(lMapped->Setting))
                                  : Permissions().IntegerValue(lMapped->Setting);
}

void tCourseLesson::SetSettingInteger(tLessonSettingID aID, int aValue)
{
    using enum tControlSettingState;
    const tMappedSetting* lMapped = FindMapped(aID);
    if (!lMapped)
        (this->*OwnSetting(aID, "SetSettingInteger").Set)(aValue);
    else if (lMapped->Kind == State)
        Permissions().SetState(lMapped->Setting, aValue == Ord(cssUserMayChoose) ? cssUserMayChoose : cssForcedValue);
    else
        Permissions().SetIntegerValue(lMapped->Setting, aValue);
}

int tCourseLesson::GetSettingIntegerMin(tLessonSettingID aID)
{
    if (const tMappedSetting* lMapped = FindMapped(aID))
        return tExPermissions::IntegerMinValue(lMapped->Setting);
    return OwnSetting(aID, "GetSettingIntegerMin").Min;
}

int tCourseLesson::GetSettingIntegerMax(tLessonSettingID aID)
{
    if (const tMappedSetting* lMapped = FindMapped(aID))
        return tExPermissions::IntegerMaxValue(lMapped->Setting);
    const std::optional<int> lMax = OwnSetting(aID, "GetSettingIntegerMax").Max;
    if (!lMax)
        FailUnknownID("GetSettingIntegerMax");
    return *lMax;
}
