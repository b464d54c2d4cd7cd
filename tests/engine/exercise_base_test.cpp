#include "courses/model/course_lesson.h"
#include "engine/exercises/base/exercise_defs.h"
#include "engine/flows/exc_base_flow.h"
#include "questions/setups/ex_setup_base.h"
#include "questions/setups/pitch_ex_setup.h"
#include "sound/audio/audio_input_api.h"
#include "users/settings/profiles.h"

#include "support/engine/test_exercise.h"
#include "support/foundation/test_environment.h"
#include "users/settings/user_settings.h"
#include <set>

#include <gtest/gtest.h>

using enum tExcGuiProperty;
using enum tExerciseID;
using enum tExerciseState;

namespace {

class ExerciseBase : public testing::Test {
protected:
    /// A lesson of exercise 1 with that many questions, selected and active.
    tTestExercise& StartLesson(int aQuestions, int aSupplemental)
    {
        Lesson = std::make_shared<tCourseLesson>(excChordId);
        Lesson->SetQuestionsInLesson(aQuestions);
        Lesson->SetSupplementalQuestions(aSupplemental);
        Lesson->SetUpgradeScore(90);
        tTestExercise& lExercise = World.Exercise();
        lExercise.SetLesson(Lesson);
        World.List->SetSelectedIndex(Ord(excChordId));
        lExercise.UpdateGUIfromExSetup();
        World.List->SetSelectedState(esSelectedActive);
        return lExercise;
    }

    void Answer(tTestExercise& aExercise, int aResult)
    {
        aExercise.NewQuestion();
        aExercise.NextResult = aResult;
        aExercise.EvaluateAnswer();
    }

