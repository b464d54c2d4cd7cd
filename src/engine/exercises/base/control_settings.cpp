#include "engine/exercises/base/control_settings.h"

#include "foundation/diagnostics.h"
#include "foundation/events.h"
#include "questions/setups/gui_element_order.h"
#include "users/settings/user_preferences.h"
#include "users/settings/user_settings.h"

#include <optional>

namespace {

using enum tControlledSetting;
using enum tVisibleElement;

struct tInstrumentPlace {
    tControlledSetting Setting;
    tVisibleElement Element;
};

/// The answer instruments, in the order of their settings.
constexpr tInstrumentPlace cInstruments[] = {{lsMultipleChoice, ewMultipleChoice},
                                             {lsPiano, ewPiano},
                                             {lsGuitar, ewGuitar},
                                             {lsStaff, ewStaff},
                                             {lsSolfege, ewSolfege},
                                             {lsInstToneNames, ewInstToneNames},
                                             {lsInstToneLadder, ewInstToneLadder},
                                             {lsClap, ewClap},
                                             {lsWave, ewMicrophone}};

constexpr tVisibleElements cDefaultAllowedUpper{ewStaff,   ewGuitar,        ewPiano,
                                                ewSolfege, ewInstToneNames, ewInstToneLadder};

/// Those that can stand above when the student chooses.
constexpr tControlledSettings cUpperCandidates{lsPiano,   lsGuitar,        lsStaff,
                                               lsSolfege, lsInstToneNames, lsInstToneLadder};

std::optional<tControlledSetting> SettingOf(tVisibleElement aElement)
{
    for (const tInstrumentPlace& lPlace : cInstruments) {
        if (lPlace.Element == aElement)
            return lPlace.Setting;
    }
    return std::nullopt;
}

tVisibleElement ElementOf(tControlledSetting aSetting)
{
    for (const tInstrumentPlace& lPlace : cInstruments) {
        if (lPlace.Setting == aSetting)
            return lPlace.Element;
    }
    return ewNone;
}

}  // namespace

bool tExControlSettings::Checked(tControlledSetting aSetting) const
{
    switch (fTempChecked[aSetting]) {
    case tTriStateBoolean::tsbTrue: return true;
    case tTriStateBoolean::tsbFalse: return false;
    case tTriStateBoolean::tsbNotSet: break;
    }
    return tExPermissions::Checked(aSetting);
}

void tExControlSettings::SetAvailable(tControlledSetting aSetting, bool aValue)
{
    if (!fOnCtrlSettingsVisibleChanged)
        WarnInternal("tExControlSettings.SetAvailable: OnCtrlSettingsVisibleChanged not assigned");
    const tControlledSettings lBefore = AvailableSet();
    tExPermissions::SetAvailable(aSetting, aValue);
    NotifyIfAvailableChanged(lBefore);
}

void tExControlSettings::Assign(tExPermissions& aSource, bool aFullCopy)
{
    const tControlledSettings lBefore = AvailableSet();
    tExPermissions::Assign(aSource, aFullCopy);
    NotifyIfAvailableChanged(lBefore);
}

void tExControlSettings::NotifyIfAvailableChanged(tControlledSettings aBefore) const
{
    if (AvailableSet() != aBefore)
        CallIfSet(fOnCtrlSettingsVisibleChanged);
}

tAnswerInstruments tExControlSettings::GetAnswerInstruments() const
{
    using enum tAnswerInstrument;
    static constexpr std::pair<tControlledSetting, tAnswerInstrument> cMap[] = {{lsMultipleChoice, aiMultipleChoice},
                                                                                {lsPiano, aiPiano},
                                                                                {lsGuitar, aiGuitar},
                                                                                {lsStaff, aiStaff},
                                                                                {lsSolfege, aiSolfege},
                                                                                {lsInstToneNames, aiInstToneNames},
                                                                                {lsWave, aiWave},
                                                                                {lsMidiIn, aiMidi},
                                                                                {lsInstToneLadder, aiInstToneLadder}};
    tAnswerInstruments lInstruments;
    for (const auto& [lSetting, lInstrument] : cMap)
        lInstruments.Set(lInstrument, Checked(lSetting));
    return lInstruments;
}

