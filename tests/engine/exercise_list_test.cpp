#include "support/engine/test_exercise.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

using enum tExerciseID;
using enum tExerciseState;

namespace {

TEST(ExerciseList, HoldsTheExercisesOfItsSet)
{
    tExerciseWorld lWorld({excChordId, excMelodyImit});
    EXPECT_EQ(lWorld.List->GetItem(excNone), nullptr);
    EXPECT_EQ(lWorld.List->GetItem(excIntvalId), nullptr);
    EXPECT_EQ(lWorld.List->Items().size(), 2u);
    EXPECT_EQ(lWorld.List->SelectedIndex(), tExerciseList::cNeverSelected);
    lWorld.List->SetSelectedIndex(0);
    EXPECT_EQ(lWorld.List->SelectedExID(), excNone);
    EXPECT_THROW(lWorld.List->SetSelectedIndex(15), eAssertionFailed);
    ExpectReport("SelectedIndex out of range");
    ExpectReport("Selected not assigned");
    lWorld.List->SetSelectedState(esSelectedActive);
}

TEST(ExerciseList, SelectingTheSelectedIndexChangesNothing)
{
    tExerciseWorld lWorld;
    std::vector<tExerciseState> lStates;
    lWorld.List->SetOnExerciseStateChanged([&](tExcBase& aExercise) { lStates.push_back(aExercise.ExerciseState()); });
    lWorld.StartFreePractice();
    const auto lHooked = std::ranges::count(lWorld.GuiChanges, tExcGuiProperty::egpAssigned);
    lWorld.List->SetSelectedIndex(Ord(excChordId));
    lWorld.List->SetSelectedState(esSelectedActive);
    EXPECT_EQ(std::ranges::count(lWorld.GuiChanges, tExcGuiProperty::egpAssigned), lHooked);
    EXPECT_EQ(lStates, (std::vector{esSelectedPaused, esSelectedActive}));

    lWorld.List->SetSelectedIndex(0);
    EXPECT_EQ(lStates, (std::vector{esSelectedPaused, esSelectedActive, esSelectedPaused, esNotSelected}));
}

TEST(ExerciseList, PracticeTimeStopsAfterAMinuteWithoutActivity)
{
    tExerciseWorld lWorld;
    tTestExercise& lExercise = lWorld.StartFreePractice();
    TestClock().Advance(11 * 5000);
    EXPECT_TRUE(lExercise.PracticeTime().IsRunning());
    TestClock().Advance(5000);
    EXPECT_FALSE(lExercise.PracticeTime().IsRunning());
    EXPECT_FALSE(lWorld.List->ExSharedRes().UserActivityTimer.Enabled());

    // The next press starts it again.
    lWorld.List->Action_CtrlBtnExecute(1);
    EXPECT_EQ(lExercise.Repeats, 1);
    EXPECT_TRUE(lExercise.PracticeTime().IsRunning());

    // Without an exercise the timer stops itself.
    lWorld.List->SetSelectedIndex(0);
    lWorld.List->ExSharedRes().UserActivityTimer.SetEnabled(true);
    TestClock().Advance(60000);
    EXPECT_FALSE(lWorld.List->ExSharedRes().UserActivityTimer.Enabled());
}

TEST(ExerciseList, TheButtonsReachTheActiveExerciseOnly)
{
    tExerciseWorld lWorld;
    tTestExercise& lExercise = lWorld.StartFreePractice();
    lWorld.List->Action_CtrlBtnExecute(0);
    lWorld.List->Action_CtrlBtnExecute(2);
    lWorld.List->Action_CtrlBtnExecute(3);
    lWorld.List->Action_CtrlBtnExecute(cCtrlBtnStopTag);
    EXPECT_EQ(lExercise.Questions, 1);
    EXPECT_EQ(lExercise.Button2Presses, 1);
    EXPECT_EQ(lExercise.Evaluations, 1);
    EXPECT_EQ(lExercise.Stops, 1);

    lWorld.List->SetSelectedPaused(true);
    lWorld.List->Action_CtrlBtnExecute(0);
    EXPECT_EQ(lExercise.Questions, 1);
    ASSERT_FALSE(TestDialogs().Shown.empty());
    EXPECT_EQ(TestDialogs().Shown.back().Text, "Chord Identification is paused");
}

TEST(ExerciseList, TheFirstButtonFinishesALessonWhoseQuestionsAreAnswered)
{
    tExerciseWorld lWorld;
    tTestExercise& lExercise = lWorld.StartFreePractice();
    lWorld.Host.OnLessonFinished = [&] { lWorld.List->SetSelectedPaused(true); };
    const int lQuestions = lExercise.QuestionsInLesson();
    for (int lQuestion = 0; lQuestion < lQuestions; ++lQuestion) {
        lWorld.List->Action_CtrlBtnExecute(0);
        lWorld.List->Action_CtrlBtnExecute(3);
    }
    TestClock().Advance(50000);
    lWorld.List->Action_CtrlBtnExecute(0);
    EXPECT_EQ(lWorld.Host.LessonsFinished, 1);
    EXPECT_EQ(lExercise.Questions, lQuestions);
    EXPECT_FALSE(lExercise.PracticeTime().IsRunning()) << "a finished lesson is not timed on";
    EXPECT_EQ(lWorld.List->ExSharedRes().UserActivityTimer.Tag, 0) << "but the press counts as activity";
}

}  // namespace
