#include "users/settings/user_preferences.h"

#include "foundation/diagnostics.h"
#include "foundation/events.h"
#include "foundation/languages.h"
#include "foundation/system/paths.h"
#include "foundation/text.h"

#include <algorithm>

using enum tExerciseID;
using enum tUserSettingBoolean;
using enum tXMLpreference;

namespace {

constexpr tEnumArray<tXMLpreference, const char*> cStoredNames{{"", "staffzoom", "tabletGUIorder", "booleans",
                                                                "AutoNewquestThreshold", "AutoEvaluate", "AudibleInput",
                                                                "ResultColumnWidths", "Language"}};

constexpr tEnumArray<tStaffZoomIndex, int> cDefaultStaffZoom{{90, 130, 110, 90, 120, 120, 100}};
constexpr tUserSettingBooleanSet cDefaultOptions{usbMultiChoiceEvaluate, usbAutoShowStaff, usbUseSysLanguage};
constexpr int cDefaultNewQuestionThreshold = 90;
constexpr tExerciseSet cDefaultAudibleInput = cAllExercises - tExerciseSet{excRhythmImit, excRhythmRead};

/// The values of which `Assign` and `IsSettingsChanged` take the text; they treat the language apart.
constexpr tXMLpreference cEditedValues[] = {xpStaffZoom, xpTabletGUIOrder, xpAutoEvaluate, xpBooleans, xpAudibleInput};

tExerciseID AutoEvaluateEntry(tExerciseID aExercise)
{
    return aExercise == excMelodyDict || aExercise == excIntvalSing ? aExercise : excChordId;
}

QString IntegersText(const std::vector<int>& aValues)
{
    QStringList lItems;
    for (const int lValue : aValues)
        lItems << QString::number(lValue);
    return lItems.join(';');
}

/// An item that is no number counts as 0.
std::vector<int> ReadIntegers(const QString& aText)
{
    std::vector<int> lValues;
    for (const QString& lItem : SplitToStringList(aText, ';'))
        lValues.push_back(TryStrToInt(lItem).value_or(0));
    return lValues;
}

QString OptionsText(tUserSettingBooleanSet aOptions)
{
    QStringList lNames;
    for (const tUserSettingBoolean lOption : aOptions)
        lNames << EnumName(lOption);
    return JoinComma(lNames);
}

tUserSettingBooleanSet ReadOptions(const QString& aText)
{
    tUserSettingBooleanSet lOptions;
    for (const QString& lName : aText.split(',')) {
        if (const auto lOption = EnumFromName<tUserSettingBoolean>(lName))
            lOptions.Include(*lOption);
    }
    return lOptions;
}

QString AudibleInputText(tExerciseSet aAudible)
{
    QString lText;
    for (const tExerciseID lExercise : cEnumMembers<tExerciseID>)
        lText += aAudible.Contains(lExercise) ? '1' : '0';
    return lText;
}

tExerciseSet ReadAudibleInput(const QString& aText)
{
    tExerciseSet lAudible = cDefaultAudibleInput;
    for (const tExerciseID lExercise : cEnumMembers<tExerciseID>) {
        if (Ord(lExercise) < aText.size())
            lAudible.Set(lExercise, aText[Ord(lExercise)] == '1');
    }
    return lAudible;
}

/// An entry holds long names, except that a lone item is a two-letter code.
std::vector<tVisibleElement> ReadElements(const QString& aEntry)
{
    const QStringList lItems = aEntry.split(',');
    std::vector<tVisibleElement> lElements;
    for (const QString& lItem : lItems) {
        if (const auto lElement = lItems.size() == 1 ? XmlPrefEnumFromStr2(lItem) : XmlPrefEnumFromStr(lItem))
            lElements.push_back(*lElement);
    }
    return lElements;
}

}  // namespace

QString XMLprefName(tXMLpreference aPreference)
{
    return cStoredNames[aPreference];
}

