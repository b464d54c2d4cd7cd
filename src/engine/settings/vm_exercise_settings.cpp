#include "engine/settings/vm_exercise_settings.h"

#include "answers/managers/mngr_clap.h"
#include "engine/kernel/kel_kernel.h"
#include "engine/strings.h"
#include "foundation/prog_str.h"
#include "music/theory/tones_naming.h"
#include "questions/setups/ex_setup_base.h"
#include "questions/setups/gui_element_order.h"
#include "questions/strings.h"
#include "sound/audio/audio_input.h"
#include "sound/midi/midi_devices.h"
#include "sound/midi/midi_player.h"
#include "users/settings/profiles.h"
#include "users/settings/user_settings.h"

using enum tGUIExerciseSetting;
using enum tControlledSetting;

namespace {

/// The settings that act at once when the student sets them as the lesson allows.
constexpr tGUIExerciseSettings cIntegerSubsOfControlSettings{xseAutoEvaluate, xseAutoNewQuestionThreshold,
                                                             xseCountInBars, xseCountInPos};

constexpr tControlledSettings cUpperInstruments{lsPiano,   lsGuitar,        lsStaff,
                                                lsSolfege, lsInstToneNames, lsInstToneLadder};
constexpr tControlledSettings cLowerInstruments{lsMultipleChoice, lsPiano, lsGuitar, lsSolfege, lsClap, lsWave};

int TimerInterval(int aSeconds)
{
    return aSeconds * 1000 + 1;
}

}  // namespace

tVMExerciseSettings::tVMExerciseSettings(tKelKernel& aKernel) : fKernel(aKernel)
{
    fKernel.SetOnCtrlSettingsVisibleChanged([this] { DoSetVisibleElements(); });
    fKernel.OnCtrlSettingsEnabledCheckedChanged = [this](tExControlSettings& aSettings) {
        DoSetEnabledCheckedElements(&aSettings);
    };
    fKernel.OnCtrlSettingBooleanAction = [this](tControlledSetting aSetting, bool aValue) {
        DoSetElementBooleanValue(aSetting, aValue);
    };
    fKernel.OnCtrlSettingIntegerAction = [this](tControlledSetting aSetting, int aValue) {
        DoSetElementIntegerValue(aSetting, aValue);
    };
    fKernel.OnCtrlSettingTempForceValue = [this](tControlledSetting aSetting, bool aForceIt, bool aValue) {
        DoTempForceValue(aSetting, aForceIt, aValue);
    };
    fLanguageLoaded = tProgStr::AddNotifyMeOnLoad([this] { LanguageLoaded(); }, "tVMExerciseSettings.Create");
}

tVMExerciseSettings::~tVMExerciseSettings()
{
    fKernel.SetOnCtrlSettingsVisibleChanged({});
    fKernel.OnCtrlSettingsEnabledCheckedChanged = {};
    fKernel.OnCtrlSettingBooleanAction = {};
    fKernel.OnCtrlSettingIntegerAction = {};
    fKernel.OnCtrlSettingTempForceValue = {};
}

tUIEsection* tVMExerciseSettings::GetSection(int aIndex)
{
    switch (aIndex) {
    case 0: return &AnswerInput;
    case 1: return &QuestionFlow;
    case 2: return &ExerciseSettings;
    case 3: return &MetronomeSettings;
    default: return nullptr;
    }
}

tUIEMainExerciseSettingBase* tVMExerciseSettings::GetElement(tGUIExerciseSetting aSetting)
{
    for (int lIndex = 0; lIndex < 4; ++lIndex) {
        if (tUIEMainExerciseSettingBase* lRow = GetSection(lIndex)->GetElement(aSetting))
            return lRow;
    }
    return nullptr;
}

tUIESubRadio* tVMExerciseSettings::RadioOf(tGUIExerciseSetting aSetting)
{
    auto* lRow = dynamic_cast<tUIEexerciseSettingSubVar*>(GetElement(aSetting));
    return lRow ? lRow->GetSubRadio() : nullptr;
}

tExcBase* tVMExerciseSettings::Selected() const
{
    return fKernel.Exercises().Selected();
}

void tVMExerciseSettings::LanguageLoaded()
{
    AnswerInput.SetTitle(QString(ProgStr(str::AnswerInputSection)).remove('&'));
    QuestionFlow.SetTitle(QString(ProgStr(str::QuestionFlowSection)).remove('&'));
    ExerciseSettings.SetTitle(QString(ProgStr(str::ExerciseSettingsSection)).remove('&'));
    for (int lIndex = 0; lIndex < 4; ++lIndex) {
        for (const auto& lRow : GetSection(lIndex)->Items())
            lRow->LoadText();
    }
    PrepareToShow();
}

