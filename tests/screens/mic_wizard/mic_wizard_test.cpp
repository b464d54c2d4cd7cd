#include "screens/mic_wizard/mic_tuning_frame.h"

#include "answers/managers/mngr_edit_voice.h"
#include "answers/managers/mngr_pitch.h"
#include "controls/exercise/microphone.h"
#include "engine/exercises/exc_base.h"
#include "engine/exercises/exercise_list.h"
#include "engine/kernel/kel_kernel.h"
#include "engine/kernel/kernel_startup.h"
#include "foundation/notify.h"
#include "foundation/prog_str.h"
#include "music/lists/voice_list_real_time.h"
#include "screens/exercise/exercise_contents_form.h"
#include "screens/main/main_form.h"
#include "screens/main/vm_main.h"
#include "screens/strings.h"
#include "sound/audio/audio_input.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"
#include "support/pitch/signals.h"
#include "support/screens/program_fixture.h"
#include "users/settings/client_settings.h"
#include "users/settings/user_settings.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

using enum tExerciseID;
using enum tExerciseState;
using enum tWindowShowing;

TEST(MicChecks, FourEvenClapsPassAndTheNewestFourAreJudged)
{
    struct tCase {
        std::vector<int> Intervals;
        bool Passes;
    };
    const std::vector<tCase> lCases{
        {{500, 500, 500}, true},
        {{460, 540, 500}, true},
        // Nine and eleven tenths of the mean, held in single precision, lie just outside
        {{450, 550, 500}, false},
        {{440, 560, 500}, false},
        {{300, 300, 300}, false},     // hurried: the mean is below 400 ms
        {{1100, 1100, 1100}, false},  // dragging: above a second
        {{400, 400, 400}, true},
        {{1000, 1000, 1000}, true},
        // A failed group, then each further clap judges the newest four
        {{300, 500, 500, 500}, true},
        {{500, 500, 900, 500, 500, 500}, true},
    };
    for (const tCase& lCase : lCases) {
        tClapRhythmCheck lCheck;
        int lTime = 1000;
        EXPECT_FALSE(lCheck.AddClap(lTime));
        bool lVerdict = false;
        for (std::size_t lIndex = 0; lIndex < lCase.Intervals.size(); ++lIndex) {
            lTime += lCase.Intervals[lIndex];
            lVerdict = lCheck.AddClap(lTime);
            if (lIndex + 2 < tClapRhythmCheck::cClapCount) {
                EXPECT_FALSE(lVerdict);
            }
        }
        EXPECT_EQ(lVerdict, lCase.Passes) << testing::PrintToString(lCase.Intervals);
    }
}

TEST(MicChecks, TheMeterLightsTwoLampsAtMinus48DBAndStaysInItsRange)
{
    const std::vector<std::pair<int, int>> lCases{{-48, 2}, {-60, 0},  {-54, 1}, {0, 38},  {-100, 0},
                                                  {-47, 3}, {-24, 20}, {3, 40},  {20, 40}, {-300, 0}};
    for (const auto& [lDB, lValue] : lCases)
        EXPECT_EQ(PeakToMeterValue(lDB), lValue) << lDB << " dB";
}

namespace {

/// Claps aGapMs apart, the first after as long a quiet moment; the sound ends soon after the last.
tSignal Claps(int aGapMs, int aCount = 4)
{
    tSignal lSound;
    for (int lClap = 0; lClap < aCount; ++lClap)
        lSound.Noise((aGapMs - 20) / 1000.0, 0.01).Noise(0.02, 0.9);
    return lSound.Noise(0.05, 0.01);
}

class MicWizard : public tProgramTest {
protected:
    MicWizard() : tProgramTest([] { RegisterMicWizardScreen(); }) {}

