#include "engine/settings/setting_elements.h"

#include "engine/strings.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "questions/setups/permissions.h"
#include "questions/strings.h"
#include "users/strings.h"

using enum tGUIExerciseSetting;
using enum tControlledSetting;

namespace {

QString Name(tGUIExerciseSetting aSetting)
{
    return EnumName(aSetting);
}

struct tSettingPair {
    tGUIExerciseSetting Gui;
    tControlledSetting Control;
};

constexpr std::array cSettingPairs{
    tSettingPair{xseMultipleChoice, lsMultipleChoice},
    tSettingPair{xsePiano, lsPiano},
    tSettingPair{xseGuitar, lsGuitar},
    tSettingPair{xseStaff, lsStaff},
    tSettingPair{xseMidiIn, lsMidiIn},
    tSettingPair{xseSolfege, lsSolfege},
    tSettingPair{xseInstToneNames, lsInstToneNames},
    tSettingPair{xseInstToneLadder, lsInstToneLadder},
    tSettingPair{xseClap, lsClap},
    tSettingPair{xseWaveRadio, lsWave},
    tSettingPair{xseSilentInput, lsPlayToneOnClick},
    tSettingPair{xseShowFirstTone, lsShowFirstTone},
    tSettingPair{xseEvaluateLength, lsEvaluateLength},
    tSettingPair{xseShowClaps, lsShowClaps},
    tSettingPair{xseShowPitchCurve, lsShowPitchCurve},
    tSettingPair{xsePlayFirstTone, lsPlayFirstTone},
    tSettingPair{xsePlayQuestionWithMetro, lsPlayQuestionWithMetro},
    tSettingPair{xseTempo, lsTempo},
    tSettingPair{xseSpeed, lsTempo},
    tSettingPair{xseMaxPlayQuestion, lsMaxPlayQuestion},
    tSettingPair{xseAnswerTimeLimit, lsAnswerTimeLimit},
    tSettingPair{xseMetronome, lsMetronome},
    tSettingPair{xseNoteArticulation, lsNoteArticulation},
    tSettingPair{xseNoteArticulationSustained, lsNoteArticulationSustained},
    tSettingPair{xseAutoEvaluate, lsAutoAnswer},
    tSettingPair{xseToneNaming, lsToneNaming},
    tSettingPair{xseAutoNewQuestion, lsAutoNewQuestion},
    tSettingPair{xseAutoNewQuestionThreshold, lsAutoNewQuestionThreshold},
    tSettingPair{xseAutoNewQuestionDelay, lsAutoNewQuestionDelay},
    tSettingPair{xseAutoReplayQuestion, lsAutoReplayQuestion},
    tSettingPair{xseAutoReplayDelay, lsAutoReplayQuestionDelay},
    tSettingPair{xsePlayCountIn, lsPlayCountIn},
    tSettingPair{xseCountInBars, lsCountInBars},
    tSettingPair{xseCountInPos, lsCountInPos},
};

struct tVisiblePair {
    tGUIExerciseSetting Gui;
    tVisibleElement Element;
};

constexpr std::array cVisiblePairs{
    tVisiblePair{xseMultipleChoice, tVisibleElement::ewMultipleChoice},
    tVisiblePair{xsePiano, tVisibleElement::ewPiano},
    tVisiblePair{xseGuitar, tVisibleElement::ewGuitar},
    tVisiblePair{xseStaff, tVisibleElement::ewStaff},
    tVisiblePair{xseSolfege, tVisibleElement::ewSolfege},
    tVisiblePair{xseInstToneNames, tVisibleElement::ewInstToneNames},
    tVisiblePair{xseInstToneLadder, tVisibleElement::ewInstToneLadder},
    tVisiblePair{xseClap, tVisibleElement::ewClap},
    tVisiblePair{xseWaveRadio, tVisibleElement::ewMicrophone},
    tVisiblePair{xseNone, tVisibleElement::ewNone},
};

constexpr std::array cTempoSteps{40, 70, 120, 210, 500};

QString WithoutAmpersands(QString aText)
{
    return aText.remove('&');
}

struct tChoice {
    int Line;
    int Value;
};

/// The choices that are not those of the controlled setting's enumeration.
std::optional<std::vector<tChoice>> OwnChoices(tGUIExerciseSetting aSetting)
{
    switch (aSetting) {
    case xseUpperScreenInstrument:
        return std::vector<tChoice>{{str::InstrumentStaff, Ord(xseStaff)},
                                    {str::InstrumentToneNames, Ord(xseInstToneNames)},
                                    {str::InstrumentToneLadder, Ord(xseInstToneLadder)},
                                    {str::InstrumentPiano, Ord(xsePiano)},
                                    {0, Ord(xseGuitar)},
                                    {str::InstrumentSolfege, Ord(xseSolfege)}};
    case xseLowerScreenInstrument:
        return std::vector<tChoice>{{str::InstrumentMultipleChoice, Ord(xseMultipleChoice)},
                                    {str::InstrumentPiano, Ord(xsePiano)},
                                    {0, Ord(xseGuitar)},
                                    {str::InstrumentSolfege, Ord(xseSolfege)},
                                    {str::Microphone, Ord(xseWaveRadio)},
                                    {str::InstrumentClap, Ord(xseClap)}};
    case xseAutoNewQuestion:
        return std::vector<tChoice>{{str::ChoiceOff, 0}, {str::AutoNewIfRight, 1}, {str::AutoNewAlways, 2}};
    case xseNoteArticulation:
        return std::vector<tChoice>{
            {str::ArticulationSustained, 1}, {str::ArticulationLegato, 2}, {str::ArticulationStaccato, 3}};
    default: return std::nullopt;
    }
}

}  // namespace