void tVMExerciseSettings::PrepareToShow()
{
    if (!gProfiles)
        return;
    const QString lGuitar = gProfiles->Strings()->Caption();
    for (const tGUIExerciseSetting lSetting : {xseUpperScreenInstrument, xseLowerScreenInstrument}) {
        if (tUIESubRadio* lRadio = RadioOf(lSetting)) {
            if (const int lIndex = lRadio->GetIndexOfEnumValue(Ord(xseGuitar)); lIndex >= 0)
                lRadio->Item(lIndex).SetTitle(lGuitar);
        }
    }
}

void tVMExerciseSettings::ClearGUIorders()
{
    for (int lIndex = 0; lIndex < 4; ++lIndex) {
        for (const auto& lRow : GetSection(lIndex)->Items())
            lRow->ViewObjectGUIOrder = -1;
    }
}

void tVMExerciseSettings::ClearViewCallbacks()
{
    for (int lIndex = 0; lIndex < 4; ++lIndex) {
        for (const auto& lRow : GetSection(lIndex)->Items()) {
            lRow->OnViewElementChanged = {};
            if (auto* lBool = dynamic_cast<tUIEexerciseSettingBool*>(lRow.get()))
                lBool->OnCheckedChanged = {};
        }
    }
}

std::optional<tHelpMarker> tVMExerciseSettings::CheckAddHelpTopic(tGUIExerciseSetting aSetting)
{
    int lLine = 0;
    if (aSetting == xseUpperScreenInstrument)
        lLine = str::HelpUpperInstrument;
    else if (aSetting == xseLowerScreenInstrument)
        lLine = str::HelpLowerInstrument;
    else if (aSetting != xseAutoShowStaff && aSetting != xseAutoBeginRecord && aSetting != xseSpeed)
        lLine = tExPermissions::ControlToHelpHint(ToControlledSetting(aSetting), false);
    if (lLine <= 0 || ProgStr(lLine).isEmpty())
        return std::nullopt;
    const tHelpMarker lMarker{lLine, (fIndentHelpHint ? 0.15 : 0) - 0.4, 0, fIndentHelpHint};
    fIndentHelpHint = !fIndentHelpHint;
    return lMarker;
}

// The sets

bool tVMExerciseSettings::SpeedForTempo() const
{
    // By the exercise rather than by its loaded setup: the rows are chosen when the exercise is selected,
    // before a lesson or preset hands it a setup.
    const tExcBase* lSelected = Selected();
    return lSelected && ExerciseSetupTypeOf(lSelected->ExerciseID()) == tExerciseSetupType::xstChord;
}

tGUIExerciseSettings tVMExerciseSettings::Map(tControlledSettings aSettings) const
{
    return FromControlledSettings(aSettings - tControlledSettings{lsNotSet, lsRepeatRhythm_Deprecated},
                                  SpeedForTempo());
}

tGUIExerciseSettings tVMExerciseSettings::AvailableSet() const
{
    const tExcBase* lSelected = Selected();
    if (!lSelected)
        return {};
    tGUIExerciseSettings lSet = Map(lSelected->ControlSettings().AvailableSet());
    if (lSelected->ExerciseProperty(tExerciseProperty::epCanAutoBeginRecord))
        lSet.Include(xseAutoBeginRecord);
    if (lSelected->ExerciseProperty(tExerciseProperty::epCanAutoShowStaff))
        lSet.Include(xseAutoShowStaff);
    if (lSet.Contains(xseAutoReplayQuestion))
        lSet.Include(xseAutoReplayDelay);
    return lSet;
}

tGUIExerciseSettings tVMExerciseSettings::EnabledSet() const
{
    const tExcBase* lSelected = Selected();
    if (!lSelected)
        return {};
    tGUIExerciseSettings lSet = Map(lSelected->ControlSettings().EnabledSet());
    if (lSelected->ExerciseProperty(tExerciseProperty::epCanAutoBeginRecord))
        lSet.Include(xseAutoBeginRecord);
    if (lSelected->ExerciseProperty(tExerciseProperty::epCanAutoShowStaff))
        lSet.Include(xseAutoShowStaff);
    return lSet;
}

tGUIExerciseSettings tVMExerciseSettings::CheckedSet() const
{
    const tExcBase* lSelected = Selected();
    if (!lSelected)
        return {};
    tGUIExerciseSettings lSet = Map(lSelected->ControlSettings().CheckedSet());
    if (gSettings && gSettings->D.AutoShowRhythm)
        lSet.Include(xseAutoShowStaff);
    if (const tUserPreferences* lPreferences = fKernel.UserPreferences();
        lPreferences && lPreferences->GetOption(tUserSettingBoolean::usbAutoBeginRecord))
        lSet.Include(xseAutoBeginRecord);
    return lSet;
}

