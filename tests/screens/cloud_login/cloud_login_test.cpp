#include "screens/cloud_login/login_frame.h"

#include "cloud/sync/cloud_sync.h"
#include "controls/base/canvas.h"
#include "controls/buttons/skin_button.h"
#include "engine/exercises/exc_base.h"
#include "engine/exercises/exercise_list.h"
#include "engine/kernel/kel_kernel.h"
#include "engine/kernel/kernel_startup.h"
#include "foundation/prog_str.h"
#include "foundation/system/paths.h"
#include "screens/home/home_screen_frame.h"
#include "screens/main/main_form.h"
#include "screens/main/vm_main.h"
#include "screens/preferences/preferences_screen.h"
#include "screens/strings.h"
#include "support/cloud/test_cloud.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"
#include "support/screens/program_fixture.h"
#include "support/users/test_results.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_file_list.h"
#include "users/settings/client_settings.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

using enum tUserAuthentication;

TEST(VMCloudLogin, CredentialsLoseSurroundingBlanksAndControlCharacters)
{
    const std::vector<std::pair<QString, QString>> lCases{
        {"  anna ", "anna"}, {"\tschool\r\n", "school"}, {QString("\x01tess\x1f"), "tess"}, {"a b", "a b"},
        {" \t ", ""},
    };
    for (const auto& [lTyped, lSent] : lCases)
        EXPECT_EQ(tVMCloudLogin::TrimCredential(lTyped), lSent) << lTyped.toStdString();
}

namespace {

/// The program with its home screen and the sign-in, and the local cloud service.
class CloudLogin : public tProgramTest {
protected:
    CloudLogin()
        : tProgramTest([] {
              RegisterHomeScreen();
              RegisterCloudLoginScreen();
              RegisterPreferencesScreen();
          })
    {
        fMain->resize(1280, 800);
        Settle();
    }
    ~CloudLogin() override
    {
        // Closing uploads for a signed-in user, and that wait would need a running clock
        if (fFrame && tVMCloudLogin::IsLoggedIn())
            fFrame->VMCloudLogin().DoLogoff();
    }

    /// Opens the sign-in with the home screen's cloud button.
    tLoginFrame& Open()
    {
        MouseClick(&Home()->CloudLoginButton());
        Settle();
        for (QWidget* const lPanel : Home()->findChildren<QWidget*>("Rectangle"))
            if (auto* const lFrame = dynamic_cast<tLoginFrame*>(lPanel->property("LoginFrame").value<QObject*>()))
                fFrame = lFrame;
        EXPECT_TRUE(PanelShowing());
        return *fFrame;
    }
    bool PanelShowing() { return fFrame && fFrame->Panel()->isVisible(); }
    /// Types the credentials and signs in with Enter in the password, as a student would.
    void SignIn(const QString& aAccount, const QString& aUsername, const QString& aPassword = tTestCloud::cPassword)
    {
        tLoginFrame& lFrame = Open();
        ASSERT_TRUE(lFrame.IsLoginLayoutShown());
        lFrame.AccountEdit()->setText(aAccount);
        lFrame.UsernameEdit()->setText(aUsername);
        lFrame.PasswordEdit()->setText(aPassword);
        lFrame.PasswordEdit()->setFocus();
        KeyClick(Qt::Key_Return);
        AwaitSync();
    }
    void AwaitSync()
    {
        ASSERT_TRUE(TestClock().AwaitThreads([this] { return !fFrame->VMCloudLogin().IsProcessing(); }));
        tTestCloud::Settle();
        Settle();
    }
    bool TeacherMenuShown() { return fMain->MenuAction("Menu_TeacherTools")->isVisible(); }
    bool TeacherViewShown() { return Home()->TeacherToggle().isVisible(); }
    static tLoginUser& User() { return *gLocalUsers->LoginUser(); }

    void Snapshot(const QString& aName) { SaveSnapshot(fMain->grab().toImage(), aName); }

    tTestCloud fCloud;
    tLoginFrame* fFrame = nullptr;
};

}  // namespace