tXMLpreference XMLprefFromName(const QString& aName)
{
    const auto lFound = std::find(cStoredNames.begin(), cStoredNames.end(), aName);
    return EnumFromInt<tXMLpreference>(lFound - cStoredNames.begin()).value_or(xpNone);
}

void tUserPreferences::ResetToDefault()
{
    fOptions = cDefaultOptions;
    SetOptionInt(tUserSettingInteger::usiAutoNewQuestionThreshold, cDefaultNewQuestionThreshold);
    std::copy_n(cDefaultStaffZoom.begin(), fStaffZoom.size(), fStaffZoom.begin());
    fAutoEvaluate.fill(tAutoAnswerFileV6::aaDisabled);
    fAutoEvaluate[excIntvalSing] = tAutoAnswerFileV6::aaToneCount;
    fAudibleInput = cDefaultAudibleInput;
    for (const tExerciseID lExercise : cAllExercises)
        fTabletGUIorder[lExercise].SetDefault(lExercise);
}

void tUserPreferences::Assign(const tUserPreferences& aSource)
{
    for (const tXMLpreference lValue : cEditedValues)
        SetXMLpref(lValue, aSource.GetXMLpref(lValue));
    SetLanguage(aSource.fLanguage);
}

bool tUserPreferences::IsSettingsChanged(const tUserPreferences& aOther) const
{
    const auto lDiffers = [&](tXMLpreference aValue) { return GetXMLpref(aValue) != aOther.GetXMLpref(aValue); };
    return std::ranges::any_of(cEditedValues, lDiffers) || fLanguage != aOther.fLanguage;
}

tAutoAnswerFileV6 tUserPreferences::GetAutoEvaluate(tExerciseID aExercise) const
{
    return fAutoEvaluate[AutoEvaluateEntry(aExercise)];
}

void tUserPreferences::SetAutoEvaluate(tExerciseID aExercise, tAutoAnswerFileV6 aMode)
{
    fAutoEvaluate[AutoEvaluateEntry(aExercise)] = aMode;
}

int tUserPreferences::GetStaffZoom(tStaffZoomIndex aIndex) const
{
    const int lZoom = Ord(aIndex) < std::ssize(fStaffZoom) ? fStaffZoom[Ord(aIndex)] : 0;
    return lZoom != 0 ? lZoom : cDefaultStaffZoom[aIndex];
}

void tUserPreferences::SetStaffZoom(tStaffZoomIndex aIndex, int aZoom)
{
    while (std::ssize(fStaffZoom) <= Ord(aIndex))
        fStaffZoom.push_back(cDefaultStaffZoom.at(fStaffZoom.size()));
    fStaffZoom[Ord(aIndex)] = aZoom;
}

tGUIelementOrder* tUserPreferences::GetTabletGUIorder(tExerciseID aExercise)
{
    return aExercise == excNone ? nullptr : &fTabletGUIorder[aExercise];
}

const tGUIelementOrder* tUserPreferences::GetTabletGUIorder(tExerciseID aExercise) const
{
    return aExercise == excNone ? nullptr : &fTabletGUIorder[aExercise];
}

bool tUserPreferences::GetControlledSettingBool(tControlledSetting aSetting, tExerciseID aExercise,
                                                bool& aChecked) const
{
    if (aSetting != tControlledSetting::lsPlayToneOnClick)
        return false;
    aChecked = fAudibleInput.Contains(aExercise);
    return true;
}

bool tUserPreferences::SetControlledSettingBool(tControlledSetting aSetting, tExerciseID aExercise, bool aChecked)
{
    if (aSetting != tControlledSetting::lsPlayToneOnClick)
        return false;
    fAudibleInput.Set(aExercise, aChecked);
    return true;
}

void tUserPreferences::SetLanguage(const QString& aLanguage)
{
    const bool lChanged = !SameText(fLanguage, aLanguage);
    fLanguage = aLanguage;
    SetOption(usbUseSysLanguage, SameText(fLanguage, tLanguages::ChooseLanguage(gPath.LanguageFolder())));
    if (lChanged)
        CallIfSet(fOnLanguageChanged, aLanguage);
}

