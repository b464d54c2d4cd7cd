#include "engine/exercises/base/statistics.h"
#include "foundation/clock.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

namespace {

struct tRun {
    bool Percent;
    std::vector<int> Results;
    int TotalScore;
    int CorrectAnswers;
};

TEST(ExerciseStatistics, ScoresAPercentageOrCountsRightAnswers)
{
    const tRun cRuns[] = {{false, {}, 100, 0},      {true, {}, 100, 0},       {false, {100, 0, 100}, 67, 2},
                          {false, {100, 0}, 50, 1}, {true, {50, 75}, 62, 62}, {true, {99, 100, 100}, 99, 99}};
    for (const tRun& lRun : cRuns) {
        tExerciseStatistics lStats(lRun.Percent);
        for (const int lResult : lRun.Results) {
            lStats.QuestionIsNowAsked();
            lStats.QuestionIsNowAnswered(lResult);
        }
        EXPECT_EQ(lStats.TotalScore(), lRun.TotalScore) << lRun.Results.size();
        EXPECT_EQ(lStats.CorrectAnswers(), lRun.CorrectAnswers) << lRun.Results.size();
    }
}

TEST(ExerciseStatistics, OnlyTheFirstAttemptCounts)
{
    tExerciseStatistics lStats(false);
    lStats.Clear();
    EXPECT_EQ(lStats.LastResult(), -1);
    lStats.QuestionIsNowAsked();
    lStats.QuestionIsNowRepeated();  // the question is played again before it is answered
    lStats.QuestionIsNowAnswered(0);
    lStats.QuestionIsNowRepeated();
    lStats.QuestionIsNowRepeated();  // that attempt is only heard again
    lStats.QuestionIsNowAnswered(100);

    EXPECT_EQ(lStats.TotalResultCount(), 0);
    EXPECT_EQ(lStats.QuestionsAnswered(), 1);
    EXPECT_EQ(lStats.LastResult(), 100);
    EXPECT_EQ(lStats.QuestionRepeatedAsked(), 2);
    EXPECT_EQ(lStats.QuestionRepeatedAnswered(), 2);
    EXPECT_TRUE(lStats.Answered());
}

TEST(ExerciseStatistics, CallsOutOfOrderAreReportedAndCounted)
{
    ExpectReport("QuestionIsNowAsked: QuestionsAsked:1 <> QuestionsAnswered:0");
    ExpectReport("QuestionIsNowAnswered: QuestionsAnswered:1 <> QuestionsAsked:2");
    tExerciseStatistics lStats(true);
    lStats.QuestionIsNowAsked();
    lStats.QuestionIsNowAsked();
    lStats.QuestionIsNowAnswered(80);
    EXPECT_EQ(lStats.QuestionsAsked(), 2);
    EXPECT_EQ(lStats.QuestionsAnswered(), 1);
}

TEST(PracticeTime, AddsTheStretchesAndLeavesOutAClockThatWasSet)
{
    constexpr tDateTime cMinute = 1.0 / 24 / 60;
    tPracticeTime lTime;
    lTime.Start();
    const tDateTime lBegin = lTime.ExerciseBeginDateTime();
    TestClock().Advance(60000);
    lTime.Stop();
    EXPECT_NEAR(lTime.DurationSum(), cMinute, 1e-9);

    lTime.Start();
    TestClock().SetUtcNow(TestClock().UtcNow() - 1);  // a day back
    lTime.Stop();
    lTime.QuestionPresented();
    TestClock().SetUtcNow(TestClock().UtcNow() + 2);
    lTime.QuestionAnswered();
    EXPECT_NEAR(lTime.DurationSum(), cMinute, 1e-9);
    EXPECT_EQ(lTime.AnswertimeSum(), 0);
    EXPECT_EQ(lTime.ExerciseBeginDateTime(), lBegin);

    lTime.NewRun();
    EXPECT_EQ(lTime.DurationSum(), 0);
    EXPECT_EQ(lTime.ExerciseBeginDateTime(), 0);
    EXPECT_NEAR(lTime.TodaysDurationSum(), cMinute, 1e-9);
}

}  // namespace
