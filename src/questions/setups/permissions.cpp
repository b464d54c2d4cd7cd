#include "questions/setups/permissions.h"

#include "foundation/diagnostics.h"
#include "questions/setups/internal/common_records.h"
#include "questions/setups/internal/offered_settings.h"

using enum tControlledSetting;
using enum tAutoNewQuestionType;

namespace {

constexpr int cDefaultThresholdPercent = 80;
constexpr int cDefaultNewQuestionSeconds = 4;
constexpr int cDefaultReplaySeconds = 10;

constexpr tControlledSettings cIntegerSettings{lsCountInBars,
                                               lsCountInPos,
                                               lsTempo,
                                               lsMaxPlayQuestion,
                                               lsAnswerTimeLimit,
                                               lsNoteArticulation,
                                               lsToneNaming,
                                               lsAutoAnswer,
                                               lsMetronome,
                                               lsAutoNewQuestionThreshold,
                                               lsAutoNewQuestionDelay,
                                               lsAutoReplayQuestionDelay};

}  // namespace

tExPermissions::tExPermissions(tExerciseID aExerciseID)
{
    const tExerciseControls lControls = ControlsOf(aExerciseID);
    fAvailableSettings = lControls.Available;
    fForcedOnExConst = lControls.ForcedOn;
    fForcedOffExConst = lControls.ForcedOff;
    fForcedOnOrOffExConst = lControls.Fixed;
}

void tExPermissions::SetDefaultValues()
{
    fEnabledSettings = fCheckedSettings = tControlledSettings::All();
    UpdatePermissions();
    fToneNaming = tToneNamingFileV6::tnStandard;
    fMaxPlayQuestion = 0;
    fAutoNewQuestionThreshold = cDefaultThresholdPercent;
    fAutoNewQuestionDelay = cDefaultNewQuestionSeconds;
    fAutoReplayQuestionDelay = cDefaultReplaySeconds;
    fAnswerTimeLimit = 0;
    fAutoEvaluateType = tAutoAnswerFileV6::aaDisabled;
    fNoteArticulation = tNoteArticulationFileV6::naUserChoice;
    fMetronomeClickType = tMetronomeClickTypeFileV6::mcCompound;
    fCountInPosition = tCountInPositionFileV71::cipQuestionAndAnswer;
    fCountInBars = 1;
}

void tExPermissions::Assign(tExPermissions& aSource, bool aFullCopy)
{
    const std::uint16_t lAddition = aSource.GetAsFileV71Add();
    SetAsFileV7(aSource.GetAsFileV7());
    SetAsFileV71Add(lAddition);
    fAutoNewQuestionType = aSource.fAutoNewQuestionType;
    if (aFullCopy)
        fAvailableSettings = aSource.fAvailableSettings;
}

void tExPermissions::UpdatePermissions()
{
    fEnabledSettings -= FixedByExercise();
    fCheckedSettings = (fCheckedSettings | fForcedOnExConst) - fForcedOffExConst;
}

void tExPermissions::RevertPermissions(tControlledSettings aPreviousForcedSet)
{
    fEnabledSettings |= aPreviousForcedSet;
    fCheckedSettings -= aPreviousForcedSet;
}

void tExPermissions::CorrectValues(tLessonVersion aLessonVersion)
{
    // A clap has no length.
    if (Available(lsEvaluateLength) && ForcedOnSet().Contains(lsEvaluateLength)) {
        SetEnabled(lsWave, false);
        SetChecked(lsWave, false);
    }

    const bool lHasThreshold =
        aLessonVersion >= tLessonVersion::lv71 && fCheckedSettings.Contains(lsAutoNewQuestionThreshold);
    fAutoNewQuestionType = anqDisabled;
    if (ForcedOnSet().Contains(lsAutoNewQuestion))
        fAutoNewQuestionType = lHasThreshold ? anqIfAboveThreshold : anqAlways;

    if (fMetronomeClickType == tMetronomeClickTypeFileV6::mcNotUsed)
        SetEnabled(lsMetronome, true);

    // Version 6 forced these by giving them a value.
    if (aLessonVersion < tLessonVersion::lv70) {
        SetEnabled(lsToneNaming, fToneNaming == tToneNamingFileV6::tnNone);
        SetEnabled(lsAnswerTimeLimit, fAnswerTimeLimit == 0);
        SetEnabled(lsMaxPlayQuestion, fMaxPlayQuestion == 0);
    }
    if (fToneNaming == tToneNamingFileV6::tnNone)
        fToneNaming = tToneNamingFileV6::tnStandard;

    // The count-in got settings of its own in version 7.1.
    if (aLessonVersion <= tLessonVersion::lv70) {
        const bool lIsFixed = fForcedOnOrOffExConst.Contains(lsPlayCountIn);
        SetEnabled(lsPlayCountIn, (Available(lsPlayCountIn) && !lIsFixed) || Enabled(lsMetronome));
        if (lIsFixed)
            SetChecked(lsPlayCountIn, true);
        fCountInPosition = tCountInPositionFileV71::cipQuestionAndAnswer;
        fCountInBars = 1;
    }
}