TEST_F(CloudLogin, ATeacherGetsTheTeachersToolsOnlineAndOffline)
{
    ASSERT_EQ(User().UserAuthentication(), uaLocal);
    EXPECT_FALSE(TeacherMenuShown());
    EXPECT_FALSE(TeacherViewShown());

    SignIn(" school ", "tess\t");
    ASSERT_EQ(User().UserAuthentication(), uaCloudOnline);
    EXPECT_EQ(User().CloudUsername(), tTestCloud::cTeacher);
    EXPECT_FALSE(PanelShowing());
    EXPECT_TRUE(TeacherMenuShown());
    EXPECT_TRUE(TeacherViewShown());
    Snapshot("cloud_teacher_home_1280x800");

    // Signed in, the panel tells who and where, and what waits for upload
    tLoginFrame& lFrame = Open();
    EXPECT_FALSE(lFrame.IsLoginLayoutShown());
    EXPECT_EQ(lFrame.LoggedInAsLabel()->text(), ProgStr(str::CloudSignedIn) + "\n\n" + ProgStr(str::CloudUserNameLabel)
                                                    + tProgStr::GetColon(2) + "tess\n"
                                                    + ProgStr(str::CloudAccountCaption) + "  school");
    EXPECT_EQ(lFrame.SyncStatusLabel()->text(), ProgStr(str::CloudNoResultsPending));
    EXPECT_TRUE(lFrame.RefreshUserButton()->isVisible());
    EXPECT_FALSE(lFrame.GoOnlineButton()->isVisible());
    Snapshot("cloud_signed_in_1280x800");
    MouseClick(lFrame.LogoffButton());
    Settle();
    EXPECT_FALSE(TeacherMenuShown());
    EXPECT_FALSE(TeacherViewShown());

    // Without the service the teacher works from what the last sign-in left
    fCloud.Stop();
    AllowReport();                                         // the service's own message that it cannot be reached
    TestDialogs().Answers.push_back(tModalResult::mrYes);  // work offline
    SignIn("school", "tess");
    ASSERT_EQ(User().UserAuthentication(), uaCloudOffline);
    EXPECT_TRUE(TeacherMenuShown());
    EXPECT_TRUE(TeacherViewShown());
    tLoginFrame& lOffline = Open();
    EXPECT_TRUE(lOffline.GoOnlineButton()->isVisible());
    EXPECT_FALSE(lOffline.RefreshUserButton()->isVisible());
    EXPECT_TRUE(lOffline.LoggedInAsLabel()->text().endsWith("\n\n" + ProgStr(str::CloudOffline).toUpper()));

    // Back online from the panel
    fCloud.Start();
    MouseClick(lOffline.GoOnlineButton());
    AwaitSync();
    EXPECT_EQ(User().UserAuthentication(), uaCloudOnline);
    EXPECT_FALSE(PanelShowing());
    EXPECT_TRUE(TeacherMenuShown());
}