// The tables

QString GetText(tGUIExerciseSetting aSetting)
{
    switch (aSetting) {
    case xseMultipleChoice: return ProgStr(str::InstrumentMultipleChoice);
    case xsePiano: return ProgStr(str::InstrumentPiano);
    case xseStaff: return ProgStr(str::InstrumentStaff);
    case xseMidiIn: return ProgStr(str::MidiInput);
    case xseSolfege: return ProgStr(str::InstrumentSolfege);
    case xseInstToneNames: return ProgStr(str::InstrumentToneNames);
    case xseInstToneLadder: return ProgStr(str::InstrumentToneLadder);
    case xseClap: return ProgStr(str::InstrumentClap);
    case xseWaveRadio: return ProgStr(str::Microphone);
    case xseSilentInput: return ProgStr(str::SilentInput);
    case xseShowFirstTone: return ProgStr(str::ShowFirstTone);
    case xseAutoShowStaff: {
        // A language file made before the longer text has only the short one
        const QString lText = ProgStr(str::AutoShowStaff);
        return lText.isEmpty() ? ProgStr(str::AutoShowStaffShort) : lText;
    }
    case xseEvaluateLength: return ProgStr(str::EvaluateLength);
    case xseAutoBeginRecord: return ProgStr(str::AutoBeginRecord);
    case xseShowClaps: return ProgStr(str::ShowClaps);
    case xseShowPitchCurve: return ProgStr(str::ShowPitchCurve);
    case xsePlayFirstTone: return ProgStr(str::PlayFirstTone);
    case xsePlayQuestionWithMetro: return ProgStr(str::PlayQuestionWithMetro);
    case xseTempo: return ProgStr(str::TempoSetting);
    case xseSpeed: return ProgStr(str::SpeedSetting);
    case xseUpperScreenInstrument: return ProgStr(str::UpperInstrument);
    case xseLowerScreenInstrument: return ProgStr(str::LowerInstrument);
    case xseMaxPlayQuestion: return ProgStr(str::MaxPlayQuestion);
    case xseAnswerTimeLimit: return ProgStr(str::AnswerTimeLimit);
    case xseMetronome: return ProgStr(str::MetronomeClick);
    case xseNoteArticulation: return ProgStr(str::NoteArticulationSetting);
    case xseAutoEvaluate: return ProgStr(str::AutoEvaluate);
    case xseToneNaming: return ProgStr(str::ToneNamingSetting);
    case xseAutoNewQuestion: return ProgStr(str::AutoNewQuestion);
    case xseAutoNewQuestionThreshold: return ProgStr(str::AutoNewThreshold);
    case xseAutoNewQuestionDelay:
    case xseAutoReplayDelay: return ProgStr(str::DelaySetting);
    case xseAutoReplayQuestion: return ProgStr(str::AutoReplayQuestion);
    case xsePlayCountIn: return ProgStr(str::PlayCountIn);
    case xseCountInBars: return ProgStr(str::SetupBars);
    case xseCountInPos: return ProgStr(str::CountInPosition);
    case xseNone:
    case xseGuitar:
    case xseNoteArticulationSustained: return {};
    }
    return {};
}