// What the kernel tells

void tVMExerciseSettings::DoSetVisibleElements()
{
    tExcBase* lSelected = Selected();
    tGUIExerciseSettings lAvailable = AvailableSet();
    if (lAvailable == fAvailableElements && lSelected)
        return;
    if (lSelected) {
        const tControlledSettings lNever = lSelected->ControlSettings().ForcedOffDefaultSet();
        lAvailable.Set(xseUpperScreenInstrument, !lNever.ContainsAll(cUpperInstruments));
        lAvailable.Set(xseLowerScreenInstrument, !lNever.ContainsAll(cLowerInstruments));
    }
    fAvailableElements = lAvailable;
    for (int lIndex = 0; lIndex < 4; ++lIndex) {
        for (const auto& lRow : GetSection(lIndex)->Items()) {
            if (lSelected && lRow->ExerciseSetting() == xseUpperScreenInstrument
                && lAvailable.Contains(xseUpperScreenInstrument))
                lRow->SetAvailableElements(FromVisibleElements(lSelected->ControlSettings().VisibleUpper())
                                           | tGUIExerciseSettings{xseUpperScreenInstrument});
            else
                lRow->SetAvailableElements(lAvailable);
        }
    }
    if (lSelected) {
        if (tUIEMainExerciseSettingBase* lRow = GetElement(xseAutoNewQuestion)) {
            lRow->SetTitle(lSelected->ExerciseProperty(tExerciseProperty::epCanContinousQuestions)
                               ? ProgStr(str::ContinuousQuestions)
                               : QString(ProgStr(str::AutoNewQuestion)).remove('&'));
        }
    }
}

void tVMExerciseSettings::DoSetEnabledCheckedElements(tExControlSettings* aExControlSettings)
{
    tExcBase* lSelected = Selected();
    if (!aExControlSettings) {
        WarnInternal("tVMExerciseSettings.DoSetEnabledCheckedElements: aExControlSettings not assigned");
        return;
    }
    if (!lSelected || &lSelected->ControlSettings() != aExControlSettings)
        WarnInternal("tVMExerciseSettings.DoSetEnabledCheckedElements: not the selected exercise's settings");
    Guarded("tVMExerciseSettings.DoSetEnabledCheckedElements", [&] {
        ApplyCheckedRules(CheckedSet(), EnabledSet(), true, xseMidiIn);
        const tGUIExerciseSettings lChecked = CheckedSet();
        const tGUIExerciseSettings lEnabled = EnabledSet();
        for (int lIndex = 0; lIndex < 4; ++lIndex) {
            for (const auto& lRow : GetSection(lIndex)->Items()) {
                lRow->SetEnabledElements(lEnabled);
                if (dynamic_cast<tUIEexerciseSettingBool*>(lRow.get())
                    || (dynamic_cast<tUIEexerciseSettingSubVar*>(lRow.get())
                        && dynamic_cast<tUIEexerciseSettingSubVar&>(*lRow).GetSubBoolean()))
                    ApplyBooleanSetting(*lRow, lChecked.Contains(lRow->ExerciseSetting()), false);
            }
        }
        if (tUIEMainExerciseSettingBase* lUpper = GetElement(xseUpperScreenInstrument))
            lUpper->SetEnabled(!aExControlSettings->UpperInstLocked());
        if (tUIEMainExerciseSettingBase* lLower = GetElement(xseLowerScreenInstrument))
            lLower->SetEnabled(!aExControlSettings->LowerInstLocked());
        ApplyIntegerSetting(xseUpperScreenInstrument, xseUpperScreenInstrument,
                            Ord(FromVisibleElement(aExControlSettings->UpperInstrument())), false);
        ApplyIntegerSetting(xseLowerScreenInstrument, xseLowerScreenInstrument,
                            Ord(FromVisibleElement(aExControlSettings->LowerInstrument())), false);
        fKernel.View().UpdateWorkareaGUI();
        UpdateIntegerValues(*aExControlSettings);
    });
}

