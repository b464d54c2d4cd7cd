#include "engine/exercises/exercise_managers.h"
#include "engine/exercises/tones/exc_question_list.h"
#include "questions/generators/question_list.h"
#include "sound/midi/midi_player.h"
#include "support/answers/recorders.h"
#include "support/courses/test_courses.h"
#include "support/engine/test_kernel.h"
#include "support/foundation/test_environment.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_file_list.h"

#include <gtest/gtest.h>

using enum tExerciseID;

namespace {

/// The real exercises behind the kernel, with the managers that the exercise screen gives them.
class tRealExercises {
public:
    tRealExercises() : fRun(false)
    {
        fRun.Factory = CreateExercise;
        fRun.Start();
        fRun.Kernel().Exercises().ExSharedRes().OnAssignManager = [this](tExcBase& aExercise) {
            fManagers.Assign(aExercise);
        };
        for (const tManagerID lID :
             {tManagerID::mIdRhythmCorrection, tManagerID::mIdTimedCursor, tManagerID::mIdChordProg,
              tManagerID::mIdUntimedCursor, tManagerID::mIdClap, tManagerID::mIdBasic, tManagerID::mIdPitch})
            fChoices.push_back(
                std::make_unique<tRecordingInstrument>(tInstrumentType::instMultipleChoice, fManagers.ManagerOf(lID)));
    }
    ~tRealExercises()
    {
        fRun.Stop();
        fChoices.clear();
    }
    Q_DISABLE_COPY_MOVE(tRealExercises)

    tKernelRun& Run() { return fRun; }

    /// Asks, lets the question play, and clicks the right option or another.
    void AskAndAnswer(tExcBase& aExercise, bool aRight)
    {
        fRun.Kernel().Exercises().Action_CtrlBtnExecute(0);
        Clock().WaitUntil([] { return !gMidiPlayer->IsPlaying(); }, iClock::cNoTimeout);
        Clock().Wait(gMidiPlayer->BufferPlayer().CallbackDelay() + 10);
        const int lRight = dynamic_cast<const tExcQuestionList&>(aExercise).VGQuestionList().QuestionChordID();
        for (const tMultipleChoiceOptionPtr& lOption : *aExercise.VoiceList()->MultipleChoice()) {
            if ((lOption->OptionID == lRight) == aRight) {
                for (const auto& lChoice : fChoices) {
                    if (lChoice->InstrumentManager() == aExercise.InstrumentManager())
                        lChoice->PostInstEvent(tInstEvent::ieMultipleChoiceClickPrimary, lOption);
                }
                return;
            }
        }
        FAIL() << "no option to click";
    }

private:
    tKernelRun fRun;
    tExerciseManagers fManagers;
    std::vector<std::unique_ptr<tRecordingInstrument>> fChoices;
};

TEST(KernelWithExercises, FreePracticeOfIntervalsSavesItsCountsTempoAndIntervals)
{
    tRealExercises lRig;
    tKernelRun& lRun = lRig.Run();
    tExcBase& lExercise = *lRun.Kernel().Exercises().GetItem(excIntvalId);
    gLocalUsers->LoginUser()->CourseMode().SetExSetupSource(tExSetupSource::ceCustomized);
    lRun.Kernel().SetMode(Ord(excIntvalId), true, true);
    lRun.Kernel().Exercises().SetSelectedState(tExerciseState::esSelectedActive);
    ASSERT_TRUE(lExercise.IsActive());

    for (const bool lRight : {true, false, true})
        lRig.AskAndAnswer(lExercise, lRight);
    EXPECT_EQ(lExercise.Stats().QuestionsAnswered(), 3);
    lRun.Kernel().SetMode(0, false, true);

    tResultsLoginUser lResults(gLocalUsers->LoginUser()->UserID());
    lResults.LoadResults(true);
    ASSERT_EQ(lResults.Count(), 1);
    const tResultInfo& lResult = *lResults[0];
    EXPECT_EQ(lResult.ExerciseID, excIntvalId);
    EXPECT_EQ(lResult.QuestionsAnswered, 3);
    EXPECT_EQ(lResult.CorrectAnswers, 2);
    EXPECT_GT(lResult.Tempo, 0);
    EXPECT_GT(lResult.Duration, 0);
    int lTotal = 0;
    int lCorrect = 0;
    for (const tDetailedResultItem& lItem : lResult.DetailedResult) {
        lTotal += lItem.Total;
        lCorrect += lItem.Correct;
    }
    EXPECT_EQ(lTotal, 3);
    EXPECT_EQ(lCorrect, 2);
}

}  // namespace