    tMicTuningFrame* Frame()
    {
        auto* const lScreen = dynamic_cast<tMicWizardScreen*>(fMain->Screen(tHostedScreen::hsMicWizard));
        return lScreen ? &lScreen->Frame() : nullptr;
    }
    bool WizardShowing() { return fMain->VMMain().Layer(tWindowLayer::wlPopup) == wsMicrophoneWizard; }
    tExcBase& Selected() { return *gKelKernel->Exercises().Selected(); }

    /// Free practice of an exercise that listens, stopped where its Begin would ask for the check.
    void PractiseWithMicrophone(tExerciseID aExercise)
    {
        gKelKernel->SetMode(Ord(aExercise), true, true);
        Settle();
        tExcBase& lExercise = Selected();
        lExercise.ControlSettings().SetChecked(tControlledSetting::lsWave, true);
        gKelKernel->Exercises().SetSelectedState(esSelectedPaused);
    }
    /// What Begin does.
    void Begin()
    {
        if (!gKelKernel->CheckShowMicWizard())
            gKelKernel->Exercises().SetSelectedState(esSelectedActive);
        Settle();
    }

    /// The test clock moves on by that much, in steps, and what is due runs; animations keep their own time.
    static void Advance(int aMs)
    {
        for (int lDone = 0; lDone < aMs; lDone += 10) {
            TestClock().Advance(std::min(10, aMs - lDone));
            SettleWidgets();
        }
    }
    void Snapshot(const QString& aName) { SaveSnapshot(fMain->grab().toImage(), aName); }
};

}  // namespace

TEST_F(MicWizard, EvenClapsPassShowTheMarkCloseAndStartTheExercise)
{
    PractiseWithMicrophone(excRhythmImit);
    Begin();
    ASSERT_TRUE(WizardShowing());
    tMicTuningFrame& lFrame = *Frame();
    ASSERT_TRUE(lFrame.IsPercussiveMode());
    EXPECT_EQ(Selected().ExerciseState(), esSelectedPaused);
    EXPECT_EQ(gAudioInputOwnerID, 0);  // the exercise hears nothing meanwhile
    EXPECT_TRUE(gAudioInput->IsRecording());
    EXPECT_FALSE(lFrame.IsSecondPageShown());
    EXPECT_EQ(lFrame.AskForActionLabel()->text(), ProgStr(str::MicAskClap, 4));
    EXPECT_TRUE(lFrame.Panel()->isVisible());
    EXPECT_EQ(lFrame.Panel()->geometry().bottom() + 1, fMain->PopUpArea()->height());
    Snapshot("mic_wizard_claps_1024x600");

    // Uneven claps light the lamps, one after the other, and pass nothing
    fAudio.Speak(Claps(300, 2).Samples());
    EXPECT_EQ(lFrame.CurrentClapLamp(), 1);
    EXPECT_TRUE(lFrame.IsShowing());

    fAudio.Speak(tSignal().Noise(1, 0.01).Samples());
    fAudio.Speak(Claps(500).Samples());
    ASSERT_FALSE(lFrame.IsShowing());
    EXPECT_TRUE(!lFrame.CheckMarkLabel()->text().isEmpty());
    EXPECT_FALSE(gAudioInput->IsRecording());
    // The mark stays in view a while, until the exercise starts
    Advance(500);
    EXPECT_TRUE(WizardShowing());
    EXPECT_EQ(Selected().ExerciseState(), esSelectedPaused);
    Advance(200);
    EXPECT_EQ(Selected().ExerciseState(), esSelectedActive);
    Settle();
    EXPECT_FALSE(WizardShowing());
    EXPECT_FALSE(fMain->PopUpArea()->isVisible());
    EXPECT_EQ(gAudioInputOwnerID, Ord(excRhythmImit));
    EXPECT_EQ(gSettings->D.Wave.RhythmSensitiv, gAudioInput->RhythmDetect().ClapSensitivity());

    // Passed once, the check is not asked again in this run
    gKelKernel->Exercises().SetSelectedState(esSelectedPaused);
    EXPECT_FALSE(gKelKernel->CheckShowMicWizard());
}

