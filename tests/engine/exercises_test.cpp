#include "answers/managers/mngr_clap.h"
#include "engine/exercises/comparison/exc_interval_comparison.h"
#include "engine/exercises/exercise_list.h"
#include "engine/exercises/exercise_managers.h"
#include "engine/exercises/tones/exc_question_list.h"
#include "engine/kernel/exercise_view.h"
#include "engine/kernel/kernel_startup.h"
#include "engine/settings/vm_exercise_settings.h"
#include "engine/strings.h"
#include "foundation/clock.h"
#include "foundation/prog_str.h"
#include "library/scores/score_reference.h"
#include "library/tones/tone_library.h"
#include "music/chords/voice_chords.h"
#include "music/lists/voice_list_edit.h"
#include "music/lists/voice_list_real_time.h"
#include "music/music_defs.h"
#include "questions/evaluators/comparison.h"
#include "questions/evaluators/identification.h"
#include "questions/generators/interval_comparison.h"
#include "questions/generators/question_list.h"
#include "questions/generators/rhythm_correction.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/ex_setup_base.h"
#include "questions/setups/pitch_ex_setup.h"
#include "questions/setups/rhythm_generate_ex_setup.h"
#include "questions/setups/score_lib_ex_setup.h"
#include "sound/midi/midi_devices.h"
#include "sound/midi/midi_player.h"
#include "support/answers/recorders.h"
#include "support/courses/test_courses.h"
#include "support/engine/test_exercise.h"
#include "support/foundation/test_environment.h"
#include "support/library/test_scores.h"
#include "support/sound/fake_audio.h"
#include "support/sound/fake_midi.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_file_list.h"
#include "users/results/result_info.h"
#include "users/settings/user_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using enum tExerciseID;
using enum tExerciseState;
using enum tInstEvent;
using enum tInstrumentType;

namespace {

/// The exercise screen, whose clap pad answers to the clap manager of the rig.
class tRigView final : public iExerciseView {
public:
    explicit tRigView(tExerciseManagers& aManagers) : fManagers(aManagers) {}
    tMngrClap* ClapManager() const override
    {
        return dynamic_cast<tMngrClap*>(fManagers.ManagerOf(tManagerID::mIdClap));
    }

private:
    tExerciseManagers& fManagers;
};

/// All fourteen exercises with the managers that they ask for, one instrument of each kind on every manager, the
/// player's beats handed to the selected exercise, and a logged-in user: under the whole kernel, or with an exercise
/// list alone.
class tExerciseRig {
public:
    explicit tExerciseRig(bool aWithKernel = false)
    {
        if (aWithKernel) {
            fFakeMidi.SetPorts(tMidiDirection::mdOutput, {"Synth"});
            ProjectfileBeforeCreate(fApp, {&fFakeMidi, &fFakeAudio}, CreateExercise);
            List = &gKelKernel->Exercises();
            gKelKernel->SetView(&fView);
            gKelKernel->OnPrepareExerciseScreen = [] {};
            gKelKernel->OnShowExerciseScreen = [](tExerciseScreenState) {};
            gKelKernel->OnShowLessonFinish = [this](int, tExerciseID) { ++LessonsFinished; };
            gKelKernel->SetOnCtrlSettingsVisibleChanged([] {});
        } else {
            fTestMidi.emplace();
            gSettings = std::make_unique<tUserSettings>();
            gToneLibrary = std::make_unique<tToneLibrary>();
            fOwnList = std::make_unique<tExerciseList>(fHost);
            List = fOwnList.get();
            for (tExcBase* lExercise : List->Items())
                lExercise->ControlSettings().SetOnCtrlSettingsVisibleChanged([] {});
            gMidiPlayer->BufferPlayer().SetOnPlayerCallback([this](std::uint64_t aWord, int aTimeStamp) {
                const tPlayerBeat lBeat = tMidiPlayer::UnpackCallbackData(aWord);
                if (tExcBase* lExercise = List->Selected(); lExercise && lBeat.CallingID == lExercise->ExerciseID())
                    lExercise->ReceiveTiming(aTimeStamp, lBeat.BarNum, lBeat.BeatsInBar, lBeat.CurrentBeat,
                                             lBeat.CurrentTicks);
            });
        }
        List->ExSharedRes().OnAssignManager = [this](tExcBase& aExercise) { Managers.Assign(aExercise); };
        List->ExSharedRes().OnQuestionAndScoreChanged = [] {};
        if (aWithKernel)
            ProjectFileAfterCreate();
        for (const tManagerID lID :
             {tManagerID::mIdRhythmCorrection, tManagerID::mIdTimedCursor, tManagerID::mIdChordProg,
              tManagerID::mIdUntimedCursor, tManagerID::mIdClap, tManagerID::mIdBasic, tManagerID::mIdPitch})
            for (const tInstrumentType lType : {instMultipleChoice, instPiano, instStaff, instMidiInput})
                fInstruments.push_back(std::make_unique<tRecordingInstrument>(lType, Managers.ManagerOf(lID)));
    }
    /// What the exercises keep for the student; without the kernel.
    tUserPreferences& Preferences() { return fHost.Preferences; }

    ~tExerciseRig()
    {
        if (gKelKernel) {
            gKelKernel->DoPerformLogout(true);
            gKelKernel->PrepareForShutdown();
            ProjectfilePrepareShutdown();
            ProjectfileAfterRun();
            gMidiDevices.reset();
        } else {
            fOwnList.reset();
            gToneLibrary.reset();
            gSettings.reset();
        }
        fInstruments.clear();
    }
    Q_DISABLE_COPY_MOVE(tExerciseRig)

    /// The exercise's own default setup as free practice, selected and active, as the screens do it.
    tExcBase& Start(tExerciseID aID)
    {
        tExcBase& lExercise = *List->GetItem(aID);
        if (gKelKernel) {
            gLocalUsers->LoginUser()->CourseMode().SetExSetupSource(tExSetupSource::ceCustomized);
            gKelKernel->SetMode(Ord(aID), true, true);
        } else {
            List->SetSelectedIndex(Ord(aID));
            lExercise.SetCustomExSetup(tExSetupBase::CreateType(aID));
            lExercise.UpdateGUIfromExSetup();
        }
        List->SetSelectedState(esSelectedActive);
        return lExercise;
    }

    void Press(int aButton) { List->Action_CtrlBtnExecute(aButton); }

    /// Until nothing plays and the last beat has come.
    static void PlayToEnd()
    {
        Clock().WaitUntil([] { return !gMidiPlayer->IsPlaying(); }, iClock::cNoTimeout);
        Clock().Wait(gMidiPlayer->BufferPlayer().CallbackDelay());
    }

    /// The instrument of that kind on the manager that the exercise has.
    tRecordingInstrument& Instrument(const tExcBase& aExercise, tInstrumentType aType)
    {
        for (const auto& lInstrument : fInstruments)
            if (lInstrument->InstrumentType() == aType
                && lInstrument->InstrumentManager() == aExercise.InstrumentManager())
                return *lInstrument;
        throw std::logic_error("no such instrument");
    }

    /// A click on the answer button of that id.
    void ClickOption(const tExcBase& aExercise, int aOptionID)
    {
        for (const tMultipleChoiceOptionPtr& lOption : *aExercise.VoiceList()->MultipleChoice())
            if (lOption->OptionID == aOptionID) {
                Instrument(aExercise, instMultipleChoice).PostInstEvent(ieMultipleChoiceClickPrimary, lOption);
                return;
            }
        throw std::logic_error("no such option");
    }

    /// The output ports of a run without the kernel.
    tFakeMidi& Ports() { return fTestMidi ? fTestMidi->Ports : fFakeMidi; }

    tExerciseManagers Managers;
    tExerciseList* List = nullptr;
    int LessonsFinished = 0;

private:
    // Without the kernel
    std::optional<tTestMidi> fTestMidi;
    tTestExerciseHost fHost;
    std::unique_ptr<tExerciseList> fOwnList;
    // With it
    tFakeMidi fFakeMidi;
    tFakeAudio fFakeAudio;
    iAppHost fApp;
    tRigView fView{Managers};

    std::vector<std::unique_ptr<tRecordingInstrument>> fInstruments;
};

/// How each exercise is asked and answered, rightly or not, as a student would at the screen.
template <bool tWithKernel, bool tWithCourses = false>
class tStudent : public testing::Test {
protected:
    tExcBase& Start(tExerciseID aID)
    {
        fID = aID;
        return Rig.Start(aID);
    }
    tExcBase& Exercise() { return *Rig.List->GetItem(fID); }
    tVoiceListQuestion& Voices() { return *Exercise().VoiceList(); }

    void Ask()
    {
        tExcBase& lExercise = Exercise();
        // These two show their first question at once, and begin the answer with button 1.
        const bool lShown = lExercise.ExerciseProperty(tExerciseProperty::epPresentQuestionOnShow);
        if (lShown && lExercise.Stats().QuestionsAsked() > 0 && !lExercise.Answered())
            Rig.Press(1);
        else if (lShown) {
            Rig.Press(0);
            Rig.Press(1);
        } else {
            Rig.Press(0);
        }
        if (!lExercise.ExerciseProperty(tExerciseProperty::epUsesClapInput)
            && !lExercise.ExerciseProperty(tExerciseProperty::epRealTimePitchInput))
            Rig.PlayToEnd();
    }

    void Answer(bool aRight)
    {
        switch (fID) {
        case excChordId:
        case excIntvalId:
        case excChordInv:
        case excScaleId:
        case excChordProg: return PickOption(aRight);
        case excIntvalComp: return PickLarger(aRight);
        case excIntvalSing: return SingSecondTone(aRight);
        case excMelodyDict:
        case excRhythmDict: return WriteDown(aRight);
        case excRhythmCorr: return MarkChanges(aRight);
        case excRhythmImit:
        case excRhythmRead: return Clap(aRight);
        case excMelodyRead:
        case excMelodyImit: return Perform(aRight);
        default: FAIL();
        }
    }

    void PickOption(bool aRight)
    {
        const auto& lGenerator = dynamic_cast<const tExcQuestionList&>(Exercise()).VGQuestionList();
        int lID = lGenerator.QuestionChordID();
        if (!aRight)
            for (const tMultipleChoiceOptionPtr& lOption : *Voices().MultipleChoice())
                if (lOption->OptionID != lID) {
                    lID = lOption->OptionID;
                    break;
                }
        Rig.ClickOption(Exercise(), lID);
    }