void tUserPreferences::SetOnLanguageChanged(std::function<void(const QString&)> aHandler)
{
    fOnLanguageChanged = std::move(aHandler);
}

QString tUserPreferences::GetXMLpref(tXMLpreference aPreference) const
{
    switch (aPreference) {
    case xpStaffZoom: return IntegersText(fStaffZoom);
    case xpTabletGUIOrder: return GUIorderText();
    case xpBooleans: return OptionsText(fOptions);
    case xpAutoNewQuestionThreshold:
        return QString::number(GetOptionInt(tUserSettingInteger::usiAutoNewQuestionThreshold));
    case xpAutoEvaluate: return AutoEvaluateText();
    case xpAudibleInput: return AudibleInputText(fAudibleInput);
    case xpResultColumnWidths: return IntegersText(fResultColumnWidths);
    case xpLanguage: return fLanguage;
    case xpNone: break;
    }
    return {};
}

void tUserPreferences::SetXMLpref(tXMLpreference aPreference, const QString& aText)
{
    switch (aPreference) {
    case xpStaffZoom:
        fStaffZoom = ReadIntegers(aText);
        fStaffZoom.resize(std::min(fStaffZoom.size(), cDefaultStaffZoom.size()));
        break;
    case xpTabletGUIOrder: ReadGUIorder(aText); break;
    case xpBooleans: fOptions = ReadOptions(aText); break;
    case xpAutoNewQuestionThreshold:
        SetOptionInt(tUserSettingInteger::usiAutoNewQuestionThreshold, StrToInt(aText));
        break;
    case xpAutoEvaluate: ReadAutoEvaluate(aText); break;
    case xpAudibleInput: fAudibleInput = ReadAudibleInput(aText); break;
    case xpResultColumnWidths: fResultColumnWidths = ReadIntegers(aText); break;
    case xpLanguage: fLanguage = aText; break;
    case xpNone: break;
    }
}

QString tUserPreferences::GUIorderText() const
{
    QStringList lEntries;
    for (const tExerciseID lExercise : cAllExercises) {
        QStringList lNames;
        for (const tVisibleElement lElement : fTabletGUIorder[lExercise].Elements())
            lNames << XmlPrefEnumToStr(lElement);
        lEntries << JoinComma(lNames);
    }
    return (lEntries + fExtraTabletGUIorderXML).join(';');
}

void tUserPreferences::ReadGUIorder(const QString& aText)
{
    const QStringList lEntries = aText.split(';');
    for (const tExerciseID lExercise : cAllExercises) {
        tGUIelementOrder& lOrder = fTabletGUIorder[lExercise];
        if (const QString lEntry = lEntries.value(Ord(lExercise) - 1); !lEntry.isEmpty())
            lOrder.SetAsArray(ReadElements(lEntry));
        lOrder.ValidityCheck(lExercise);
    }
    if (lEntries.size() > cExerciseCount)
        fExtraTabletGUIorderXML = lEntries.mid(cExerciseCount);
}

QString tUserPreferences::AutoEvaluateText() const
{
    std::vector<int> lModes;
    for (const tExerciseID lExercise : cAllExercises)
        lModes.push_back(Ord(fAutoEvaluate[lExercise]));
    return IntegersText(lModes);
}

void tUserPreferences::ReadAutoEvaluate(const QString& aText)
{
    const std::vector<int> lModes = ReadIntegers(aText);
    for (const tExerciseID lExercise : cAllExercises) {
        if (Ord(lExercise) <= std::ssize(lModes))
            fAutoEvaluate[lExercise] =
                EnumFromInt<tAutoAnswerFileV6>(lModes[Ord(lExercise) - 1]).value_or(tAutoAnswerFileV6::aaDisabled);
    }
}
