#include "controls/base/canvas.h"
#include "controls/inputs/switch.h"
#include "engine/exercises/exc_base.h"
#include "engine/exercises/exercise_factory.h"
#include "engine/exercises/exercise_list.h"
#include "engine/kernel/kel_kernel.h"
#include "engine/kernel/kernel_startup.h"
#include "instruments/buttons/inst_multiple_choice.h"
#include "library/tones/tone_library.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/score_lib_ex_setup.h"
#include "screens/exercise/exercise_contents_form.h"
#include "screens/exercise_settings/exercise_settings_screen.h"
#include "screens/info_layer/info_layer_frame.h"
#include "screens/main/main_form.h"
#include "screens/messages/progress_frame.h"
#include "screens/setup_editor/setup_editor_screen.h"
#include "sound/midi/midi_devices.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"
#include "support/screens/program_fixture.h"
#include "support/sound/fake_audio.h"
#include "support/sound/fake_midi.h"

#include <QPushButton>

#include <gtest/gtest.h>

using enum tExerciseID;

namespace {

/// The program as main() starts it, with the setup screens offered.
class SetupScreensInTheMainWindow : public tProgramTest {
protected:
    SetupScreensInTheMainWindow() : tProgramTest([] { RegisterSetupScreens(); }) {}

    tExSetupMainFrame* Editor() const
    {
        auto* lScreen = dynamic_cast<tExSetupEditorScreen*>(fMain->Screen(tHostedScreen::hsExerciseSetup));
        return lScreen != nullptr ? &lScreen->Frame() : nullptr;
    }

    /// Custom practice of the exercise, which opens on its setup: the editor when it shows, else null.
    tExSetupMainFrame* PractiseWithSetup(tExerciseID aExercise)
    {
        gKelKernel->SetMode(Ord(aExercise), true, true);
        Settle();
        tExSetupMainFrame* const lEditor = Editor();
        return lEditor != nullptr && lEditor->isVisible() ? lEditor : nullptr;
    }
};

}  // namespace

TEST_F(SetupScreensInTheMainWindow, CustomPracticeBeginsWithTheSetupAndRunsWhatIsShown)
{
    tExSetupMainFrame* lEditor = PractiseWithSetup(excIntvalId);
    ASSERT_NE(lEditor, nullptr);
    EXPECT_TRUE(lEditor->BeginButton()->isVisible());
    SaveSnapshot(fMain->grab().toImage(), "main_setup_editor_1024x600");

    // Ask fewer questions, and begin.
    auto& lEdited = *lEditor->VMExSetupMain().ActiveVMExSetup()->ExerciseSetup();
    lEdited.SetQuestionCount(5);
    lEditor->ActiveController()->ExSetupChanged();
    MouseClick(lEditor->BeginButton());
    Settle();
    EXPECT_FALSE(lEditor->isVisible());
    const tExcBase* lRunning = gKelKernel->Exercises().Selected();
    ASSERT_NE(lRunning, nullptr);
    EXPECT_TRUE(lRunning->IsActive());
    EXPECT_EQ(lRunning->ExerciseSetup()->QuestionCount(), 5);
}

TEST_F(SetupScreensInTheMainWindow, TheExerciseOptionsShowTheSettingsPanel)
{
    gKelKernel->SetMode(Ord(excIntvalId), true, true);
    Settle();
    if (tExSetupMainFrame* lEditor = Editor(); lEditor != nullptr && lEditor->isVisible()) {
        MouseClick(lEditor->BeginButton());
        Settle();
    }
    fMain->ShowExerciseOptions(true, false);
    Settle();
    auto* lScreen = dynamic_cast<tExerciseSettingsScreen*>(fMain->Screen(tHostedScreen::hsExerciseSettings));
    ASSERT_NE(lScreen, nullptr);
    EXPECT_TRUE(lScreen->Panel()->isVisible());
    EXPECT_GT(lScreen->Frame().ListBox()->Count(), 4);
    tListBoxItemExSetting* lMidiIn = lScreen->Frame().RowOf(tGUIExerciseSetting::xseMidiIn);
    ASSERT_NE(lMidiIn, nullptr);
    // Filled while the slide-in was still hidden, its switch is in view all the same.
    ASSERT_NE(lMidiIn->Switch(), nullptr);
    EXPECT_TRUE(lMidiIn->Switch()->isVisibleTo(lMidiIn));
    EXPECT_GE(lMidiIn->Switch()->x(), lScreen->Panel()->width() / 2);
    EXPECT_LE(lMidiIn->Switch()->geometry().right(), lScreen->Panel()->width());
    SaveSnapshot(fMain->grab().toImage(), "main_exercise_settings_1024x600");
    fMain->ShowExerciseOptions(false, false);
    Settle();
    EXPECT_EQ(lScreen->Frame().ListBox()->Count(), 0);
}

