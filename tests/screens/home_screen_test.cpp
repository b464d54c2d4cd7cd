#include "controls/buttons/icon_button.h"
#include "controls/buttons/skin_button.h"
#include "controls/exercise/control_buttons.h"
#include "controls/lists/list_box.h"
#include "controls/lists/mode_list_item.h"
#include "controls/tiles/collection.h"
#include "controls/windows/html_panel.h"
#include "courses/files/course_format.h"
#include "courses/states/course_mode.h"
#include "courses/strings.h"
#include "engine/exercises/exercise_list.h"
#include "engine/kernel/kel_kernel.h"
#include "engine/kernel/kernel_startup.h"
#include "engine/strings.h"
#include "foundation/languages.h"
#include "foundation/notify.h"
#include "foundation/prog_str.h"
#include "foundation/storage/zip_archive.h"
#include "foundation/strings.h"
#include "foundation/system/paths.h"
#include "instruments/buttons/inst_multiple_choice.h"
#include "screens/exercise/exercise_contents_form.h"
#include "screens/home/home_screen_frame.h"
#include "screens/lesson_finish/lesson_finish_frame.h"
#include "screens/main/main_form.h"
#include "screens/main/vm_main.h"
#include "screens/preferences/preferences_screen.h"
#include "screens/setup_editor/setup_editor_screen.h"
#include "screens/strings.h"
#include "support/controls/widget_test.h"
#include "support/courses/test_courses.h"
#include "support/foundation/simulated_clock.h"
#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"
#include "support/screens/program_fixture.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_file_list.h"
#include <QFileInfo>

#include <QApplication>
#include <QMenuBar>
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
              RegisterLessonFinishScreen();
              RegisterHostedScreen(tHostedScreen::hsMusicLibrary,
                                   [](iMainWindow&) { return std::make_unique<tShownScreen>(); });
          })
    {
        gMusicLibraryShown = 0;
    }

    /// Free practice chosen and begun from the home screen; false when the home screen does not offer it.
    bool BeginFreePractice()
    {
        const int lCustom = ModeOf(tExSetupSource::ceCustomized);
        if (lCustom < 0)
            return false;
        ClickMode(lCustom);
        MouseClick(&Home()->BeginButton());
        Settle();
        return true;
    }

    /// A screen that only counts its showings.
    struct tShownScreen : iHostedScreen {
        QWidget fPanel;
        QWidget* Panel() override { return &fPanel; }
        void Show(const tScreenShowArgs&) override { ++gMusicLibraryShown; }
    };
    static inline int gMusicLibraryShown = 0;
};

}  // namespace

TEST(HomeLessonTree, ItsMarksStandInTheMiddleOfTheirRows)
{
    for (const tVectorSymbolID lSymbol : {tVectorSymbolID::vsCorrect, tVectorSymbolID::vsArrowRight})
        for (const qreal lRatio : {1.0, 2.0}) {
            const QImage lIcon = tHomeScreenFrame::PassStateIcon(lSymbol, 18, lRatio).toImage();
            const QRect lInk = InkBounds(lIcon);
            ASSERT_FALSE(lInk.isEmpty());
            EXPECT_NEAR(lInk.center().y(), lIcon.height() / 2.0, lRatio) << Ord(lSymbol) << " at " << lRatio;
            EXPECT_NEAR(lInk.center().x(), lIcon.width() / 2.0, lRatio) << Ord(lSymbol) << " at " << lRatio;
        }
}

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
    const int lCourse = ModeOf(tExSetupSource::ceCourse, std::nullopt);
    ASSERT_GE(lCourse, 0) << "the standard courses are built with these tests";
    ClickMode(lCourse);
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