void tVMExerciseSettings::UpdateIntegerValues(const tExControlSettings& aSettings)
{
    ApplyIntegerSetting(xseAutoEvaluate, xseAutoEvaluate, Ord(aSettings.AutoEvaluateType()), true);
    ApplyIntegerSetting(xseToneNaming, xseToneNaming, Ord(aSettings.ToneNaming()), true);
    ApplyIntegerSetting(xseMaxPlayQuestion, xseMaxPlayQuestion, aSettings.MaxPlayQuestion(), true);
    ApplyIntegerSetting(xseAnswerTimeLimit, xseAnswerTimeLimit, aSettings.AnswerTimeLimit(), true);
    ApplyIntegerSetting(xseAutoReplayQuestion, xseAutoReplayDelay, aSettings.AutoReplayQuestionDelay(), true);
    ApplyIntegerSetting(xseAutoNewQuestion, xseAutoNewQuestion, Ord(aSettings.AutoNewQuestionType()), true);
    ApplyIntegerSetting(xseAutoNewQuestion, xseAutoNewQuestionDelay, aSettings.AutoNewQuestionDelay(), true);
    ApplyIntegerSetting(xseAutoNewQuestion, xseAutoNewQuestionThreshold,
                        aSettings.IntegerValue(lsAutoNewQuestionThreshold), true);
    tNoteArticulationFileV6 lArticulation = aSettings.NoteArticulation();
    if (lArticulation == tNoteArticulationFileV6::naSustained
        && !fAvailableElements.Contains(xseNoteArticulationSustained))
        lArticulation = tNoteArticulationFileV6::naLegato;
    ApplyIntegerSetting(xseNoteArticulation, xseNoteArticulation, Ord(lArticulation), true);
    ApplyIntegerSetting(xseMetronome, xseMetronome, Ord(aSettings.MetronomeClickType()), true);
    ApplyIntegerSetting(xsePlayCountIn, xseCountInBars, aSettings.CountInBars(), true);
    ApplyIntegerSetting(xsePlayCountIn, xseCountInPos, Ord(aSettings.CountInPosition()), true);
    if (const tExcBase* lSelected = Selected()) {
        const int lTempo = lSelected->GetTempo(false);
        if (lSelected->ExerciseSetup()
            && lSelected->ExerciseSetup()->TempoControl() != tExSetupTempoControl::tclNoTempo)
            SetIntegerValueOfSub(xseTempo, lTempo);
        else if (tUIESubRadio* lSpeed = RadioOf(xseSpeed))
            lSpeed->SetSelectedByEnumValue(Ord(TempoToEnum(lTempo)));
    }
}

void tVMExerciseSettings::SetIntegerValueOfSub(tGUIExerciseSetting aSub, int aValue)
{
    for (int lIndex = 0; lIndex < 4; ++lIndex) {
        for (const auto& lRow : GetSection(lIndex)->Items()) {
            if (auto* lSubRow = dynamic_cast<tUIEexerciseSettingSubVar*>(lRow.get())) {
                if (tUIESubInteger* lInteger = lSubRow->GetSubInteger(aSub))
                    lInteger->SetValue(aValue);
            }
        }
    }
}

void tVMExerciseSettings::DoSetElementBooleanValue(tControlledSetting aSetting, bool aValue)
{
    const tGUIExerciseSetting lSetting = FromControlledSetting(aSetting);
    if (tUIEMainExerciseSettingBase* lRow = GetElement(lSetting))
        SetCheckedElement(*lRow, aValue, true);
    else if (lSetting == xseWaveRadio)
        TurnOffWaveRadio();
}

void tVMExerciseSettings::DoSetElementIntegerValue(tControlledSetting aSetting, int aValue)
{
    const tGUIExerciseSetting lSetting = FromControlledSetting(aSetting, SpeedForTempo());
    if (auto* lRow = dynamic_cast<tUIEexerciseSettingSubVar*>(GetElement(lSetting))) {
        if (tUIESubInteger* lInteger = lRow->GetSubInteger(lSetting))
            lInteger->SetValue(aValue);
    }
}

void tVMExerciseSettings::DoTempForceValue(tControlledSetting aSetting, bool aForceIt, bool aValue)
{
    const tGUIExerciseSetting lSetting = FromControlledSetting(aSetting);
    if (!cBooleanExerciseSettings.Contains(lSetting)) {
        WarnInternal("tVMExerciseSettings.DoTempForceValue: not in cBooleanExerciseSettings ExerciseSetting:%s",
                     EnumName(lSetting));
        return;
    }
    tExcBase* lSelected = Selected();
    if (!lSelected)
        return;
    lSelected->ControlSettings().SetTempChecked(
        aSetting,
        aForceIt ? (aValue ? tTriStateBoolean::tsbTrue : tTriStateBoolean::tsbFalse) : tTriStateBoolean::tsbNotSet);
    // A setting without a row has nothing to show.
    auto* lRow = dynamic_cast<tUIEexerciseSettingBool*>(GetElement(lSetting));
    if (!lRow)
        return;
    if (aForceIt) {
        lRow->SetChecked(aValue);
        lRow->SetEnabled(false);
    } else {
        lRow->SetEnabled(EnabledSet().Contains(lSetting));
        lRow->SetChecked(CheckedSet().Contains(lSetting));
    }
}

