#pragma once

#include "foundation/basic_defs.h"
#include "foundation/events.h"
#include "questions/setups/controlled_setting.h"
#include "users/results/enum_string.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

/// A setting of the exercise settings panel.
enum class tGUIExerciseSetting : std::uint8_t {
    xseNone,
    xseMultipleChoice,
    xsePiano,
    xseGuitar,
    xseStaff,
    xseMidiIn,
    xseSolfege,
    xseInstToneNames,
    xseInstToneLadder,
    xseClap,
    xseWaveRadio,
    xseSilentInput,
    xseShowFirstTone,
    xseAutoShowStaff,
    xseEvaluateLength,
    xseAutoBeginRecord,
    xseShowClaps,
    xseShowPitchCurve,
    xsePlayFirstTone,
    xsePlayQuestionWithMetro,
    xseTempo,
    xseSpeed,
    xseUpperScreenInstrument,
    xseLowerScreenInstrument,
    xseMaxPlayQuestion,
    xseAnswerTimeLimit,
    xseMetronome,
    xseNoteArticulation,
    xseNoteArticulationSustained,
    xseAutoEvaluate,
    xseToneNaming,
    xseAutoNewQuestion,
    xseAutoNewQuestionThreshold,
    xseAutoNewQuestionDelay,
    xseAutoReplayQuestion,
    xseAutoReplayDelay,
    xsePlayCountIn,
    xseCountInBars,
    xseCountInPos
};
using tGUIExerciseSettings = tEnumSet<tGUIExerciseSetting>;

/// The on/off rows.
inline constexpr tGUIExerciseSettings cBooleanExerciseSettings =
    tGUIExerciseSettings::Range(tGUIExerciseSetting::xseMultipleChoice, tGUIExerciseSetting::xseInstToneLadder)
    | tGUIExerciseSettings::Range(tGUIExerciseSetting::xseSilentInput, tGUIExerciseSetting::xsePlayQuestionWithMetro);
/// Kept as the user's own options, not under a controlled setting.
inline constexpr tGUIExerciseSettings cNewXMLsettingGUIelements{
    tGUIExerciseSetting::xseAutoShowStaff, tGUIExerciseSetting::xseAutoBeginRecord,
    tGUIExerciseSetting::xseAutoEvaluate, tGUIExerciseSetting::xseAutoNewQuestionThreshold};
/// They have no controlled setting of their own.
inline constexpr tGUIExerciseSettings cNonControlSettingGUIelements{
    tGUIExerciseSetting::xseAutoShowStaff, tGUIExerciseSetting::xseAutoBeginRecord,
    tGUIExerciseSetting::xseUpperScreenInstrument, tGUIExerciseSetting::xseLowerScreenInstrument};

/// What changed in a row, for the view that shows it.
enum class tSettingChangeType : std::uint8_t {
    sctEnabled,
    sctVisible,
    sctText,
    sctSubSetting,
    sctSubVisible,
    sctSubEnabled
};
using tSettingChangeTypes = tEnumSet<tSettingChangeType>;

enum class tUIEVariableType : std::uint8_t { vtBoolean, vtInteger, vtRadio };
using tUIEVariableTypeSet = tEnumSet<tUIEVariableType>;

// The fixed tables. A value without a mapping is reported, and gives the neutral value.

/// The row's title as the language has it, with its "&" markers; empty for a setting without one.
QString GetText(tGUIExerciseSetting aSetting);
tControlledSetting ToControlledSetting(tGUIExerciseSetting aSetting);
/// Member by member; a row without a controlled setting of its own is reported and left out.
tControlledSettings ToControlledSettings(tGUIExerciseSettings aSettings);
/// The tempo is the speed steps' in chord identification, aSpeedForTempo, and an integer elsewhere.
tGUIExerciseSetting FromControlledSetting(tControlledSetting aSetting, bool aSpeedForTempo = false);
tGUIExerciseSettings FromControlledSettings(tControlledSettings aSettings, bool aSpeedForTempo = false);
tVisibleElement ToVisibleElement(tGUIExerciseSetting aSetting);
tGUIExerciseSetting FromVisibleElement(tVisibleElement aElement);
tGUIExerciseSettings FromVisibleElements(tVisibleElements aElements);
int EnumToTempo(tTempoEnum aTempoEnum);
/// The first step that is at least as fast.
tTempoEnum TempoToEnum(int aTempo);