TEST_F(HomeScreenInTheMainWindow, TheGeneralCourseStepsBetweenItsExercisesAndLessons)
{
    const int lGeneral = ModeOf(tExSetupSource::ceCourse, tCourseType::ctStandard);
    ASSERT_GE(lGeneral, 0) << "the standard courses are built with these tests";
    tHomeScreenFrame* const lHome = Home();
    ClickMode(lGeneral);
    ASSERT_EQ(lHome->LessonSelectionStep(), tLessonSelectionStep::lsActivity);
    EXPECT_TRUE(lHome->Activities().isVisible());
    ASSERT_TRUE(lHome->LessonButton().isVisible());
    EXPECT_FALSE(lHome->ActivityButton().isVisible());
    EXPECT_EQ(fMain->VMMain().GetCurrentWindow(), tWindowShowing::wsChooseActivity);

    MouseClick(&lHome->LessonButton());
    Settle();
    EXPECT_EQ(lHome->LessonSelectionStep(), tLessonSelectionStep::lsLesson);
    EXPECT_TRUE(lHome->Lessons().isVisible());
    EXPECT_FALSE(lHome->Activities().isVisible());
    EXPECT_TRUE(lHome->ActivityButton().isVisible());
    ASSERT_NE(lHome->Lessons().currentItem(), nullptr);  // the stored lesson, selected once the tree is laid out
    EXPECT_TRUE(lHome->BeginButton().isEnabled());
    SaveSnapshot(fMain->grab().toImage(), "home_general_lessons_1024x600");

    // Two refreshes within the delay of the selection: the first tree's pending step must not run.
    lHome->VM().UpdateSelectedLesson();
    lHome->VM().UpdateSelectedLesson();
    Settle();
    QTreeWidget& lTree = lHome->Lessons();
    ASSERT_GT(lTree.topLevelItemCount(), 0);
    ASSERT_GT(lTree.topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(lTree.currentItem(), lTree.topLevelItem(0)->child(0));  // a new user's first lesson, in the new tree

    MouseClick(&lHome->ActivityButton());
    Settle();
    EXPECT_EQ(lHome->LessonSelectionStep(), tLessonSelectionStep::lsActivity);

    // The description unfolds under its button and goes with a click elsewhere.
    ASSERT_TRUE(lHome->CourseDescriptionButton().isVisible());
    MouseClick(&lHome->CourseDescriptionButton());
    Settle();
    lHome->FinishAnimations();
    EXPECT_TRUE(lHome->CourseDescriptionPopup().isVisible());
    EXPECT_GT(lHome->CourseDescriptionPopup().height(), 40);
    EXPECT_LE(lHome->CourseDescriptionPopup().geometry().bottom(), lHome->height());
    SaveSnapshot(fMain->grab().toImage(), "home_description_1024x600");
    MouseClick(lHome, QPoint(lHome->width() / 2, lHome->height() - 10));
    EXPECT_FALSE(lHome->CourseDescriptionPopup().isVisible());

    // Back to the modes, and the choice is forgotten.
    MouseClick(&lHome->BackButton());
    Settle();
    EXPECT_FALSE(lHome->LessonChoiceShowing());
    EXPECT_EQ(fMain->VMMain().GetCurrentWindow(), tWindowShowing::wsNormalView);
}

TEST_F(HomeScreenInTheMainWindow, TheLessonChoiceOfACourseThatLeavesTheListGoesBackToTheModes)
{
    struct tCase {
        const char* What;
        tGUINotifyEventType Event;
        bool HideTheCourse;
    };
    const tCase cCases[] = {
        {"new results", tGUINotifyEventType::gnyUpdateOrganizedResults, false},
        {"the course hidden", tGUINotifyEventType::gnyPreferencesChanged, true},
    };
    tCourseMode& lCourseMode = gLocalUsers->LoginUser()->CourseMode();
    for (const tCase& lCase : cCases) {
        SCOPED_TRACE(lCase.What);
        for (int lIndex = 0; lIndex < lCourseMode.Count(); ++lIndex)
            lCourseMode[lIndex]->SetVisible(tTriStateBoolean::tsbTrue);
        lCourseMode.SetCustomIsVisible(tTriStateBoolean::tsbTrue);
        tGUINotify::NotifyAll(tGUINotifyEventType::gnyPreferencesChanged);
        Settle();
        const tTrainingModeList& lModes = Home()->VM().TrainingMode();
        int lCourse = -1;
        for (int lIndex = 0; lIndex < lModes.Count() && lCourse < 0; ++lIndex)
            if (lModes.Item(lIndex).ExSetupSource == tExSetupSource::ceCourse && lModes.Item(lIndex).Enabled
                && !lModes.Item(lIndex).LessonOrganizing().Contains(tLessonSelectionStep::lsActivity))
                lCourse = lIndex;
        ASSERT_GE(lCourse, 0) << "the standard courses are built with these tests";
        const tCourseStatePtr lState = lCourseMode[lModes.Item(lCourse).CourseModeIndex];
        ClickMode(lCourse);
        ASSERT_TRUE(Home()->Lessons().isVisible());

        // The list is built again under the lesson tree: another course must not take the hidden one's place
        if (lCase.HideTheCourse)
            lState->SetVisible(tTriStateBoolean::tsbFalse);
        tGUINotify::NotifyAll(lCase.Event);
        Settle();
        EXPECT_EQ(Home()->LessonChoiceShowing(), !lCase.HideTheCourse);
        if (!lCase.HideTheCourse) {
            ASSERT_TRUE(Home()->Lessons().isVisible());
            QTreeWidget& lTree = Home()->Lessons();
            ASSERT_GT(lTree.topLevelItemCount(), 0);
            QTreeWidgetItem* const lModule = lTree.topLevelItem(0);
            ASSERT_GT(lModule->childCount(), 0);
            lTree.expandItem(lModule);
            Settle();
            MouseClick(lTree.viewport(), lTree.visualItemRect(lModule->child(0)).center());
            Settle();
            EXPECT_TRUE(Home()->BeginButton().isEnabled());
            MouseClick(&Home()->BackButton());
            Settle();
        } else {
            EXPECT_FALSE(Home()->Lessons().isVisible());
            for (int lIndex = 0; lIndex < lModes.Count(); ++lIndex) {
                if (lModes.Item(lIndex).CourseModeIndex >= 0) {
                    EXPECT_NE(lCourseMode[lModes.Item(lIndex).CourseModeIndex], lState);
                }
            }
        }
    }
}

TEST_F(HomeScreenInTheMainWindow, AnotherUserSigningInFindsTheModesNotTheLastUsersChoice)
{
    for (const tExSetupSource lSource : {tExSetupSource::ceCustomized, tExSetupSource::ceCourse}) {
        SCOPED_TRACE(Ord(lSource));
        const int lMode = ModeOf(lSource);
        ASSERT_GE(lMode, 0);
        ClickMode(lMode);
        ASSERT_TRUE(Home()->LessonChoiceShowing());
        gKelKernel->DoPerformLogout(false);
        ASSERT_TRUE(gLocalUsers->LogUserIn({}, lSource == tExSetupSource::ceCourse ? "bea" : "cleo", {}, false));
        gKelKernel->AfterLogin();
        Settle();
        EXPECT_FALSE(Home()->LessonChoiceShowing());
    }
}

TEST_F(HomeScreenInTheMainWindow, ReturningHomeShowsTheLastChoice)
{
    ASSERT_TRUE(BeginFreePractice());
    ASSERT_GT(gKelKernel->Exercises().SelectedIndex(), 0);
    fMain->GoHome();
    Settle();
    EXPECT_TRUE(Home()->isVisible());
    EXPECT_TRUE(Home()->LessonChoiceShowing());
    EXPECT_EQ(Home()->LessonSelectionStep(), tLessonSelectionStep::lsActivity);
}

TEST_F(HomeScreenInTheMainWindow, AScreenOnItsWayOverTheHomeScreenTakesItsClicksAndKeysAtOnce)
{
    const int lCustom = ModeOf(tExSetupSource::ceCustomized);
    ASSERT_GE(lCustom, 0);
    // Leaving the exercise screen that has not shown, as the program does when it starts, covers nothing
    fMain->DoShowExerciseScreen(tExerciseScreenState::essHide);
    ClickMode(lCustom);
    tHomeScreenFrame* const lHome = Home();
    ASSERT_TRUE(lHome->LessonChoiceShowing());
    tCtrlCollection& lTiles = lHome->Activities();
    ASSERT_GE(lTiles.SectionCount(), 2);
    MouseClick(lTiles.Section(0).Item(1));
    Settle();
    const auto lChosen = std::pair(lTiles.SelectedSection(), lTiles.SelectedItem());
    const auto lHomeHasFocus = [this] { return fMain->HomeArea()->isAncestorOf(QApplication::focusWidget()); };

    // The exercise screen has not begun to slide in when the second click of a quick student comes
    MouseClick(&lHome->BeginButton());
    MouseClick(lTiles.Section(1).Item(0));
    EXPECT_EQ(std::pair(lTiles.SelectedSection(), lTiles.SelectedItem()), lChosen);
    EXPECT_FALSE(lHomeHasFocus());
    Settle();
    fMain->GoHome();
    Settle();
    MouseClick(lTiles.Section(1).Item(0));
    EXPECT_EQ(std::pair(lTiles.SelectedSection(), lTiles.SelectedItem()), std::pair(1, 0)) << "home again";

    // So does the full-window slide-in, until it has gone again
    RegisterPreferencesScreen();
    ASSERT_FALSE(lTiles.Section(1).Item(1)->visibleRegion().isEmpty());
    fMain->ShowPreferences(true, 101);
    EXPECT_TRUE(lTiles.Section(1).Item(1)->isEnabled()) << "the tiles keep their look as the screen slides over them";
    MouseClick(lTiles.Section(1).Item(1));
    EXPECT_EQ(std::pair(lTiles.SelectedSection(), lTiles.SelectedItem()), std::pair(1, 0));
    Settle();
    fMain->ShowPreferences(false, 101);
    MouseClick(lTiles.Section(1).Item(1));
    EXPECT_EQ(std::pair(lTiles.SelectedSection(), lTiles.SelectedItem()), std::pair(1, 0)) << "still sliding out";
    Settle();
    ASSERT_EQ(fMain->WindowShowingMain(), tWindowShowing::wsHome);
    MouseClick(lTiles.Section(1).Item(1));
    EXPECT_EQ(std::pair(lTiles.SelectedSection(), lTiles.SelectedItem()), std::pair(1, 1));
}

TEST_F(HomeScreenInTheMainWindow, TheExerciseScreenThatHasBeenLeftKeepsNoKeys)
{
    ASSERT_TRUE(BeginFreePractice());
    ASSERT_EQ(fMain->WindowShowingMain(), tWindowShowing::wsExerciseSetup);
    auto* const lEditor = dynamic_cast<tExSetupEditorScreen*>(fMain->Screen(tHostedScreen::hsExerciseSetup));
    ASSERT_NE(lEditor, nullptr);
    QWidget* const lList = lEditor->Frame().findChild<QWidget*>("ListBox_MasterList");
    ASSERT_NE(lList, nullptr);
    lList->setFocus();
    ASSERT_TRUE(lList->hasFocus());

    fMain->GoHome();
    EXPECT_FALSE(fMain->ExerciseScreen()->isAncestorOf(QApplication::focusWidget())) << "as soon as it leaves";
    Settle();
    EXPECT_FALSE(fMain->ExerciseScreen()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_TRUE(Home()->isVisible());
}

TEST_F(HomeScreenInTheMainWindow, AChosenModeThatGoesWithTheLastOfThemLeavesTheEmptyList)
{
    const int lCustom = ModeOf(tExSetupSource::ceCustomized);
    ASSERT_GE(lCustom, 0);
    ClickMode(lCustom);
    ASSERT_TRUE(Home()->LessonChoiceShowing());
    // As the preferences take every course and free practice off the home screen
    tCourseMode& lCourseMode = gLocalUsers->LoginUser()->CourseMode();
    lCourseMode.SetCustomIsVisible(tTriStateBoolean::tsbFalse);
    for (const tCourseStatePtr& lState : lCourseMode)
        lState->SetVisible(tTriStateBoolean::tsbFalse);
    Home()->RefreshContents(true, false);
    Settle();
    EXPECT_EQ(Home()->VM().TrainingMode().Count(), 0);
    EXPECT_FALSE(Home()->LessonChoiceShowing());
}

TEST_F(HomeScreenInTheMainWindow, ItFollowsTheClientAreaWhenTheMenuBarChangesItsHeight)
{
    QWidget* const lClient = fMain->centralWidget();
    for (const bool lMenu : {false, true}) {
        fMain->menuBar()->setVisible(lMenu);
        Settle();
        EXPECT_EQ(Home()->size(), lClient->size()) << lMenu;
    }
}

TEST_F(HomeScreenInTheMainWindow, TheHintSlidesInOnceAfterSixSecondsAndLeavesSixSecondsLater)
{
    tHomeScreenFrame* const lHome = Home();
    EXPECT_FALSE(lHome->Banner().isVisible());
    TestClock().Advance(tHomeScreenFrame::cBannerIntervalMs);
    SettleWidgets();
    lHome->FinishAnimations();
    ASSERT_TRUE(lHome->Banner().isVisible());
    EXPECT_LT(lHome->Banner().geometry().right(), lHome->width());
    EXPECT_FALSE(lHome->Banner().geometry().intersects(lHome->ModeConfigButton().geometry()));
    TestClock().Advance(tHomeScreenFrame::cBannerIntervalMs);
    SettleWidgets();
    EXPECT_FALSE(lHome->Banner().isVisible());
    EXPECT_FALSE(lHome->BannerTimerRunning());

    // Not again in this run, however often home shows.
    lHome->SetVisible(false);
    lHome->SetVisible(true);
    TestClock().Advance(2 * tHomeScreenFrame::cBannerIntervalMs);
    SettleWidgets();
    EXPECT_FALSE(lHome->Banner().isVisible());
}

TEST_F(HomeScreenInTheMainWindow, ATeacherGetsTheToolsAndAStudentTheModes)
{
    tHomeScreenFrame* const lHome = Home();
    EXPECT_FALSE(lHome->TeacherToggle().isVisible());
    EXPECT_FALSE(lHome->TeacherView().isVisible());

    tLoginUser& lUser = *gLocalUsers->LoginUser();
    lUser.SetUserAuthentication(tUserAuthentication::uaCloudOnline);
    lUser.SetCloudAccess(tUserAccess::xsTeacher);
    ASSERT_TRUE(gLocalUsers->TeacherMode());
    AllowReport();  // the sign-in of this user was never made with the service
    tGUINotify::NotifyAll(tGUINotifyEventType::gnyAfterUserLogin);
    Settle();
    ASSERT_TRUE(lHome->TeacherToggle().isVisible());
    EXPECT_TRUE(lHome->StudentToggle().isVisible());
    EXPECT_TRUE(lHome->TeacherView().isVisible());
    EXPECT_FALSE(lHome->ModeList().isVisible());
    tCtrlSkinBtn* const lLibrary = lHome->TeacherTiles()[3];
    ASSERT_TRUE(lLibrary->isVisible());
    EXPECT_FALSE(lHome->TeacherTiles()[0]->isVisible());  // no students' screen is offered in this program
    SaveSnapshot(fMain->grab().toImage(), "home_teacher_1024x600");
    for (const QSize lSize : {QSize(1024, 600), QSize(1280, 800)}) {
        fMain->resize(lSize);
        Settle();
        lHome->BannerTick();
        lHome->FinishAnimations();
        const QRect lToggles = lHome->TeacherToggle().geometry().united(lHome->StudentToggle().geometry());
        EXPECT_FALSE(lHome->Banner().geometry().intersects(lToggles)) << lSize.width();
        EXPECT_FALSE(lHome->TeacherView().geometry().intersects(lToggles)) << lSize.width();
        EXPECT_FALSE(lHome->ModeConfigButton().isVisible());
    }
    SaveSnapshot(fMain->grab().toImage(), "home_teacher_1280x800");
    MouseClick(lLibrary);
    Settle();
    EXPECT_EQ(gMusicLibraryShown, 1);

    MouseClick(&lHome->StudentToggle());
    Settle();
    EXPECT_FALSE(lHome->TeacherView().isVisible());
    EXPECT_TRUE(lHome->ModeList().isVisible());
    EXPECT_TRUE(lHome->StudentToggle().Checked());
}

TEST_F(HomeScreenInTheMainWindow, TheKeyboardCyclesTheHomeScreenAndChoosesAMode)
{
    tHomeScreenFrame* const lHome = Home();
    lHome->ModeList().setFocus();
    SettleWidgets();
    ASSERT_TRUE(lHome->ModeList().hasFocus());
    // Tab goes round the screen's controls and comes back.
    std::vector<QWidget*> lVisited;
    for (int lStep = 0; lStep < 12 && (lVisited.empty() || QApplication::focusWidget() != &lHome->ModeList());
         ++lStep) {
        KeyClick(Qt::Key_Tab);
        lVisited.push_back(QApplication::focusWidget());
        ASSERT_NE(lVisited.back(), nullptr);
        EXPECT_TRUE(lHome->isAncestorOf(lVisited.back())) << lVisited.back()->objectName().toStdString();
    }
    EXPECT_EQ(QApplication::focusWidget(), &lHome->ModeList());
    EXPECT_GE(lVisited.size(), 3U);  // the modes, the button under them and the round buttons

    KeyClick(Qt::Key_End);  // customized practice comes last
    KeyClick(Qt::Key_Return);
    Settle();
    ASSERT_TRUE(lHome->LessonChoiceShowing());
    EXPECT_EQ(lHome->VM().TrainingMode().SelectedItem()->ExSetupSource, tExSetupSource::ceCustomized);
}

TEST_F(HomeScreenInTheMainWindow, AnotherLanguageRenewsTheTextsAndTheModes)
{
    AllowReport("unsupported value of ExerciseSetting");  // a language file of three lines leaves other screens blank
    WriteTestFile(TestPath("Deutsch.lan"), "5112=Los\n5264=Freies Üben\n5254=Wähle eine Übung");
    ASSERT_TRUE(tProgStr::LoadLanguage(TestPath(), "Deutsch"));
    Settle();
    tHomeScreenFrame* const lHome = Home();
    EXPECT_EQ(lHome->BeginButton().text(), "Los");
    const int lCustom = ModeOf(tExSetupSource::ceCustomized);
    ASSERT_GE(lCustom, 0);
    EXPECT_EQ(lHome->ModeItems().at(static_cast<size_t>(lCustom))->Text(), "Freies Üben");
    ClickMode(lCustom);
    tProgStr::LoadLanguage(gPath.LanguageFolder(), tLanguages::cDefaultLanguage);
    Settle();
    EXPECT_EQ(lHome->BeginButton().text(), ProgStr(str::HomeBeginButton));
    EXPECT_TRUE(lHome->LessonChoiceShowing());  // the choice stays while its texts change
    EXPECT_EQ(lHome->ModeItems().at(static_cast<size_t>(lCustom))->Text(), ProgStr(str::CustomizedPractice));
}

TEST_F(HomeScreenInTheMainWindow, ClosingWhileTheHomeScreenAnimatesIsClean)
{
    const int lGeneral = ModeOf(tExSetupSource::ceCourse, tCourseType::ctStandard);
    if (lGeneral >= 0) {
        ClickMode(lGeneral);
        MouseClick(&Home()->CourseDescriptionButton());  // unfolding
        MouseClick(&Home()->BackButton());
        SettleWidgets();
    }
    TestClock().Advance(tHomeScreenFrame::cBannerIntervalMs);  // the hint starts to slide in
    SettleWidgets();
    ASSERT_TRUE(Home()->Banner().isVisible());
    fMain->close();  // the animations and the timer end with the window
    SettleWidgets();
    TestClock().Advance(2 * tHomeScreenFrame::cBannerIntervalMs);
    SettleWidgets();
}

TEST_F(HomeScreenInTheMainWindow, AFirstRoundOfCustomizedPracticeIsClickedThroughAndItsResultIsStored)
{
    // A new user: the data folder is empty, and no contact address is set.
    tHomeScreenFrame* const lHome = Home();
    const int lCustom = ModeOf(tExSetupSource::ceCustomized);
    ASSERT_GE(lCustom, 0);
    ClickMode(lCustom);
    tCtrlCollection& lTiles = lHome->Activities();
    MouseClick(lTiles.Section(0).Item(1));  // interval identification
    Settle();
    MouseClick(&lHome->BeginButton());
    Settle();

    auto* const lSetup = dynamic_cast<tExSetupEditorScreen*>(fMain->Screen(tHostedScreen::hsExerciseSetup));
    ASSERT_NE(lSetup, nullptr);
    tExSetupMainFrame& lEditor = lSetup->Frame();
    ASSERT_TRUE(lEditor.isVisible());
    lEditor.VMExSetupMain().ActiveVMExSetup()->ExerciseSetup()->SetQuestionCount(3);
    lEditor.ActiveController()->ExSetupChanged();
    MouseClick(lEditor.BeginButton());
    Settle();
    ASSERT_EQ(gKelKernel->Exercises().SelectedIndex(), Ord(excIntvalId));

    auto* const lFinish = dynamic_cast<tLessonFinishScreen*>(fMain->Screen(tHostedScreen::hsLessonFinish));
    for (int lQuestion = 0; lQuestion < 10 && !(lFinish && lFinish->Frame().isVisible()); ++lQuestion) {
        MouseClick(fExercise->ControlButtons()->GetButton(0));  // New question
        for (int lStep = 0; lStep < 20; ++lStep) {              // it plays to its end
            TestClock().Advance(500);
            SettleWidgets();
        }
        auto* const lChoices = fExercise->MainLayout()->findChild<tInstMultipleChoice*>();
        ASSERT_TRUE(lChoices && !lChoices->Buttons().empty());
        MouseClick(lChoices->Buttons().front());
        Settle();
        for (int lStep = 0; lStep < 10; ++lStep) {
            TestClock().Advance(500);
            SettleWidgets();
        }
        Settle();
    }
    auto* const lFinished = dynamic_cast<tLessonFinishScreen*>(fMain->Screen(tHostedScreen::hsLessonFinish));
    ASSERT_NE(lFinished, nullptr);
    ASSERT_TRUE(lFinished->Frame().isVisible());
    SaveSnapshot(fMain->grab().toImage(), "home_flow_finish_1024x600");
    MouseClick(lFinished->Frame().BackButton());
    Settle();
    EXPECT_TRUE(lHome->isVisible());

    const std::shared_ptr<tResultFileList> lResults = gLocalUsers->LoginUser()->GetResultList();
    ASSERT_NE(lResults, nullptr);
    EXPECT_GE(lResults->Count(), 1);
    EXPECT_TRUE(QFileInfo::exists(lResults->Filename()));
}

namespace {

/// A standard course whose lessons cannot be read, though its configuration can.
struct tDamagedStandardCourse {
    tDamagedStandardCourse()
    {
        const QString lFile = tCourseFormat::GetFilePath(InstallStandardCourse(tCourseType::ctStandard));
        const tZipReader lArchive = tZipReader::FromFile(lFile);
        tZipWriter lDamaged;
        for (const QString& lMember : lArchive.MemberNames())
            lDamaged.Add(lMember,
                         lMember.endsWith(cCourseFileExtension) ? QByteArray("damaged") : lArchive.Read(lMember));
        WriteTestFile(lFile, lDamaged.ToBytes());
    }
    tCourseWorld World;
};

class HomeWithADamagedCourse : public tDamagedStandardCourse, public tProgramTest {
protected:
    HomeWithADamagedCourse() : tProgramTest([] { RegisterHomeScreen(); }) {}
};

}  // namespace

TEST_F(HomeWithADamagedCourse, ItStaysInTheListDisabledWithoutAnErrorLookOrAMessage)
{
    ExpectReport("Course not found: Standard");
    AllowReport("LoadCourseFromStream failed");
    tHomeScreenFrame* const lHome = Home();
    ASSERT_NE(lHome, nullptr);
    const tTrainingModeList& lModes = lHome->VM().TrainingMode();
    int lDamaged = -1;
    for (int lIndex = 0; lIndex < lModes.Count(); ++lIndex)
        if (lModes.Item(lIndex).ExSetupSource == tExSetupSource::ceCourse)
            lDamaged = lIndex;
    ASSERT_GE(lDamaged, 0);
    EXPECT_FALSE(lModes.Item(lDamaged).Enabled);
    EXPECT_EQ(lModes.Item(lDamaged).Title, ProgStr(str::GeneralCourseTitle));
    EXPECT_TRUE(lModes.Item(lDamaged).TitleSub.isEmpty());  // only a course of a fixed title names its file
    tListBoxItemModeList* const lItem = lHome->ModeItems().at(static_cast<size_t>(lDamaged));
    EXPECT_FALSE(lItem->isEnabled());
    EXPECT_FALSE(lItem->ErrorMode());  // the error look is for a course of the student's own choice
    TestDialogs().Shown.clear();
    MouseClick(lItem);
    Settle();
    EXPECT_TRUE(TestDialogs().Shown.empty());
    EXPECT_FALSE(lHome->LessonChoiceShowing());
}

TEST_F(HomeScreenInTheMainWindow, ALinkOfTheHomeScreenOpensOnlyTheWebAndAnEmptyOneSaysSo)
{
    auto* const lPanel = Home()->findChild<tHtmlPanel*>();
    ASSERT_NE(lPanel, nullptr);
    TestDialogs().Opened.clear();
    emit lPanel->anchorClicked(QUrl("file:///bin/sh"));
    emit lPanel->anchorClicked(QUrl("https://example.org/news"));
    EXPECT_EQ(TestDialogs().Opened, QStringList{"https://example.org/news"});
    ExpectReport(ProgStr(str::AddressNotSetUp));
    emit lPanel->anchorClicked(QUrl("http://"));
    Settle();
    EXPECT_EQ(TestDialogs().Opened.size(), 1);
}

TEST_F(HomeScreenInTheMainWindow, ARoundButtonShowsItsRingOnlyForTheKeyboard)
{
    auto* const lSettings = Home()->findChild<QWidget*>("AID_Settings");
    ASSERT_NE(lSettings, nullptr);
    const auto lRinged = [&] {
        const QImage lImage = lSettings->grab().toImage();
        const QColor lPixel = lImage.pixelColor(lImage.width() / 2, 2 * lImage.height() / lSettings->height());
        return lPixel.red() > 200 && lPixel.green() > 170 && lPixel.blue() < 160;
    };
    lSettings->setFocus(Qt::OtherFocusReason);  // as when a pop-up closes
    SettleWidgets();
    ASSERT_TRUE(lSettings->hasFocus());
    EXPECT_FALSE(lRinged());
    lSettings->clearFocus();
    lSettings->setFocus(Qt::TabFocusReason);
    SettleWidgets();
    EXPECT_TRUE(lRinged());
}