TEST_F(MicWizard, ASteadyToneShowsItsNameAndPasses)
{
    PractiseWithMicrophone(excIntvalSing);
    Begin();
    ASSERT_TRUE(WizardShowing());
    tMicTuningFrame& lFrame = *Frame();
    ASSERT_FALSE(lFrame.IsPercussiveMode());
    lFrame.DoPitchData({});  // an empty delivery is no pitch
    EXPECT_TRUE(lFrame.IsShowing());

    fAudio.Speak(tSignal().Tone(220, 3).Samples());
    ASSERT_FALSE(lFrame.IsShowing());
    EXPECT_TRUE(!lFrame.CheckMarkLabel()->text().isEmpty());
    Advance(700);
    EXPECT_EQ(Selected().ExerciseState(), esSelectedActive);
    gKelKernel->Exercises().SetSelectedState(esSelectedPaused);
    EXPECT_FALSE(gKelKernel->CheckShowMicWizard());
}

TEST_F(MicWizard, TheToneThatPassedItIsNoAnswerToTheQuestionWaitingButTheNextToneIs)
{
    PractiseWithMicrophone(excIntvalSing);
    Begin();
    Frame()->Label_SkipClick();
    Advance(100);
    ASSERT_EQ(Selected().ExerciseState(), esSelectedActive);
    fExercise->ExecuteButtonAction(0);
    for (int lStep = 0; lStep < 20; ++lStep) {
        fAudio.Speak(tSignal().Silence(0.5).Samples());
        SettleWidgets();
    }
    Settle();
    auto& lManager = dynamic_cast<tMngrEditVoice&>(*Selected().InstrumentManager());
    const int lGiven = lManager.GetEditVoice()->Count();
    ASSERT_TRUE(lManager.AudioRecordingEnabled()) << "the question waits for its answer";

    // As when the microphone is chosen for it: the check comes, and the student sings on well after it passed
    ASSERT_TRUE(gKelKernel->CheckShowMicWizard());
    Settle();
    ASSERT_TRUE(WizardShowing());
    fAudio.Speak(tSignal().Tone(220, 6).Samples());
    ASSERT_FALSE(WizardShowing());
    ASSERT_EQ(Selected().ExerciseState(), esSelectedActive);
    ASSERT_EQ(gAudioInputOwnerID, Ord(excIntvalSing));
    EXPECT_FALSE(Selected().Answered());
    EXPECT_EQ(lManager.GetEditVoice()->Count(), lGiven);

    fAudio.Speak(tSignal().Silence(0.5).Tone(330, 3).Samples());
    Settle();
    EXPECT_TRUE(Selected().Answered());
}

TEST_F(MicWizard, AnImitationTakesNoneOfTheToneThatPassedItButTheNextToneAfterASilence)
{
    PractiseWithMicrophone(excMelodyImit);
    Begin();
    ASSERT_TRUE(WizardShowing());
    // The student sings on well after the check passed, through the melody and into the answer
    const std::vector<float> lHeld = tSignal().Tone(220, 60).Samples();
    constexpr std::size_t cHalfSecond = 22050;
    std::span lSound(lHeld);
    const auto lSpeakOn = [&] {
        fAudio.Speak(lSound.first(cHalfSecond));
        lSound = lSound.subspan(cHalfSecond);
    };
    for (int lStep = 0; lStep < 6; ++lStep)
        lSpeakOn();
    ASSERT_FALSE(WizardShowing());
    ASSERT_EQ(Selected().ExerciseState(), esSelectedActive);
    ASSERT_EQ(gAudioInputOwnerID, Ord(excMelodyImit));
    fExercise->ExecuteButtonAction(0);
    auto& lVoices = dynamic_cast<tVoiceListPitch&>(*Selected().VoiceList());
    const auto& lManager = dynamic_cast<const tMngrPitch&>(*Selected().InstrumentManager());
    while (lManager.IsReadOnly() && lSound.size() > cHalfSecond)
        lSpeakOn();
    ASSERT_FALSE(lManager.IsReadOnly()) << "the answer is recorded";
    for (int lStep = 0; lStep < 4; ++lStep)
        lSpeakOn();
    const auto lSung = [&](int aTone) {
        return std::ranges::count_if(lVoices.ListOfPitch(), [aTone](const tPitchItemPtr& aItem) {
            return aItem->IsSounding() && aItem->MidiTone == aTone;
        });
    };
    EXPECT_EQ(lSung(57), 0);
    EXPECT_FALSE(Selected().Answered());

    fAudio.Speak(tSignal().Silence(0.3).Tone(330, 2).Samples());
    EXPECT_EQ(lSung(57), 0);
    EXPECT_GT(lSung(64), 0);
}