/// A choice's tag: its own value in bits 0-9, its row's setting in 10-19 and its sub-variable's from 20.
int CompressTagValue(int aValue, tGUIExerciseSetting aMaster, tGUIExerciseSetting aSub);
struct tSettingTag {
    int Value = 0;
    tGUIExerciseSetting Master = tGUIExerciseSetting::xseNone;
    tGUIExerciseSetting Sub = tGUIExerciseSetting::xseNone;
};
tSettingTag ExtractTagValue(int aTag);

class tUIEMainExerciseSettingBase;
using tExerciseSettingChangedAction =
    std::function<void(tUIEMainExerciseSettingBase& aSender, void* aViewObject, tSettingChangeTypes aChanges)>;
using tExerciseSettingBooleanAction = std::function<void(tUIEMainExerciseSettingBase& aSender, void* aViewObject)>;

/// What every element has.
class tUIEbase {
public:
    virtual ~tUIEbase() = default;

    const QString& Title() const { return fTitle; }
    virtual QString GetTitle() const { return fTitle; }
    virtual void SetTitle(const QString& aTitle) { fTitle = aTitle; }
    bool Enabled() const { return fEnabled; }
    virtual void SetEnabled(bool aEnabled) { fEnabled = aEnabled; }
    bool Visible() const { return fVisible; }
    virtual void SetVisible(bool aVisible) { fVisible = aVisible; }
    int TagValue = 0;

private:
    QString fTitle;
    bool fEnabled = true;
    bool fVisible = true;
};

class tUIEExerciseSettingBase : public tUIEbase {
public:
    explicit tUIEExerciseSettingBase(tGUIExerciseSetting aSetting) : fSetting(aSetting) {}
    tGUIExerciseSetting ExerciseSetting() const { return fSetting; }
    /// The title from the loaded language.
    virtual void LoadText();

private:
    tGUIExerciseSetting fSetting;
};

/// A value inside a row.
class tUIESubVariable : public tUIEExerciseSettingBase {
public:
    tUIESubVariable(tUIEVariableType aVarType, tGUIExerciseSetting aSetting)
        : tUIEExerciseSettingBase(aSetting), fVarType(aVarType)
    {
    }
    tUIEVariableType VarType() const { return fVarType; }
    tGUIExerciseSetting MasterExerciseSetting = tGUIExerciseSetting::xseNone;
    tProc OnChanged;

protected:
    void Changed() const { CallIfSet(OnChanged); }

private:
    tUIEVariableType fVarType;
};

class tUIESubBoolean final : public tUIESubVariable {
public:
    explicit tUIESubBoolean(tGUIExerciseSetting aSetting) : tUIESubVariable(tUIEVariableType::vtBoolean, aSetting) {}
    bool Checked() const { return fChecked; }
    void SetChecked(bool aChecked);

private:
    bool fChecked = false;
};

class tUIESubInteger final : public tUIESubVariable {
public:
    tUIESubInteger(int aMinValue, int aMaxValue, tGUIExerciseSetting aSetting);
    int Value() const { return fValue; }
    /// Not clamped.
    void SetValue(int aValue);
    int MinValue() const { return fMinValue; }
    int MaxValue() const { return fMaxValue; }
    QString ShortFormatStr = "%d";
    /// With the value in place of "%d".
    QString GetTitle() const override;
    void LoadText() override;

private:
    int fValue = 0;
    int fMinValue;
    int fMaxValue;
};

/// A list of choices, one of them selected.
class tUIESubRadio final : public tUIESubVariable {
public:
    explicit tUIESubRadio(tGUIExerciseSetting aSetting) : tUIESubVariable(tUIEVariableType::vtRadio, aSetting) {}
    const std::vector<std::unique_ptr<tUIEbase>>& Items() const { return fItems; }
    int Count() const { return static_cast<int>(fItems.size()); }
    tUIEbase& Item(int aIndex) const { return *fItems.at(static_cast<size_t>(aIndex)); }
    int SelectedItemindex() const { return fSelectedItemindex; }
    void SetSelectedItemindex(int aIndex);
    /// -1 while the index lies outside.
    int SelectedTagValue() const;
    /// The value of the selected choice; -1 without one.
    int SelectedValue() const;
    int GetIndexOfEnumValue(int aValue) const;
    void SetSelectedByEnumValue(int aValue);
    /// The one item that is both enabled and visible; -1 for none or several.
    int GetOnlyAvailableOption() const;
    void SetSize(int aCount);
    void LoadText() override;

private:
    std::vector<std::unique_ptr<tUIEbase>> fItems;
    int fSelectedItemindex = -1;
};

