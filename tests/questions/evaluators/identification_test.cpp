#include "library/tones/predefined_tones.h"
#include "music/voices/voice_text.h"
#include "questions/evaluators/comparison.h"
#include "questions/evaluators/identification.h"
#include "questions/generators/question_list.h"
#include "support/foundation/test_environment.h"
#include "support/questions/question_bench.h"

#include <gmock/gmock.h>

using enum tAutoAnswerFileV6;
using enum tExerciseID;

namespace {

template <class T = tAEQuestionList>
struct tAsked : tQuestionBench {
    tAsked(tExerciseID aExercise, int aID, const QString& aQuestion) : tQuestionBench(aExercise)
    {
        WriteNotes(*Voice, aQuestion);
        Evaluator.Init(Setup);
        Evaluator.SetDefinedChords(Generator<tVGQuestionList>().DefinedChords());
        Evaluator.SetQuestionChordID(aID);
        Evaluator.SetAnyOctave(true);
    }

    int Score(const QString& aAnswer)
    {
        return Evaluator.Evaluate(AddAnswer(*List, Voice, ParseNotes(aAnswer)), *List);
    }
    bool IsComplete(tAutoAnswerFileV6 aSetting, const QString& aAnswer) const
    {
        return Evaluator.CheckAutoEvaluation(aSetting, *MakeVoice(aAnswer), *Voice);
    }

    T Evaluator;
};

}  // namespace

TEST(Identification, NamesWhatWasEntered)
{
    const std::tuple<const char*, int, int, const char*> cCases[]{
        {"D5 F#5 A5", 100, cMajorChordID, "Correct: D Major"},
        {"D4 F4 A4", 0, cMinorChordID, "Your answer: Minor\r\nCorrect answer: Major"},
        {"Eb4 G4 Bb4", 0, cMajorChordID, "Your answer: Eb Major\r\nCorrect answer: D Major"},
        {"D4 F#4 A4 A#4", 0, -1, "Correct answer: Major"},
        {"", 0, -1, "Correct answer: Major"},
    };
    tAsked lChord(excChordId, cMajorChordID, "D4 F#4 A4");
    for (const auto& [lAnswer, lScore, lID, lMessage] : cCases) {
        EXPECT_EQ(lChord.Score(lAnswer), lScore) << lAnswer;
        EXPECT_EQ(lChord.Evaluator.AnswerID(), lID) << lAnswer;
        EXPECT_EQ(lChord.Evaluator.EvaluationMessage(), lMessage);
    }
    EXPECT_EQ(lChord.Evaluator.GetCorrectPitchCount(*MakeVoice("A2"), *lChord.Voice, true, false), 1);
    lChord.Evaluator.SetAnyOctave(false);
    EXPECT_EQ(lChord.Score("D5 F#5 A5"), 0);

    EXPECT_TRUE(lChord.IsComplete(aaToneCount, "C4 D4 E4"));
    EXPECT_FALSE(lChord.IsComplete(aaCorrectAnswer, "C4 D4 E4"));
    EXPECT_TRUE(lChord.IsComplete(aaCorrectAnswer, "D3 F#3 A3"));
    EXPECT_FALSE(lChord.IsComplete(aaDisabled, "D4 F#4 A4"));
}

TEST(Identification, MarksTheNotesOfAScale)
{
    using enum tNoteEvaluation;
    tAsked lScale(excScaleId, cMajorScaleID, "C4 D4 E4");
    lScale.Score("C#5 D5 Eb5 F5");
    const tVoicePtr lAnswer = lScale.Voice->RelatedAnswerVoice();
    std::vector<tNoteEvaluation> lMarks;
    std::ranges::transform(*lAnswer, std::back_inserter(lMarks), &tNote::Evaluation);
    EXPECT_THAT(lMarks, testing::ElementsAre(neWrong, neCorrect, neWrong, neWrong));
    EXPECT_EQ(lAnswer->QuestionRelation(), tQuestionRelation::qrWrong);
}