tControlledSetting ToControlledSetting(tGUIExerciseSetting aSetting)
{
    for (const tSettingPair& lPair : cSettingPairs) {
        if (lPair.Gui == aSetting)
            return lPair.Control;
    }
    WarnInternal("tVMExerciseSettings.ToControlledSetting: unsupported value of ExerciseSetting:%s", Name(aSetting));
    return lsNotSet;
}

tControlledSettings ToControlledSettings(tGUIExerciseSettings aSettings)
{
    tControlledSettings lResult;
    for (const tGUIExerciseSetting lSetting : aSettings)
        lResult.Include(ToControlledSetting(lSetting));
    lResult.Exclude(lsNotSet);
    return lResult;
}

tGUIExerciseSetting FromControlledSetting(tControlledSetting aSetting, bool aSpeedForTempo)
{
    if (aSetting == lsTempo)
        return aSpeedForTempo ? xseSpeed : xseTempo;
    for (const tSettingPair& lPair : cSettingPairs) {
        if (lPair.Control == aSetting)
            return lPair.Gui;
    }
    WarnInternal("tVMExerciseSettings.FromControlledSetting: unsupported value of ControlledSetting:%s",
                 EnumName(aSetting));
    return xseNone;
}

tGUIExerciseSettings FromControlledSettings(tControlledSettings aSettings, bool aSpeedForTempo)
{
    tGUIExerciseSettings lResult;
    for (const tControlledSetting lSetting : aSettings) {
        if (lSetting != lsVoiceSoloing)
            lResult.Include(FromControlledSetting(lSetting, aSpeedForTempo));
    }
    lResult.Exclude(xseNone);
    return lResult;
}

tVisibleElement ToVisibleElement(tGUIExerciseSetting aSetting)
{
    for (const tVisiblePair& lPair : cVisiblePairs) {
        if (lPair.Gui == aSetting)
            return lPair.Element;
    }
    WarnInternal("tVMExerciseSettings.ToVisibleElement: unsupported value of ExerciseSetting:%s", Name(aSetting));
    return tVisibleElement::ewNone;
}

tGUIExerciseSetting FromVisibleElement(tVisibleElement aElement)
{
    for (const tVisiblePair& lPair : cVisiblePairs) {
        if (lPair.Element == aElement)
            return lPair.Gui;
    }
    WarnInternal("tVMExerciseSettings.FromVisibleElement: unsupported value of VisibleElement:%s", EnumName(aElement));
    return xseNone;
}

tGUIExerciseSettings FromVisibleElements(tVisibleElements aElements)
{
    tGUIExerciseSettings lResult;
    for (const tVisibleElement lElement : aElements)
        lResult.Include(FromVisibleElement(lElement));
    return lResult;
}

int EnumToTempo(tTempoEnum aTempoEnum)
{
    return cTempoSteps.at(static_cast<size_t>(Ord(aTempoEnum)));
}

tTempoEnum TempoToEnum(int aTempo)
{
    for (size_t lIndex = 0; lIndex < cTempoSteps.size(); ++lIndex) {
        if (cTempoSteps[lIndex] >= aTempo)
            return static_cast<tTempoEnum>(lIndex);
    }
    return tTempoEnum::teTooFast;
}

int CompressTagValue(int aValue, tGUIExerciseSetting aMaster, tGUIExerciseSetting aSub)
{
    return (aValue & 1023) | Ord(aMaster) << 10 | Ord(aSub) << 20;
}

tSettingTag ExtractTagValue(int aTag)
{
    return {aTag & 1023, static_cast<tGUIExerciseSetting>(aTag >> 10 & 0xFF),
            static_cast<tGUIExerciseSetting>(aTag >> 20 & 0xFF)};
}

// The elements

