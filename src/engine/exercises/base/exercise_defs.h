#pragma once

#include "engine/flows/flow_defs.h"
#include "foundation/basic_defs.h"

#include <memory>
#include <type_traits>

class tBasicAnswerEvaluator;
class tBasicVoiceGenerator;
class tExcBaseFlow;

/// An exercise is always paused on its way in and out.
enum class tExerciseState : std::uint8_t { esNotSelected, esSelectedPaused, esSelectedActive };

/// "NotSelected", "Paused" or "Active".
QString ExerciseStateName(tExerciseState aState);

/// The instrument manager that an exercise asks for.
enum class tManagerID : std::uint8_t {
    mIdNotSet,
    mIdRhythmCorrection,
    mIdTimedCursor,
    mIdChordProg,
    mIdUntimedCursor,
    mIdClap,
    mIdBasic,
    mIdPitch
};

/// What is fixed about an exercise.
enum class tExerciseProperty : std::uint8_t {
    epMultipleChoiceExercise,
    epPercussiveExercise,
    epUsesPlayStyle,
    epUsesDefinedChords,
    epUsesClapInput,
    epRealTimePitchInput,
    epUsesPercentEvaluation,  ///< follows from the exercise's id
    epAlwaysInputSoundWhenAnswered,
    epCanPlayTonic,
    epCanPlayFirstTone,
    epCanUndo,
    epCanAddIntervals,
    epCanContinousQuestions,
    epCanAutoBeginRecord,
    epCanAutoShowStaff,
    epPresentQuestionOnShow,  ///< the first question is there before a button is pressed
    epEstimatesSolfegeKeyboardSize,
    epUsesSmallSolfegeKeyboard,
    epUsesPlayCursor,
    epUsesSelectedItem,
    epUsesMidiPlayerEventList
};
using tExerciseProperties = tEnumSet<tExerciseProperty>;

/// What may change from one question to the next.
enum class tExerciseOption : std::uint8_t {
    eoUsesPercentEvaluation  ///< a result is shown as stars, not as a thumb
};
using tExerciseOptions = tEnumSet<tExerciseOption>;

/// Which exercise it is, and how its generator, evaluator and flow are made.
struct tExcDefine {
    /// `tExcDefine::Create<tVGRhythm, tAERhythmClaps, tExcImitationFlow>(excRhythmImit)`. The evaluator may be `void`.
    template <class tGenerator, class tEvaluator, class tFlow>
    static tExcDefine Create(tExerciseID aExerciseID)
    {
        tExcDefine lDefine{aExerciseID, &Make<tBasicVoiceGenerator, tGenerator>, nullptr,
                           &Make<tExcBaseFlow, tFlow, const tFlowContext&>};
        if constexpr (!std::is_void_v<tEvaluator>)
            lDefine.AnswerEvaluatorType = &Make<tBasicAnswerEvaluator, tEvaluator>;
        return lDefine;
    }

    tExerciseID ExerciseID;
    std::unique_ptr<tBasicVoiceGenerator> (*QuestionGeneratorType)();
    std::unique_ptr<tBasicAnswerEvaluator> (*AnswerEvaluatorType)();  ///< null when the exercise scores by itself
    std::unique_ptr<tExcBaseFlow> (*FlowType)(const tFlowContext& aContext);

private:
    template <class tBase, class T, class... A>
    static std::unique_ptr<tBase> Make(A... aArguments)
    {
        return std::make_unique<T>(aArguments...);
    }
};

/// What the exercise's flow may be told to play.
tPlayItemSet AllowedPlayItemsOf(tExerciseID aExerciseID);
/// Whether an answer scores a percentage; otherwise it is right or wrong.
bool UsesPercentEvaluation(tExerciseID aExerciseID);
/// Whether a question that was answered wrongly can be asked again later.
bool SupportsAdaptiveQuestions(tExerciseID aExerciseID);