// The rules

void tVMExerciseSettings::ApplyCheckedRules(tGUIExerciseSettings aChecked, tGUIExerciseSettings aEnabled, bool aForced,
                                            tGUIExerciseSetting aChanged)
{
    if (fApplyingRules)
        return;
    fApplyingRules = true;
    tExcBase* lSelected = Selected();
    if (aChecked.Contains(xseWaveRadio) && aChecked.Contains(xseMidiIn)) {
        if (aForced || aChanged == xseMidiIn) {
            TurnOffWaveRadio();
            if (gAudioInput && gAudioInput->IsRecording())
                fKernel.SetWaveRecording(false, true);
        } else {
            SwitchOff(xseMidiIn);
            aChecked.Exclude(xseMidiIn);
            if (gMidiDevices)
                gMidiDevices->Input().StopAll();
        }
    }
    if (!aForced && aChanged == xseMidiIn && !aChecked.Contains(xseMidiIn)) {
        const tUIEMainExerciseSettingBase* lLowerRow = GetElement(xseLowerScreenInstrument);
        tUIESubRadio* lLower = RadioOf(xseLowerScreenInstrument);
        if (lLowerRow && lLower && !lLowerRow->Enabled()) {
            const int lOnly = lLower->GetOnlyAvailableOption();
            if (lOnly >= 0 && lOnly != lLower->SelectedItemindex()) {
                if (lLower->SelectedValue() != Ord(xsePiano))
                    WarnInternal("tVMExerciseSettings.ApplyCheckedRules: Lower instrument is not Piano");
                fApplyingRules = false;
                DoRadioClicked(lLower->Item(lOnly).TagValue);
                fApplyingRules = true;
            }
        }
    }
    if (aChecked.Contains(xseEvaluateLength) && lSelected
        && lSelected->ExerciseProperty(tExerciseProperty::epUsesClapInput)) {
        if (aForced || aChanged == xseEvaluateLength) {
            TurnOffWaveRadio();
            if (gAudioInput && gAudioInput->IsRecording())
                fKernel.SetWaveRecording(false, false);
        } else if (aChanged == xseWaveRadio) {
            SwitchOff(xseEvaluateLength);
        }
    }
    Q_UNUSED(aEnabled);
    fApplyingRules = false;
}

void tVMExerciseSettings::SwitchOff(tGUIExerciseSetting aSetting)
{
    tUIEMainExerciseSettingBase* lRow = GetElement(aSetting);
    tExcBase* lSelected = Selected();
    if (!lRow || !lSelected)
        return;
    StoreCheckedForUser(aSetting, false);
    lSelected->ControlSettings().SetChecked(ToControlledSetting(aSetting), false);
    ApplyBooleanSetting(*lRow, false, true);
    fValuesChanged = true;
}

void tVMExerciseSettings::TurnOffWaveRadio()
{
    tGUIExerciseSetting lReplacement = xseNone;
    if (fAvailableElements.Contains(xsePiano) || EnabledSet().Contains(xsePiano))
        lReplacement = xsePiano;
    else if (fAvailableElements.Contains(xseClap) || EnabledSet().Contains(xseClap))
        lReplacement = xseClap;
    if (lReplacement == xseNone) {
        WarnInternal("tVMExerciseSettings.TurnOffWaveRadio: no replacement instrument found");
        return;
    }
    tUIESubRadio* lLower = RadioOf(xseLowerScreenInstrument);
    const int lIndex = lLower ? lLower->GetIndexOfEnumValue(Ord(lReplacement)) : -1;
    if (lIndex < 0) {
        WarnInternal("tVMExerciseSettings.TurnOffWaveRadio: replacement instrument not found:%s",
                     EnumName(lReplacement));
        return;
    }
    DoRadioClicked(lLower->Item(lIndex).TagValue);
}

// What the student does

void tVMExerciseSettings::StoreCheckedForUser(tGUIExerciseSetting aSetting, bool aChecked)
{
    tExcBase* lSelected = Selected();
    tUserPreferences* lPreferences = fKernel.UserPreferences();
    if (aSetting == xseAutoShowStaff) {
        if (lPreferences)
            lPreferences->SetOption(tUserSettingBoolean::usbAutoShowStaff, aChecked);
        if (gSettings)
            gSettings->D.AutoShowRhythm = aChecked;
    } else if (aSetting == xseAutoBeginRecord) {
        if (lPreferences)
            lPreferences->SetOption(tUserSettingBoolean::usbAutoBeginRecord, aChecked);
    } else if (lSelected) {
        const tControlledSetting lSetting = ToControlledSetting(aSetting);
        if (!(gSettings && gSettings->SetControlledSettingBool(lSetting, lSelected->ExerciseID(), aChecked))
            && lPreferences)
            lPreferences->SetControlledSettingBool(lSetting, lSelected->ExerciseID(), aChecked);
    }
}