TEST_F(CloudLogin, AStudentGetsNoTeachersToolsAndSigningOffForgetsOnlyThePassword)
{
    SignIn("school", "anna");
    ASSERT_EQ(User().UserAuthentication(), uaCloudOnline);
    EXPECT_FALSE(TeacherMenuShown());
    EXPECT_FALSE(TeacherViewShown());
    EXPECT_EQ(gClientSettings->CloudDefaultPassword(), tTestCloud::cPassword);

    // A result of this sign-in that has not gone up yet
    const auto lResult = MakeResult(
        {.User = User().UserID(), .Time = Now(), .Options = {tResultOption::roUploadable, tResultOption::roDoUpload}});
    ASSERT_TRUE(tResultsLoginUser::SaveResult(*lResult));
    ASSERT_EQ(gCloudSync->CountResultsToUpload(), 1);

    tLoginFrame& lFrame = Open();
    MouseClick(lFrame.LogoffButton());
    Settle();
    EXPECT_EQ(User().UserAuthentication(), uaLocal);
    EXPECT_FALSE(PanelShowing());
    EXPECT_TRUE(gClientSettings->CloudDefaultPassword().isEmpty());
    EXPECT_EQ(gClientSettings->CloudDefaultUsername(), tTestCloud::cStudent);
    EXPECT_EQ(gClientSettings->CloudDefaultAccount(), tTestCloud::cAccount);

    // The next sign-in finds the account and the name, asks for the password, and uploads what waited
    tLoginFrame& lAgain = Open();
    EXPECT_TRUE(lAgain.IsLoginLayoutShown());
    EXPECT_EQ(lAgain.AccountEdit()->text(), tTestCloud::cAccount);
    EXPECT_EQ(lAgain.UsernameEdit()->text(), tTestCloud::cStudent);
    EXPECT_TRUE(lAgain.PasswordEdit()->text().isEmpty());
    EXPECT_TRUE(lAgain.PasswordEdit()->hasFocus());
    Snapshot("cloud_login_1280x800");
    fCloud.ForgetRequests();
    lAgain.PasswordEdit()->setText(tTestCloud::cPassword);
    KeyClick(Qt::Key_Return);
    AwaitSync();
    EXPECT_EQ(User().UserAuthentication(), uaCloudOnline);
    EXPECT_FALSE(fCloud.Requests("postresults").isEmpty());
    EXPECT_EQ(gCloudSync->CountResultsToUpload(), 0);
}

TEST_F(CloudLogin, RefusedSignInsKeepThePanelAndItsTextsAndRequestsDoNotOverlap)
{
    AllowReport();  // the service's messages of refused sign-ins
    SignIn("school", "anna", "wrong");
    EXPECT_EQ(User().UserAuthentication(), uaLocal);
    ASSERT_TRUE(PanelShowing());
    EXPECT_EQ(fFrame->UsernameEdit()->text(), "anna");
    EXPECT_EQ(fFrame->PasswordEdit()->text(), "wrong");

    // Without an account, an e-mail address signs in to the personal account
    fCloud.ForgetRequests();
    fFrame->AccountEdit()->clear();
    fFrame->UsernameEdit()->setText("anna@example.org");
    fFrame->Button_LoginClick();
    fFrame->Button_LoginClick();  // a second click while the first is under way does nothing
    AwaitSync();
    ASSERT_EQ(fCloud.Requests("getuser").size(), 1);
    EXPECT_TRUE(fCloud.Requests("getuser").front().contains(cDefaultCloudAccount));
    // A plain name without an account is refused before anything is sent
    fCloud.ForgetRequests();
    fFrame->UsernameEdit()->setText("anna");
    fFrame->Button_LoginClick();
    AwaitSync();
    EXPECT_TRUE(fCloud.Requests("getuser").isEmpty());
    EXPECT_TRUE(PanelShowing());

    // Enter in the first two fields only moves on
    fFrame->AccountEdit()->setFocus();
    KeyClick(Qt::Key_Return);
    EXPECT_TRUE(fFrame->UsernameEdit()->hasFocus());
    KeyClick(Qt::Key_Return);
    EXPECT_TRUE(fFrame->PasswordEdit()->hasFocus());
    EXPECT_FALSE(fFrame->VMCloudLogin().IsProcessing());
}

TEST_F(CloudLogin, WhileTheSignInWaitsNoCommandOfTheMenuCanRun)
{
    fCloud.Stall("getuser");
    tLoginFrame& lFrame = Open();
    lFrame.AccountEdit()->setText(tTestCloud::cAccount);
    lFrame.UsernameEdit()->setText(tTestCloud::cStudent);
    lFrame.PasswordEdit()->setText(tTestCloud::cPassword);
    lFrame.Button_LoginClick();
    fCloud.AwaitRequests("getuser");
    Settle();
    EXPECT_FALSE(fMain->Menu()->isEnabled());
    EXPECT_TRUE(lFrame.VMCloudLogin().IsProcessing());

    fCloud.Release();
    AwaitSync();
    EXPECT_EQ(User().UserAuthentication(), uaCloudOnline);
    EXPECT_TRUE(fMain->Menu()->isEnabled());
    EXPECT_FALSE(PanelShowing());
}