void tUIEExerciseSettingBase::LoadText()
{
    const QString lText = WithoutAmpersands(GetText(fSetting));
    if (lText.isEmpty() && fSetting != xseGuitar && fSetting != xseNone)
        WarnInternal("tUIEExerciseSettingBase.LoadText: unsupported value of ExerciseSetting:%s", Name(fSetting));
    SetTitle(lText);
}

void tUIESubBoolean::SetChecked(bool aChecked)
{
    if (aChecked == fChecked)
        return;
    fChecked = aChecked;
    Changed();
}

tUIESubInteger::tUIESubInteger(int aMinValue, int aMaxValue, tGUIExerciseSetting aSetting)
    : tUIESubVariable(tUIEVariableType::vtInteger, aSetting), fMinValue(aMinValue), fMaxValue(aMaxValue)
{
}

void tUIESubInteger::SetValue(int aValue)
{
    if (aValue == fValue)
        return;
    fValue = aValue;
    Changed();
}

QString tUIESubInteger::GetTitle() const
{
    return Title().contains("%d") ? QString(Title()).replace("%d", QString::number(fValue)) : Title();
}

void tUIESubInteger::LoadText()
{
    tUIEExerciseSettingBase::LoadText();
    if (ExerciseSetting() == xseAutoNewQuestionThreshold) {
        SetTitle(QString(Title()).remove("%%").remove("%d").trimmed());
        ShortFormatStr = "%d %%";
    } else if (ExerciseSetting() == xseAutoNewQuestionDelay || ExerciseSetting() == xseAutoReplayDelay) {
        ShortFormatStr = ProgStr(str::SecondsDelay);
    }
}

void tUIESubRadio::SetSelectedItemindex(int aIndex)
{
    if (aIndex == fSelectedItemindex)
        return;
    fSelectedItemindex = aIndex;
    Changed();
}

int tUIESubRadio::SelectedTagValue() const
{
    return fSelectedItemindex >= 0 && fSelectedItemindex < Count() ? Item(fSelectedItemindex).TagValue : -1;
}

int tUIESubRadio::SelectedValue() const
{
    const int lTag = SelectedTagValue();
    return lTag < 0 ? -1 : ExtractTagValue(lTag).Value;
}

int tUIESubRadio::GetIndexOfEnumValue(int aValue) const
{
    for (int lIndex = 0; lIndex < Count(); ++lIndex) {
        if (ExtractTagValue(Item(lIndex).TagValue).Value == aValue)
            return lIndex;
    }
    return -1;
}

void tUIESubRadio::SetSelectedByEnumValue(int aValue)
{
    if (const int lIndex = GetIndexOfEnumValue(aValue); lIndex >= 0)
        SetSelectedItemindex(lIndex);
}

int tUIESubRadio::GetOnlyAvailableOption() const
{
    int lFound = -1;
    for (int lIndex = 0; lIndex < Count(); ++lIndex) {
        if (Item(lIndex).Enabled() && Item(lIndex).Visible()) {
            if (lFound >= 0)
                return -1;
            lFound = lIndex;
        }
    }
    return lFound;
}

void tUIESubRadio::SetSize(int aCount)
{
    while (Count() > aCount)
        fItems.pop_back();
    while (Count() < aCount)
        fItems.push_back(std::make_unique<tUIEbase>());
}

void tUIESubRadio::LoadText()
{
    tUIEExerciseSettingBase::LoadText();
    std::vector<tChoice> lChoices;
    if (const auto lOwn = OwnChoices(ExerciseSetting())) {
        lChoices = *lOwn;
    } else if (ExerciseSetting() == xseSpeed) {
        for (int lValue = 0; lValue < static_cast<int>(cTempoSteps.size()); ++lValue)
            lChoices.push_back({-1, lValue});
    } else {
        const tControlledSetting lSetting = ToControlledSetting(ExerciseSetting());
        if (lSetting == lsNotSet) {
            WarnInternal("tUIESubRadio.FillRadioItems: unsupported value of ExerciseSetting:%s",
                         Name(ExerciseSetting()));
            return;
        }
        for (const tControlledSettingChoice& lChoice : tExPermissions::EnumerationElements(lSetting))
            lChoices.push_back({-2, lChoice.ID});
    }
    SetSize(static_cast<int>(lChoices.size()));
    const std::vector<tControlledSettingChoice> lEnumeration =
        OwnChoices(ExerciseSetting()) || ExerciseSetting() == xseSpeed
            ? std::vector<tControlledSettingChoice>()
            : tExPermissions::EnumerationElements(ToControlledSetting(ExerciseSetting()));
    for (size_t lIndex = 0; lIndex < lChoices.size(); ++lIndex) {
        tUIEbase& lItem = *fItems[lIndex];
        const tChoice& lChoice = lChoices[lIndex];
        if (lChoice.Line == -1)
            lItem.SetTitle(tEnumString::TempoEnum(static_cast<tTempoEnum>(lChoice.Value)));
        else if (lChoice.Line == -2)
            lItem.SetTitle(lEnumeration[lIndex].Text);
        else if (lChoice.Line > 0)
            lItem.SetTitle(WithoutAmpersands(ProgStr(lChoice.Line)));
        lItem.TagValue = CompressTagValue(lChoice.Value, MasterExerciseSetting, ExerciseSetting());
    }
}

