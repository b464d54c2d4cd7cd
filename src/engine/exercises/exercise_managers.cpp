#include "engine/exercises/exercise_managers.h"

#include "engine/exercises/exc_base.h"
#include "users/settings/user_preferences.h"

tMngrBase* tExerciseManagers::ManagerOf(tManagerID aID)
{
    using enum tManagerID;
    switch (aID) {
    case mIdNotSet: return nullptr;
    case mIdRhythmCorrection: return &RhythmCorrection;
    case mIdTimedCursor: return &TimedCursor;
    case mIdChordProg: return &TimedChordProg;
    case mIdUntimedCursor: return &UntimedCursor;
    case mIdClap: return &Clap;
    case mIdBasic: return &Basic;
    case mIdPitch: return &Pitch;
    }
    return nullptr;
}

tMngrBase* tExerciseManagers::Assign(tExcBase& aExercise)
{
    tMngrBase* lManager = ManagerOf(aExercise.WantedManager());
    if (!lManager)
        WarnInternal("fWantedManager not set for %s", aExercise.ExerciseTitle());
    aExercise.SetInstrumentManager(lManager);
    return lManager;
}

void tExerciseManagers::ApplyPreferences(const tUserPreferences& aPreferences)
{
    const tInstEventSet lEvents{aPreferences.GetOption(tUserSettingBoolean::usbMultiChoiceEvaluate)
                                    ? tInstEvent::ieMultipleChoiceClickPrimary
                                    : tInstEvent::ieMultipleChoiceClickSecondary};
    // An edit manager sets the events again when it turns writable, from the stored ones.
    for (tMngrEditVoice* lManager : std::initializer_list<tMngrEditVoice*>{&UntimedCursor, &TimedChordProg}) {
        lManager->SetMultipleChoiceEvaluateEvents(lEvents);
        lManager->SetMultipleChoiceEvaluateEvents_Stored(lEvents);
    }
}