TEST_F(MicWizard, TheMenuOpensItOnTheHelpPageWhereAToneIsNamedAndTheWizardStaysOpen)
{
    PractiseWithMicrophone(excIntvalSing);
    gKelKernel->Exercises().SetSelectedState(esSelectedActive);
    fMain->MenuAction("MenuItem_MicTuningWiz")->trigger();
    Settle();
    ASSERT_TRUE(WizardShowing());
    tMicTuningFrame& lFrame = *Frame();
    EXPECT_EQ(Selected().ExerciseState(), esSelectedPaused);
    EXPECT_TRUE(lFrame.IsSecondPageShown());
    EXPECT_EQ(lFrame.SkipLabel()->text(), ProgStr(str::Close));
    EXPECT_EQ(lFrame.DeviceList()->currentText(), tFakeAudio::cMicrophone);
    EXPECT_GT(lFrame.Panel()->y(), 0);

    fAudio.Speak(tSignal().Tone(440, 3).Samples());
    EXPECT_TRUE(lFrame.IsShowing());
    EXPECT_TRUE(!lFrame.CheckMarkLabel()->text().isEmpty());
    EXPECT_EQ(lFrame.PitchToneLabel()->text(), "A4");
    EXPECT_TRUE(lFrame.PitchFreqLabel()->text().startsWith("44")) << lFrame.PitchFreqLabel()->text().toStdString();
    EXPECT_GT(lFrame.LedMeter()->Value(), 10);
    Snapshot("mic_wizard_pitch_help_1024x600");

    MouseClick(lFrame.SkipLabel());
    Advance(60);
    EXPECT_EQ(Selected().ExerciseState(), esSelectedActive);
}

TEST_F(MicWizard, HelpOpensTheSecondPageAndSkipStartsTheExerciseOnce)
{
    fAudio.SetDevices(tAudioDirection::adInput, {});  // nothing can record, so the check cannot pass
    fAudio.AwaitPoll();
    AllowReport("No microphone was found");
    PractiseWithMicrophone(excRhythmImit);
    Begin();
    ASSERT_TRUE(WizardShowing());
    tMicTuningFrame& lFrame = *Frame();
    EXPECT_FALSE(lFrame.SkipLabel()->isVisibleTo(lFrame.Panel()));
    const int lFirstPageTop = lFrame.Panel()->y();

    MouseClick(lFrame.HelpButton());
    lFrame.FinishAnimation();
    Advance(20);
    lFrame.FinishAnimation();
    SettleWidgets();
    EXPECT_TRUE(lFrame.IsSecondPageShown());
    EXPECT_FALSE(lFrame.HelpButton()->isVisibleTo(lFrame.Panel()));
    EXPECT_TRUE(lFrame.SkipLabel()->isVisibleTo(lFrame.Panel()));
    EXPECT_TRUE(lFrame.ClapSensitivity()->isVisibleTo(lFrame.Panel()));
    EXPECT_FALSE(lFrame.PitchToneLabel()->isVisibleTo(lFrame.Panel()));
    // It grew upwards and stands on the bottom of the area
    EXPECT_LT(lFrame.Panel()->y(), lFirstPageTop);
    EXPECT_EQ(lFrame.Panel()->geometry().bottom() + 1, fMain->PopUpArea()->height());
    EXPECT_EQ(lFrame.SkipLabel()->text(), ProgStr(str::ProgressCancel));
    Snapshot("mic_wizard_claps_help_1024x600");

    lFrame.ClapSensitivity()->setValue(5);
    EXPECT_EQ(gAudioInput->RhythmDetect().ClapSensitivity(), 5);

    // Even with the pop-up area gone at once, the exercise that starts does not call the wizard back
    MouseClick(lFrame.SkipLabel());
    EXPECT_FALSE(lFrame.IsShowing());
    fMain->FinishAnimations();
    Advance(40);
    EXPECT_EQ(Selected().ExerciseState(), esSelectedPaused);
    Advance(20);
    EXPECT_EQ(Selected().ExerciseState(), esSelectedActive);
    Settle();
    EXPECT_FALSE(WizardShowing());
    EXPECT_FALSE(lFrame.IsShowing());
    EXPECT_EQ(gSettings->D.Wave.RhythmSensitiv, 5);
}