// The rows

void tUIEMainExerciseSettingBase::Notify(tSettingChangeTypes aChanges)
{
    if (OnViewElementChanged && ViewElementObject)
        OnViewElementChanged(*this, ViewElementObject, aChanges);
}

void tUIEMainExerciseSettingBase::SetEnabled(bool aEnabled)
{
    tUIEExerciseSettingBase::SetEnabled(aEnabled);
    Notify({tSettingChangeType::sctEnabled});
}

void tUIEMainExerciseSettingBase::SetVisible(bool aVisible)
{
    tUIEExerciseSettingBase::SetVisible(aVisible);
    if (OnViewElementChanged && (ViewElementObject || aVisible))
        OnViewElementChanged(*this, ViewElementObject, {tSettingChangeType::sctVisible});
}

void tUIEMainExerciseSettingBase::SetTitle(const QString& aTitle)
{
    tUIEExerciseSettingBase::SetTitle(aTitle);
    Notify({tSettingChangeType::sctText});
}

void tUIEexerciseSettingBool::SetChecked(bool aChecked)
{
    fChecked = aChecked;
    if (OnCheckedChanged && ViewElementObject)
        OnCheckedChanged(*this, ViewElementObject);
}

tUIEexerciseSettingSubVar::tUIEexerciseSettingSubVar(tGUIExerciseSetting aSetting,
                                                     std::vector<std::unique_ptr<tUIESubVariable>> aSubVariables)
    : tUIEMainExerciseSettingBase(aSetting), fSubVariables(std::move(aSubVariables))
{
    for (const std::unique_ptr<tUIESubVariable>& lSub : fSubVariables) {
        fSubVariableTypes.Include(lSub->VarType());
        lSub->MasterExerciseSetting = aSetting;
        lSub->OnChanged = [this] { DoSubVarChanged(); };
    }
}

tUIESubBoolean* tUIEexerciseSettingSubVar::GetSubBoolean() const
{
    for (const auto& lSub : fSubVariables) {
        if (auto* lBoolean = dynamic_cast<tUIESubBoolean*>(lSub.get()))
            return lBoolean;
    }
    return nullptr;
}

tUIESubRadio* tUIEexerciseSettingSubVar::GetSubRadio() const
{
    for (const auto& lSub : fSubVariables) {
        if (auto* lRadio = dynamic_cast<tUIESubRadio*>(lSub.get()))
            return lRadio;
    }
    return nullptr;
}

tUIESubInteger* tUIEexerciseSettingSubVar::GetSubInteger(tGUIExerciseSetting aSetting) const
{
    for (const auto& lSub : fSubVariables) {
        auto* lInteger = dynamic_cast<tUIESubInteger*>(lSub.get());
        if (lInteger && (aSetting == xseNone || lInteger->ExerciseSetting() == aSetting))
            return lInteger;
    }
    return nullptr;
}

tUIESubVariable* tUIEexerciseSettingSubVar::GetSubVar(tGUIExerciseSetting aSetting) const
{
    for (const auto& lSub : fSubVariables) {
        if (lSub->ExerciseSetting() == aSetting)
            return lSub.get();
    }
    return nullptr;
}

void tUIEexerciseSettingSubVar::LoadText()
{
    tUIEMainExerciseSettingBase::LoadText();
    for (const auto& lSub : fSubVariables)
        lSub->LoadText();
    UpdateAutoNewQuestionTexts();
}

