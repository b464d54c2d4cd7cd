#include "evaluation_marks.h"
#include "music/voices/voice_text.h"
#include "questions/evaluators/melody_dictation.h"
#include "questions/evaluators/rhythm_dictation.h"
#include "support/foundation/test_environment.h"
#include "support/questions/question_bench.h"

#include <gtest/gtest.h>

#include <array>

using enum tTimeSignatureIndex;

namespace {

struct tDictation : tVoiceListQuestion {
    explicit tDictation(tTimeSignatureIndex aMeter = ts4_4) { TimeSignature().SetTimeSignatureIndex(aMeter); }

    /// Answers the answer voice.
    tVoiceStaff& AddPair(const QString& aQuestion, const QString& aAnswer)
    {
        const tVoicePtr lQuestion = MakeVoice(aQuestion, ts4_4, tVoiceRole::vrQuestion);
        Add(lQuestion);
        return AddAnswer(*this, lQuestion, ParseNotes(aAnswer));
    }
};

}  // namespace

TEST(MelodyDictation, ScoresPitchesAndLengths)
{
    const struct {
        tTimeSignatureIndex Meter;
        const char* Question;
        const char* Answer;
        int Score;
        const char* Marks;
        std::array<int, 3> PitchesRhythmsExcess;
    } cCases[]{
        {tsNoTime, "C4 D4 E4 F4", "C5 D5 E5 F5", 100, "++++", {4, 4, 0}},
        {tsNoTime, "C4 D4 E4 F4", "C4 D4 Eb4 F4 G4", 62, "++L+-", {3, 4, 1}},
        {tsNoTime, "C4 D4 E4", "C4! D4 F4", 50, ".+H", {1, 2, 0}},
        {tsNoTime, "C4", "C4!", 0, ".", {0, 0, 0}},
        {ts4_4, "C4/4 D4 E4 F4", "C3/4 D3 F3 F3", 87, "++H+", {3, 4, 0}},
        {ts4_4, "C4/2 r/4 r", "C4/4~ C4 _/2", 100, "+..", {1, 1, 0}},
        {ts4_4, "C4/2 D4", "C4/4 r E4/4 r", 25, ">.-.", {1, 0, 1}},
        {ts4_4, "C4/2 D4", "_/2 D4", 50, "-+", {1, 1, 0}},
        {ts4_4, "C4/2 r", "C4/2 G4", 99, "+-", {1, 1, 1}},
    };
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(lCase.Answer);
        tDictation lList(lCase.Meter);
        const tVoiceStaff& lAnswer = lList.AddPair(lCase.Question, lCase.Answer);
        tAEMelodyDictation lEvaluator;
        lEvaluator.SetNoteIdentification(tNoteIdentificationFileV6::niAnyOctave);
        EXPECT_EQ(lEvaluator.Evaluate(lList), lCase.Score);
        EXPECT_EQ(EvaluationMarks(lAnswer), lCase.Marks);
        EXPECT_EQ(lAnswer.QuestionRelation() == tQuestionRelation::qrCorrect, lCase.Score == 100);
        EXPECT_EQ((std::array{lEvaluator.CorrectPitches(), lEvaluator.CorrectRhythms(), lEvaluator.ExcessNotes()}),
                  lCase.PitchesRhythmsExcess);
    }
}

TEST(MelodyDictation, GivenNotesCountOnlyWhenTheyAreNotSkipped)
{
    tDictation lList(tsNoTime);
    const tVoiceStaff& lAnswer = lList.AddPair("C4 D4 E4", "C4! D4 F4 G4");
    tAEMelodyDictation lEvaluator;
    ASSERT_TRUE(lEvaluator.SkipPermanentTones());
    EXPECT_EQ(lEvaluator.Evaluate(lList), 25);
    EXPECT_EQ(lEvaluator.ExcessNotes(), 1);

    lEvaluator.SetSkipPermanentTones(false);
    EXPECT_EQ(lEvaluator.Evaluate(lList), 50);
    EXPECT_EQ(EvaluationMarks(lAnswer), "++H-");
    EXPECT_EQ(lEvaluator.CorrectPitches(), 2);
    EXPECT_EQ(lEvaluator.ExcessNotes(), 1) << "the counters start afresh with each evaluation";
}

TEST(MelodyDictation, ScoresEachVoiceByItself)
{
    tAEMelodyDictation lEvaluator;
    tDictation lList;
    EXPECT_EQ(lEvaluator.Evaluate(lList), 0);

    lList.AddPair("C4/2 D4", "_/1");
    const tVoiceStaff& lPerfect = lList.AddPair("C3/2 G3", "C3/2 G3");
    EXPECT_EQ(lEvaluator.Evaluate(lList), 50);
    EXPECT_EQ(lPerfect.QuestionRelation(), tQuestionRelation::qrCorrect);
    EXPECT_EQ(lEvaluator.EvaluationMessage(), "Correct pitches: 2 of 4\r\nCorrect note lengths: 2");

    lList.AddPair("r/1", "_/1");
    EXPECT_EQ(lEvaluator.Evaluate(lList), 66);
}

TEST(RhythmDictation, ComparesSoundingUnits)
{
    const struct {
        bool WithLengths;
        const char* Question;
        const char* Answer;
        int Score;
        const char* Marks;
        const char* Message;
    } cCases[]{
        {true, "x/4~ x r r", "x/2 _", 100, "+.+.", "Perfect!"},
        {false, "x/4 r x/2", "x/2 x/4 _", 100, "+.+", "Perfect!"},
        {true, "x/4 r x/2", "x/2 x", 33, "--+", "You got 1 of 3 notes right."},
        {false, "x/2 x/4 x", "x/4 x x x", 66, "+++", "You got 3 of 3 notes right."},
        {true, "x/4 x x x", "x/4 x", 50, "++--", "You got 2 of 4 notes right."},
        {false, "x/2 x", "", 0, "--", "That was not right."},
    };
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(lCase.Answer);
        tDictation lList;
        lList.AddPair(lCase.Question, lCase.Answer);
        tAERhythmDictation lEvaluator;
        lEvaluator.SetEvaluateNoteLength(lCase.WithLengths);
        EXPECT_EQ(lEvaluator.Evaluate(lList), lCase.Score);
        EXPECT_EQ(EvaluationMarks(*lList.QuestionVoiceFirst()), lCase.Marks);
        EXPECT_EQ(lEvaluator.EvaluationMessage(), lCase.Message);
    }
}
