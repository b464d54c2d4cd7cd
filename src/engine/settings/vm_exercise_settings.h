#pragma once

#include "engine/settings/setting_elements.h"

class tExControlSettings;
class tExcBase;
class tKelKernel;

/// Where a row's help marker goes: the text line, and the marker's place relative to the row.
struct tHelpMarker {
    int Line = 0;
    double RelativeX = 0;
    double RelativeY = 0;
    bool PopupOffset = false;
};

/// The model of the exercise settings panel. It follows the selected exercise through the kernel's events, shown or
/// not, and turns the student's changes into the stored value, the exercise's control settings and their effect on
/// the running exercise, the timers and the player. It holds no widget.
class tVMExerciseSettings {
public:
    explicit tVMExerciseSettings(tKelKernel& aKernel);
    ~tVMExerciseSettings();
    Q_DISABLE_COPY_MOVE(tVMExerciseSettings)

    tUIEsection AnswerInput{tGUIExerciseSetting::xseUpperScreenInstrument,
                            tGUIExerciseSetting::xseLowerScreenInstrument, tGUIExerciseSetting::xseMidiIn};
    tUIEsection QuestionFlow{tGUIExerciseSetting::xseAutoNewQuestion,    tGUIExerciseSetting::xseAutoBeginRecord,
                             tGUIExerciseSetting::xseAutoReplayQuestion, tGUIExerciseSetting::xseMaxPlayQuestion,
                             tGUIExerciseSetting::xseAnswerTimeLimit,    tGUIExerciseSetting::xseAutoEvaluate};
    tUIEsection ExerciseSettings{tGUIExerciseSetting::xsePlayFirstTone,   tGUIExerciseSetting::xseEvaluateLength,
                                 tGUIExerciseSetting::xseToneNaming,      tGUIExerciseSetting::xseSilentInput,
                                 tGUIExerciseSetting::xseShowFirstTone,   tGUIExerciseSetting::xseShowClaps,
                                 tGUIExerciseSetting::xseShowPitchCurve,  tGUIExerciseSetting::xseAutoShowStaff,
                                 tGUIExerciseSetting::xseNoteArticulation};
    tUIEsection MetronomeSettings{tGUIExerciseSetting::xseTempo, tGUIExerciseSetting::xseSpeed,
                                  tGUIExerciseSetting::xseMetronome, tGUIExerciseSetting::xsePlayCountIn,
                                  tGUIExerciseSetting::xsePlayQuestionWithMetro};

    /// 0 to 3; none outside.
    tUIEsection* GetSection(int aIndex);
    /// The first row of that setting; none without one.
    tUIEMainExerciseSettingBase* GetElement(tGUIExerciseSetting aSetting);

    /// Names the guitar after the string instrument that the student chose.
    void PrepareToShow();
    void ClearGUIorders();
    void ClearViewCallbacks();
    /// None for a row without help; the markers alternate their places.
    std::optional<tHelpMarker> CheckAddHelpTopic(tGUIExerciseSetting aSetting);

    // What the student does

    void SetCheckedElement(tUIEMainExerciseSettingBase& aElement, bool aChecked, bool aDoRuleCheck);
    /// The packed tag of the choice.
    void DoRadioClicked(int aTagValue);
    void DoIntegerClicked(tGUIExerciseSetting aMaster, tGUIExerciseSetting aSub, int aNewValue);
    /// When the panel is hidden: saves the user after a change.
    void CheckValuesChanged();
    bool ValuesChanged() const { return fValuesChanged; }

    // What the kernel tells

    void DoSetVisibleElements();
    void DoSetEnabledCheckedElements(tExControlSettings* aExControlSettings);
    void DoSetElementBooleanValue(tControlledSetting aSetting, bool aValue);
    void DoSetElementIntegerValue(tControlledSetting aSetting, int aValue);
    void DoTempForceValue(tControlledSetting aSetting, bool aForceIt, bool aValue);

    // The sets of the selected exercise

    tGUIExerciseSettings AvailableSet() const;
    tGUIExerciseSettings EnabledSet() const;
    tGUIExerciseSettings CheckedSet() const;

private:
    tExcBase* Selected() const;
    /// Chord-type exercises offer tempo steps in place of a number.
    bool SpeedForTempo() const;
    tGUIExerciseSettings Map(tControlledSettings aSettings) const;
    void LanguageLoaded();
    void ApplyCheckedRules(tGUIExerciseSettings aChecked, tGUIExerciseSettings aEnabled, bool aForced,
                           tGUIExerciseSetting aChanged);
    void TurnOffWaveRadio();
    void SwitchOff(tGUIExerciseSetting aSetting);
    void ApplyBooleanSetting(tUIEMainExerciseSettingBase& aElement, bool aValue, bool aUpdateGUI);
    void ApplyIntegerSetting(tGUIExerciseSetting aMaster, tGUIExerciseSetting aSub, int aValue, bool aUpdateGUI);
    void UpdateIntegerValues(const tExControlSettings& aSettings);
    void HandleAutoBeginRecordDependency(bool aChecked);
    void StoreInteger(tGUIExerciseSetting aMaster, tGUIExerciseSetting aSub, int aValue);
    void StoreCheckedForUser(tGUIExerciseSetting aSetting, bool aChecked);
    void SetIntegerValueOfSub(tGUIExerciseSetting aSub, int aValue);
    tUIESubRadio* RadioOf(tGUIExerciseSetting aSetting);
    bool BelongsToAnswerInput(const tUIEMainExerciseSettingBase& aElement) const;

    tKelKernel& fKernel;
    tGUIExerciseSettings fAvailableElements;
    bool fIndentHelpHint = false;
    bool fValuesChanged = false;
    bool fApplyingRules = false;
    tSubscription fLanguageLoaded;
};