void tUIEexerciseSettingSubVar::UpdateAutoNewQuestionTexts()
{
    if (ExerciseSetting() != xseAutoNewQuestion)
        return;
    if (tUIESubRadio* lRadio = GetSubRadio(); lRadio && lRadio->Count() > 1) {
        lRadio->Item(1).SetTitle(WithoutAmpersands(
            ProgStr(fAvailableExerciseSettings.Contains(xseAutoNewQuestionThreshold) ? str::AutoNewIfScoreReaches
                                                                                     : str::AutoNewIfRight)));
    }
}

void tUIEexerciseSettingSubVar::SetAvailableElements(tGUIExerciseSettings aAvailable)
{
    tUIEMainExerciseSettingBase::SetAvailableElements(aAvailable);
    fAvailableExerciseSettings = aAvailable;
    bool lItemsChanged = false;
    tUIESubRadio* lRadio = GetSubRadio();
    const auto lShowItem = [&](int aIndex, bool aVisible) {
        tUIEbase& lItem = lRadio->Item(aIndex);
        lItemsChanged = lItemsChanged || lItem.Visible() != aVisible;
        lItem.SetVisible(aVisible);
    };
    switch (ExerciseSetting()) {
    case xseUpperScreenInstrument:
    case xseLowerScreenInstrument:
        for (int lIndex = 0; lRadio && lIndex < lRadio->Count(); ++lIndex) {
            lShowItem(lIndex, aAvailable.Contains(static_cast<tGUIExerciseSetting>(
                                  ExtractTagValue(lRadio->Item(lIndex).TagValue).Value)));
        }
        break;
    case xseNoteArticulation:
        if (lRadio && lRadio->Count() > 0)
            lShowItem(0, aAvailable.Contains(xseNoteArticulationSustained));
        break;
    case xseAutoNewQuestion:
        ApplyRules();
        UpdateAutoNewQuestionTexts();
        break;
    case xsePlayCountIn: ApplyRules(); break;
    default: break;
    }
    if (lItemsChanged)
        Notify({tSettingChangeType::sctSubVisible});
}

void tUIEexerciseSettingSubVar::SetEnabledElements(tGUIExerciseSettings aEnabled)
{
    tUIEMainExerciseSettingBase::SetEnabledElements(aEnabled);
    bool lChanged = false;
    if (ExerciseSetting() == xseUpperScreenInstrument || ExerciseSetting() == xseLowerScreenInstrument) {
        if (tUIESubRadio* lRadio = GetSubRadio()) {
            bool lAny = false;
            for (int lIndex = 0; lIndex < lRadio->Count(); ++lIndex) {
                tUIEbase& lItem = lRadio->Item(lIndex);
                const bool lEnabled =
                    aEnabled.Contains(static_cast<tGUIExerciseSetting>(ExtractTagValue(lItem.TagValue).Value));
                lChanged = lChanged || lItem.Enabled() != lEnabled;
                lItem.SetEnabled(lEnabled);
                lAny = lAny || lEnabled;
            }
            lRadio->SetEnabled(lAny);
        }
    }
    if (ControlsSubVarEnabled) {
        for (const auto& lSub : fSubVariables) {
            lChanged = lChanged || lSub->Enabled() != Enabled();
            lSub->SetEnabled(Enabled());
        }
    }
    if (lChanged)
        Notify({tSettingChangeType::sctSubEnabled});
}

