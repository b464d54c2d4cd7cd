#pragma once

#include "questions/setups/controlled_setting.h"

class tUserPreferences;

/// The kernel as the exercises know it. It outlives them.
class iExerciseHost {
public:
    virtual ~iExerciseHost() = default;

    /// Starts or stops the microphone for the selected exercise.
    virtual void SetWaveRecording(bool aTurnOn, bool aAllowChangeExerciseState) = 0;
    /// Adjusts the latency when the clap pad has come into use, or gone out of it.
    virtual void CheckLatencyCompensateInput() = 0;
    /// aCallingComponent is above 0 when the student turned a tempo control, and 0 when the question brought the tempo.
    virtual void ChangeTempo(int aTempo, int aCallingComponent) = 0;
    /// Pauses the selected exercise, saves and shows its result, and resets it.
    virtual void LessonFinished() = 0;
    /// Overrules a setting for the present question or, without aForceIt, gives it back.
    virtual void CtrlSettingTempForceValue(tControlledSetting aSetting, bool aForceIt, bool aValue) = 0;
    /// Those of the user who is logged in; null while nobody is.
    virtual tUserPreferences* UserPreferences() = 0;
};