TEST(KernelWithExercises, LoggingOutAndEndingInMidPlaybackOfAChosenCourseSavesOnce)
{
    tCourseWorld lCourses;
    tRealExercises lRig;
    tKernelRun& lRun = lRig.Run();
    tKelKernel& lKernel = lRun.Kernel();
    const tCoursePtr lCourse = MakeCourseByExercise("My intervals", {{excIntvalId, {2}}});
    const QString lPath = SaveTestCourse(*lCourse);
    tLoginUser& lUser = *gLocalUsers->LoginUser();
    lUser.CourseMode().SetSelectedCourseFromPath(lPath);
    lUser.CourseMode().SetExSetupSource(tExSetupSource::ceCourse);

    lKernel.SetMode(Ord(excIntvalId), true, true);
    ASSERT_TRUE(lKernel.TutorMode());
    EXPECT_EQ(lRun.Screens.back(), tExerciseScreenState::essShowWLessonIntro);
    // What the lesson introduction does when the student begins.
    lKernel.ApplySetupFromCourse(false);
    lKernel.Exercises().SetSelectedState(tExerciseState::esSelectedActive);
    tExcBase& lExercise = *lKernel.Exercises().Selected();
    ASSERT_TRUE(lExercise.CurrentLesson());
    lRig.AskAndAnswer(lExercise, true);
    lKernel.Exercises().Action_CtrlBtnExecute(0);
    ASSERT_TRUE(gMidiPlayer->IsPlaying());

    lRun.Stop();
    lRun.Start();
    tResultsLoginUser lResults(gLocalUsers->LoginUser()->UserID());
    lResults.LoadResults(true);
    ASSERT_EQ(lResults.Count(), 1);
    EXPECT_EQ(lResults[0]->CourseTitle, "My intervals");
    EXPECT_EQ(lResults[0]->QuestionsAnswered, 1);
    EXPECT_EQ(lResults[0]->ModuleNumber, 0);
    EXPECT_EQ(lResults[0]->LessonNumber, 1);
}

namespace {

/// The lesson introduction shows its examples over a paused lesson whose countdown runs on. A timed question of
/// interval identification waits there until its time runs out, or until the student goes home; then it must be
/// scored as the interval that was asked.
void ScoreATimedLessonQuestionUnderTheLessonIntroduction(bool aTimeRunsOut)
{
    tCourseWorld lCourses;
    tRealExercises lRig;
    tKelKernel& lKernel = lRig.Run().Kernel();
    const QString lPath = SaveTestCourse(*MakeCourseByExercise("Timed intervals", {{excIntvalId, {2}}}));
    tLoginUser& lUser = *gLocalUsers->LoginUser();
    lUser.CourseMode().SetSelectedCourseFromPath(lPath);
    lUser.CourseMode().SetExSetupSource(tExSetupSource::ceCourse);
    lKernel.SetMode(Ord(excIntvalId), true, true);
    lKernel.ApplySetupFromCourse(false);
    lKernel.Exercises().SetSelectedState(tExerciseState::esSelectedActive);
    auto& lExercise = dynamic_cast<tExcQuestionList&>(*lKernel.Exercises().Selected());
    ASSERT_TRUE(lExercise.CurrentLesson());
    EXPECT_FALSE(lExercise.VGQuestionList().LooseDistribution()) << "a lesson asks each item as often";
    lExercise.SetAnswerTimeLimit(10);
    lKernel.Exercises().Action_CtrlBtnExecute(0);
    Clock().WaitUntil([] { return !gMidiPlayer->IsPlaying(); }, iClock::cNoTimeout);
    Clock().Wait(gMidiPlayer->BufferPlayer().CallbackDelay() + 10);
    ASSERT_TRUE(lKernel.Exercises().ExSharedRes().AnswerTimeLimitTimer.Enabled());
    const int lAsked = lExercise.VGQuestionList().QuestionChordID();
    ASSERT_GE(lAsked, 0);

    // What the lesson introduction does as it opens.
    lKernel.Exercises().SetSelectedState(tExerciseState::esSelectedPaused);
    lKernel.ApplySetupFromCourse(true);
    ASSERT_TRUE(lExercise.QuestionGenerator().ExampleMode());
    if (aTimeRunsOut) {
        TestClock().Advance(10000);
        ASSERT_TRUE(lExercise.Answered());
        EXPECT_TRUE(lExercise.QuestionGenerator().ExampleMode()) << "the introduction goes on with its examples";
    }
    lKernel.SetMode(0, false, true);

    tResultsLoginUser lResults(lUser.UserID());
    lResults.LoadResults(true);
    ASSERT_EQ(lResults.Count(), 1);
    EXPECT_EQ(lResults[0]->QuestionsAnswered, 1);
    EXPECT_EQ(lResults[0]->CorrectAnswers, 0);
    std::vector<int> lCounted;
    for (const tDetailedResultItem& lItem : lResults[0]->DetailedResult)
        if (lItem.Total > 0)
            lCounted.push_back(lItem.ID);
    EXPECT_EQ(lCounted, std::vector<int>{lAsked});
}

}  // namespace

TEST(KernelWithExercises, ATimedLessonQuestionWhoseTimeRunsOutUnderTheLessonIntroductionIsScoredAsAsked)
{
    ScoreATimedLessonQuestionUnderTheLessonIntroduction(true);
}

TEST(KernelWithExercises, ATimedLessonQuestionLeftFromTheLessonIntroductionIsScoredAsAsked)
{
    ScoreATimedLessonQuestionUnderTheLessonIntroduction(false);
}