tVisibleElements tExControlSettings::VisibleUpper() const
{
    const tVisibleElements lAllowed = fAllowedUpper.IsEmpty() ? cDefaultAllowedUpper : fAllowedUpper;
    tVisibleElements lVisible;
    for (const tInstrumentPlace& lPlace : cInstruments) {
        if (Available(lPlace.Setting) && lAllowed.Contains(lPlace.Element))
            lVisible.Include(lPlace.Element);
    }
    return lVisible;
}

void tExControlSettings::Uncheck(tVisibleElement aInstrument)
{
    if (const auto lSetting = SettingOf(aInstrument))
        SetChecked(*lSetting, false);
}

void tExControlSettings::SetLowerInstrument(tVisibleElement aValue)
{
    const tVisibleElement lOld = fLowerInstrument;
    Uncheck(fLowerInstrument);
    if (aValue == ewNone) {
        fLowerInstrument = ewNone;
    } else if (const auto lSetting = SettingOf(aValue)) {
        fLowerInstrument = aValue;
        SetChecked(*lSetting, true);
        if (fUpperInstrument == aValue)
            fUpperInstrument = ewNone;
    } else {
        WarnInternal("tExControlSettings.SetLowerInstrument: Unknown Lower Instrument");
    }
    if (fLowerInstrument != lOld)
        fUserChangedMicInput = lOld == ewMicrophone || fLowerInstrument == ewMicrophone;
}

void tExControlSettings::SetUpperInstrument(tVisibleElement aValue)
{
    Uncheck(fUpperInstrument);
    const auto lSetting = SettingOf(aValue);
    if (!lSetting) {
        WarnInternal("tExControlSettings.SetUpperInstrument: Unknown Upper Instrument");
        return;
    }
    fUpperInstrument = aValue;
    SetChecked(*lSetting, true);
    if (fLowerInstrument == aValue)
        fLowerInstrument = ewNone;
}

tForcedInstruments tExControlSettings::ResolveForcedInstruments()
{
    tForcedInstruments lForced = GetForcedInstruments();

    // An exercise needs an instrument to answer on: the piano stands in when the setup leaves none of the usual ones.
    constexpr tControlledSettings cUsualInstruments{lsMultipleChoice, lsPiano, lsGuitar, lsSolfege, lsWave};
    if (lForced.ForcedOff.ContainsAll(cUsualInstruments) && Available(lsPiano)) {
        if (lForced.ForcedOn.Count() >= 2)
            WarnInternal("tExControlSettings.UpdateInstruments: lForcedOnCount>=2");
        SetChecked(lsPiano, true);
        lForced = GetForcedInstruments();
    }

    // Only two places: with more forced on, the student chooses among them.
    if (lForced.ForcedOn.Count() > 2) {
        for (const tInstrumentPlace& lPlace : cInstruments) {
            const bool lOffered = lForced.ForcedOn.Contains(lPlace.Setting);
            SetEnabled(lPlace.Setting, lOffered);
            SetChecked(lPlace.Setting, false);
        }
        lForced = GetForcedInstruments();
    }
    return lForced;
}

void tExControlSettings::LockInstruments(const tUpperLowerInstruments& aForced)
{
    fUpperInstLocked = aForced.Upper != cInstrumentNotSet;
    fLowerInstLocked = aForced.Lower != cInstrumentNotSet;
    tControlledSettings lClosed;
    if (fUpperInstLocked && fLowerInstLocked)
        lClosed = cAnswerInstruments;
    else if (fUpperInstLocked)
        lClosed = cAllowedOnlyUpper;
    else if (fLowerInstLocked)
        lClosed = cAllowedOnlyLower;
    lClosed -= tControlledSettings{aForced.Upper, aForced.Lower};
    for (const tControlledSetting lSetting : lClosed) {
        SetEnabled(lSetting, false);
        SetChecked(lSetting, false);
    }
}

