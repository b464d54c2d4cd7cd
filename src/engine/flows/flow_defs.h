#pragma once

#include "foundation/enums.h"

class tExControlSettings;
class tExGuiState;
class tExSharedRessourceHost;

/// What an exercise is playing.
enum class tPlayItem : std::uint8_t {
    piNothing,
    piQuestionAsk,
    piQuestionAskVariant,
    piQuestionAskRepeat,
    piQuestionRecordAnswer,
    piQuestionCorrectAnswer,
    piUserAnswer,
    piMultipleChoiceOption,
    piLeadIn
};
using tPlayItemSet = tEnumSet<tPlayItem>;

/// What plays the question itself, first or again.
constexpr bool IsQuestionItem(tPlayItem aItem)
{
    using enum tPlayItem;
    return aItem == piQuestionAsk || aItem == piQuestionAskRepeat || aItem == piQuestionCorrectAnswer;
}

/// An exercise as its flow knows it.
class iFlowExerciseAxs {
public:
    virtual ~iFlowExerciseAxs() = default;

    virtual void EvaluateAnswer() = 0;
    virtual void StopQuestion(bool aStoppedByUser, bool aEndOfPlayback) = 0;
    virtual void SetAnswered(bool aValue) = 0;
};

/// What a flow is constructed with. It all belongs to the exercise and outlives the flow; the exercise itself is not
/// complete yet while the flow is constructed.
struct tFlowContext {
    iFlowExerciseAxs& Exercise;
    tExControlSettings& ControlSettings;
    tExGuiState& GUIState;
    tExSharedRessourceHost& SharedRes;
    tPlayItemSet AllowedPlayItems;
};
