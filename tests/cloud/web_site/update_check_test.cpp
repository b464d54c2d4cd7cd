#include "cloud/web_site/update_check.h"

#include "../web_fixture.h"
#include "cloud/strings.h"
#include "foundation/prog_str.h"
#include "foundation/system/version.h"
#include "users/accounts/main_user_file_list.h"

namespace {

constexpr char cUpdateFile[] = "/download/qor-70.txt";

TEST(EncodeNumber64Test, WritesBase64DigitsAndVersionCodes)
{
    struct tCase {
        int Value;
        const char* Text;
    };
    for (const tCase lCase : {tCase{0, ""}, {9, "9"}, {10, "a"}, {36, "A"}, {63, "_"}, {64, "10"}, {4095, "__"}})
        EXPECT_EQ(EncodeNumber64(lCase.Value), lCase.Text) << lCase.Value;
    for (const tCase lCase : {tCase{0, "01"}, {1, "05"}, {123, "7J"}, {1023, "_Z"}, {1024, "01"}, {-5, "01"}})
        EXPECT_EQ(tUpdateCheck::VersionCode(lCase.Value), lCase.Text) << lCase.Value;
}

class UpdateCheckTest : public tWebFixture {
protected:
    UpdateCheckTest()
    {
        gLocalUsers = std::make_unique<tMainUserFileList>(nullptr);
        gLocalUsers->PerformLocalAutoLogin();
        DialogHooks().ShowCustomMessageBoxHtml = [this](const QString& aHtml, const QStringList& aButtons,
                                                        tButtonChoiceProc aOnChoice) {
            Offers << aHtml;
            Buttons = aButtons;
            if (!Choices.empty())
                aOnChoice(Choices.takeFirst());
        };
    }
    ~UpdateCheckTest() override { gLocalUsers.reset(); }

    /// One start of the program, with that build on the web site.
    void Check(int aRemoteBuild)
    {
        Server.Answer(cUpdateFile, " " + QByteArray::number(aRemoteBuild) + "\t\r\nignored\r\n");
        const tUpdateCheck lCheck;
        Settle();
    }

    static tLoginUser& User() { return *gLocalUsers->LoginUser(); }

    QStringList Offers;
    QStringList Buttons;
    QList<int> Choices;
};

TEST_F(UpdateCheckTest, OffersANewBuildUntilTheUserSkipsIt)
{
    const int lBuild = OSGetProgramVersion().Release;
    Choices = {0};
    Check(lBuild + 1);
    ASSERT_EQ(Offers.size(), 1);
    EXPECT_TRUE(Offers[0].contains(ProgStr(str::UpdateOfferTitle)));
    EXPECT_EQ(Buttons, (QStringList{"Cancel", "Remind Me Later", "OK"}));
    EXPECT_EQ(User().LastNotifiedUpdateBuild(cEditionCode), lBuild + 1);
    EXPECT_EQ(User().LastNotifiedUpdateOption(cEditionCode), tLastNotifiedUpdateOption::lnuoSkipThisVersion);

    Check(lBuild + 1);
    Check(lBuild);
    EXPECT_EQ(Offers.size(), 1);

    // A later build is offered again; OK opens the update page.
    Choices = {2};
    Check(lBuild + 2);
    EXPECT_EQ(Offers.size(), 2);
    ASSERT_EQ(TestDialogs().Opened.size(), 1);
    EXPECT_EQ(TestDialogs().Opened[0], tUpdateCheck::GenerateUpdateURL());
    EXPECT_EQ(User().LastNotifiedUpdateOption(cEditionCode), tLastNotifiedUpdateOption::lnuoSkipThisVersion);
}

TEST_F(UpdateCheckTest, RemindsAfterAWeek)
{
    const int lRemote = OSGetProgramVersion().Release + 1;
    Choices = {1};
    Check(lRemote);
    EXPECT_EQ(User().LastNotifiedUpdateOption(cEditionCode), tLastNotifiedUpdateOption::lnuoRemindMeLater);

    TestClock().SetUtcNow(TestClock().UtcNow() + 6.9);
    Check(lRemote);
    EXPECT_EQ(Offers.size(), 1);
    TestClock().SetUtcNow(TestClock().UtcNow() + 0.2);
    Check(lRemote);
    EXPECT_EQ(Offers.size(), 2);
}

TEST_F(UpdateCheckTest, TheRunningBuildCountsAsOffered)
{
    const int lBuild = OSGetProgramVersion().Release;
    Check(lBuild);
    EXPECT_TRUE(Offers.isEmpty());
    EXPECT_EQ(User().LastNotifiedUpdateBuild(cEditionCode), lBuild);
    EXPECT_EQ(User().LastNotifiedUpdateOption(cEditionCode), tLastNotifiedUpdateOption::lnuoNone);

    Server.Answer(cUpdateFile, "soon\r\n");
    {
        const tUpdateCheck lCheck;
    }
    Settle();
    EXPECT_TRUE(Offers.isEmpty());
}

TEST_F(UpdateCheckTest, TheUpdatePageIsToldTheBuildAndTheLanguage)
{
    const QString lCode = tUpdateCheck::VersionCode(OSGetProgramVersion().Release);
    EXPECT_EQ(tUpdateCheck::GenerateUpdateURL(), Server.Address("/update.html?build=" + lCode + "&os=win64&ver=v7"));

    tUpdateCheck::CheckForUpdate();
    EXPECT_EQ(TestDialogs().Opened, QStringList{tUpdateCheck::GenerateUpdateURL()});

    ForgetAddress("WebSite");
    EXPECT_EQ(tUpdateCheck::GenerateUpdateURL(), "");
    tUpdateCheck::CheckForUpdate();
    ASSERT_EQ(TestDialogs().Shown.size(), 1u);
    EXPECT_EQ(TestDialogs().Opened.size(), 1);
    {
        const tUpdateCheck lCheck;
    }
    EXPECT_EQ(gAsyncHTTPManager->RequestCount(), 0);
}

TEST(UpdateCheckWithoutUserTest, AsksNothing)
{
    ExpectReport("LoginUser must have been initialized");
    const tUpdateCheck lCheck;
}

}  // namespace
