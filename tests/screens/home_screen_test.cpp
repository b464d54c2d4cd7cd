#include "controls/tiles/collection.h"
#include "engine/exercises/exc_base.h"
#include "engine/exercises/exercise_factory.h"
#include "engine/exercises/exercise_list.h"
#include "engine/kernel/kel_kernel.h"
#include "engine/kernel/kernel_startup.h"
#include "screens/exercise/exercise_contents_form.h"
#include "screens/home/home_screen_frame.h"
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

#include "controls/lists/mode_list_item.h"

#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using enum tExerciseID;

namespace {

/// The program as main() starts it, with the home screen behind everything.
class HomeScreenInTheMainWindow : public tProgramTest {
protected:
    HomeScreenInTheMainWindow()
        : tProgramTest([] {
              RegisterHomeScreen();
              RegisterSetupScreens();
          })
    {
    }

    tHomeScreenFrame* Home() const { return dynamic_cast<tHomeScreenFrame*>(fMain->Screen(tHostedScreen::hsHome)); }
};

}  // namespace

TEST_F(HomeScreenInTheMainWindow, AClickedTileBeginsThatExercise)
{
    tHomeScreenFrame* const lHome = Home();
    ASSERT_NE(lHome, nullptr);
    EXPECT_EQ(gKelKernel->HomeScreen(), lHome);
    ASSERT_TRUE(lHome->isVisible());
    ASSERT_FALSE(lHome->ModeItems().empty());
    SaveSnapshot(fMain->grab().toImage(), "home_modes_1024x600");

    MouseClick(lHome->ModeItems().back());
    Settle();
    ASSERT_TRUE(lHome->LessonChoiceShowing());
    tCtrlCollection& lTiles = lHome->Activities();
    int lCount = 0;
    for (int lSection = 0; lSection < lTiles.SectionCount(); ++lSection)
        lCount += lTiles.Section(lSection).Count();
    EXPECT_EQ(lCount, cExerciseCount);
    SaveSnapshot(fMain->grab().toImage(), "home_exercises_1024x600");

    // Chords, the second tile: chord inversions.
    ASSERT_GE(lTiles.SectionCount(), 2);
    MouseClick(lTiles.Section(1).Item(1));
    Settle();
    EXPECT_EQ(lTiles.SelectedSection(), 1);
    EXPECT_EQ(lTiles.SelectedItem(), 1);
    ASSERT_TRUE(lHome->BeginButton().isEnabled());
    MouseClick(&lHome->BeginButton());
    Settle();
    const tExcBase* const lSelected = gKelKernel->Exercises().Selected();
    ASSERT_NE(lSelected, nullptr);
    EXPECT_EQ(gKelKernel->Exercises().SelectedIndex(), Ord(excChordInv));
}

TEST_F(HomeScreenInTheMainWindow, ACourseShowsItsLessonsAndBeginsTheChosenOne)
{
    tHomeScreenFrame* const lHome = Home();
    ASSERT_NE(lHome, nullptr);
    const tTrainingModeList& lModes = lHome->VM().TrainingMode();
    int lCourse = -1;
    for (int lIndex = 0; lIndex < lModes.Count() && lCourse < 0; ++lIndex)
        if (lModes.Item(lIndex).ExSetupSource == tExSetupSource::ceCourse && lModes.Item(lIndex).Enabled)
            lCourse = lIndex;
    if (lCourse < 0)
        GTEST_SKIP() << "no course ships with this build";
    MouseClick(lHome->ModeItems().at(static_cast<size_t>(lCourse)));
    Settle();
    QTreeWidget& lTree = lHome->Lessons();
    ASSERT_TRUE(lTree.isVisible());
    ASSERT_GT(lTree.topLevelItemCount(), 0);
    QTreeWidgetItem* const lModule = lTree.topLevelItem(0);
    ASSERT_GT(lModule->childCount(), 0);
    SaveSnapshot(fMain->grab().toImage(), "home_lessons_1024x600");

    QTreeWidgetItem* const lLesson = lModule->child(lModule->childCount() - 1);
    lTree.expandItem(lModule);
    Settle();
    MouseClick(lTree.viewport(), lTree.visualItemRect(lLesson).center());
    Settle();
    ASSERT_TRUE(lHome->BeginButton().isEnabled());
    MouseClick(&lHome->BeginButton());
    Settle();
    EXPECT_GT(gKelKernel->Exercises().SelectedIndex(), 0);
}