TEST_F(MicWizard, AskedAgainOverAnExerciseThatRecordsAfterASkipItPausesItFirst)
{
    PractiseWithMicrophone(excMelodyImit);
    Begin();
    ASSERT_TRUE(WizardShowing());
    Frame()->Label_SkipClick();
    fMain->FinishAnimations();
    Advance(100);
    Settle();
    ASSERT_EQ(Selected().ExerciseState(), esSelectedActive);
    ASSERT_TRUE(gAudioInput->IsRecording()) << "the exercise listens";

    // As the lesson's Begin does when the student comes back to it through the lesson button
    EXPECT_TRUE(gKelKernel->CheckShowMicWizard());
    EXPECT_EQ(Selected().ExerciseState(), esSelectedPaused);
    Settle();
    EXPECT_TRUE(WizardShowing());
}

TEST_F(MicWizard, InAWindowOf800By600ItsHelpPageAndSkipStayInView)
{
    fMain->resize(800, 600);
    fAudio.SetDevices(tAudioDirection::adInput, {});
    fAudio.AwaitPoll();
    AllowReport("No microphone was found");
    for (const tExerciseID lExercise : {excRhythmImit, excMelodyImit}) {
        PractiseWithMicrophone(lExercise);
        Begin();
        ASSERT_TRUE(WizardShowing());
        tMicTuningFrame& lFrame = *Frame();
        MouseClick(lFrame.HelpButton());
        lFrame.FinishAnimation();
        Advance(20);
        lFrame.FinishAnimation();
        SettleWidgets();
        const QRect lArea = fMain->PopUpArea()->rect();
        for (const QWidget* lControl : {static_cast<QWidget*>(lFrame.SkipLabel()), lFrame.Panel()})
            EXPECT_TRUE(lArea.contains(QRect(lControl->mapTo(fMain->PopUpArea(), QPoint()), lControl->size())))
                << Ord(lExercise);
        Snapshot(QString("mic_wizard_help_800x600_%1").arg(Ord(lExercise)));
        MouseClick(lFrame.SkipLabel());
        fMain->FinishAnimations();
        Advance(100);
        Settle();
    }
}

TEST_F(MicWizard, SkippedAfterTheStudentHasLeftTheExerciseScreenItStartsNothing)
{
    // The lesson's introduction, say, now covers the exercise: it waits for the introduction's Begin
    PractiseWithMicrophone(excIntvalSing);
    Begin();
    ASSERT_TRUE(WizardShowing());
    fMain->SetWindowShowingMain(wsLessonIntro);
    Frame()->Label_SkipClick();
    Advance(100);
    EXPECT_FALSE(WizardShowing());
    EXPECT_EQ(Selected().ExerciseState(), esSelectedPaused);
}

