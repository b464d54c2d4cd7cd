#include "engine/exercises/exercise_factory.h"

#include "engine/exercises/comparison/exc_interval_comparison.h"
#include "engine/exercises/correction/exc_rhythm_correction.h"
#include "engine/exercises/dictation/exc_dictation.h"
#include "engine/exercises/real_time/exc_real_time.h"
#include "engine/exercises/rhythm/exc_rhythm_exercises.h"
#include "engine/exercises/tones/exc_chord_progression.h"
#include "engine/exercises/tones/exc_question_list.h"

std::unique_ptr<tExcBase> CreateExercise(tExerciseID aExerciseID, iExerciseHost& aHost)
{
    using enum tExerciseID;
    switch (aExerciseID) {
    case excNone: return nullptr;
    case excChordId: return tExcBase::Create<tExcChordId>(aHost);
    case excIntvalId: return tExcBase::Create<tExcIntervalId>(aHost);
    case excIntvalComp: return tExcBase::Create<tExcIntervalComparison>(aHost);
    case excRhythmImit: return tExcBase::Create<tExcRhythmImitation>(aHost);
    case excRhythmRead: return tExcBase::Create<tExcRhythmReading>(aHost);
    case excChordInv: return tExcBase::Create<tExcChordInversion>(aHost);
    case excScaleId: return tExcBase::Create<tExcScaleId>(aHost);
    case excIntvalSing: return tExcBase::Create<tExcIntervalSinging>(aHost);
    case excChordProg: return tExcBase::Create<tExcChordProgression>(aHost);
    case excMelodyRead: return tExcBase::Create<tExcMelodicReading>(aHost);
    case excMelodyImit: return tExcBase::Create<tExcMelodicImitation>(aHost);
    case excRhythmCorr: return tExcBase::Create<tExcRhythmCorrection>(aHost);
    case excMelodyDict: return tExcBase::Create<tExcMelodicDictation>(aHost);
    case excRhythmDict: return tExcBase::Create<tExcRhythmDictation>(aHost);
    }
    return nullptr;
}
