#pragma once

#include "foundation/basic_defs.h"
#include "questions/setups/controlled_setting.h"
#include "questions/setups/gui_element_order.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

/// The members' names are stored.
enum class tUserSettingBoolean : std::uint8_t {
    usbMultiChoiceEvaluate,
    usbStaffJazzStyle,
    usbAutoBeginRecord,
    usbAutoShowStaff,
    usbUseSysLanguage,
    usbResumeTrainingMode,
    usbCtrlClapIsAudible
};
using tUserSettingBooleanSet = tEnumSet<tUserSettingBoolean>;

enum class tUserSettingInteger : std::uint8_t { usiAutoNewQuestionThreshold };

/// The staff layouts that each have a zoom of their own.
enum class tStaffZoomIndex : std::uint8_t {
    zixScoreEditor,
    zixOneSingleLine,
    zixTwoSingleLine,
    zixTwoGrandStaff,
    zixMultiOneSingleLine,
    zixMultiTwoSingleLineRhythm,
    zixMultiTwoSingleLineMelody
};

/// The named texts in which the user file keeps the preferences.
enum class tXMLpreference : std::uint8_t {
    xpNone,
    xpStaffZoom,
    xpTabletGUIOrder,
    xpBooleans,
    xpAutoNewQuestionThreshold,
    xpAutoEvaluate,
    xpAudibleInput,
    xpResultColumnWidths,
    xpLanguage
};

/// "staffzoom" and the like; empty for `xpNone`.
QString XMLprefName(tXMLpreference aPreference);
/// `xpNone` unless the name is exactly one of those.
tXMLpreference XMLprefFromName(const QString& aName);

/// The preferences that travel with a user, in the user file.
class tUserPreferences {
public:
    tUserPreferences() { ResetToDefault(); }
    Q_DISABLE_COPY_MOVE(tUserPreferences)

    /// Keeps the language and the column widths.
    void ResetToDefault();
    // These two cover what the preferences screen edits: neither the integer options nor the column widths.
    void Assign(const tUserPreferences& aSource);
    bool IsSettingsChanged(const tUserPreferences& aOther) const;

    bool GetOption(tUserSettingBoolean aOption) const { return fOptions.Contains(aOption); }
    void SetOption(tUserSettingBoolean aOption, bool aValue) { fOptions.Set(aOption, aValue); }
    int GetOptionInt(tUserSettingInteger aOption) const { return fIntegerOptions[aOption]; }
    void SetOptionInt(tUserSettingInteger aOption, int aValue) { fIntegerOptions[aOption] = aValue; }

    /// Melody dictation and interval singing each have their own mode; all other exercises share one.
    tAutoAnswerFileV6 GetAutoEvaluate(tExerciseID aExercise) const;
    void SetAutoEvaluate(tExerciseID aExercise, tAutoAnswerFileV6 aMode);

    /// In percent.
    int GetStaffZoom(tStaffZoomIndex aIndex) const;
    void SetStaffZoom(tStaffZoomIndex aIndex, int aZoom);

    /// Null for `excNone`.
    tGUIelementOrder* GetTabletGUIorder(tExerciseID aExercise);
    const tGUIelementOrder* GetTabletGUIorder(tExerciseID aExercise) const;

    // Only `lsPlayToneOnClick` is kept here. For any other setting these answer false and change nothing.
    bool GetControlledSettingBool(tControlledSetting aSetting, tExerciseID aExercise, bool& aChecked) const;
    bool SetControlledSettingBool(tControlledSetting aSetting, tExerciseID aExercise, bool aChecked);

    const std::vector<int>& ResultColumnWidths() const { return fResultColumnWidths; }
    void SetResultColumnWidths(std::vector<int> aWidths) { fResultColumnWidths = std::move(aWidths); }

    /// The name of a language file, as it was stored: nothing says that the file exists.
    const QString& Language() const { return fLanguage; }
    /// Also sets `usbUseSysLanguage`, to whether it is the language that the system would choose.
    void SetLanguage(const QString& aLanguage);
    /// Called by `SetLanguage` for a language other than the present one.
    void SetOnLanguageChanged(std::function<void(const QString& aLanguage)> aHandler);

    QString GetXMLpref(tXMLpreference aPreference) const;
    /// Skips the items that it cannot read, but throws `eError` for a threshold that is no number.
    /// The language is taken without the effects of `SetLanguage`.
    void SetXMLpref(tXMLpreference aPreference, const QString& aText);

private:
    QString GUIorderText() const;
    void ReadGUIorder(const QString& aText);
    QString AutoEvaluateText() const;
    void ReadAutoEvaluate(const QString& aText);

    tUserSettingBooleanSet fOptions;
    tEnumArray<tUserSettingInteger, int> fIntegerOptions{};
    std::vector<int> fStaffZoom;  ///< by `tStaffZoomIndex`; an entry that is 0 or missing stands for the default
    tEnumArray<tExerciseID, tGUIelementOrder> fTabletGUIorder{};
    QStringList fExtraTabletGUIorderXML;  ///< the orders of exercises that only a later version has
    tEnumArray<tExerciseID, tAutoAnswerFileV6> fAutoEvaluate{};
    tExerciseSet fAudibleInput;
    std::vector<int> fResultColumnWidths;
    QString fLanguage;
    std::function<void(const QString&)> fOnLanguageChanged;
};