/// One row of the panel.
class tUIEMainExerciseSettingBase : public tUIEExerciseSettingBase {
public:
    using tUIEExerciseSettingBase::tUIEExerciseSettingBase;

    void SetEnabled(bool aEnabled) override;
    void SetVisible(bool aVisible) override;
    void SetTitle(const QString& aTitle) override;
    virtual void SetAvailableElements(tGUIExerciseSettings aAvailable)
    {
        SetVisible(aAvailable.Contains(ExerciseSetting()));
    }
    virtual void SetEnabledElements(tGUIExerciseSettings aEnabled) { SetEnabled(aEnabled.Contains(ExerciseSetting())); }

    /// The view's row; none while no view shows it.
    void* ViewElementObject = nullptr;
    int ViewObjectGUIOrder = -1;
    tExerciseSettingChangedAction OnViewElementChanged;

protected:
    void Notify(tSettingChangeTypes aChanges);
};

class tUIEexerciseSettingBool final : public tUIEMainExerciseSettingBase {
public:
    using tUIEMainExerciseSettingBase::tUIEMainExerciseSettingBase;

    bool Checked() const { return fChecked; }
    /// Tells the view even when the value stays.
    void SetChecked(bool aChecked);
    /// As the switch shows it. Setting it tells nobody: the switch has it already.
    bool CheckedGUI() const { return IsInvertedInGUI() ? !fChecked : fChecked; }
    void SetCheckedGUI(bool aValue) { fChecked = IsInvertedInGUI() ? !aValue : aValue; }
    bool IsInvertedInGUI() const { return ExerciseSetting() == tGUIExerciseSetting::xseSilentInput; }
    tExerciseSettingBooleanAction OnCheckedChanged;

private:
    bool fChecked = false;
};

/// A row of one or more values.
class tUIEexerciseSettingSubVar final : public tUIEMainExerciseSettingBase {
public:
    tUIEexerciseSettingSubVar(tGUIExerciseSetting aSetting,
                              std::vector<std::unique_ptr<tUIESubVariable>> aSubVariables);

    /// The kinds of its sub-values.
    tUIEVariableTypeSet SubVariableTypes() const { return fSubVariableTypes; }
    int GetSubVariableCount() const { return static_cast<int>(fSubVariables.size()); }
    tUIESubVariable& GetSubVariable(int aIndex) const { return *fSubVariables.at(static_cast<size_t>(aIndex)); }
    tUIESubBoolean* GetSubBoolean() const;
    tUIESubRadio* GetSubRadio() const;
    /// The first integer, or the first of that setting.
    tUIESubInteger* GetSubInteger(tGUIExerciseSetting aSetting = tGUIExerciseSetting::xseNone) const;
    tUIESubVariable* GetSubVar(tGUIExerciseSetting aSetting) const;
    bool ControlsSubVarEnabled = false;

    void LoadText() override;
    void SetAvailableElements(tGUIExerciseSettings aAvailable) override;
    void SetEnabledElements(tGUIExerciseSettings aEnabled) override;
    /// Shows and hides the values that depend on another.
    void ApplyRules();

private:
    void DoSubVarChanged();
    void UpdateAutoNewQuestionTexts();

    std::vector<std::unique_ptr<tUIESubVariable>> fSubVariables;
    tUIEVariableTypeSet fSubVariableTypes;
    tGUIExerciseSettings fAvailableExerciseSettings;
};

/// A titled group of rows.
class tUIEsection final : public tUIEbase {
public:
    explicit tUIEsection(std::initializer_list<tGUIExerciseSetting> aElementsVisibleOrder);

    const std::vector<std::unique_ptr<tUIEMainExerciseSettingBase>>& Items() const { return fItems; }
    int Count() const { return static_cast<int>(fItems.size()); }
    /// None when the section has no such row.
    tUIEMainExerciseSettingBase* GetElement(tGUIExerciseSetting aSetting) const;

private:
    static std::unique_ptr<tUIEMainExerciseSettingBase> CreateType(tGUIExerciseSetting aSetting);

    std::vector<std::unique_ptr<tUIEMainExerciseSettingBase>> fItems;
};
