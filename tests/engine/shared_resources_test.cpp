#include "engine/exercises/base/shared_resources.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

namespace {

TEST(SharedTimer, EnablingARunningTimerKeepsItsRhythm)
{
    tSharedTimer lTimer(1000);
    int lTicks = 0;
    lTimer.SetOnTimer([&] { ++lTicks; });
    lTimer.SetEnabled(true);
    TestClock().Advance(600);
    lTimer.SetEnabled(true);
    TestClock().Advance(400);
    EXPECT_EQ(lTicks, 1);

    // Another interval starts it anew.
    TestClock().Advance(600);
    lTimer.SetInterval(500);
    TestClock().Advance(499);
    EXPECT_EQ(lTicks, 1);
    TestClock().Advance(1);
    EXPECT_EQ(lTicks, 2);
    lTimer.SetEnabled(false);
    TestClock().Advance(5000);
    EXPECT_EQ(lTicks, 2);
}

TEST(SharedRessourceHost, WithoutResourcesTheTimersAreOff)
{
    tExSharedRessourceHost lHost;
    ExpectReport("SetAutoNewQuestionTimerEnabled: SharedRessources not assigned");
    ExpectReport("QuestionAndScoreChanged: SharedRessources not assigned");
    lHost.SetAutoNewQuestionTimerEnabled(true);
    EXPECT_FALSE(lHost.AutoNewQuestionTimerEnabled());
    lHost.QuestionAndScoreChanged();

    tExerciseSharedRessources lShared;
    lHost.SetSharedRessource(&lShared);
    lHost.SetAnswerTimeLimitTimerEnabled(true);
    lHost.SetAutoRepeatQuestionTimerEnabled(true);
    EXPECT_TRUE(lHost.AnswerTimeLimitTimerEnabled() && lHost.AutoRepeatQuestionTimerEnabled());
    lShared.StopQuestionTimers();
    EXPECT_FALSE(lHost.AnswerTimeLimitTimerEnabled() || lHost.AutoRepeatQuestionTimerEnabled());
}

}  // namespace