TEST_F(CloudLogin, ThePersonalAccountIsNamedAsSuchAndOfflineIsSaidLast)
{
    User().SetCloudAccountname(cDefaultCloudAccount);
    User().SetCloudUsername("anna@example.org");
    User().SetUserAuthentication(uaCloudOffline);
    EXPECT_TRUE(tVMCloudLogin::IsLoggedIn());
    EXPECT_EQ(tVMCloudLogin::GetLoginStatusStr(), ProgStr(str::CloudSignedIn) + "\n\n"
                                                      + ProgStr(str::CloudUserNameLabel) + tProgStr::GetColon(2)
                                                      + "anna@example.org\n" + ProgStr(str::CloudPersonalAccount)
                                                      + "\n\n" + ProgStr(str::CloudOffline).toUpper());
    User().SetUserAuthentication(uaLocal);
    EXPECT_FALSE(tVMCloudLogin::IsLoggedIn());
}

TEST_F(CloudLogin, TheRoundButtonsShowNoFocusRingWhenTheSignInCloses)
{
    // The sign-in had the keyboard in its password box; hidden with it, the focus went on to the next control as if
    // by Tab, and on a teacher's home that is the settings button, which showed the ring of a keyboard focus
    const auto lRinged = [](QWidget& aButton) {
        const QImage lImage = aButton.grab().toImage();
        const QColor lPixel = lImage.pixelColor(lImage.width() / 2, 2 * lImage.height() / aButton.height());
        return lPixel.red() > 200 && lPixel.green() > 170 && lPixel.blue() < 160;
    };
    SignIn("school", "tess");  // a teacher, whose home shows the teacher's tiles and no list of courses
    ASSERT_FALSE(PanelShowing());
    int lRoundButtons = 0;
    for (QWidget* const lButton : Home()->findChildren<QWidget*>())
        if (lButton->objectName().startsWith("AID_") && lButton->isVisible()) {
            ++lRoundButtons;
            EXPECT_FALSE(lRinged(*lButton)) << qPrintable(lButton->objectName());
        }
    EXPECT_GE(lRoundButtons, 3);
}

TEST_F(CloudLogin, EscapeClosesTheSignInAndTheNextClickGoesToWhatItMeets)
{
    QWidget* const lPreferences = Home()->findChild<QWidget*>("AID_Settings");
    ASSERT_NE(lPreferences, nullptr);
    // With the keyboard in the sign-in's fields, and signed in, where the panel has no field.
    for (const bool lSignedIn : {false, true}) {
        if (lSignedIn)
            SignIn("school", "anna");
        Open();
        ASSERT_EQ(fFrame->IsLoginLayoutShown(), !lSignedIn);
        KeyClick(Qt::Key_Escape);
        Settle();
        EXPECT_FALSE(PanelShowing()) << lSignedIn;
        EXPECT_FALSE(Home()->findChild<QWidget*>("Rectangle_CloudPopup")->isVisible());
    }
    MouseClick(lPreferences);
    Settle();
    EXPECT_EQ(fMain->WindowShowingMain(), tWindowShowing::wsPreferences);
}

TEST_F(CloudLogin, TheForgottenPasswordLinkIsSmallPrintBelowTheSignIn)
{
    tLoginFrame& lFrame = Open();
    const auto* const lForgot = lFrame.Panel()->findChild<QPushButton*>("Button_ForgotPsw");
    const auto* const lAccount = lFrame.Panel()->findChild<QLabel*>("Label_CloudAccount");
    ASSERT_TRUE(lForgot && lAccount);
    EXPECT_EQ(lForgot->font().pixelSize(), tCanvasFont{10}.ToQFont().pixelSize());
    EXPECT_EQ(lAccount->font().pixelSize(), tCanvasFont{14}.ToQFont().pixelSize());
    EXPECT_FALSE(lForgot->text().isEmpty());
}
