#pragma once

#include "foundation/basic_defs.h"
#include "questions/setups/controlled_setting.h"
#include "questions/setups/ex_setup_setting.h"

// What each exercise offers, whatever the values of its setup.

/// For an exercise of another setup type, the settings that all setups of this type share.
tExSetupSettings FixedSettingsOf(tExerciseID aExerciseID, tExerciseSetupType aSetupType);

struct tExerciseControls {
    tControlledSettings Available;
    tControlledSettings ForcedOn;
    tControlledSettings ForcedOff;
    tControlledSettings Fixed;  ///< forced to whatever the lesson says
};

tExerciseControls ControlsOf(tExerciseID aExerciseID);