void tVMExerciseSettings::SetCheckedElement(tUIEMainExerciseSettingBase& aElement, bool aChecked, bool aDoRuleCheck)
{
    const tGUIExerciseSetting lSetting = aElement.ExerciseSetting();
    if (lSetting == xseUpperScreenInstrument || lSetting == xseLowerScreenInstrument) {
        WarnInternal("tVMExerciseSettings.SetCheckedElement: in cNonControlSettingGUIelements ExerciseSetting:%s",
                     EnumName(lSetting));
        return;
    }
    StoreCheckedForUser(lSetting, aChecked);
    if (aDoRuleCheck) {
        tGUIExerciseSettings lChecked = CheckedSet();
        lChecked.Set(lSetting, aChecked);
        ApplyCheckedRules(lChecked, EnabledSet(), false, lSetting);
    }
    if (!cNonControlSettingGUIelements.Contains(lSetting)) {
        if (tExcBase* lSelected = Selected())
            lSelected->ControlSettings().SetChecked(ToControlledSetting(lSetting), aChecked);
    }
    ApplyBooleanSetting(aElement, aChecked, true);
    fValuesChanged = true;
}

bool tVMExerciseSettings::BelongsToAnswerInput(const tUIEMainExerciseSettingBase& aElement) const
{
    return AnswerInput.GetElement(aElement.ExerciseSetting()) == &aElement;
}

void tVMExerciseSettings::ApplyBooleanSetting(tUIEMainExerciseSettingBase& aElement, bool aValue, bool aUpdateGUI)
{
    if (auto* lBool = dynamic_cast<tUIEexerciseSettingBool*>(&aElement))
        lBool->SetChecked(aValue);
    else if (auto* lRow = dynamic_cast<tUIEexerciseSettingSubVar*>(&aElement); lRow && lRow->GetSubBoolean())
        lRow->GetSubBoolean()->SetChecked(aValue);
    tExcBase* lSelected = Selected();
    if (!lSelected)
        return;
    if (aUpdateGUI && BelongsToAnswerInput(aElement)) {
        fKernel.View().UpdateWorkareaGUI();
        return;
    }
    switch (aElement.ExerciseSetting()) {
    case xseSilentInput:
    case xseShowFirstTone:
    case xseShowClaps:
    case xseShowPitchCurve:
    case xsePlayFirstTone:
    case xsePlayCountIn:
        lSelected->ControlSettingChanged(ToControlledSetting(aElement.ExerciseSetting()), aUpdateGUI);
        break;
    case xseEvaluateLength:
        if (gProfiles)
            gProfiles->SetSustainClaps(aValue);
        if (lSelected->ExerciseProperty(tExerciseProperty::epPercussiveExercise)) {
            if (gSettings && gSettings->D.UserClapInstr == tUserClapInstr::ciWave)
                fKernel.LoadClapSoundToMemory();
            if (tMngrClap* lClaps = fKernel.View().ClapManager())
                lClaps->SetRecordClapEndPoints(aValue);
            if (fAvailableElements.Contains(xseEvaluateLength))
                lSelected->SetEvaluateNoteLength(aValue);
        }
        break;
    case xseAutoReplayQuestion:
        if (lSelected->IsActive())
            fKernel.Exercises().ExSharedRes().AutoRepeatQuestionTimer.SetEnabled(aValue);
        break;
    default: break;
    }
}

