#include "evaluation_marks.h"
#include "music/lists/voice_list_real_time.h"
#include "music/voices/voice_text.h"
#include "questions/evaluators/pitch.h"
#include "questions/evaluators/rhythm_claps.h"
#include "questions/setups/rhythm_ex_setup.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// At this tempo a quarter lasts a second.
constexpr int cTempo = 60;
constexpr int cAnswerStart = 50000;

tVoiceStaff& Ask(tVoiceListRealTime& aList, const QString& aQuestion)
{
    const tVoicePtr lVoice = MakeVoice(aQuestion, tTimeSignatureIndex::ts4_4, tVoiceRole::vrQuestion);
    aList.Add(lVoice);
    aList.SetReferenceTimeStamp(cAnswerStart, cTempo);
    const int lInputDelay = aList.ReferenceTimeStamp() - cAnswerStart;
    aList.SetReferenceTimeStamp(cAnswerStart - lInputDelay, cTempo);
    return *lVoice;
}

tPitchItemPtr Sung(double aTone, int aFrom, int aTo)
{
    const tPitchData lData{.Timestamp = cAnswerStart + aFrom,
                           .Tone = Round(aTone),
                           .Frequency = static_cast<float>(440 * std::exp2((aTone - 69) / 12)),
                           .TriggerIsOpen = true};
    return std::make_shared<tPitchItem>(lData, aTo - aFrom);
}

tPitchItemPtr Played(int aTone, int aFrom, int aTo)
{
    return std::make_shared<tPitchItem>(aTone, cAnswerStart + aFrom, aTo - aFrom);
}

}  // namespace

TEST(PitchAnswer, IsScoredByTheTimeInTune)
{
    const struct {
        const char* Question;
        tListOfPitch Answer;
        int Score;
        int CorrectNotes;
        const char* Marks;
    } cCases[]{
        {"A4/4", {Sung(69.4, 0, 1000)}, 100, 1, "+"},
        {"A4/4", {Sung(56.8, 0, 1000)}, 100, 1, "+"},
        {"A4/4", {Sung(70, 0, 1000)}, 0, 0, "H"},
        {"A4/4", {Sung(68.5, 0, 600)}, 72, 1, "l"},
        {"A4/4", {Sung(69, 0, 150)}, 30, 0, "-"},
        {"A4/4 A4 B4", {Played(81, -300, 2200), Played(70, 2200, 3000)}, 66, 2, "++L"},
        {"A4/4~ A4 r r", {Played(69, 900, 2000)}, 100, 3, "+.++"},
        {"A4/4 r", {Played(69, 0, 1700)}, 80, 1, "+-"},
        {"A4/4", {Played(69, 0, 1500), Played(72, 1500, 2500)}, 100, 1, "+"},
    };
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(&lCase - cCases);
        tVoiceListPitch lList;
        tVoiceStaff& lQuestion = Ask(lList, lCase.Question);
        lList.ListOfPitch() = lCase.Answer;
        tAEPitch lEvaluator;
        EXPECT_EQ(lEvaluator.Evaluate(lQuestion, lList), lCase.Score);
        EXPECT_EQ(lEvaluator.CorrectNotes(), lCase.CorrectNotes);
        EXPECT_EQ(EvaluationMarks(lQuestion), lCase.Marks);
    }
}

TEST(PitchAnswer, MindsTheOctaveWhenAskedAndSkipsPickupRests)
{
    tVoiceListPitch lList;
    tVoiceStaff& lQuestion = Ask(lList, "r/4 A4");
    lQuestion.First()->SetOption(tNoteOption::opPickupRest, true);
    lList.ListOfPitch() = {Sung(57, 1000, 2000)};
    lList.SetOctaveIndependent(false);
    EXPECT_EQ(tAEPitch().Evaluate(lQuestion, lList), 0);
    EXPECT_EQ(EvaluationMarks(lQuestion), ".L");

    lQuestion.DeleteNote(1);
    EXPECT_EQ(tAEPitch().Evaluate(lQuestion, lList), 0) << "nothing to evaluate";
}

TEST(ClappedAnswer, IsScoredByItsDistanceFromTheNotes)
{
    const struct {
        int Level;
        std::vector<int> Claps;
        int Score;
        const char* Marks;
        const char* Message;
    } cCases[]{
        {0, {100, 1900}, 100, "+.+.", "Perfect!"},
        {0, {0, 2300}, 86, "+.>.", "You got the notes, but the timing could be more precise."},
        {1, {-60, 2000}, 97, "<.+.", "Excellent!"},
        {2, {0, 2300}, 50, "+.-.", "You got 1 of 2 notes right."},
        {1, {2000}, 50, "-.+.", "You got 1 of 2 notes right."},
        {0, {0, 1950, 2050}, 75, "+.+.", "You got the notes, but the timing could be more precise."},
        {1, {}, 0, "-.--", "That was not right."},
    };
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(&lCase - cCases);
        tVoiceListRhythm lList;
        const tVoiceStaff& lQuestion = Ask(lList, "x/4 r x~ x");
        for (const int lTime : lCase.Claps)
            lList.ListOfClaps().emplace_back(lTime, 0, 0);
        const auto lSetup = tRhythmExSetup::Create(tExerciseID::excRhythmRead);
        lSetup->SetEvaluationLevel(lCase.Level);
        tAERhythmClaps lEvaluator;
        lEvaluator.Init(lSetup);
        EXPECT_EQ(lEvaluator.Evaluate(lList), lCase.Score);
        EXPECT_EQ(EvaluationMarks(lQuestion), lCase.Marks);
        EXPECT_EQ(lEvaluator.EvaluationMessage(), lCase.Message);
    }
}

TEST(ClappedAnswer, MustBeHeldWhenLengthsCount)
{
    tVoiceListRhythm lList;
    const tVoiceStaff& lQuestion = Ask(lList, "x/4 x~ x x x r x");
    tListOfClaps& lClaps = lList.ListOfClaps();
    for (const auto& [lFrom, lTo] : {std::pair{0, 640}, {1000, 2000}, {3000, 4100}, {4000, 5100}, {6000, 7000}})
        lClaps.emplace_back(lFrom, 0, 0).SetEndOffset(lTo, cTempo);
    tAERhythmClaps lEvaluator;
    lEvaluator.Init(tRhythmExSetup::Create(tExerciseID::excRhythmRead));
    lEvaluator.SetEvaluateNoteLength(true);

    EXPECT_EQ(lEvaluator.Evaluate(lList), 88);
    EXPECT_EQ(EvaluationMarks(lQuestion, &tNote::EvaluationOfLength), "+<.>+.+");
    EXPECT_TRUE(lEvaluator.EvaluationMessage().endsWith(": 2"));
    EXPECT_EQ(lClaps[2].EvaluationNoteIndex, 3);
    EXPECT_EQ(lClaps[2].StartPointEvaluation, tQuestionRelation::qrCorrect);
    EXPECT_EQ(lClaps[2].EndPointEvaluation, tQuestionRelation::qrWrong);
}