void tUIEexerciseSettingSubVar::ApplyRules()
{
    bool lChanged = false;
    const auto lShow = [&](tGUIExerciseSetting aSub, bool aVisible) {
        tUIESubVariable* lSub = GetSubVar(aSub);
        if (!lSub) {
            WarnInternal("tUIEexerciseSettingSubVar.ApplyRules: SetSubVarVisible: lSubVar not assigned");
            return;
        }
        const bool lVisible = aVisible && fAvailableExerciseSettings.Contains(aSub);
        lChanged = lChanged || lSub->Visible() != lVisible;
        lSub->SetVisible(lVisible);
    };
    switch (ExerciseSetting()) {
    case xseAutoNewQuestion: {
        const tUIESubRadio* lRadio = GetSubRadio();
        const int lValue = lRadio ? lRadio->SelectedValue() : -1;
        lShow(xseAutoNewQuestionThreshold, lValue == 1);
        lShow(xseAutoNewQuestionDelay, lValue > 0);
        break;
    }
    case xseAutoReplayQuestion:
        if (const tUIESubBoolean* lBoolean = GetSubBoolean())
            lShow(xseAutoReplayDelay, lBoolean->Checked());
        else
            WarnInternal("tUIEexerciseSettingSubVar.ApplyRules: xseAutoReplayQuestion lSubBool not assigned");
        break;
    case xsePlayCountIn:
        if (const tUIESubBoolean* lBoolean = GetSubBoolean()) {
            lShow(xseCountInBars, lBoolean->Checked());
            lShow(xseCountInPos, lBoolean->Checked());
        } else {
            WarnInternal("tUIEexerciseSettingSubVar.ApplyRules: xsePlayCountIn lSubBool not assigned");
        }
        break;
    default: break;
    }
    if (lChanged)
        Notify({tSettingChangeType::sctSubVisible});
}

void tUIEexerciseSettingSubVar::DoSubVarChanged()
{
    ApplyRules();
    Notify({tSettingChangeType::sctSubSetting});
}

// The sections

tUIEsection::tUIEsection(std::initializer_list<tGUIExerciseSetting> aElementsVisibleOrder)
{
    for (const tGUIExerciseSetting lSetting : aElementsVisibleOrder) {
        if (auto lRow = CreateType(lSetting))
            fItems.push_back(std::move(lRow));
        else
            WarnInternal("tUIEsection.CreateType: error creating ExerciseSetting:%s", Name(lSetting));
    }
}

tUIEMainExerciseSettingBase* tUIEsection::GetElement(tGUIExerciseSetting aSetting) const
{
    for (const auto& lRow : fItems) {
        if (lRow->ExerciseSetting() == aSetting)
            return lRow.get();
    }
    return nullptr;
}

std::unique_ptr<tUIEMainExerciseSettingBase> tUIEsection::CreateType(tGUIExerciseSetting aSetting)
{
    if (cBooleanExerciseSettings.Contains(aSetting))
        return std::make_unique<tUIEexerciseSettingBool>(aSetting);
    const auto lInteger = [](tGUIExerciseSetting aSub) {
        const tControlledSetting lSetting = ToControlledSetting(aSub);
        return std::make_unique<tUIESubInteger>(tExPermissions::IntegerMinValue(lSetting),
                                                tExPermissions::IntegerMaxValue(lSetting), aSub);
    };
    std::vector<std::unique_ptr<tUIESubVariable>> lSubs;
    switch (aSetting) {
    case xseTempo: {
        lSubs.push_back(lInteger(xseTempo));
        auto lRow = std::make_unique<tUIEexerciseSettingSubVar>(aSetting, std::move(lSubs));
        lRow->ControlsSubVarEnabled = true;
        return lRow;
    }
    case xseSpeed:
    case xseUpperScreenInstrument:
    case xseLowerScreenInstrument:
    case xseMaxPlayQuestion:
    case xseAnswerTimeLimit:
    case xseMetronome:
    case xseNoteArticulation:
    case xseAutoEvaluate:
    case xseToneNaming: lSubs.push_back(std::make_unique<tUIESubRadio>(aSetting)); break;
    case xseAutoNewQuestion:
        lSubs.push_back(std::make_unique<tUIESubRadio>(xseAutoNewQuestion));
        lSubs.push_back(lInteger(xseAutoNewQuestionDelay));
        lSubs.push_back(lInteger(xseAutoNewQuestionThreshold));
        break;
    case xseAutoReplayQuestion:
        lSubs.push_back(std::make_unique<tUIESubBoolean>(xseAutoReplayQuestion));
        lSubs.push_back(lInteger(xseAutoReplayDelay));
        break;
    case xsePlayCountIn:
        lSubs.push_back(std::make_unique<tUIESubBoolean>(xsePlayCountIn));
        lSubs.push_back(lInteger(xseCountInBars));
        lSubs.push_back(std::make_unique<tUIESubRadio>(xseCountInPos));
        break;
    default: return nullptr;
    }
    return std::make_unique<tUIEexerciseSettingSubVar>(aSetting, std::move(lSubs));
}