void tVMExerciseSettings::ApplyIntegerSetting(tGUIExerciseSetting aMaster, tGUIExerciseSetting aSub, int aValue,
                                              bool aUpdateGUI)
{
    auto* lRow = dynamic_cast<tUIEexerciseSettingSubVar*>(GetElement(aMaster));
    if (lRow) {
        if (tUIESubVariable* lSub = lRow->GetSubVar(aSub)) {
            if (auto* lRadio = dynamic_cast<tUIESubRadio*>(lSub))
                lRadio->SetSelectedByEnumValue(aValue);
            else if (auto* lInteger = dynamic_cast<tUIESubInteger*>(lSub))
                lInteger->SetValue(aValue);
        }
    }
    tExcBase* lSelected = Selected();
    if (cIntegerSubsOfControlSettings.Contains(aSub)) {
        if (lSelected)
            lSelected->ControlSettingChanged(ToControlledSetting(aMaster), aUpdateGUI);
        return;
    }
    tExerciseSharedRessources& lShared = fKernel.Exercises().ExSharedRes();
    switch (aMaster) {
    case xseTempo: fKernel.ChangeTempo(aValue, 2); break;
    case xseSpeed: fKernel.ChangeTempo(EnumToTempo(static_cast<tTempoEnum>(aValue)), 2); break;
    case xseUpperScreenInstrument:
    case xseLowerScreenInstrument:
        if (aMaster == xseLowerScreenInstrument && lSelected && lSelected->ControlSettings().UserChangedMicInput())
            lSelected->ControlSettingChanged(lsWave, aUpdateGUI);
        if (aUpdateGUI)
            fKernel.View().UpdateWorkareaGUI();
        break;
    case xseMaxPlayQuestion:
        if (lSelected) {
            lSelected->SetMaxPlayQuestion(aValue);
            lSelected->ControlSettingChanged(lsMaxPlayQuestion, aUpdateGUI);
        }
        break;
    case xseAnswerTimeLimit:
        lShared.AnswerTimeLimitTimer.Tag = aValue;
        if (lSelected)
            lSelected->SetAnswerTimeLimit(aValue);
        break;
    case xseMetronome:
        if (gMidiPlayer)
            gMidiPlayer->SetMetronomeClickType(static_cast<tMetronomeClickTypeFileV6>(aValue));
        break;
    case xseNoteArticulation:
        if (lSelected && aValue != Ord(tNoteArticulationFileV6::naUserChoice))
            lSelected->SetNoteArticulation(static_cast<tNoteArticulationFileV6>(aValue));
        break;
    case xseToneNaming:
        if (aValue != Ord(gTonesNaming.CurrentToneNaming())) {
            gTonesNaming.SetCurrentToneNaming(static_cast<tToneNamingFileV6>(aValue));
            if (lSelected)
                lSelected->ControlSettingChanged(lsToneNaming, aUpdateGUI);
        }
        break;
    case xseAutoNewQuestion:
        if (!lSelected)
            break;
        if (aSub == xseAutoNewQuestion) {
            lSelected->ControlSettings().SetIntegerValue(lsAutoNewQuestion, aValue);
            HandleAutoBeginRecordDependency(aValue > 0);
            if (aValue == 0)
                lShared.AutoNewQuestionTimer.SetEnabled(false);
            lSelected->ControlSettingChanged(lsAutoNewQuestion, aUpdateGUI);
        } else if (aSub == xseAutoNewQuestionDelay) {
            lSelected->ControlSettings().SetAutoNewQuestionDelay(aValue);
            lShared.AutoNewQuestionTimer.SetInterval(TimerInterval(aValue));
        }
        break;
    case xseAutoReplayQuestion:
        if (lSelected)
            lShared.AutoRepeatQuestionTimer.SetInterval(TimerInterval(aValue));
        break;
    default: break;
    }
}

void tVMExerciseSettings::HandleAutoBeginRecordDependency(bool aChecked)
{
    const tExcBase* lSelected = Selected();
    if (!lSelected || !lSelected->ExerciseProperty(tExerciseProperty::epCanAutoBeginRecord))
        return;
    tUIEMainExerciseSettingBase* lRow = GetElement(xseAutoBeginRecord);
    auto* lBool = dynamic_cast<tUIEexerciseSettingBool*>(lRow);
    if (!lBool) {
        WarnInternal("tVMExerciseSettings.HandleAutoBeginRecordDependency: AutoBeginRecord unexpected type "
                     "ExerciseSetting:%s",
                     EnumName(xseAutoBeginRecord));
        return;
    }
    lBool->SetEnabled(!aChecked);
    if (aChecked && !lBool->Checked())
        ApplyBooleanSetting(*lBool, true, true);
}

void tVMExerciseSettings::StoreInteger(tGUIExerciseSetting aMaster, tGUIExerciseSetting aSub, int aValue)
{
    tExcBase* lSelected = Selected();
    tUserPreferences* lPreferences = fKernel.UserPreferences();
    if (!lSelected)
        return;
    const tGUIExerciseSetting lOption = cNewXMLsettingGUIelements.Contains(aMaster) ? aMaster
                                        : cNewXMLsettingGUIelements.Contains(aSub)  ? aSub
                                                                                    : xseNone;
    if (lOption == xseAutoEvaluate) {
        if (lPreferences)
            lPreferences->SetAutoEvaluate(lSelected->ExerciseID(), static_cast<tAutoAnswerFileV6>(aValue));
    } else if (lOption == xseAutoNewQuestionThreshold) {
        if (lPreferences)
            lPreferences->SetOptionInt(tUserSettingInteger::usiAutoNewQuestionThreshold, aValue);
    } else if (lOption == xseNone && gSettings) {
        gSettings->SetControlledSettingInt(ToControlledSetting(aSub), lSelected->ExerciseID(), aValue);
    }
}