TEST_F(SetupScreensInTheMainWindow, ASetupLeftWithAnEmptyScoreListPractisesWithoutAWarning)
{
    tExSetupMainFrame* lEditor = PractiseWithSetup(excRhythmDict);
    ASSERT_NE(lEditor, nullptr);
    auto* lEdited = dynamic_cast<tScoreLibExSetup*>(lEditor->VMExSetupMain().ActiveVMExSetup()->ExerciseSetup());
    ASSERT_NE(lEdited, nullptr);
    lEdited->SetMelodySource(tMelodySource::msScoreLibrary);
    ASSERT_TRUE(lEdited->ScoreReferenceList().IsEmpty());
    lEditor->ActiveController()->ExSetupChanged();

    // Home instead of Begin, then the exercise again from its tile: an internal warning would fail the test.
    fMain->GoHome();
    Settle();
    EXPECT_FALSE(lEditor->isVisible());
    gKelKernel->SetMode(Ord(excRhythmDict), true, true);
    Settle();
    const tExcBase* lSelected = gKelKernel->Exercises().Selected();
    ASSERT_NE(lSelected, nullptr);
    const auto* lApplied = dynamic_cast<const tScoreLibExSetup*>(lSelected->ExerciseSetup().get());
    ASSERT_NE(lApplied, nullptr);
    EXPECT_EQ(lApplied->MelodySource(), tMelodySource::msGeneratedRhythm);
}

TEST_F(SetupScreensInTheMainWindow, BeginRunsTheExerciseShownWhenAnotherHasComeToRun)
{
    tExSetupMainFrame* lEditor = PractiseWithSetup(excChordId);
    ASSERT_NE(lEditor, nullptr);
    auto& lEdited = *lEditor->VMExSetupMain().ActiveVMExSetup()->ExerciseSetup();
    lEdited.SetQuestionCount(7);
    lEditor->ActiveController()->ExSetupChanged();

    // The kernel moves on to another exercise under the editor, as a course or a choice of the home screen can make it.
    gKelKernel->SetMode(Ord(excIntvalId), false, false);
    Settle();
    ASSERT_TRUE(lEditor->isVisible());
    MouseClick(lEditor->BeginButton());
    Settle();
    EXPECT_FALSE(lEditor->isVisible());
    const tExcBase* lRunning = gKelKernel->Exercises().Selected();
    ASSERT_NE(lRunning, nullptr);
    EXPECT_EQ(lRunning->ExerciseID(), excChordId);
    EXPECT_TRUE(lRunning->IsActive());
    EXPECT_EQ(lRunning->ExerciseSetup()->QuestionCount(), 7);
    EXPECT_EQ(fMain->WindowShowingMain(), tWindowShowing::wsExercise);
}

TEST_F(SetupScreensInTheMainWindow, EveryAnswerButtonStandsWholeOnTheScreenLaidOutForItsButtons)
{
    struct tCase {
        tExerciseID Exercise;
        bool AllChords;
    };
    for (const auto [lExercise, lAllChords] : {tCase{excChordInv, false}, tCase{excChordId, true}}) {
        SCOPED_TRACE(Ord(lExercise));
        tExSetupMainFrame* const lEditor = PractiseWithSetup(lExercise);
        ASSERT_NE(lEditor, nullptr);
        if (lAllChords) {
            tChordExSetup& lSetup = *lEditor->VMExSetupMain().ActiveVMExSetup()->ExerciseSetup()->AsChord();
            tUniqueIntegerList lAll;
            for (int lID = 0; lID < gToneLibrary->GetToneDefinitionByExID(lExercise)->PredefinedCount(); ++lID)
                lAll.Add(lID);
            lSetup.SetCheckedIDlist(lAll);
            lEditor->ActiveController()->ExSetupChanged();
        }
        MouseClick(lEditor->BeginButton());
        fMain->setGeometry(0, 0, 1024, 600);  // as low as the window goes
        Settle();

        // Before the first question the buttons have their options, and the screen is laid out around them
        const QWidget* const lArea = fExercise->MainLayout();
        tInstMultipleChoice* const lButtons = fExercise->MultipleChoice();
        ASSERT_TRUE(lButtons->isVisible());
        const auto lGeometries = [&] {
            std::vector<QRect> lRects;
            for (const QWidget* const lChild : lArea->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                lRects.push_back(lChild->isVisible() ? lChild->geometry() : QRect());
            return lRects;
        };
        const std::vector<QRect> lShown = lGeometries();
        fExercise->UpdateLayout();
        EXPECT_EQ(lGeometries(), lShown) << "a layout pass was missing";
        EXPECT_EQ(lButtons->geometry().bottom(), lArea->height() - 1) << "the last element ends at the bottom";

        const tCanvasFont lFont{.Size = lButtons->ButtonTextSettings().FontSize};
        for (const tCtrlSkinBtnFramed* const lButton : lButtons->Buttons()) {
            SCOPED_TRACE(lButton->Text().toStdString());
            const QRect lOnScreen(lButton->mapTo(lArea, QPoint(0, 0)), lButton->size());
            EXPECT_TRUE(lArea->rect().contains(lOnScreen));
            EXPECT_GE(lOnScreen.width(), lFont.TextWidth(lButton->Text()));
        }
        fMain->GoHome();
        Settle();
    }
}