void tExControlSettings::UpdateInstruments(const tGUIelementOrder& aGUIorder)
{
    const tForcedInstruments lForced = ResolveForcedInstruments();
    tUpperLowerInstruments lChosen = GetForcedUpperLower(lForced.ForcedOn, aGUIorder);
    LockInstruments(lChosen);

    const std::vector<tVisibleElement>& lOrder = aGUIorder.Elements();
    if (lChosen.Upper == cInstrumentNotSet) {
        for (const tVisibleElement lElement : lOrder) {
            const auto lSetting = SettingOf(lElement);
            if (lSetting && cUpperCandidates.Contains(*lSetting) && !ForcedOff(*lSetting)
                && *lSetting != lChosen.Lower) {
                lChosen.Upper = *lSetting;
                break;
            }
        }
    }
    if (lChosen.Lower == cInstrumentNotSet) {
        for (auto lElement = lOrder.rbegin(); lElement != lOrder.rend() && *lElement != ewNone; ++lElement) {
            const auto lSetting = SettingOf(*lElement);
            if (lSetting && !ForcedOff(*lSetting) && *lSetting != lChosen.Upper) {
                lChosen.Lower = *lSetting;
                break;
            }
        }
    }

    fUpperInstrument = ElementOf(lChosen.Upper);
    fLowerInstrument = ElementOf(lChosen.Lower);
    fUserChangedMicInput = false;
    for (const tInstrumentPlace& lPlace : cInstruments)
        SetChecked(lPlace.Setting, lPlace.Setting == lChosen.Upper || lPlace.Setting == lChosen.Lower);
}

void tExControlSettings::ApplyUserChoices(const tUserSettings& aSettings, const tUserPreferences& aPreferences)
{
    for (const tControlledSetting lSetting :
         tControlledSettings::Range(lsMultipleChoice, lsNoteArticulationSustained)) {
        if (!Enabled(lSetting))
            continue;
        bool lChecked = false;
        if (!aSettings.GetControlledSettingBool(lSetting, fExerciseID, lChecked)
            && !aPreferences.GetControlledSettingBool(lSetting, fExerciseID, lChecked))
            lChecked = false;
        SetChecked(lSetting, lChecked);
    }

    if (const tGUIelementOrder* lOrder = aPreferences.GetTabletGUIorder(fExerciseID))
        UpdateInstruments(*lOrder);
    else
        UpdateInstruments(tGUIelementOrder(fExerciseID));

    ApplyUserIntegers(aSettings, aPreferences);
}

void tExControlSettings::ApplyUserIntegers(const tUserSettings& aSettings, const tUserPreferences& aPreferences)
{
    // -1 stands for a value that the settings do not keep.
    const auto lStored = [&](tControlledSetting aSetting) {
        return aSettings.GetControlledSettingInt(aSetting, fExerciseID);
    };
    if (Enabled(lsAutoAnswer))
        SetAutoEvaluateType(aPreferences.GetAutoEvaluate(fExerciseID));
    if (Enabled(lsToneNaming) && lStored(lsToneNaming) >= 0)
        SetToneNaming(static_cast<tToneNamingFileV6>(lStored(lsToneNaming)));
    for (const tControlledSetting lSetting : {lsMaxPlayQuestion, lsAnswerTimeLimit}) {
        if (Enabled(lSetting) && lStored(lSetting) >= 0)
            SetIntegerValue(lSetting, lStored(lSetting));
    }
    if (Enabled(lsAutoReplayQuestion) && lStored(lsAutoReplayQuestionDelay) >= 0)
        SetAutoReplayQuestionDelay(lStored(lsAutoReplayQuestionDelay));
    if (Enabled(lsAutoNewQuestion)) {
        if (lStored(lsAutoNewQuestion) >= 0)
            SetAutoNewQuestionType(static_cast<tAutoNewQuestionType>(lStored(lsAutoNewQuestion)));
        if (lStored(lsAutoNewQuestionDelay) >= 0)
            SetAutoNewQuestionDelay(lStored(lsAutoNewQuestionDelay));
        SetIntegerValue(lsAutoNewQuestionThreshold,
                        aPreferences.GetOptionInt(tUserSettingInteger::usiAutoNewQuestionThreshold));
    }
    if (NoteArticulation() == tNoteArticulationFileV6::naUserChoice && lStored(lsNoteArticulation) >= 0)
        SetNoteArticulation(static_cast<tNoteArticulationFileV6>(lStored(lsNoteArticulation)));
    if (Enabled(lsMetronome))
        SetMetronomeClickType(aSettings.D.MetronomeClickType);
    if (Enabled(lsPlayCountIn)) {
        SetCountInBars(1);
        SetCountInPosition(tCountInPositionFileV71::cipQuestionAndAnswer);
    }
}