void tVMExerciseSettings::DoRadioClicked(int aTagValue)
{
    const tSettingTag lTag = ExtractTagValue(aTagValue);
    tExcBase* lSelected = Selected();
    if (!lSelected)
        return;
    tExControlSettings& lSettings = lSelected->ControlSettings();
    if (lTag.Master == xseUpperScreenInstrument || lTag.Master == xseLowerScreenInstrument) {
        const bool lUpper = lTag.Master == xseUpperScreenInstrument;
        const tVisibleElement lElement = ToVisibleElement(static_cast<tGUIExerciseSetting>(lTag.Value));
        if (tUserPreferences* lPreferences = fKernel.UserPreferences()) {
            if (tGUIelementOrder* lOrder = lPreferences->GetTabletGUIorder(lSelected->ExerciseID())) {
                const tVisibleElement lOtherBefore = lUpper ? lOrder->LowerInstrument() : lOrder->UpperInstrument();
                lUpper ? lOrder->SetUpperInstrument(lElement) : lOrder->SetLowerInstrument(lElement);
                const tVisibleElement lOtherAfter = lUpper ? lOrder->LowerInstrument() : lOrder->UpperInstrument();
                if (lOtherAfter != lOtherBefore) {
                    if (tUIESubRadio* lOther = RadioOf(lUpper ? xseLowerScreenInstrument : xseUpperScreenInstrument))
                        lOther->SetSelectedByEnumValue(Ord(FromVisibleElement(lOtherAfter)));
                    if (lUpper ? lSettings.LowerInstLocked() : lSettings.UpperInstLocked())
                        WarnInternal(lUpper ? "tVMExerciseSettings.DoRadioClicked: Changing upper instrument caused "
                                              "forced lower instrument to be changed"
                                            : "tVMExerciseSettings.DoRadioClicked: Changing lower instrument caused "
                                              "forced upper instrument to be changed");
                }
                if (!lSettings.UpperInstLocked())
                    lSettings.SetUpperInstrument(lOrder->UpperInstrument());
                if (!lSettings.LowerInstLocked())
                    lSettings.SetLowerInstrument(lOrder->LowerInstrument());
            }
        }
        if (!lUpper) {
            if (lSettings.LowerInstrument() == tVisibleElement::ewMicrophone) {
                tGUIExerciseSettings lChecked = CheckedSet();
                lChecked.Include(xseWaveRadio);
                ApplyCheckedRules(lChecked, EnabledSet(), false, xseWaveRadio);
            } else if (EnabledSet().Contains(xseShowFirstTone)) {
                const tVisibleElement lLower = lSettings.LowerInstrument();
                const bool lOn = CheckedSet().Contains(xseShowFirstTone);
                tUIEMainExerciseSettingBase* lRow = GetElement(xseShowFirstTone);
                if (lRow && lLower == tVisibleElement::ewMultipleChoice && lOn)
                    SetCheckedElement(*lRow, false, false);
                else if (lRow && !lOn
                         && (lLower == tVisibleElement::ewGuitar || lLower == tVisibleElement::ewPiano
                             || lLower == tVisibleElement::ewSolfege))
                    SetCheckedElement(*lRow, true, false);
            }
        }
    } else {
        StoreInteger(lTag.Master, lTag.Master, lTag.Value);
    }
    if (cIntegerSubsOfControlSettings.Contains(lTag.Sub))
        lSettings.SetIntegerValue(ToControlledSetting(lTag.Sub), lTag.Value);
    ApplyIntegerSetting(lTag.Master, lTag.Sub, lTag.Value, true);
    fValuesChanged = true;
}

void tVMExerciseSettings::DoIntegerClicked(tGUIExerciseSetting aMaster, tGUIExerciseSetting aSub, int aNewValue)
{
    tExcBase* lSelected = Selected();
    if (!lSelected)
        return;
    StoreInteger(aMaster, aSub, aNewValue);
    if (cIntegerSubsOfControlSettings.Contains(aSub))
        lSelected->ControlSettings().SetIntegerValue(ToControlledSetting(aSub), aNewValue);
    ApplyIntegerSetting(aMaster, aSub, aNewValue, true);
    fValuesChanged = true;
}

void tVMExerciseSettings::CheckValuesChanged()
{
    if (!fValuesChanged)
        return;
    fKernel.SaveLoginUser(true, true, false, "tVMExerciseSettings.CheckValuesChanged");
    fValuesChanged = false;
}
