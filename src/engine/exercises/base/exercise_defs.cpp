#include "engine/exercises/base/exercise_defs.h"

namespace {

using enum tExerciseID;
using enum tPlayItem;

constexpr tPlayItemSet cIdentificationItems{piQuestionAsk, piQuestionAskRepeat, piQuestionCorrectAnswer, piUserAnswer,
                                            piLeadIn};
constexpr tPlayItemSet cClapItems{piQuestionRecordAnswer, piQuestionCorrectAnswer, piUserAnswer};
constexpr tPlayItemSet cSingingItems{piQuestionRecordAnswer, piQuestionCorrectAnswer, piUserAnswer, piLeadIn};

}  // namespace

QString ExerciseStateName(tExerciseState aState)
{
    switch (aState) {
    case tExerciseState::esNotSelected: return QStringLiteral("NotSelected");
    case tExerciseState::esSelectedPaused: return QStringLiteral("Paused");
    case tExerciseState::esSelectedActive: return QStringLiteral("Active");
    }
    return {};
}

tPlayItemSet AllowedPlayItemsOf(tExerciseID aExerciseID)
{
    switch (aExerciseID) {
    case excChordId:
    case excIntvalId:
    case excChordInv:
    case excScaleId:
    case excMelodyDict:
    case excChordProg:
    case excIntvalSing: return cIdentificationItems;
    case excIntvalComp: return {piQuestionAsk, piMultipleChoiceOption};
    case excRhythmImit:
    case excRhythmRead: return cClapItems;
    case excRhythmCorr: return {piQuestionAsk, piQuestionAskVariant, piQuestionCorrectAnswer};
    case excRhythmDict: return {piQuestionAsk, piQuestionAskRepeat, piQuestionCorrectAnswer, piUserAnswer};
    case excMelodyRead:
    case excMelodyImit: return cSingingItems;
    default: return {};
    }
}

bool UsesPercentEvaluation(tExerciseID aExerciseID)
{
    return !tExerciseSet{excChordId, excIntvalId, excIntvalComp, excChordInv, excScaleId, excIntvalSing}.Contains(
        aExerciseID);
}

bool SupportsAdaptiveQuestions(tExerciseID aExerciseID)
{
    return tExerciseSet{excChordId, excIntvalId, excChordInv, excScaleId, excChordProg}.Contains(aExerciseID);
}