    void PickLarger(bool aRight)
    {
        const auto& lGenerator = dynamic_cast<const tVGIntervalComparison&>(Exercise().QuestionGenerator());
        const bool lB = (lGenerator.LargestInterval() == tOptionIndex::biButtonB) == aRight;
        Rig.ClickOption(Exercise(), lB ? 1 : 0);
    }

    void SingSecondTone(bool aRight)
    {
        const int lTone = (*Voices().QuestionVoiceFirst())[1]->Tone();
        Rig.Instrument(Exercise(), instPiano).Click(aRight ? lTone : lTone + 1);
        Rig.Press(3);
    }

    void WriteDown(bool aRight)
    {
        for (const tVoicePtr& lAnswer : Voices().AnswerVoices()) {
            const tVoicePtr lQuestion = lAnswer->RelatedQuestionVoice();
            lAnswer->Clear();
            if (!aRight)
                continue;
            auto& lWritten = dynamic_cast<tVoiceEdit&>(*lAnswer);
            for (int lIndex = 0; const tNotePtr& lNote : lQuestion->Notes().DeepCopy())
                lWritten.InsertNoteAtCursor({lIndex++}, lNote);
        }
        Rig.Press(3);
    }

    void MarkChanges(bool aRight)
    {
        const auto& lGenerator = dynamic_cast<const tVGRhythmCorrection&>(Exercise().QuestionGenerator());
        if (aRight)
            for (const int lIndex : lGenerator.GetChangeIndexSet())
                Rig.Instrument(Exercise(), instStaff).SelectNote(lIndex);
        Rig.Press(3);
    }

    /// Waits until the answer is open, and answers when its reference has come.
    int AwaitAnswer()
    {
        auto& lList = dynamic_cast<tVoiceListRealTime&>(Voices());
        EXPECT_TRUE(Clock().WaitUntil(
            [&] {
                return !Exercise().InstrumentManager()->IsReadOnly()
                       && Exercise().Flow().IsInSection({tFlowSectionIdentifier::fbiAnswerRecordStart});
            },
            60000));
        if (!lList.IsReferenceTimeStampValid())
            return OSGetTickCount();
        return lList.ReferenceTimeStamp();
    }

    void Clap(bool aRight)
    {
        ClapInTime(aRight);
        Rig.PlayToEnd();
    }

    /// The claps of the rhythm that is asked, on time; none for a wrong answer.
    void ClapInTime(bool aRight)
    {
        const int lReference = AwaitAnswer();
        if (aRight) {
            auto& lList = dynamic_cast<tVoiceListRealTime&>(Voices());
            const tVoiceStaff& lQuestion = *lList.QuestionVoiceFirst();
            for (int lIndex = 0; lIndex < lQuestion.Count(); ++lIndex) {
                if (lQuestion[lIndex]->IsARest())
                    continue;
                const int lTime = lReference
                                  + static_cast<int>(TicksToMilliseconds(lQuestion.GetNoteAbsolutePosition(lIndex),
                                                                         lList.RecordedTempo()));
                TestClock().Advance(std::max(0, lTime - OSGetTickCount()));
                Rig.Managers.Clap.ClapDown(lTime, false);
                TestClock().Advance(20);
                Rig.Managers.Clap.ClapUp(OSGetTickCount());
            }
        }
    }

    void Perform(bool aRight)
    {
        PerformInTime(aRight);
        Rig.PlayToEnd();
    }

    /// On the MIDI keyboard, in place of the microphone; a wrong answer a third too high.
    void PerformInTime(bool aRight)
    {
        Exercise().ControlSettings().SetChecked(tControlledSetting::lsWave, false);
        Exercise().ControlSettingChanged(tControlledSetting::lsWave, true);
        int lReference = AwaitAnswer();
        auto& lList = dynamic_cast<tVoiceListRealTime&>(Voices());
        const tVoiceStaff& lQuestion = *lList.QuestionVoiceFirst();
        tRecordingInstrument& lKeyboard = Rig.Instrument(Exercise(), instMidiInput);
        const auto lAt = [&](int aTicks) {
            return lReference + static_cast<int>(TicksToMilliseconds(aTicks, lList.RecordedTempo()));
        };
        int lHeld = cNoTone;
        for (int lIndex = 0; lIndex < lQuestion.Count(); ++lIndex) {
            const tNote& lNote = *lQuestion[lIndex];
            if (lNote.IsARest())
                continue;
            TestClock().Advance(std::max(0, lAt(lQuestion.GetNoteAbsolutePosition(lIndex)) - OSGetTickCount()));
            if (lHeld != cNoTone)
                lKeyboard.PostInstEvent(ieMidiNoteOff, tMidiInputInfo(false, lHeld, 0, 0));
            lHeld = aRight ? lNote.Tone() : lNote.Tone() + 4;
            lKeyboard.PostInstEvent(ieMidiNoteOn, tMidiInputInfo(true, lHeld, 100, 1));
            // The first note may have set the answer's time.
            if (lIndex == 0 && lList.IsReferenceTimeStampValid())
                lReference = lList.ReferenceTimeStamp();
        }
        TestClock().Advance(std::max(0, lAt(lQuestion.Length()) - OSGetTickCount()));
        lKeyboard.PostInstEvent(ieMidiNoteOff, tMidiInputInfo(false, lHeld, 0, 0));
    }

    /// For an exercise that the kernel has selected.
    void Follow(tExerciseID aID) { fID = aID; }