bool tExPermissions::Checked(tControlledSetting aSetting) const
{
    if (cIntegerSettings.Contains(aSetting))
        WarnInternal("tExPermissions.GetChecked: integer value: %s", EnumName(aSetting));
    return fCheckedSettings.Contains(aSetting);
}

void tExPermissions::SetAvailable(tControlledSetting aSetting, bool aValue)
{
    if (cDynamicAvailable.Contains(aSetting))
        fAvailableSettings.Set(aSetting, aValue);
    else
        WarnInternal("tExPermissions.SetAvailable: aSetting not in cDynamicAvailable");
}

tControlSettingState tExPermissions::State(tControlledSetting aSetting) const
{
    return Enabled(aSetting) ? tControlSettingState::cssUserMayChoose : tControlSettingState::cssForcedValue;
}

void tExPermissions::SetState(tControlledSetting aSetting, tControlSettingState aState)
{
    SetEnabled(aSetting, aState == tControlSettingState::cssUserMayChoose);
}

tAutoAnswerFileV6 tExPermissions::AutoEvaluateType() const
{
    return Available(lsAutoAnswer) ? fAutoEvaluateType : tAutoAnswerFileV6::aaDisabled;
}

int tExPermissions::IntegerValue(tControlledSetting aSetting) const
{
    if (!Available(aSetting))
        return 0;
    switch (aSetting) {
    case lsAutoNewQuestion: return Ord(fAutoNewQuestionType);
    case lsCountInBars: return fCountInBars;
    case lsCountInPos: return Ord(fCountInPosition);
    case lsMaxPlayQuestion: return fMaxPlayQuestion;
    case lsAnswerTimeLimit: return fAnswerTimeLimit;
    case lsToneNaming: return Ord(fToneNaming);
    case lsAutoAnswer: return Ord(fAutoEvaluateType);
    case lsMetronome: return Ord(fMetronomeClickType);
    case lsAutoNewQuestionThreshold: return fAutoNewQuestionThreshold;
    case lsAutoNewQuestionDelay: return fAutoNewQuestionDelay;
    case lsAutoReplayQuestionDelay: return fAutoReplayQuestionDelay;
    default: WarnInternal("tExPermissions.GetIntegerValue: unsupported ControlledSetting:%s", EnumName(aSetting));
    }
    return 0;
}

void tExPermissions::SetIntegerValue(tControlledSetting aSetting, int aValue)
{
    const int lValue = Available(aSetting) ? aValue : 0;
    switch (aSetting) {
    case lsAutoNewQuestion: fAutoNewQuestionType = static_cast<tAutoNewQuestionType>(lValue); break;
    case lsCountInBars: fCountInBars = lValue; break;
    case lsCountInPos: fCountInPosition = static_cast<tCountInPositionFileV71>(lValue); break;
    case lsMaxPlayQuestion: fMaxPlayQuestion = lValue; break;
    case lsAnswerTimeLimit: fAnswerTimeLimit = lValue; break;
    case lsToneNaming: fToneNaming = static_cast<tToneNamingFileV6>(lValue); break;
    case lsAutoAnswer: fAutoEvaluateType = static_cast<tAutoAnswerFileV6>(lValue); break;
    case lsMetronome: fMetronomeClickType = static_cast<tMetronomeClickTypeFileV6>(lValue); break;
    case lsAutoNewQuestionThreshold: fAutoNewQuestionThreshold = lValue; break;
    case lsAutoNewQuestionDelay: fAutoNewQuestionDelay = lValue; break;
    case lsAutoReplayQuestionDelay: fAutoReplayQuestionDelay = lValue; break;
    default: WarnInternal("tExPermissions.SetIntegerValue: unsupported ControlledSetting:%s", EnumName(aSetting));
    }
}
