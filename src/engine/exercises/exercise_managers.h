#pragma once

#include "answers/managers/mngr_base.h"
#include "answers/managers/mngr_clap.h"
#include "answers/managers/mngr_pitch.h"
#include "answers/managers/mngr_rhythm_correction.h"
#include "answers/managers/mngr_timed_chord_prog.h"
#include "answers/managers/mngr_timed_cursor.h"
#include "answers/managers/mngr_untimed_cursor.h"
#include "engine/exercises/base/exercise_defs.h"

class tExcBase;
class tUserPreferences;

/// One instrument manager of each kind, and the choice among them that the exercise screen makes: each exercise gets
/// the kind that it asks for. The instruments of the screen are registered with the manager that `ManagerOf` names.
class tExerciseManagers {
public:
    /// Null for `mIdNotSet`.
    tMngrBase* ManagerOf(tManagerID aID);
    /// Gives the exercise its manager, and answers it; null, with a warning, when the exercise asks for none.
    tMngrBase* Assign(tExcBase& aExercise);
    /// Which click on an answer button asks for the evaluation, as the student prefers.
    void ApplyPreferences(const tUserPreferences& aPreferences);

    tMngrBase Basic;
    tMngrClap Clap;
    tMngrPitch Pitch;
    tMngrRhythmCorrection RhythmCorrection;
    tMngrTimedChordProg TimedChordProg;
    tMngrTimedCursor TimedCursor;
    tMngrUntimedCursor UntimedCursor;
};