TEST(Identification, OfASungIntervalLooksPastTheGivenTone)
{
    tAsked lFifth(excIntvalSing, 7, "C4 G4");
    EXPECT_EQ(lFifth.Score("C4! G3"), 100);
    EXPECT_EQ(lFifth.Score("C3 G3"), 100);
    EXPECT_EQ(lFifth.Score("C4! F4"), 0);
    EXPECT_EQ(lFifth.Score("C4 G3"), 0);
    EXPECT_TRUE(lFifth.IsComplete(aaToneCount, "C4! F4"));
    EXPECT_FALSE(lFifth.IsComplete(aaToneCount, "C3")) << "only taking up the played tone";
    EXPECT_TRUE(lFifth.IsComplete(aaCorrectAnswer, "G2"));

    // The octave's second tone has the given tone's pitch class, but the given tone itself is only a unison.
    tAsked lOctave(excIntvalSing, 12, "C4 C5");
    EXPECT_EQ(lOctave.Score("C4! C3"), 100);
    EXPECT_EQ(lOctave.Score("C4! C4"), 0);
    EXPECT_FALSE(lOctave.IsComplete(aaToneCount, "C4")) << "only taking up the played tone";
    EXPECT_FALSE(lOctave.IsComplete(aaCorrectAnswer, "C4"));
    EXPECT_TRUE(lOctave.IsComplete(aaToneCount, "C3"));
    tAsked lUnison(excIntvalSing, 0, "C4 C4");
    EXPECT_EQ(lUnison.Score("C4! C4"), 100);
    EXPECT_TRUE(lUnison.IsComplete(aaToneCount, "C4"));
}

TEST(Identification, OfAProgressionCountsRootsAndQualities)
{
    const QString cPartly = "C3:cqMaj F4:cqMi G4:cq7 A4:cqMaj";
    tAsked<tAEChordProgression> lCadence(excChordProg, cFirstCustomToneID + 7, "C4:cqMaj F4:cqMaj G4:cqMaj C4:cqMaj");
    EXPECT_EQ(lCadence.Score(cPartly), 0);
    EXPECT_EQ(lCadence.Evaluator.EvaluationMessage(),
              "The progression was I - IV - V - I.\r\nCorrect steps: 3 of 4 - correct chord qualities: 2 of 4");
    lCadence.Evaluator.SetUsePercentEvaluation(true);
    EXPECT_EQ(lCadence.Score(cPartly), 62);
    lCadence.Evaluator.SetSkipFirstTone(true);
    EXPECT_EQ(lCadence.Score(cPartly), 50);
    EXPECT_EQ(lCadence.Score("_ _ _ _"), 0);

    EXPECT_TRUE(lCadence.IsComplete(aaToneCount, cPartly));
    EXPECT_FALSE(lCadence.IsComplete(aaToneCount, "C4:cqMaj F4:cqMaj G4:cqMaj C4"));
    EXPECT_FALSE(lCadence.IsComplete(aaCorrectAnswer, cPartly));
}

TEST(ComparisonAnswer, MarksBothIntervals)
{
    using enum tQuestionRelation;
    tVoiceListQuestion lList;
    const tVoicePtr lVoice = MakeVoice("[C4 E4] [C4 G4]");
    tAEIntervalComparison lEvaluator;
    lEvaluator.SetQuestionOption(tOptionIndex::biButtonB);
    // No choice at all, as when the time runs out, is a wrong one.
    for (const auto& [lChoice, lMarkOfA] : {std::pair{tOptionIndex::biButtonA, qrWrong},
                                            {tOptionIndex::biButtonB, qrSelected},
                                            {tOptionIndex::biNone, qrWrong}}) {
        lEvaluator.SetUserAnswerOption(lChoice);
        EXPECT_EQ(lEvaluator.Evaluate(*lVoice, lList), lChoice == tOptionIndex::biButtonB ? 100 : 0);
        std::vector<tQuestionRelation> lMarks;
        std::ranges::transform(*lVoice, std::back_inserter(lMarks), &tNote::QuestionRelation);
        EXPECT_THAT(lMarks, testing::ElementsAre(lMarkOfA, lMarkOfA, qrCorrect, qrCorrect));
    }
}