    std::unique_ptr<tCourseWorld> fCourses{tWithCourses ? std::make_unique<tCourseWorld>() : nullptr};
    tExerciseRig Rig{tWithKernel};

private:
    tExerciseID fID = excNone;
};

class Exercises : public tStudent<false> {};
class AnExercise : public Exercises, public testing::WithParamInterface<tExerciseID> {};
class ARecordedExercise : public tStudent<true>, public testing::WithParamInterface<tExerciseID> {};
class ACourse : public tStudent<true, true> {};
class AKernelExercise : public tStudent<true> {};
class AnImitation : public Exercises, public testing::WithParamInterface<tExerciseID> {};

TEST_P(AnExercise, ScoresARightAnswer100AndAWrongOneLess)
{
    tExcBase& lExercise = Start(GetParam());
    Ask();
    Answer(true);
    EXPECT_TRUE(lExercise.Answered());
    EXPECT_EQ(lExercise.Stats().LastResult(), 100);
    EXPECT_EQ(lExercise.Stats().QuestionsAnswered(), 1);

    Ask();
    Answer(false);
    EXPECT_TRUE(lExercise.Answered());
    EXPECT_LT(lExercise.Stats().LastResult(), 100);
    EXPECT_EQ(lExercise.Stats().QuestionsAnswered(), 2);
    Rig.PlayToEnd();
}

TEST_P(ARecordedExercise, SavesTheCountsOfItsAnswersWhenTheStudentGoesHome)
{
    tExcBase& lExercise = Start(GetParam());
    int lScores = 0;
    for (const bool lRight : {true, false, true}) {
        Ask();
        Answer(lRight);
        ASSERT_TRUE(lExercise.Answered());
        lScores += lExercise.Stats().LastResult();
    }
    TestClock().Advance(1000);
    gKelKernel->SetMode(0, false, true);
    tResultsLoginUser lResults(gLocalUsers->LoginUser()->UserID());
    lResults.LoadResults(true);
    ASSERT_EQ(lResults.Count(), 1);
    const tResultInfo& lResult = *lResults[0];
    EXPECT_EQ(lResult.ExerciseID, GetParam());
    EXPECT_EQ(lResult.QuestionsAnswered, 3);
    // Where an answer scores a percentage, the record keeps their mean.
    EXPECT_EQ(lResult.CorrectAnswers, UsesPercentEvaluation(GetParam()) ? lScores / 3 : 2);
    EXPECT_GT(lResult.Duration, 0);
    if (HasDetailedResults(GetParam())) {
        int lAsked = 0;
        int lRight = 0;
        for (const tDetailedResultItem& lItem : lResult.DetailedResult) {
            lAsked += lItem.Total;
            lRight += lItem.Correct;
        }
        EXPECT_EQ(lAsked, 3) << "each question once";
        EXPECT_EQ(lRight, 2);
    }
}

TEST_F(ACourse, WhoseImitationRunsOnStopsAfterTheLastAnswerAndButton0SavesItOnce)
{
    const tCoursePtr lCourse = MakeCourseByExercise("Rhythms", {{excRhythmImit, {1}}});
    (*lCourse->GetActiveModuleList()[0])[0]->SetQuestionsInLesson(2);
    tLoginUser& lUser = *gLocalUsers->LoginUser();
    lUser.CourseMode().SetSelectedCourseFromPath(SaveTestCourse(*lCourse));
    lUser.CourseMode().SetExSetupSource(tExSetupSource::ceCourse);
    gKelKernel->SetMode(Ord(excRhythmImit), true, true);
    // What the lesson introduction does when the student begins.
    gKelKernel->ApplySetupFromCourse(false);
    Rig.List->SetSelectedState(esSelectedActive);
    Follow(excRhythmImit);
    tExcBase& lExercise = Exercise();
    ASSERT_TRUE(lExercise.CurrentLesson());
    lExercise.ControlSettings().SetAutoNewQuestionType(tAutoNewQuestionType::anqAlways);

    Rig.Press(0);
    ClapInTime(true);
    ASSERT_TRUE(Clock().WaitUntil([&] { return lExercise.Stats().QuestionsAnswered() == 1; }, 60000));
    EXPECT_TRUE(gMidiPlayer->IsPlaying()) << "the second rhythm follows";
    ClapInTime(true);
    // The lesson does not finish by itself: the player stops, and button 0 finishes it.
    Rig.PlayToEnd();
    EXPECT_EQ(lExercise.Stats().QuestionsAnswered(), 2);
    EXPECT_EQ(Rig.LessonsFinished, 0);
    EXPECT_EQ(lExercise.GUIState().CtrlBtn(0).Caption, "&Finish lesson");
    Rig.Press(0);
    EXPECT_EQ(Rig.LessonsFinished, 1);

    tResultsLoginUser lResults(lUser.UserID());
    lResults.LoadResults(true);
    ASSERT_EQ(lResults.Count(), 1);
    EXPECT_EQ(lResults[0]->CourseTitle, "Rhythms");
    EXPECT_EQ(lResults[0]->QuestionsAnswered, 2);
    EXPECT_EQ(lResults[0]->CorrectAnswers, 100);
}

INSTANTIATE_TEST_SUITE_P(All, ARecordedExercise,
                         testing::ValuesIn(std::vector<tExerciseID>(cAllExercises.begin(), cAllExercises.end())),
                         [](const testing::TestParamInfo<tExerciseID>& aInfo) {
                             return EnumName(aInfo.param).mid(3).toStdString();
                         });

class AnIdentification : public AnExercise {};

INSTANTIATE_TEST_SUITE_P(All, AnIdentification,
                         testing::Values(excChordId, excIntvalId, excChordInv, excScaleId, excIntvalSing),
                         [](const testing::TestParamInfo<tExerciseID>& aInfo) {
                             return EnumName(aInfo.param).mid(3).toStdString();
                         });

INSTANTIATE_TEST_SUITE_P(All, AnExercise,
                         testing::ValuesIn(std::vector<tExerciseID>(cAllExercises.begin(), cAllExercises.end())),
                         [](const testing::TestParamInfo<tExerciseID>& aInfo) {
                             return EnumName(aInfo.param).mid(3).toStdString();
                         });

TEST_F(Exercises, EveryIdHasItsClassAndItsManager)
{
    for (const tExerciseID lID : cAllExercises) {
        tExcBase* lExercise = Rig.List->GetItem(lID);
        ASSERT_NE(lExercise, nullptr) << EnumName(lID).toStdString();
        EXPECT_EQ(lExercise->ExerciseID(), lID);
        EXPECT_NE(Rig.Managers.ManagerOf(lExercise->WantedManager()), nullptr);
        // A second click on a tone of an interval takes out only one of two equal tones.
        EXPECT_EQ(lExercise->WantedToneInsertion(),
                  lID == excIntvalId ? tToneInsertion::tiToggleTwo : tToneInsertion::tiToggleOne);
        const bool lChoosesAnAnswer = ExerciseSetupTypeOf(lID) == tExerciseSetupType::xstChord && lID != excIntvalSing;
        EXPECT_EQ(lExercise->ExerciseProperties().Contains(tExerciseProperty::epMultipleChoiceExercise),
                  lChoosesAnAnswer)
            << EnumName(lID).toStdString();
    }
}

TEST_F(Exercises, TheCursorTheyShareInsertsTonesAsTheSelectedOneWants)
{
    // Both identify on the untimed cursor; only in intervals does a second click take out one of two equal tones.
    using enum tToneInsertion;
    for (const auto& [lID, lInsertion] : {std::pair(excIntvalId, tiToggleTwo), std::pair(excChordId, tiToggleOne),
                                          std::pair(excIntvalId, tiToggleTwo)}) {
        Start(lID);
        Ask();
        EXPECT_EQ(Rig.Managers.UntimedCursor.ToneInsertion(), lInsertion) << EnumName(lID).toStdString();
    }
}

TEST_F(Exercises, TheDictationsPlayCursorLeadsTheFlowWhileTheyAreSelected)
{
    // Their play cursor may be put anywhere in the question: the bar that plays then tells the flow where it is.
    for (const tExerciseID lID : {excMelodyDict, excRhythmDict, excChordId}) {
        const bool lCursor = lID != excChordId;
        tExcBase& lExercise = Start(lID);
        Ask();
        EXPECT_EQ(lExercise.Flow().UpdateFlowFromBarNum(), lCursor) << EnumName(lID).toStdString();
        EXPECT_EQ(gMidiPlayer->UseEventList(), lCursor) << EnumName(lID).toStdString();
        Rig.List->SetSelectedState(esSelectedPaused);
        Rig.List->SetSelectedIndex(Ord(excNone));
        EXPECT_FALSE(lExercise.Flow().UpdateFlowFromBarNum()) << EnumName(lID).toStdString();
        EXPECT_FALSE(gMidiPlayer->UseEventList()) << EnumName(lID).toStdString();
    }
}

TEST_F(Exercises, WhatPlaysIsToldOnTheLineThatLeavesTheTaskInView)
{
    // Where the question is answered after it has played, the task stays on the first line while it plays.
    for (const auto& [lID, lOnSubText] : {std::pair(excChordId, true), std::pair(excMelodyDict, true),
                                          std::pair(excRhythmCorr, true), std::pair(excRhythmImit, false)}) {
        tExcBase& lExercise = Start(lID);
        Rig.Press(0);
        ASSERT_TRUE(Clock().WaitUntil(
            [&] { return lExercise.Flow().IsInSection({tFlowSectionIdentifier::fbiQuestionPlayStart}); }, 20000))
            << EnumName(lID).toStdString();
        const QString lPlaying = lExercise.Flow().QuestionPlayText();
        ASSERT_FALSE(lPlaying.isEmpty()) << EnumName(lID).toStdString();
        const tExGuiState& lGui = lExercise.GUIState();
        EXPECT_EQ(lGui.GetStringValue(lOnSubText ? tExcGuiProperty::egpInfoTextSub : tExcGuiProperty::egpInfoText),
                  lPlaying)
            << EnumName(lID).toStdString();
        EXPECT_NE(lGui.GetStringValue(lOnSubText ? tExcGuiProperty::egpInfoText : tExcGuiProperty::egpInfoTextSub),
                  lPlaying)
            << EnumName(lID).toStdString();
        Rig.Press(cCtrlBtnStopTag);
    }
}

TEST_F(Exercises, AReadMelodyTellsDuringItsCountInWhatFollowsIt)
{
    tExcBase& lExercise = Start(excMelodyRead);
    auto& lSetup = dynamic_cast<tScoreLibExSetup&>(*lExercise.ExerciseSetup());
    lSetup.SetMelodySource(tMelodySource::msGeneratedPitchRhythm);
    lExercise.SetCustomExSetup(lExercise.ExerciseSetup());
    for (const bool lWave : {false, true}) {
        lExercise.ControlSettings().SetChecked(tControlledSetting::lsWave, lWave);
        Rig.Press(0);
        ASSERT_TRUE(lExercise.HasRhythm());
        lExercise.ControlSettings().SetChecked(tControlledSetting::lsPlayCountIn, true);
        Rig.Press(1);
        ASSERT_TRUE(Clock().WaitUntil(
            [&] { return lExercise.Flow().IsInSection({tFlowSectionIdentifier::fbiCountInQuestion}); }, 20000));
        const QString lTask = lExercise.Flow().AnswerRecordText();
        EXPECT_EQ(lExercise.GUIState().GetStringValue(tExcGuiProperty::egpInfoText), ProgStr(str::CountInThen, lTask));
        EXPECT_TRUE(lTask.startsWith(lWave ? "Sing" : "Play")) << lTask.toStdString();
        Rig.Press(cCtrlBtnStopTag);
    }
}

TEST_F(Exercises, AQuestionThatTheStudentStopsIsNoLongerRepeatedByItself)
{
    for (const tExerciseID lID : {excChordId, excMelodyDict, excRhythmDict, excRhythmCorr}) {
        tExcBase& lExercise = Start(lID);
        lExercise.ControlSettings().SetIntegerValue(tControlledSetting::lsMaxPlayQuestion, 0);
        lExercise.ControlSettings().SetChecked(tControlledSetting::lsAutoReplayQuestion, true);
        for (const bool lStopped : {false, true}) {
            Rig.Press(0);
            ASSERT_TRUE(Clock().WaitUntil([&] { return lExercise.Flow().BeatCount() >= 0; }, 10000));
            if (lStopped)
                Rig.Press(cCtrlBtnStopTag);
            else
                Rig.PlayToEnd();
            EXPECT_EQ(Rig.List->ExSharedRes().AutoRepeatQuestionTimer.Enabled(), !lStopped)
                << EnumName(lID).toStdString() << lStopped;
            EXPECT_EQ(lExercise.FlowAs<tExcNonRealTimeFlow>().UserHasPausedReplay(), lStopped)
                << EnumName(lID).toStdString();
        }
    }
}

TEST_F(Exercises, ThoseNeverSelectedResetWithoutTheirLists)
{
    // As leaving for home does for all of them.
    Rig.List->ResetExercises();
    for (const tExcBase* lExercise : Rig.List->Items())
        EXPECT_EQ(lExercise->Stats().QuestionsAsked(), 0);
}

TEST_F(Exercises, AClickThatEvaluatesByItselfCountsTheChordOnce)
{
    tExcBase& lExercise = Start(excChordId);
    lExercise.ControlSettings().SetAvailable(tControlledSetting::lsAutoAnswer, true);
    lExercise.ControlSettings().SetAutoEvaluateType(tAutoAnswerFileV6::aaToneCount);
    Ask();
    // Writing the option's tones evaluates, and then the click asks for it again.
    PickOption(true);
    const auto& lGenerator = dynamic_cast<const tExcQuestionList&>(lExercise).VGQuestionList();
    EXPECT_EQ(lGenerator.QuestionChord()->QuestionCount, 1);
    EXPECT_EQ(lGenerator.QuestionChord()->TrueCount, 1);
    EXPECT_EQ(lExercise.Stats().QuestionsAnswered(), 1);
}

TEST_F(Exercises, TheAnswerButtonsAskForEvaluationOnlyWhileNothingAnswersByItself)
{
    tExcBase& lExercise = Start(excChordId);
    lExercise.ControlSettings().SetAvailable(tControlledSetting::lsAutoAnswer, true);
    for (const auto& [lType, lByClick] : {std::pair{tAutoAnswerFileV6::aaToneCount, false},
                                          {tAutoAnswerFileV6::aaCorrectAnswer, false},
                                          {tAutoAnswerFileV6::aaDisabled, true}}) {
        lExercise.ControlSettings().SetAutoEvaluateType(lType);
        lExercise.ControlSettingChanged(tControlledSetting::lsAutoAnswer, false);
        EXPECT_EQ(lExercise.InstrumentManager()->MultipleChoiceDoEvaluate(), lByClick) << Ord(lType);
    }
}

TEST_F(Exercises, FreePracticeTopsUpItsQuestionsBeforeTheyRunOut)
{
    const auto& lExercise = dynamic_cast<const tExcQuestionList&>(Start(excIntvalId));
    EXPECT_TRUE(lExercise.VGQuestionList().LooseDistribution());
}

TEST_F(Exercises, AScalePlayedDownwardsIsWrittenDownwards)
{
    using enum tPlayMethodFileV6;
    tExcBase& lExercise = Start(excScaleId);
    auto& lSetup = dynamic_cast<tChordExSetup&>(*lExercise.ExerciseSetup());
    for (const tPlayMethodFileV6 lMethod : {pcHarmonic, pcAscending, pcDescending, pcRandom})
        lSetup.SetPlayMethod(lMethod, lMethod == pcDescending);
    lExercise.SetCustomExSetup(lExercise.ExerciseSetup());
    ASSERT_FALSE(Voices().AnswerVoiceFirst()->SortDescending());
    Ask();
    ASSERT_TRUE(dynamic_cast<const tExcQuestionList&>(lExercise).VGQuestionList().QuestionReversed());
    EXPECT_TRUE(Voices().AnswerVoiceFirst()->SortDescending()) << "its tones are entered from the top";
}

TEST_F(AKernelExercise, SustainedClapsAreRecordedUpToTheNoteOnWhichTheyEnd)
{
    tVMExerciseSettings lSettings(*gKelKernel);
    Start(excRhythmImit);
    tUIEMainExerciseSettingBase* const lSustain = lSettings.GetElement(tGUIExerciseSetting::xseEvaluateLength);
    const auto* const lClaps = dynamic_cast<const tMngrClap*>(Exercise().InstrumentManager());
    ASSERT_TRUE(lSustain && lClaps);
    for (const bool lOn : {true, false}) {
        lSettings.SetCheckedElement(*lSustain, lOn, false);
        EXPECT_EQ(lClaps->RecordClapEndPoints(), lOn);
    }
}

/// The answer buttons that are framed.
int MarkedOptions(const tMultipleChoiceOptionList& aOptions)
{
    return static_cast<int>(std::ranges::count_if(aOptions, [](const tMultipleChoiceOptionPtr& aOption) {
        return aOption->QuestionRelation != tQuestionRelation::qrNotSelected;
    }));
}

TEST_F(Exercises, TheNextQuestionShowsNoMarksOfTheLastAnswer)
{
    for (const tExerciseID lID : {excChordId, excIntvalId, excChordProg}) {
        SCOPED_TRACE(Ord(lID));
        Start(lID);
        Ask();
        Answer(false);
        const tMultipleChoiceOptionList& lOptions = *Voices().MultipleChoice();
        ASSERT_GT(MarkedOptions(lOptions), 0);
        Ask();
        EXPECT_EQ(MarkedOptions(lOptions), 0);
    }
}

TEST_F(Exercises, AResetShowsTheAnswerButtonsWithoutTheLastAnswersMarks)
{
    for (const tExerciseID lID : {excIntvalId, excChordProg}) {
        SCOPED_TRACE(Ord(lID));
        tExcBase& lExercise = Start(lID);
        Ask();
        Answer(false);
        const tMultipleChoiceOptionList& lOptions = *Voices().MultipleChoice();
        ASSERT_GT(MarkedOptions(lOptions), 0);
        // What the buttons show is what they took at their last refresh.
        tRecordingInstrument& lButtons = Rig.Instrument(lExercise, instMultipleChoice);
        int lShown = -1;
        lButtons.OnReceived = [&](tInstEvent aEvent) {
            if (aEvent == ieCompleteRefresh)
                lShown = MarkedOptions(lOptions);
        };
        lExercise.ResetExercise();  // as the end of a lesson does
        lButtons.OnReceived = nullptr;
        EXPECT_EQ(lShown, 0);
    }
}

TEST_F(Exercises, AResetIdentificationKeepsNoGivenToneOfItsLastQuestion)
{
    tExcBase& lExercise = Start(excIntvalId);
    lExercise.ControlSettings().SetChecked(tControlledSetting::lsShowFirstTone, true);
    lExercise.ControlSettingChanged(tControlledSetting::lsShowFirstTone, true);
    Ask();
    Answer(false);
    auto& lAnswer = dynamic_cast<tVoiceEdit&>(*Voices().AnswerVoices().front());
    ASSERT_TRUE(lAnswer.FirstTone());

    // As leaving for home does; the settings are applied again when the exercise is chosen anew
    Rig.List->ResetExercises();
    lExercise.ControlSettingChanged(tControlledSetting::lsShowFirstTone, true);
    EXPECT_FALSE(lAnswer.VisibleFirstTone());
    EXPECT_EQ(lAnswer.Count(), 0);
}

TEST_F(Exercises, ShowNoTonicBeforeTheirFirstQuestionHasSetTheKey)
{
    // Before a question the key is that of none: a tonic in parentheses there would be the default key's
    for (const tExerciseID lID : {excChordId, excIntvalSing, excMelodyDict}) {
        SCOPED_TRACE(Ord(lID));
        tExcBase& lExercise = Start(lID);
        const auto lStartWithTonic = [&] {
            auto lSetup = lExercise.ExerciseSetup() ? lExercise.ExerciseSetup() : tExSetupBase::CreateType(lID);
            dynamic_cast<tPitchExSetup&>(*lSetup).SetPlayTonic(true);
            lExercise.SetCustomExSetup(lSetup);
            lExercise.UpdateGUIfromExSetup();
            ASSERT_NE(Voices().Key().TonicType(), tTonicType::tncNone);
        };
        lStartWithTonic();
        EXPECT_EQ(Voices().Key().TonicTones().CountVisibleNotes(), 0);

        Ask();
        const tNoteList& lTonic = Voices().Key().TonicTones();
        ASSERT_GT(lTonic.CountVisibleNotes(), 0);
        const auto lLowest =
            std::ranges::find_if(lTonic, [](const tNotePtr& aTone) { return aTone->Option(tNoteOption::opVisible); });
        EXPECT_EQ(FloorMod((*lLowest)->Tone() - Voices().Key().ScaleRootMidiTone(), cSemitonesPerOctave), 0)
            << "the tonic of the question's key";
        Answer(false);
        EXPECT_GT(Voices().Key().TonicTones().CountVisibleNotes(), 0) << "beside the shown answer";

        // As leaving for home and choosing the exercise again do
        Rig.List->ResetExercises();
        EXPECT_EQ(Voices().Key().TonicTones().CountVisibleNotes(), 0);
        lStartWithTonic();
        EXPECT_EQ(Voices().Key().TonicTones().CountVisibleNotes(), 0);
    }

    // Reading shows its first question as soon as the setup comes, before anything plays: its tonic stands by it
    Rig.List->SetSelectedIndex(Ord(excMelodyRead));
    tExcBase& lReading = *Rig.List->GetItem(excMelodyRead);
    const auto lSetup = tExSetupBase::CreateType(excMelodyRead);
    dynamic_cast<tPitchExSetup&>(*lSetup).SetPlayTonic(true);
    lReading.SetCustomExSetup(lSetup);
    lReading.UpdateGUIfromExSetup();
    ASSERT_EQ(lReading.Stats().QuestionsAsked(), 1);
    EXPECT_FALSE(gMidiPlayer->IsPlaying());
    EXPECT_GT(lReading.VoiceList()->Key().TonicTones().CountVisibleNotes(), 0);
}

TEST_F(Exercises, AnIntervalChosenDuringThePlaybackLeavesNoButtonPlaying)
{
    tExcBase& lExercise = Start(excIntvalComp);
    const auto& lComparison = dynamic_cast<const tExcIntervalComparison&>(lExercise);
    const auto& lEvaluator = dynamic_cast<const tAEIntervalComparison&>(*lExercise.AnswerEvaluator());
    Rig.Press(0);
    EXPECT_EQ(lComparison.UserAnswerOption(), tOptionIndex::biNone) << "a new question has no choice yet";
    ASSERT_EQ(lExercise.GUIState().GetIntegerValue(tExcGuiProperty::egpPlayingButtonIndex), 1);
    const tVoiceStaff& lQuestion = *Voices().QuestionVoiceFirst();
    EXPECT_TRUE(!lQuestion.Visible() || lQuestion.HideNotes()) << "the intervals are not seen while asked";
    PickLarger(true);
    EXPECT_NE(lComparison.UserAnswerOption(), tOptionIndex::biNone);
    EXPECT_EQ(lEvaluator.UserAnswerOption(), lComparison.UserAnswerOption());
    EXPECT_EQ(lEvaluator.QuestionOption(), lComparison.UserAnswerOption()) << "the larger one was chosen";
    EXPECT_TRUE(lQuestion.Visible() && !lQuestion.HideNotes()) << "the answered intervals show their notes";
    EXPECT_EQ(lExercise.GUIState().GetIntegerValue(tExcGuiProperty::egpPlayingButtonIndex), -1);
    EXPECT_EQ(lExercise.Flow().IsPlaying(), tPlayItem::piNothing);
    EXPECT_EQ(lExercise.Stats().LastResult(), 100);
    // After the answer the option buttons play the intervals, and judge nothing.
    PickLarger(false);
    EXPECT_EQ(lExercise.Flow().IsPlaying(), tPlayItem::piMultipleChoiceOption);
    EXPECT_EQ(lExercise.Stats().QuestionsAnswered(), 1);
    Rig.PlayToEnd();
}

TEST_F(Exercises, TheComparedIntervalsLightTheirButtonsAndAStopEndsTheirRepetitions)
{
    tExcBase& lExercise = Start(excIntvalComp);
    lExercise.ControlSettings().SetIntegerValue(tControlledSetting::lsMaxPlayQuestion, 0);
    lExercise.ControlSettings().SetChecked(tControlledSetting::lsAutoReplayQuestion, true);
    const auto lLit = [&] {
        QString lMarks;
        for (const tMultipleChoiceOptionPtr& lOption : *Voices().MultipleChoice())
            lMarks += lOption->QuestionRelation == tQuestionRelation::qrSelected ? 'x' : '-';
        return lMarks;
    };
    const tExerciseSharedRessources& lShared = Rig.List->ExSharedRes();
    for (const bool lStopped : {false, true}) {
        Rig.Press(0);
        ASSERT_TRUE(Clock().WaitUntil([&] { return lExercise.Flow().BeatCount() >= 0; }, 10000));
        EXPECT_EQ(lLit(), "x-") << "A plays";
        ASSERT_TRUE(Clock().WaitUntil(
            [&] { return lExercise.Flow().IsInSection({tFlowSectionIdentifier::fbiQuestionSection2}); }, 10000));
        EXPECT_EQ(lLit(), "-x") << "B plays";
        if (lStopped)
            Rig.Press(cCtrlBtnStopTag);
        else
            Rig.PlayToEnd();
        // Without a limit the question comes again by itself, unless the student stopped it.
        EXPECT_EQ(lShared.AutoRepeatQuestionTimer.Enabled(), !lStopped);
        EXPECT_EQ(lExercise.FlowAs<tExcNonRealTimeFlow>().UserHasPausedReplay(), lStopped);
    }
}

TEST_F(Exercises, ASungIntervalMayLieInAnyOctave)
{
    tExcBase& lExercise = Start(excIntvalSing);
    Ask();
    // The interval's name carries its direction, which the question says once.
    const QStringList lWords = lExercise.GUIState().GetStringValue(tExcGuiProperty::egpInfoText).split(' ');
    EXPECT_EQ(lWords.count("up") + lWords.count("down"), 1) << lWords.join(' ').toStdString();
    const int lTone = (*Voices().QuestionVoiceFirst())[1]->Tone();
    Rig.Instrument(lExercise, instPiano).Click(lTone + cSemitonesPerOctave);
    Rig.Press(3);
    EXPECT_EQ(lExercise.Stats().LastResult(), 100);
    // The given tone has joined the sung one, an octave up.
    ASSERT_EQ(lExercise.VoiceList()->AnswerVoiceFirst()->Count(), 2);
    EXPECT_EQ((*lExercise.VoiceList()->AnswerVoiceFirst())[0]->Tone(),
              (*Voices().QuestionVoiceFirst())[0]->Tone() + cSemitonesPerOctave);
}

TEST_F(Exercises, TheGivenToneSungBackIsAUnisonEvenWhereAnOctaveIsAsked)
{
    tExcBase& lExercise = Start(excIntvalSing);
    auto& lSetup = dynamic_cast<tChordExSetup&>(*lExercise.ExerciseSetup());
    lSetup.SetCheckedIDlist({cSemitonesPerOctave});
    lExercise.SetCustomExSetup(lExercise.ExerciseSetup());
    Ask();
    const int lGiven = (*Voices().QuestionVoiceFirst())[0]->Tone();
    Rig.Instrument(lExercise, instPiano).Click(lGiven);
    Rig.Press(3);
    EXPECT_EQ(lExercise.Stats().LastResult(), 0);
    // Drawn as sung: the given tone stays where it was played, beside the sung one.
    const tVoiceStaff& lAnswer = *Voices().AnswerVoiceFirst();
    ASSERT_EQ(lAnswer.Count(), 2);
    EXPECT_EQ(lAnswer[0]->Tone(), lGiven);
    EXPECT_EQ(lAnswer[1]->Tone(), lGiven);
}

TEST_F(Exercises, WithTheGivenToneShownASungIntervalInAnotherOctaveIsDrawnAndNamedAsScored)
{
    tExcBase& lExercise = Start(excIntvalSing);
    auto& lSetup = dynamic_cast<tChordExSetup&>(*lExercise.ExerciseSetup());
    struct tCase {
        int Interval;
        int Sung;  ///< from the question's second tone
        int Score;
    };
    // The given tone stands where it was shown, so a tone sung in another octave moves by whole octaves to where it
    // was scored; a wrong tone stays as sung.
    for (const auto& [lInterval, lSung, lScore] :
         {tCase{12, -24, 100}, tCase{12, 12, 100}, tCase{7, -12, 100}, tCase{7, 12, 100}, tCase{7, -10, 0}}) {
        SCOPED_TRACE(testing::Message() << lInterval << " sung " << lSung);
        lSetup.SetCheckedIDlist({lInterval});
        lExercise.SetCustomExSetup(lExercise.ExerciseSetup());
        lExercise.ControlSettings().SetChecked(tControlledSetting::lsShowFirstTone, true);
        lExercise.ControlSettingChanged(tControlledSetting::lsShowFirstTone, true);
        Ask();
        const tVoiceStaff& lQuestion = *Voices().QuestionVoiceFirst();
        const int lGiven = lQuestion[0]->Tone();
        const int lTone = lQuestion[1]->Tone() + lSung;
        const tVoiceStaff& lAnswer = *Voices().AnswerVoiceFirst();
        ASSERT_EQ(lAnswer.Count(), 1) << "the given tone is shown";
        Rig.Instrument(lExercise, instPiano).Click(lTone);
        Rig.Press(3);
        EXPECT_EQ(lExercise.Stats().LastResult(), lScore);
        ASSERT_EQ(lAnswer.Count(), 2);
        EXPECT_EQ(lAnswer[0]->Tone(), lGiven);
        EXPECT_EQ(lAnswer[1]->Tone(), lScore == cPerfectScore ? lQuestion[1]->Tone() : lTone);
        if (lScore == cPerfectScore) {
            const tLabelStave* lLabel = Voices().Staves()[lAnswer.StaffDestStave()].StaveLabel();
            ASSERT_NE(lLabel, nullptr);
            const auto& lEvaluator = dynamic_cast<const tAEQuestionList&>(*lExercise.AnswerEvaluator());
            EXPECT_EQ(lLabel->Caption, lEvaluator.GetQuestionName(lQuestion, true, true));
        }
    }
}

TEST_F(Exercises, ASungToneThatIsTheAskedOneIsSpelledAsTheQuestionSpellsIt)
{
    using enum tAccidentalCode;
    tExcBase& lExercise = Start(excIntvalSing);
    auto& lSetup = dynamic_cast<tChordExSetup&>(*lExercise.ExerciseSetup());
    lSetup.SetCheckedIDlist({4});
    lExercise.SetCustomExSetup(lExercise.ExerciseSetup());
    struct tCase {
        bool Shown;
        int Given;
        int Asked;
        tAccidentalCode AskedSpelling;
        int Sung;
        int Drawn;
        tAccidentalCode Spelled;
        int Score;
    };
    // Major thirds: A4 to C sharp 5, D4 to F sharp 4 sung an octave low, C4 to E4; a wrong tone keeps the flat that
    // a sung black key is written with.
    for (const auto& [lShown, lGiven, lAsked, lAskedSpelling, lSung, lDrawn, lSpelled, lScore] :
         {tCase{true, 69, 73, acSharp, 73, 73, acSharp, 100}, tCase{false, 69, 73, acSharp, 73, 73, acSharp, 100},
          tCase{true, 62, 66, acSharp, 54, 66, acSharp, 100}, tCase{false, 62, 66, acSharp, 54, 54, acSharp, 100},
          tCase{true, 60, 64, acNone, 64, 64, acNone, 100}, tCase{true, 69, 73, acSharp, 75, 75, acFlat, 0},
          tCase{false, 69, 73, acSharp, 75, 75, acFlat, 0}}) {
        SCOPED_TRACE(testing::Message() << lGiven << " shown " << lShown << " sung " << lSung);
        lExercise.ControlSettings().SetChecked(tControlledSetting::lsShowFirstTone, lShown);
        lExercise.ControlSettingChanged(tControlledSetting::lsShowFirstTone, true);
        Ask();
        const tVoiceStaff& lQuestion = *Voices().QuestionVoiceFirst();
        lQuestion[0]->SetTone(lGiven, acNone);
        lQuestion[1]->SetTone(lAsked, lAskedSpelling);
        const tVoiceStaff& lAnswer = *Voices().AnswerVoiceFirst();
        if (lShown) {
            ASSERT_EQ(lAnswer.Count(), 1);
            lAnswer[0]->SetTone(lGiven, acNone);
        }
        Rig.Instrument(lExercise, instPiano).Click(lSung);
        Rig.Press(3);
        EXPECT_EQ(lExercise.Stats().LastResult(), lScore);
        ASSERT_EQ(lAnswer.Count(), 2);
        const auto lSungNote = std::ranges::find(lAnswer.Notes(), lDrawn, &tNote::Tone);
        ASSERT_NE(lSungNote, lAnswer.Notes().end());
        EXPECT_EQ((*lSungNote)->AbsoluteAccidental(), lSpelled);
    }
}

TEST_F(Exercises, ASungIntervalSoundsItsGivenToneOnlyUntilItIsAnswered)
{
    tExcBase& lExercise = Start(excIntvalSing);
    auto& lSetup = dynamic_cast<tChordExSetup&>(*lExercise.ExerciseSetup());
    lSetup.SetPlayTonic(false);
    lExercise.SetCustomExSetup(lExercise.ExerciseSetup());
    Ask();
    const tVoiceStaff& lQuestion = *Voices().QuestionVoiceFirst();
    EXPECT_EQ(Rig.Ports().StruckTones(), std::vector{lQuestion[0]->Tone()});
    Rig.Ports().ClearSent();
    Rig.Press(1);
    Rig.PlayToEnd();
    EXPECT_EQ(Rig.Ports().StruckTones(), std::vector{lQuestion[0]->Tone()}) << "a repetition too";

    SingSecondTone(true);
    Rig.Ports().ClearSent();
    Rig.Press(1);
    Rig.PlayToEnd();
    std::vector<int> lBoth = Rig.Ports().StruckTones();
    std::ranges::sort(lBoth);
    EXPECT_EQ(lBoth, (std::vector{std::min(lQuestion[0]->Tone(), lQuestion[1]->Tone()),
                                  std::max(lQuestion[0]->Tone(), lQuestion[1]->Tone())}))
        << "the answered interval sounds whole";
}

TEST_F(Exercises, ASungIntervalOffersNoAnswerToPlayBackWhileTheNextQuestionPlays)
{
    tExcBase& lExercise = Start(excIntvalSing);
    Ask();
    SingSecondTone(true);
    Rig.PlayToEnd();
    ASSERT_TRUE(lExercise.GUIState().CtrlBtn(2).Enabled);
    Rig.Press(0);
    ASSERT_TRUE(Voices().AnswerVoiceFirst()->IsEmpty());
    EXPECT_FALSE(lExercise.GUIState().CtrlBtn(2).Enabled) << "the answer went with the last question";
    Rig.PlayToEnd();
    EXPECT_FALSE(lExercise.GUIState().CtrlBtn(2).Enabled);
}

TEST_F(Exercises, ChangedNotesEarnTheirShareAndFalseMarksCostHalfOfOne)
{
    tExcBase& lExercise = Start(excRhythmCorr);
    Ask();
    // Every note marked.
    const auto& lGenerator = dynamic_cast<const tVGRhythmCorrection&>(lExercise.QuestionGenerator());
    const int lNotes = lExercise.VoiceList()->AnswerVoiceFirst()->Count();
    for (int lIndex = 0; lIndex < lNotes; ++lIndex)
        Rig.Instrument(lExercise, instStaff).SelectNote(lIndex);
    const int lChanged = static_cast<int>(lGenerator.GetChangeIndexSet().size());
    ASSERT_GT(lChanged, 0);
    Rig.Press(3);
    EXPECT_EQ(lExercise.Stats().LastResult(), std::max(0, lChanged * 100 - (lNotes - lChanged) * 50) / lChanged);
    // The marks are frozen, and a second evaluation changes nothing.
    Rig.Instrument(lExercise, instStaff).SelectNote(0);
    EXPECT_TRUE((*lExercise.VoiceList()->AnswerVoiceFirst())[0]->Marked());
    Rig.Press(3);
    EXPECT_EQ(lExercise.Stats().QuestionsAnswered(), 1);
}

TEST_F(Exercises, TheNextMelodyToReadFollowsOnlyWhileTheExerciseRuns)
{
    tExcBase& lExercise = Start(excMelodyRead);
    lExercise.ControlSettings().SetAutoNewQuestionType(tAutoNewQuestionType::anqAlways);
    lExercise.ControlSettings().SetAutoNewQuestionDelay(0);
    Ask();
    lExercise.EvaluateAnswer();
    EXPECT_EQ(lExercise.Stats().QuestionsAsked(), 1) << "the screen shows the evaluation first";
    TestClock().RunPending();
    EXPECT_EQ(lExercise.Stats().QuestionsAsked(), 2);
    EXPECT_EQ(lExercise.Flow().IsPlaying(), tPlayItem::piQuestionRecordAnswer) << "and the recording begins";

    lExercise.EvaluateAnswer();
    Rig.List->SetSelectedPaused(true);
    TestClock().RunPending();
    EXPECT_EQ(lExercise.Stats().QuestionsAsked(), 2) << "a paused exercise asks nothing";
    Rig.PlayToEnd();
}

TEST_F(Exercises, TheReadingsShowWhatIsToBeReadBeforeItIsAnswered)
{
    for (const tExerciseID lID : {excRhythmRead, excMelodyRead}) {
        SCOPED_TRACE(Ord(lID));
        tExcBase& lExercise = Start(lID);
        Ask();
        const tVoicePtr lQuestion = lExercise.VoiceList()->QuestionVoiceSelected();
        ASSERT_TRUE(lQuestion && !lQuestion->IsEmpty());
        EXPECT_TRUE(lQuestion->Visible());
        EXPECT_FALSE(lQuestion->HideNotes());
        lExercise.EvaluateAnswer();
        Rig.PlayToEnd();
    }
}

TEST_F(Exercises, AReadingPlaysItsRightAnswerAloudAndLeavesAMutedQuestionMuted)
{
    for (const tExerciseID lID : {excRhythmRead, excMelodyRead}) {
        SCOPED_TRACE(Ord(lID));
        tExcBase& lExercise = Start(lID);
        Ask();
        lExercise.EvaluateAnswer();
        Rig.PlayToEnd();
        const tVoicePtr lQuestion = Voices().QuestionVoiceFirst();
        lQuestion->SetMute(true);
        Rig.Ports().ClearSent();
        Rig.Press(3);
        EXPECT_EQ(lExercise.Flow().IsPlaying(), tPlayItem::piQuestionCorrectAnswer);
        Rig.PlayToEnd();
        EXPECT_TRUE(lQuestion->Mute());
        std::set<int> lWritten;
        for (int lIndex = 0; lIndex < lQuestion->Count(); ++lIndex)
            if (!(*lQuestion)[lIndex]->IsARest())
                lWritten.insert((*lQuestion)[lIndex]->Tone());
        const std::vector<int> lStruck = Rig.Ports().StruckTones();
        const std::set<int> lHeard(lStruck.begin(), lStruck.end());
        ASSERT_FALSE(lWritten.empty());
        if (lID == excMelodyRead)
            EXPECT_TRUE(std::includes(lHeard.begin(), lHeard.end(), lWritten.begin(), lWritten.end()));
        else
            EXPECT_FALSE(lHeard.empty()) << "a rhythm is heard on the clap sound";
    }
}

TEST_P(AnIdentification, ShowsTheRightAnswerWithItsNotesAfterAWrongOne)
{
    Start(GetParam());
    Ask();
    Answer(false);
    const tVoicePtr lEdit = Voices().AnswerVoiceFirst();
    const auto lShown = std::ranges::find_if(Voices().Voices(), [&](const tVoicePtr& aVoice) {
        return aVoice != lEdit && aVoice->Visible() && !aVoice->HideNotes() && !aVoice->IsEmpty();
    });
    EXPECT_NE(lShown, Voices().Voices().end());
    Rig.PlayToEnd();
}

TEST_P(AnExercise, ItsNextQuestionShowsAsTheFirstDidAfterTheRightAnswerWasShown)
{
    Start(GetParam());
    // Which question voices show their notes, as the question is asked
    const auto lShowing = [&] {
        QStringList lVoices;
        for (const tVoicePtr& lVoice : Voices().QuestionVoices())
            if (!lVoice->IsEmpty())
                lVoices << QString("%1:%2").arg(lVoice->VoiceName()).arg(lVoice->Visible() && !lVoice->HideNotes());
        return lVoices.join(' ');
    };
    Ask();
    const QString lFirst = lShowing();
    Answer(false);
    // The imitations show the notes on request; the others show the right answer with the evaluation
    if (Exercise().GUIState().CtrlBtn(3).Caption == ProgStr(str::ShowStaff))
        Rig.Press(3);
    Ask();
    EXPECT_EQ(lShowing(), lFirst);
    Answer(false);
    Rig.PlayToEnd();
}

TEST_F(Exercises, OneCheckedIntervalLeavesNothingToCompare)
{
    tExcBase& lExercise = Start(excIntvalComp);
    auto& lSetup = dynamic_cast<tChordExSetup&>(*lExercise.ExerciseSetup());
    lSetup.SetCheckedIDlist({lSetup.CheckedIDlist()[0]});
    Rig.Press(0);
    EXPECT_FALSE(lExercise.GUIState().CtrlBtn(0).Enabled);
    EXPECT_FALSE(gMidiPlayer->IsPlaying());
    EXPECT_EQ(lExercise.Stats().QuestionsAsked(), 0);
}

TEST_F(Exercises, AProgressionIsAnsweredInOneGrayedSlotForEachChord)
{
    tExcBase& lExercise = Start(excChordProg);
    Ask();
    const tVoiceStaff& lAnswer = *Voices().AnswerVoiceFirst();
    ASSERT_GT(lAnswer.Count(), 0);
    EXPECT_EQ(lAnswer.Count(), Voices().QuestionVoiceFirst()->Count());
    for (const tNotePtr& lSlot : lAnswer.Notes())
        EXPECT_TRUE(lSlot->IsGrayedRest());
    EXPECT_FALSE(lExercise.Answered());
}

TEST_F(Exercises, AWrongProgressionShowsTheRightOneBelowItOnStavesThatAreMadeOnce)
{
    tExcBase& lExercise = Start(excChordProg);
    lExercise.ControlSettings().SetChecked(tControlledSetting::lsMultipleChoice, false);
    lExercise.ControlSettings().SetEnabled(tControlledSetting::lsMultipleChoice, false);
    Ask();
    Answer(false);
    EXPECT_TRUE(lExercise.Option(tExerciseOption::eoUsesPercentEvaluation)) << "named chords score a share each";
    const int lStaves = Voices().Staves().Count();
    EXPECT_EQ(lStaves, 4);
    EXPECT_EQ(Voices().QuestionVoiceFirst()->StaffDestStave(), 2);
    for (int lQuestion = 0; lQuestion < 2; ++lQuestion) {
        Ask();
        EXPECT_EQ(Voices().QuestionVoiceFirst()->StaffDestStave(), 0) << "hidden until the answer";
        Answer(false);
    }
    EXPECT_EQ(Voices().Staves().Count(), lStaves) << "no empty staves pile up below";
    EXPECT_EQ(Voices().QuestionVoiceFirst()->StaffDestStave(), 2);

    // Picking among the progressions is right or wrong.
    lExercise.ControlSettings().SetChecked(tControlledSetting::lsMultipleChoice, true);
    Ask();
    Answer(false);
    EXPECT_FALSE(lExercise.Option(tExerciseOption::eoUsesPercentEvaluation));
    EXPECT_EQ(lExercise.Stats().LastResult(), 0);
}

TEST_F(Exercises, AWrongAnswerShownBesideTheRightOneOnItsStaveHasNoStaveCaption)
{
    for (const tExerciseID lID : {excIntvalId, excChordId}) {
        SCOPED_TRACE(EnumName(lID).toStdString());
        Start(lID);
        Ask();
        Answer(false);
        const int lStave = Voices().AnswerVoiceFirst()->StaffDestStave();
        ASSERT_EQ(Voices().QuestionVoiceFirst()->StaffDestStave(), lStave);
        const tLabelStave* lLabel = Voices().Staves()[lStave].StaveLabel();
        EXPECT_TRUE(!lLabel || lLabel->Caption.isEmpty()) << "a caption over both would call the wrong one right";
    }
}

TEST_F(Exercises, AProgressionShowsAtTheZoomThatTheStudentChoseForWhatItShows)
{
    tExcBase& lExercise = Start(excChordProg);
    tUserPreferences& lPreferences = Rig.Preferences();
    lPreferences.SetStaffZoom(tStaffZoomIndex::zixTwoGrandStaff, 120);
    std::vector<tExcGuiProperty> lNotified;
    lExercise.GUIState().SetOnPropertyChanged(
        [&](const tExGuiState&, tExcGuiProperty aProperty) { lNotified.push_back(aProperty); });
    for (const bool lRight : {false, true}) {
        SCOPED_TRACE(lRight ? "right" : "wrong");
        Ask();
        lNotified.clear();
        Answer(lRight);
        const tStaffZoomIndex lShown = lRight ? tStaffZoomIndex::zixTwoSingleLine : tStaffZoomIndex::zixTwoGrandStaff;
        EXPECT_EQ(lExercise.GUIState().GetIntegerValue(tExcGuiProperty::egpStaffZoom),
                  lPreferences.GetStaffZoom(lShown));
        EXPECT_EQ(std::ranges::count(lNotified, tExcGuiProperty::egpStaffAutoZoom2rows), 0)
            << "nothing zooms it down to fit";
    }
}

TEST_F(Exercises, AWrongProgressionShowsBothProgressionsAsTheirChordsOnly)
{
    tExcBase& lExercise = Start(excChordProg);
    for (const bool lPicked : {false, true}) {
        SCOPED_TRACE(lPicked ? "picked" : "named");
        lExercise.ControlSettings().SetChecked(tControlledSetting::lsMultipleChoice, lPicked);
        Ask();
        Answer(false);
        for (const tVoicePtr& lVoice :
             std::vector<tVoicePtr>{Voices().AnswerVoiceFirst(), Voices().QuestionVoiceFirst()}) {
            const auto& lChords = dynamic_cast<const tVoiceChordQuality&>(*lVoice);
            EXPECT_TRUE(lChords.Visible());
            EXPECT_TRUE(lChords.HideNotes()) << "a chord's symbol is no note of its own";
            const tVoiceHarmony& lHarmony = *lChords.HarmonyVoice();
            EXPECT_TRUE(lHarmony.Visible() && !lHarmony.HideNotes());
            EXPECT_EQ(lHarmony.StaffDestStave(), lChords.StaffDestStave());
            EXPECT_GT(lHarmony.Count(), lChords.Count());
        }
    }
}

TEST_F(Exercises, ASungIntervalOffersToClearTheStaffUnlessTheToneCountAnswers)
{
    tExcBase& lExercise = Start(excIntvalSing);
    const auto& lAnswer = dynamic_cast<const tVoiceEdit&>(*Voices().AnswerVoiceFirst());
    lExercise.ControlSettings().SetAvailable(tControlledSetting::lsAutoAnswer, true);
    for (const auto& [lType, lOffered] :
         {std::pair{tAutoAnswerFileV6::aaToneCount, false}, std::pair{tAutoAnswerFileV6::aaCorrectAnswer, true},
          std::pair{tAutoAnswerFileV6::aaToneCount, false}}) {
        lExercise.ControlSettings().SetAutoEvaluateType(lType);
        lExercise.ControlSettingChanged(tControlledSetting::lsAutoAnswer, true);
        EXPECT_EQ(lAnswer.AllowedTools().ClearStaff, lOffered) << Ord(lType);
    }
}

TEST_F(Exercises, TheFirstToneSettingReachesEveryAnswerVoiceOfTheExercisesThatShowIt)
{
    for (const auto& [lID, lFollows] : {std::pair{excIntvalId, true}, std::pair{excIntvalSing, true},
                                        std::pair{excMelodyDict, true}, std::pair{excRhythmDict, false}}) {
        SCOPED_TRACE(Ord(lID));
        tExcBase& lExercise = Start(lID);
        Ask();
        for (const bool lShow : {true, false, true}) {
            lExercise.ControlSettings().SetChecked(tControlledSetting::lsShowFirstTone, lShow);
            lExercise.ControlSettingChanged(tControlledSetting::lsShowFirstTone, true);
            ASSERT_FALSE(Voices().AnswerVoices().empty());
            for (const tVoicePtr& lVoice : Voices().AnswerVoices())
                EXPECT_EQ(dynamic_cast<const tVoiceEdit&>(*lVoice).ShowFirstTone(), lShow && lFollows);
        }
    }
}

TEST_F(Exercises, ACorrectedRhythmShowsBothVersionsAfterTheAnswerAndReplaysOnlyWithinTheLimit)
{
    tExcBase& lExercise = Start(excRhythmCorr);
    lExercise.SetMaxPlayQuestion(1);
    Ask();
    EXPECT_FALSE(lExercise.GUIState().CtrlBtn(1).Enabled) << "the one hearing is spent";
    EXPECT_TRUE(lExercise.GUIState().CtrlBtn(2).Enabled);
    EXPECT_TRUE(lExercise.GUIState().CtrlBtn(3).Enabled);
    const tVoicePtr lChanged = Voices().QuestionVoiceFirst();
    EXPECT_FALSE(lChanged->Visible());
    MarkChanges(true);
    EXPECT_EQ(lExercise.Stats().LastResult(), 100);
    EXPECT_TRUE(lExercise.CorrectAnswer());
    // The played version stands below the written one, both labelled.
    ASSERT_EQ(Voices().Staves().Count(), 2);
    EXPECT_TRUE(lChanged->Visible());
    EXPECT_FALSE(lChanged->HideNotes());
    EXPECT_EQ(lChanged->StaffDestStave(), 1);
    EXPECT_EQ(Voices().AnswerVoiceFirst()->StaffDestStave(), 0);
    for (int lStave = 0; lStave < 2; ++lStave) {
        const tLabelStave* lLabel = Voices().Staves()[lStave].StaveLabel();
        ASSERT_NE(lLabel, nullptr);
        EXPECT_FALSE(lLabel->Caption.isEmpty());
    }
    EXPECT_TRUE(lExercise.GUIState().CtrlBtn(0).Enabled);
    EXPECT_FALSE(lExercise.GUIState().CtrlBtn(3).Enabled);

    Ask();
    EXPECT_FALSE(lChanged->Visible());
    EXPECT_EQ(lChanged->StaffDestStave(), 0);
}

TEST_F(Exercises, TheIntervalsPlayAloneOnlyAfterTheAnswerWhenTheirHearingsAreLimited)
{
    tExcBase& lExercise = Start(excIntvalComp);
    for (const int lLimit : {1, 0}) {
        lExercise.SetMaxPlayQuestion(lLimit);
        Ask();
        EXPECT_TRUE(lExercise.GUIState().CtrlBtn(0).Enabled) << "free practice may skip a question";
        EXPECT_EQ(lExercise.GUIState().CtrlBtn(2).Enabled, lLimit == 0) << lLimit;
        EXPECT_EQ(lExercise.GUIState().CtrlBtn(3).Enabled, lLimit == 0) << lLimit;
        EXPECT_EQ(lExercise.GUIState().CtrlBtn(1).Enabled, lLimit == 0) << lLimit;
        PickLarger(false);
        EXPECT_EQ(lExercise.Stats().LastResult(), 0);
        EXPECT_TRUE(lExercise.GUIState().CtrlBtn(2).Enabled);
        EXPECT_TRUE(lExercise.GUIState().CtrlBtn(3).Enabled);
        // The larger one is marked right, the chosen one wrong.
        const auto& lOptions = *Voices().MultipleChoice();
        const bool lBLarger =
            dynamic_cast<const tVGIntervalComparison&>(lExercise.QuestionGenerator()).LargestInterval()
            == tOptionIndex::biButtonB;
        EXPECT_EQ(lOptions[lBLarger ? 1 : 0]->QuestionRelation, tQuestionRelation::qrCorrect);
        EXPECT_EQ(lOptions[lBLarger ? 0 : 1]->QuestionRelation, tQuestionRelation::qrWrong);
        Rig.Press(2);
        EXPECT_EQ(lExercise.Flow().IsPlaying(), tPlayItem::piMultipleChoiceOption);
        Rig.PlayToEnd();
        EXPECT_EQ(lExercise.Stats().QuestionsAnswered(), lLimit == 1 ? 1 : 2);
    }
}

TEST_F(Exercises, OnlyAMelodyIsWrittenWithAccidentals)
{
    for (const auto& [lID, lSigns] : {std::pair{excMelodyDict, true}, std::pair{excRhythmDict, false}}) {
        SCOPED_TRACE(Ord(lID));
        tExcBase& lExercise = Start(lID);
        Ask();
        ASSERT_FALSE(Voices().AnswerVoices().empty());
        EXPECT_EQ(dynamic_cast<tVoiceListEdit&>(Voices()).EditVoiceAccidentalsAllowed(), lSigns);
        lExercise.SetCustomExSetup(lExercise.ExerciseSetup());
        for (const tVoicePtr& lVoice : Voices().AnswerVoices())
            EXPECT_EQ(dynamic_cast<const tVoiceEdit&>(*lVoice).AllowedTools().Accidentals, lSigns);
    }
}

TEST_F(Exercises, ARhythmDictationWithRestsAsksForHeldNotes)
{
    tExcBase& lExercise = Start(excRhythmDict);
    auto& lSetup = dynamic_cast<tRhythmGenerateExSetup&>(*lExercise.ExerciseSetup());
    for (const bool lRests : {true, false, true}) {
        using enum tNoteType;
        for (const tNoteType lType : {ntNormal, ntDotted, ntTriplet, ntQuintuplet, ntSeptuplet})
            lSetup.SetSelectedRestValues(lType, lRests ? tNoteValueSet{tNoteValue::nvQuarter} : tNoteValueSet{});
        lExercise.SetCustomExSetup(lExercise.ExerciseSetup());
        EXPECT_EQ(lExercise.RequireSustainedRhythm(), lRests);
    }
}

TEST_F(Exercises, ARhythmDictationCanBeCheckedOnceItHasPlayed)
{
    tExcBase& lExercise = Start(excRhythmDict);
    Rig.Press(0);
    EXPECT_FALSE(lExercise.GUIState().CtrlBtn(3).Enabled) << "not while it plays";
    Rig.PlayToEnd();
    EXPECT_TRUE(lExercise.GUIState().CtrlBtn(3).Enabled) << "with nothing written";
    EXPECT_TRUE(lExercise.GUIState().CtrlBtn(0).Enabled) << "in free practice";

    // Heard only once, it can still be stopped while it plays.
    lExercise.SetMaxPlayQuestion(1);
    Rig.Press(0);
    ASSERT_EQ(lExercise.GUIState().GetIntegerValue(tExcGuiProperty::egpPlayingButtonIndex), 1);
    EXPECT_TRUE(lExercise.GUIState().CtrlBtn(1).Enabled);
    Rig.PlayToEnd();
    EXPECT_FALSE(lExercise.GUIState().CtrlBtn(1).Enabled) << "the one hearing is spent";
}

TEST_F(Exercises, AResetIdentificationCountsAsAnsweredAndShowsItsTitle)
{
    tExcBase& lExercise = Start(excScaleId);
    Ask();
    lExercise.ResetExercise();
    EXPECT_TRUE(lExercise.Answered());
    EXPECT_TRUE(lExercise.CorrectAnswer());
    EXPECT_EQ(lExercise.GUIState().GetStringValue(tExcGuiProperty::egpInfoText), lExercise.ExerciseTitle());
    EXPECT_TRUE(lExercise.VoiceList()->AnswerVoiceFirst()->IsEmpty());
}

TEST_F(Exercises, AWrongMelodyOnAGrandStaffIsCorrectedOnAGrandStaffBelowIt)
{
    using enum tStaveGroupType;
    Start(excMelodyDict);
    Ask();
    // As a score with an accompaniment brings it.
    Voices().Staves().ChangeToGrandStaff();
    const tVoicePtr lQuestion = Voices().QuestionVoiceFirst();
    WriteDown(false);
    ASSERT_EQ(Voices().Staves().Count(), 4);
    std::vector<tStaveGroupType> lGroups;
    for (const tStave& lStave : Voices().Staves())
        lGroups.push_back(lStave.GroupType());
    EXPECT_THAT(lGroups,
                testing::ElementsAre(sgtGrandStaffBegin, sgtGrandStaffEnd, sgtGrandStaffBegin, sgtGrandStaffEnd))
        << "the answer's grand staff stays whole";
    EXPECT_EQ(Voices().AnswerVoiceFirst()->StaffDestStave(), 0);
    EXPECT_TRUE(lQuestion->Visible());
    EXPECT_EQ(lQuestion->StaffDestStave(), 2);
    for (const int lStave : {0, 2}) {
        const tLabelStave* lLabel = Voices().Staves()[lStave].StaveLabel();
        ASSERT_NE(lLabel, nullptr);
        EXPECT_FALSE(lLabel->Caption.isEmpty()) << lStave;
    }
}

TEST_F(Exercises, AMelodyFromAScoreWithoutKeyIsSpelledAsTheScoreIs)
{
    tExcBase& lExercise = Start(excMelodyDict);
    const std::shared_ptr<tExSetupBase> lSetup = tExSetupBase::CreateType(excMelodyDict);
    tScoreLibExSetup& lScores = *lSetup->AsScoreLib();
    lScores.SetMelodySource(tMelodySource::msScoreLibrary);
    lScores.ScoreReferenceList().Add(tLessonScoreReference::CreateFromScore(
        MakeTestScore(1, "Air", {"C4/4 D4 E4 F#4 | G4/1"}), lScores.ScoreReferenceList().Capabilities()));
    lExercise.SetCustomExSetup(lSetup);
    lExercise.UpdateGUIfromExSetup();
    Ask();
    // The answer begins with the first tone given, in the score's bars.
    EXPECT_EQ(VoicesText(Voices()), "C4/4! _ _ _ | _ _ _ _ || C4/4 D4 E4 F#4 | G4/1");
    EXPECT_EQ(Voices().Key().PreferedAccidentalMethod(), tPreferedAccidentalMethod::pamCustom);
    WriteDown(true);
    EXPECT_EQ(lExercise.Stats().LastResult(), 100);
}

TEST_P(AnImitation, RunsOnIntoTheNextQuestionsWithoutStopping)
{
    tExcBase& lExercise = Start(GetParam());
    lExercise.ControlSettings().SetAutoNewQuestionType(tAutoNewQuestionType::anqAlways);
    Rig.Press(0);
    for (int lQuestion = 1; lQuestion <= 3; ++lQuestion) {
        if (GetParam() == excRhythmImit)
            ClapInTime(true);
        else
            PerformInTime(true);
        ASSERT_TRUE(Clock().WaitUntil([&] { return lExercise.Stats().QuestionsAnswered() == lQuestion; }, 60000));
        EXPECT_EQ(lExercise.Stats().LastResult(), 100) << lQuestion;
        EXPECT_TRUE(gMidiPlayer->IsPlaying()) << "the player runs on";
    }
    EXPECT_EQ(lExercise.Stats().QuestionsAsked(), 4);
    Rig.Press(cCtrlBtnStopTag);
    Rig.PlayToEnd();
}

TEST_F(Exercises, ContinuousRhythmsRunOnAcrossAChangeOfMeter)
{
    tExcBase& lExercise = Start(excRhythmImit);
    auto& lSetup = dynamic_cast<tRhythmGenerateExSetup&>(*lExercise.ExerciseSetup());
    lSetup.SetTimeSignatures({tTimeSignatureIndex::ts3_4, tTimeSignatureIndex::ts4_4});
    lExercise.SetCustomExSetup(lExercise.ExerciseSetup());
    lExercise.ControlSettings().SetAutoNewQuestionType(tAutoNewQuestionType::anqAlways);
    Rig.Press(0);
    std::set<tTimeSignatureIndex> lMeters;
    for (int lQuestion = 1; lQuestion <= 10 && lMeters.size() < 2; ++lQuestion) {
        lMeters.insert(lExercise.VoiceList()->TimeSignature().Index());
        ClapInTime(true);
        ASSERT_TRUE(Clock().WaitUntil([&] { return lExercise.Stats().QuestionsAnswered() == lQuestion; }, 60000));
        EXPECT_EQ(lExercise.Stats().LastResult(), 100) << lQuestion;
        EXPECT_TRUE(gMidiPlayer->IsPlaying());
    }
    EXPECT_EQ(lMeters.size(), 2U) << "both meters came";
    Rig.Press(cCtrlBtnStopTag);
    Rig.PlayToEnd();
}

TEST_P(AnImitation, PlaysTheQuestionAsOftenAsTheLimitForcesBeforeTheAnswer)
{
    tExcBase& lExercise = Start(GetParam());
    lExercise.SetMaxPlayQuestion(3);
    ASSERT_EQ(lExercise.MaxPlayQuestion(), 3);
    Rig.Press(0);
    const tFlowSectionList& lSections = lExercise.Flow().FlowSections();
    int lHearings = 0;
    for (int lIndex = 0; lIndex < lSections.Count(); ++lIndex) {
        if (lSections.At(lIndex).Section == tFlowSectionIdentifier::fbiAnswerRecordStart)
            break;
        lHearings += lSections.At(lIndex).Section == tFlowSectionIdentifier::fbiQuestionPlayStart ? 1 : 0;
    }
    EXPECT_EQ(lHearings, 3);
    EXPECT_EQ(lSections.Last().Section, tFlowSectionIdentifier::fbiAnswerRecordStart);
    Rig.Press(cCtrlBtnStopTag);
    Rig.PlayToEnd();
}

TEST_P(AnImitation, ShowsItsStaffAfterTheAnswerAsTheSettingsPanelSays)
{
    tExcBase& lExercise = Start(GetParam());
    lExercise.ControlSettings().SetAutoNewQuestionType(tAutoNewQuestionType::anqDisabled);
    for (const bool lShow : {false, true}) {
        gSettings->D.AutoShowRhythm = lShow;
        Ask();
        EXPECT_FALSE(lExercise.GUIState().GetBooleanValue(tExcGuiProperty::egpTempGroupVisible));
        Answer(true);
        EXPECT_TRUE(lExercise.Answered());
        EXPECT_EQ(lExercise.GUIState().GetBooleanValue(tExcGuiProperty::egpTempGroupVisible), lShow) << lShow;
    }
}

TEST_P(AnImitation, AScoresAccompanimentPlaysSofterEachTimeTheQuestionPlaysWhenTheSetupSaysSo)
{
    tExcBase& lExercise = Start(GetParam());
    const std::shared_ptr<tExSetupBase> lSetup = tExSetupBase::CreateType(GetParam());
    tScoreLibExSetup& lScores = *lSetup->AsScoreLib();
    lScores.SetMelodySource(tMelodySource::msScoreLibrary);
    lScores.SetIncEvalVoiceVolume(true);
    lScores.ScoreReferenceList().Add(
        tLessonScoreReference::CreateFromScore(MakeTestScore(1, "Duet", {"C4/4 D4 E4 F4 | G4/1", "C3/1 | G2/1"}),
                                               lScores.ScoreReferenceList().Capabilities()));
    lExercise.SetCustomExSetup(lSetup);
    lExercise.UpdateGUIfromExSetup();
    lExercise.ControlSettings().SetAutoNewQuestionType(tAutoNewQuestionType::anqDisabled);
    gSettings->D.AutoShowRhythm = true;
    Ask();
    Answer(true);
    const tVoices lAccompaniment = Voices().VoicesOfRoles({tVoiceRole::vrAccompany});
    ASSERT_EQ(lAccompaniment.size(), 1U);
    lAccompaniment[0]->SetMidiAttackOffset(0);
    Rig.Press(3);
    EXPECT_EQ(lExercise.Flow().IsPlaying(), tPlayItem::piQuestionCorrectAnswer);
    EXPECT_LT(lAccompaniment[0]->MidiAttackOffset(), 0);
    Rig.Press(cCtrlBtnStopTag);
    Rig.PlayToEnd();
}

INSTANTIATE_TEST_SUITE_P(Both, AnImitation, testing::Values(excRhythmImit, excMelodyImit),
                         [](const testing::TestParamInfo<tExerciseID>& aInfo) {
                             return EnumName(aInfo.param).mid(3).toStdString();
                         });

}  // namespace

TEST_F(Exercises, TheNumberOfHearingsReadsAsPartOfTheSentence)
{
    tExcBase& lExercise = Start(excRhythmImit);
    for (const auto& [lLimit, lText] : {std::pair{1, "The rhythm plays once."}, {3, "The rhythm plays 3 times."}}) {
        lExercise.SetMaxPlayQuestion(lLimit);
        Rig.Press(0);
        EXPECT_EQ(lExercise.GUIState().GetStringValue(tExcGuiProperty::egpInfoTextSub), lText);
        Rig.PlayToEnd();
    }
}

TEST_F(Exercises, AnImitatedRhythmShowsItsNotesOnceAnsweredOrWhenShownBefore)
{
    tExcBase& lExercise = Start(excRhythmImit);
    Rig.Press(0);
    const tVoiceStaff& lQuestion = *Voices().QuestionVoiceFirst();
    EXPECT_FALSE(lQuestion.Visible() && !lQuestion.HideNotes()) << "not while it is asked";
    Rig.PlayToEnd();
    ASSERT_TRUE(lExercise.Answered());
    EXPECT_TRUE(lQuestion.Visible() && !lQuestion.HideNotes()) << "the staff shown after the answer";
}