TEST_F(MicWizard, SkippedWhileTheIntroductionSlidesAwayItStartsTheExercise)
{
    // The introduction's Begin asks for the check, and its drop-down slides away under the wizard
    PractiseWithMicrophone(excIntvalSing);
    fMain->ShowDropDownView(true, false);
    fMain->SetWindowShowingMain(wsLessonIntro);
    Begin();
    ASSERT_TRUE(WizardShowing());
    fMain->ShowDropDownView(false, true);
    Frame()->Label_SkipClick();
    Advance(100);
    fMain->FinishAnimations();
    Settle();
    EXPECT_FALSE(WizardShowing());
    EXPECT_EQ(fMain->WindowShowingMain(), wsExercise);
    EXPECT_EQ(Selected().ExerciseState(), esSelectedActive);
}

TEST_F(MicWizard, SkippedAfterTheIntroductionThatAskedHasGoneAndBeenOpenedAgainItStartsNothing)
{
    // The introduction has gone to the exercise, and the student opens it again before the wizard has gone: the
    // exercise waits for the introduction's Begin, and records nothing under it
    PractiseWithMicrophone(excIntvalSing);
    fMain->SetWindowShowingMain(wsLessonIntro);
    Begin();
    ASSERT_TRUE(WizardShowing());
    fMain->SetWindowShowingMain(wsExercise);
    fMain->SetWindowShowingMain(wsLessonIntro);
    Frame()->Label_SkipClick();
    Advance(100);
    EXPECT_FALSE(WizardShowing());
    EXPECT_EQ(Selected().ExerciseState(), esSelectedPaused);
}

TEST_F(MicWizard, ALateStepOfTheLastShowingLeavesANewShowingAlone)
{
    PractiseWithMicrophone(excRhythmImit);
    Begin();
    tMicTuningFrame& lFrame = *Frame();
    lFrame.Close(false);  // what Skip does: the wizard goes at once, and the exercise starts a moment later
    ASSERT_FALSE(lFrame.IsShowing());
    // Claps that were still on their way do nothing more
    lFrame.DoClapDetected(OSGetTickCount());
    EXPECT_FALSE(lFrame.IsShowing());

    // Before the late step of that close, the user opens the wizard again from the menu
    fMain->FinishAnimations();
    Advance(20);
    fMain->MenuAction("MenuItem_MicTuningWiz")->trigger();
    Settle();
    ASSERT_TRUE(lFrame.IsShowing());
    Advance(800);
    EXPECT_TRUE(lFrame.IsShowing());
    EXPECT_TRUE(WizardShowing());
    EXPECT_TRUE(gAudioInput->IsRecording());
    EXPECT_EQ(Selected().ExerciseState(), esSelectedPaused);
    const int lLamp = lFrame.CurrentClapLamp();
    fAudio.Speak(Claps(300, 1).Samples());
    EXPECT_EQ(lFrame.CurrentClapLamp(), (lLamp + 1) % 4);
}

TEST_F(MicWizard, WhileTheExerciseRestartsAfterItTheKernelCannotOpenItAgain)
{
    PractiseWithMicrophone(excRhythmImit);
    bool lShownDuring = true;
    fMain->HideMicTuningWizard([&] { lShownDuring = gKelKernel->CheckShowMicWizard(); });
    EXPECT_FALSE(lShownDuring);
    EXPECT_FALSE(WizardShowing());
    EXPECT_TRUE(gKelKernel->CheckShowMicWizard());
    Settle();
    EXPECT_TRUE(WizardShowing());
}

