#include "controls/buttons/icon_button.h"
#include "foundation/notify.h"
#include "screens/assignments/assignment_manager_frame.h"
#include "screens/cloud_courses/cloud_course_list.h"
#include "screens/home/home_screen_frame.h"
#include "screens/info_layer/info_layer_frame.h"
#include "screens/mic_wizard/mic_tuning_frame.h"
#include "screens/results/results_frame.h"
#include "screens/students/users_results_frame.h"
#include "sound/audio/audio_input.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"
#include "support/screens/help_rings.h"
#include "support/screens/program_fixture.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class TeacherAccess : public tProgramTest {
protected:
    TeacherAccess()
        : tProgramTest([] {
              RegisterHomeScreen();
              RegisterUsersResultsScreen();
              RegisterAssignmentManagerScreen();
              RegisterCloudCourseListScreen();
              RegisterResultsScreen();
              RegisterMicWizardScreen();
          })
    {
    }

    /// Makes the login user a teacher who signed in while the cloud could not be reached.
    static void SignInAsOfflineTeacher()
    {
        const std::shared_ptr<tLoginUser> lUser = gLocalUsers->LoginUser();
        lUser->SetUserAuthentication(tUserAuthentication::uaCloudOffline);
        lUser->SetCloudAccess(tUserAccess::xsTeacher);
        tGUINotify::NotifyAll(tGUINotifyEventType::gnyAfterUserLogin);
    }
    /// Closes that teacher's screen of the pop-up area as its Home does, and lets the area slide away.
    void ClosePopUpScreen(tHostedScreen aScreen)
    {
        if (iHostedScreen* const lOpened = fMain->Screen(aScreen); lOpened && lOpened->Panel()->isVisible())
            fMain->ShowWindowAction(aScreen == tHostedScreen::hsUsersResults ? tWindowShowing::wsStudentResults
                                                                             : tWindowShowing::wsAssignmentManager,
                                    false, tWindowShowingAction::wsaNone, {});
        for (int lStep = 0; lStep < 100 && fMain->PopUpArea()->isVisible(); ++lStep) {
            TestClock().Advance(10);
            Settle();
        }
    }
};

}  // namespace

TEST_F(TeacherAccess, NeitherALocalUserNorAStudentReachesTheTeachersScreens)
{
    const std::shared_ptr<tLoginUser> lUser = gLocalUsers->LoginUser();
    for (const bool lCloudStudent : {false, true}) {
        if (lCloudStudent) {
            lUser->SetUserAuthentication(tUserAuthentication::uaCloudOffline);
            lUser->SetCloudAccess(tUserAccess::xsStudent);
            tGUINotify::NotifyAll(tGUINotifyEventType::gnyAfterUserLogin);
        }
        ExpectReport("tMainForm.ShowUsersResultsOnClick: not a Cloud Teacher");
        ExpectReport("tMainForm.ShowAssignmentManagerOnClick: not a Cloud Teacher");
        ExpectReport("tMainForm.MenuItem_CloudFileManageClick: not a Cloud Teacher");
        fMain->ShowUsersResultsOnClick();
        fMain->ShowAssignmentManagerOnClick();
        fMain->MenuItem_CloudFileManageClick();
        Settle();
        for (const tHostedScreen lScreen :
             {tHostedScreen::hsUsersResults, tHostedScreen::hsAssignmentManager, tHostedScreen::hsCloudCourseList})
            EXPECT_FALSE(fMain->Screen(lScreen)) << static_cast<int>(lScreen) << " student: " << lCloudStudent;
        EXPECT_FALSE(fMain->MenuAction("Menu_TeacherTools")->isVisible());
        EXPECT_FALSE(fMain->MenuAction("MenuItem_CloudFileManage")->isVisible());
    }
}

TEST_F(TeacherAccess, ATeacherManagesTheCloudCoursesFromTheFileMenuWhichWaitsForTheList)
{
    SignInAsOfflineTeacher();
    QAction* const lItem = fMain->MenuAction("MenuItem_CloudFileManage");
    ASSERT_TRUE(lItem);
    EXPECT_TRUE(lItem->isVisible());
    EXPECT_EQ(lItem->parent(), fMain->MenuAction("Menu_File")->menu());

    lItem->trigger();
    Settle();
    auto* const lList = fMain->findChild<tCloudCourseList*>();
    ASSERT_TRUE(lList && lList->isVisible());
    EXPECT_FALSE(fMain->MenuAction("Menu_File")->isEnabled());
    EXPECT_FALSE(fMain->MenuAction("Menu_TeacherTools")->isEnabled());
    lList->OkButton()->click();
    Settle();
    EXPECT_FALSE(lList->isVisible());
    EXPECT_TRUE(fMain->MenuAction("Menu_File")->isEnabled());
    EXPECT_TRUE(fMain->MenuAction("Menu_TeacherTools")->isEnabled());
}