    tExerciseWorld World;
    std::shared_ptr<tCourseLesson> Lesson;
};

TEST(ExerciseDefinition, OnlyTheIdentificationsScoreRightOrWrong)
{
    tTestExerciseHost lHost;
    for (const tExerciseID lID : cAllExercises) {
        // Whatever the class asks for.
        const auto lExercise = tExcBase::Create<tTestExercise>(
            lHost, lID, tExerciseProperties{tExerciseProperty::epUsesPercentEvaluation});
        const bool lRightOrWrong =
            tExerciseSet{excChordId, excIntvalId, excIntvalComp, excChordInv, excScaleId, excIntvalSing}.Contains(lID);
        EXPECT_EQ(lExercise->ExerciseProperty(tExerciseProperty::epUsesPercentEvaluation), !lRightOrWrong)
            << EnumName(lID).toStdString();
        EXPECT_EQ(lExercise->Option(tExerciseOption::eoUsesPercentEvaluation), !lRightOrWrong);
        EXPECT_EQ(lExercise->Flow().AllowedPlayItems(), AllowedPlayItemsOf(lID));
    }
    EXPECT_EQ(AllowedPlayItemsOf(excIntvalComp).Bits(), 130u);
    EXPECT_EQ(AllowedPlayItemsOf(excMelodyImit).Bits(), 368u);
}

TEST_F(ExerciseBase, SelectingAgainReusesTheVoiceListAndTheManager)
{
    tTestExercise& lExercise = World.StartFreePractice();
    EXPECT_EQ(lExercise.InstrumentManager(), &World.Manager);
    EXPECT_EQ(World.Manager.RegisteredExercise(), &lExercise);
    EXPECT_EQ(lExercise.GUIState().GetStringValue(egpInfoText), "Chord Identification");
    EXPECT_EQ(lExercise.GUIState().CtrlBtn(0).Caption, "&New question");

    World.List->SetSelectedIndex(0);
    EXPECT_EQ(lExercise.ExerciseState(), esNotSelected);
    EXPECT_EQ(lExercise.SharedRessources(), nullptr);
    World.List->SetSelectedIndex(Ord(excChordId));
    EXPECT_EQ(lExercise.ExerciseState(), esSelectedPaused);
    EXPECT_EQ(lExercise.VoiceListsCreated, 1);
}

TEST_F(ExerciseBase, PausingStopsOnlyWhatPlays)
{
    tTestExercise& lExercise = World.StartFreePractice();
    World.List->SetSelectedPaused(true);
    EXPECT_EQ(lExercise.Stops, 0);
    EXPECT_FALSE(lExercise.PracticeTime().IsRunning());

    World.List->SetSelectedPaused(false);
    EXPECT_TRUE(lExercise.PracticeTime().IsRunning());
    lExercise.GUIState().SetCtrlBtnPlaying(1, false);
    World.List->SetSelectedPaused(true);
    EXPECT_EQ(lExercise.Stops, 1);
    EXPECT_EQ(lExercise.GUIState().GetIntegerValue(egpPlayingButtonIndex), -1);
}

TEST_F(ExerciseBase, AnUnansweredTimedLessonQuestionIsScoredOnLeavingAndNothingFollows)
{
    gSettings->D.AnswerTimeLimit = 10;
    tTestExercise& lExercise = StartLesson(5, 0);
    lExercise.ControlSettings().SetAutoNewQuestionType(tAutoNewQuestionType::anqAlways);
    lExercise.SetAnswerTimeLimit(10);
    lExercise.NewQuestion();
    ASSERT_TRUE(World.List->ExSharedRes().AnswerTimeLimitTimer.Enabled());
    lExercise.NextResult = 0;

    World.List->SetSelectedIndex(0);
    EXPECT_EQ(lExercise.Evaluations, 1);
    EXPECT_EQ(lExercise.Stats().QuestionsAnswered(), 1);
    TestClock().Advance(30000);
    EXPECT_EQ(lExercise.Questions, 1) << "no question is asked in an exercise that was left";
    EXPECT_FALSE(World.List->ExSharedRes().AutoNewQuestionTimer.Enabled());
}

TEST_F(ExerciseBase, AFreePracticeQuestionIsNotScoredOnLeaving)
{
    tTestExercise& lExercise = World.StartFreePractice();
    lExercise.SetAnswerTimeLimit(10);
    lExercise.NewQuestion();
    World.List->SetSelectedIndex(0);
    EXPECT_EQ(lExercise.Evaluations, 0);
}

TEST_F(ExerciseBase, TheTimeLimitCountsDownAndEvaluatesOnce)
{
    tTestExercise& lExercise = World.StartFreePractice();
    lExercise.SetAnswerTimeLimit(10);
    ASSERT_EQ(lExercise.AnswerTimeLimit(), 10) << "the test exercise offers a time limit";
    lExercise.NewQuestion();
    QStringList lTexts;
    for (int lSecond = 0; lSecond < 3; ++lSecond) {
        lTexts << lExercise.GUIState().GetStringValue(egpTimeLimitText);
        TestClock().Advance(1000);
    }
    EXPECT_EQ(lTexts, (QStringList{"10 s left", "9 s left", "8 s left"}));
    TestClock().Advance(7000);
    EXPECT_EQ(lExercise.Evaluations, 1);
    EXPECT_EQ(lExercise.GUIState().GetStringValue(egpTimeLimitText), "10 s left");
    TestClock().Advance(20000);
    EXPECT_EQ(lExercise.Evaluations, 1);

    // An answer in time stops the countdown.
    lExercise.NewQuestion();
    TestClock().Advance(3000);
    lExercise.EvaluateAnswer();
    TestClock().Advance(20000);
    EXPECT_EQ(lExercise.Evaluations, 2);
}

TEST_F(ExerciseBase, SupplementalQuestionsComeOnlyWithALowScore)
{
    for (const int lResult : {100, 0}) {
        tTestExercise& lExercise = StartLesson(5, 3);
        lExercise.ResetExercise();
        lExercise.SetLesson(Lesson);
        int lAnswers = 0;
        while (!lExercise.LastQuestionIsAnswered() && lAnswers < 20) {
            Answer(lExercise, lResult);
            ++lAnswers;
        }
        EXPECT_EQ(lAnswers, lResult == 100 ? 5 : 8);
        EXPECT_EQ(lExercise.GUIState().CtrlBtn(0).Caption, "&Finish lesson");
        World.List->SetSelectedIndex(0);
    }
}

TEST_F(ExerciseBase, AReplacedFreePracticeQuestionIsAskedOnce)
{
    tTestExercise& lExercise = World.StartFreePractice();
    lExercise.NewQuestion();
    lExercise.NewQuestion();
    EXPECT_EQ(lExercise.Stats().QuestionsAsked(), 1);
    lExercise.EvaluateAnswer();
    lExercise.NewQuestion();
    EXPECT_EQ(lExercise.Stats().QuestionsAsked(), 2);
}

TEST_F(ExerciseBase, TheNextQuestionFollowsByItselfOnlyInAnActiveExercise)
{
    tTestExercise& lExercise = World.StartFreePractice();
    lExercise.ControlSettings().SetAutoNewQuestionType(tAutoNewQuestionType::anqAlways);
    Answer(lExercise, 100);
    lExercise.StopQuestion(false, true);
    TestClock().Advance(1000);
    EXPECT_EQ(lExercise.Questions, 2);

    lExercise.EvaluateAnswer();
    lExercise.StopQuestion(false, true);
    World.List->ExSharedRes().AutoNewQuestionTimer.SetEnabled(true);  // as a late evaluation would
    World.List->SetSelectedPaused(true);
    World.List->ExSharedRes().AutoNewQuestionTimer.SetEnabled(true);
    TestClock().Advance(5000);
    EXPECT_EQ(lExercise.Questions, 2);
}

TEST_F(ExerciseBase, EventsOfAnotherManagerAreIgnored)
{
    tTestExercise& lExercise = World.StartFreePractice();
    lExercise.NewQuestion();
    tTestManager lOther;
    ExpectReport("Received an event from unregistered manager");
    lExercise.ManagerEvent(lOther, tManagerEvent::meRequestEvaluate, {}, 0);
    EXPECT_EQ(lExercise.Evaluations, 0);
    World.Manager.NotifyExercise(tManagerEvent::meRequestEvaluate);
    EXPECT_EQ(lExercise.Evaluations, 1);
}

TEST_F(ExerciseBase, TheExerciseAndTheManagerMayGoInEitherOrder)
{
    auto lManager = std::make_unique<tTestManager>();
    tTestExercise& lExercise = World.StartFreePractice();
    lExercise.SetInstrumentManager(lManager.get());
    lManager.reset();
    EXPECT_EQ(lExercise.InstrumentManager(), nullptr);
    EXPECT_EQ(World.Manager.RegisteredExercise(), nullptr);

    lExercise.SetInstrumentManager(&World.Manager);
    World.List.reset();
    EXPECT_EQ(World.Manager.RegisteredExercise(), nullptr);
}

TEST_F(ExerciseBase, AResetForgetsTheRunAndTheSetup)
{
    tTestExercise& lExercise = World.StartFreePractice();
    Answer(lExercise, 0);
    TestClock().Advance(30000);
    lExercise.TimeStop();  // as the kernel does before it saves the result
    lExercise.TimeStart();
    lExercise.ResetExercise();
    EXPECT_EQ(lExercise.Stats().QuestionsAsked(), 0);
    EXPECT_EQ(lExercise.ExerciseSetup(), nullptr);
    EXPECT_GT(lExercise.PracticeTime().TodaysDurationSum(), 0);
    EXPECT_TRUE(lExercise.PracticeTime().IsRunning()) << "an active exercise goes on being timed";
    EXPECT_GE(lExercise.PracticeTime().ExerciseBeginDateTime(), 1);
}

TEST_F(ExerciseBase, TheSameLessonAgainBringsItsSetupBackAfterAReset)
{
    tTestExercise& lExercise = StartLesson(5, 0);
    lExercise.ResetExercise();
    EXPECT_EQ(lExercise.ExerciseSetup(), nullptr);
    lExercise.SetLesson(Lesson);
    EXPECT_EQ(lExercise.ExerciseSetup(), Lesson->ExSetup());
    EXPECT_EQ(lExercise.QuestionsInLesson(), 5);

    // Free practice has no lesson and its own question count.
    auto lSetup = tExSetupBase::CreateType(excChordId);
    lSetup->SetQuestionCount(7);
    lExercise.SetCustomExSetup(lSetup);
    EXPECT_TRUE(lExercise.IsCustomizedExercise());
    EXPECT_EQ(lExercise.QuestionsInLesson(), 7);
    EXPECT_EQ(lExercise.ResultCorrectLevel(), 90);
}

TEST_F(ExerciseBase, ASetupAppliedBeforeTheFirstSelectionReachesTheVoiceList)
{
    auto lSetup = tExSetupBase::CreateType(excChordId);
    auto& lPitchSetup = dynamic_cast<tPitchExSetup&>(*lSetup);
    lPitchSetup.SetPlayTonic(true);
    lPitchSetup.SetPlayTonicType(tTonicType::tncChord);
    tTestExercise& lExercise = World.Exercise();
    lExercise.SetCustomExSetup(lSetup);
    ASSERT_EQ(lExercise.VoiceList(), nullptr);
    World.List->SetSelectedIndex(Ord(excChordId));
    EXPECT_EQ(lExercise.VoiceList()->Key().TonicType(), tTonicType::tncChord);
    EXPECT_TRUE(lExercise.Flow().HasTonicLeadIn());
    lExercise.UpdateGUIfromExSetup();
    EXPECT_TRUE(lExercise.GUIState().GetBooleanValue(egpCanPlayTonic));
}

TEST_F(ExerciseBase, ThePitchedSoundsGetTheirProgramsAndThePercussionChannelNone)
{
    World.Midi.Ports.ClearSent();
    World.StartFreePractice();
    std::set<int> lChannels;
    for (const tSentMidi& lSent : World.Midi.Ports.Sent()) {
        if (lSent.Message.Command() == tMidiCommand::mcProgramChange)
            lChannels.insert(lSent.Message.GetChannel());
    }
    EXPECT_TRUE(lChannels.contains(gProfiles->Piano()->Channel()));
    EXPECT_TRUE(lChannels.contains(gProfiles->Chords()->Channel()));
    EXPECT_FALSE(lChannels.contains(9));
}

TEST_F(ExerciseBase, TheQuestionIsRepeatedByItselfUntilItIsAnswered)
{
    tTestExercise& lExercise = World.StartFreePractice();
    tSharedTimer& lTimer = World.List->ExSharedRes().AutoRepeatQuestionTimer;
    lTimer.SetInterval(3000);
    // The options' switch arms the timer at once; with nothing asked yet there is nothing to repeat.
    lTimer.SetEnabled(true);
    TestClock().Advance(3000);
    EXPECT_EQ(lExercise.Repeats, 0);
    EXPECT_FALSE(lTimer.Enabled());

    lExercise.NewQuestion();
    lExercise.ControlSettings().SetChecked(tControlledSetting::lsAutoReplayQuestion, true);
    auto& lFlow = lExercise.FlowAs<tExcNonRealTimeFlow>();
    lFlow.CheckStartAutoRepeatTimer();
    TestClock().Advance(6000);
    EXPECT_EQ(lExercise.Repeats, 2);

    lExercise.EvaluateAnswer();
    TestClock().Advance(3000);
    EXPECT_EQ(lExercise.Repeats, 2);
    EXPECT_FALSE(lTimer.Enabled());

    // A student who paused the replay hears no more of it.
    lExercise.NewQuestion();
    lFlow.SetUserHasPausedReplay(true);
    lFlow.CheckStartAutoRepeatTimer();
    EXPECT_FALSE(lTimer.Enabled());
}

TEST(ExerciseInputs, ActivationStartsTheMicrophoneWhenItIsChosen)
{
    tExerciseWorld lWorld({excIntvalSing});
    tTestExercise& lExercise = lWorld.Exercise(excIntvalSing);
    lExercise.SetCustomExSetup(tExSetupBase::CreateType(excIntvalSing));
    lWorld.List->SetSelectedIndex(Ord(excIntvalSing));
    lExercise.ControlSettings().SetChecked(tControlledSetting::lsWave, true);
    EXPECT_EQ(lExercise.AudioProcessingType(), tAudioProcessingType::aptPitchSlow);
    lWorld.List->SetSelectedState(esSelectedActive);
    EXPECT_EQ(lWorld.Host.Calls, (QStringList{"record", "latency"}));
    EXPECT_EQ(gMidiPlayer->CallingExerciseID(), excIntvalSing) << "the player's beats go to the active exercise";
}

}  // namespace