TEST_F(MicWizard, FromThePreferencesItOpensOnTheHelpPageAndTellsWhenItCloses)
{
    std::vector<tGUINotifyEventType> lEvents;
    const tSubscription lListening =
        tGUINotify::AddNotifyEvent([&](tGUINotifyEventType aEvent) { lEvents.push_back(aEvent); }, "MicWizardTest");
    gKelKernel->ShowPreferencesMicWizard();
    Settle();
    ASSERT_TRUE(WizardShowing());
    tMicTuningFrame& lFrame = *Frame();
    EXPECT_TRUE(lFrame.IsSecondPageShown());
    EXPECT_TRUE(lFrame.SubTitleLabel()->text().isEmpty());
    lEvents.clear();
    lFrame.Label_SkipClick();
    Advance(60);
    EXPECT_EQ(std::ranges::count(lEvents, tGUINotifyEventType::gnyRecordingStateChanged), 1);
}

TEST_F(MicWizard, WithoutPermissionItSaysSoAndRecordsNothing)
{
    fAudio.SetInputPermission(tAudioInputPermission::aipDenied);
    PractiseWithMicrophone(excIntvalSing);
    Begin();
    ASSERT_TRUE(WizardShowing());
    tMicTuningFrame& lFrame = *Frame();
    EXPECT_TRUE(lFrame.SubTitleLabel()->text().startsWith(tAudioInputApi::GetNoMicPermissionStr(false)));
    EXPECT_FALSE(gAudioInput->IsRecording());
    EXPECT_TRUE(lFrame.IsShowing());
}

TEST_F(MicWizard, TheDeviceListFollowsThePluggedDevicesAndTheChoiceMovesTheRecording)
{
    PractiseWithMicrophone(excIntvalSing);
    gKelKernel->Exercises().SetSelectedState(esSelectedActive);
    fMain->MenuAction("MenuItem_MicTuningWiz")->trigger();
    Settle();
    tMicTuningFrame& lFrame = *Frame();
    ASSERT_TRUE(lFrame.IsShowing());
    std::vector<tGUINotifyEventType> lEvents;
    const tSubscription lListening =
        tGUINotify::AddNotifyEvent([&](tGUINotifyEventType aEvent) { lEvents.push_back(aEvent); }, "MicWizardTest");

    fAudio.SetDevices(tAudioDirection::adInput, {tFakeAudio::cMicrophone, "Headset"});
    fAudio.AwaitPoll();
    ASSERT_EQ(lFrame.DeviceList()->count(), 2);
    EXPECT_EQ(lFrame.DeviceList()->currentText(), tFakeAudio::cMicrophone);
    // The kernel still hears of it, and tells everybody else
    EXPECT_EQ(std::ranges::count(lEvents, tGUINotifyEventType::gnyAudioDevicesChanged), 1);

    lFrame.DeviceList()->setCurrentText("Headset");
    EXPECT_EQ(gAudioInput->UserChosenDeviceName(), "Headset");
    EXPECT_EQ(gClientSettings->AudioInputDeviceName, "Headset");
    EXPECT_EQ(fAudio.OpenDevice(tAudioDirection::adInput), "Headset");
}

TEST_F(MicWizard, SkippedWhileItsMicrophoneIsUnpluggedItDoesNotRecordWhenTheMicrophoneComesBack)
{
    fMain->ShowMicTuningWizard(true, false, tMicWizardConfigMode::mcmConfiguration);
    Settle();
    tMicTuningFrame& lFrame = *Frame();
    ASSERT_TRUE(lFrame.IsShowing());
    ASSERT_TRUE(gAudioInput->IsRecording());

    fAudio.SetDevices(tAudioDirection::adInput, {});
    fAudio.AwaitPoll();
    ASSERT_FALSE(gAudioInput->IsRecording());
    lFrame.Label_SkipClick();
    Advance(60);
    fAudio.SetDevices(tAudioDirection::adInput, {tFakeAudio::cMicrophone});
    fAudio.AwaitPoll();
    EXPECT_FALSE(gAudioInput->IsRecording()) << "the check that listened has gone";
}