TEST_F(TeacherAccess, TheHelpOfTheMenuOverTheStudentsResultsIsTheirs)
{
    SignInAsOfflineTeacher();
    fMain->ShowUsersResultsOnClick();
    Settle();
    iHostedScreen* const lStudents = fMain->Screen(tHostedScreen::hsUsersResults);
    ASSERT_TRUE(lStudents && lStudents->Panel()->isVisible());
    tInfoLayerFrame& lLayer = tInfoLayerFrame::Instance();
    lStudents->HelpClick();
    const int lTheirs = lLayer.CircleCount();
    lLayer.HideInfoLayer();

    fMain->MenuAction("MenuItem_Help")->trigger();
    EXPECT_TRUE(lLayer.IsVisible());
    EXPECT_GT(lTheirs, 0);
    EXPECT_EQ(lLayer.CircleCount(), lTheirs) << "not the rings of the home screen under them";
    lLayer.HideInfoLayer();
}

TEST_F(TeacherAccess, AStudentsResultsOverTheStudentsScreenTakeTheClicksAndLeadBackToIt)
{
    SignInAsOfflineTeacher();
    fMain->ShowUsersResultsOnClick();
    Settle();
    QWidget* const lStudents = fMain->Screen(tHostedScreen::hsUsersResults)->Panel();
    // As a double-click on a student opens them
    fMain->ShowResults(true, "anna");
    Settle();
    QWidget* const lResults = fMain->Screen(tHostedScreen::hsResults)->Panel();
    ASSERT_TRUE(lResults->isVisible() && lStudents->isVisible());
    EXPECT_TRUE(fMain->TakesInput(lResults));
    EXPECT_FALSE(fMain->TakesInput(lStudents)) << "what lies under the results";

    auto* const lBack = fMain->MainSlideIn()->findChild<tCtrlSkinBtnIcon*>();
    ASSERT_TRUE(lBack);
    MouseClick(lBack);
    Settle();
    EXPECT_FALSE(fMain->MainSlideIn()->isVisible());
    EXPECT_TRUE(lStudents->isVisible());
    EXPECT_TRUE(fMain->TakesInput(lStudents));
}

TEST_F(TeacherAccess, TheStudentsAndTheAssignmentsOpenNotOverTheMicrophoneCheckButAfterIt)
{
    // Over the check, they took the pop-up area with them as they closed, and left the microphone on
    SignInAsOfflineTeacher();
    const auto lClose = [this](tHostedScreen aScreen) { ClosePopUpScreen(aScreen); };
    for (const auto& [lItem, lScreen] : {std::pair{"MenuItem_UsersResults", tHostedScreen::hsUsersResults},
                                         {"MenuItem_AssignmentManager", tHostedScreen::hsAssignmentManager}}) {
        SCOPED_TRACE(lItem);
        fMain->ShowMicTuningWizard(false, false, tMicWizardConfigMode::mcmPreferences);
        Settle();
        tMicTuningFrame& lWizard = dynamic_cast<tMicWizardScreen&>(*fMain->Screen(tHostedScreen::hsMicWizard)).Frame();
        ASSERT_TRUE(lWizard.IsShowing());
        QAction* const lAction = fMain->MenuAction(lItem);
        ASSERT_TRUE(lAction->isVisible() && lAction->isEnabled());
        lAction->trigger();
        Settle();
        lClose(lScreen);
        if (lWizard.Panel()->isVisible()) {
            lWizard.Label_SkipClick();
            lClose(lScreen);
        }
        ASSERT_FALSE(fMain->PopUpArea()->isVisible());
        EXPECT_FALSE(gAudioInput->IsRecording());

        lAction->trigger();
        Settle();
        EXPECT_TRUE(fMain->Screen(lScreen) && fMain->Screen(lScreen)->Panel()->isVisible());
        lClose(lScreen);
    }
}

TEST_F(TeacherAccess, TheHelpRingsOfTheStudentsAndTheAssignmentsStandOnTheirControlsAtEverySize)
{
    SignInAsOfflineTeacher();
    for (const QSize lSize : ScreenSizes()) {
        SCOPED_TRACE(testing::Message() << lSize.width() << "x" << lSize.height());
        fMain->resize(lSize);
        Settle();
        for (const auto& [lItem, lScreen] : {std::pair{"MenuItem_UsersResults", tHostedScreen::hsUsersResults},
                                             {"MenuItem_AssignmentManager", tHostedScreen::hsAssignmentManager}}) {
            SCOPED_TRACE(lItem);
            fMain->MenuAction(lItem)->trigger();
            Settle();
            iHostedScreen* const lShown = fMain->Screen(lScreen);
            ASSERT_TRUE(lShown && lShown->Panel()->isVisible());
            fMain->MenuAction("MenuItem_Help")->trigger();
            ExpectRingsOnTheirControls(*fMain);
            SaveSnapshot(fMain->grab().toImage(), QString("help_rings_%1_%2").arg(lItem).arg(lSize.width()));
            tInfoLayerFrame::Instance().HideInfoLayer();
            ClosePopUpScreen(lScreen);
        }
    }
}
