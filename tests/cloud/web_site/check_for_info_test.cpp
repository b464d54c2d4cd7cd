#include "cloud/web_site/check_for_info.h"

#include "../web_fixture.h"
#include "foundation/storage/os_files.h"
#include "foundation/system/os_info.h"
#include "foundation/system/paths.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr char cInfoPath[] = "/download/kl_homeinfo.txt";
constexpr char cTestInfoPath[] = "/download/kl_homeinfo_test.txt";
// The test clock's today.
const QString cToday = QString::number(45366);

class CheckForInfoTest : public tWebFixture {
protected:
    /// What the callback got, one check at a time.
    QStringList Check(tCheckForInfo& aCheck, const QString& aCountry = "DE")
    {
        QStringList lShown;
        aCheck.GetInfoText([&](const QString& aHtml) { lShown << aHtml; }, aCountry);
        Settle();
        return lShown;
    }

    static QByteArray Cache() { return OSReadFile(gPath.LiveInfoFile()).value_or("none"); }
};

TEST_F(CheckForInfoTest, ShowsTheFirstLineThatAppliesAndDownloadsOnceADay)
{
    Server.Answer(cInfoPath, "WD;;;FR;;;;#for France\n"
                             "garbage\n"
                             "WDO;;;;;;;#<b>for all</b>\n"
                             "WDO;;;;;;;#second\n"
                             "WO;;;!DE;;;;#not here\n");
    tCheckForInfo lCheck;
    EXPECT_EQ(Check(lCheck), QStringList{"<b>for all</b>"});
    ASSERT_EQ(lCheck.NotificationCount(), 2) << "also those after the one shown, but only those for here";
    EXPECT_EQ(lCheck.Notifications()[1].HtmlInfoText, "second");
    EXPECT_EQ(Cache().left(3 + cToday.size() + 3), "\xEF\xBB\xBF" + cToday.toUtf8() + ";\r\n");

    // The same day reads the copy.
    Server.Answer(cInfoPath, "WD;;;;;;;#changed\n");
    tCheckForInfo lLater;
    EXPECT_EQ(Check(lLater), QStringList{"<b>for all</b>"});
    EXPECT_EQ(Server.RequestCount(), 1);
    EXPECT_EQ(lLater.NotificationCount(), 2);

    TestClock().Advance(24 * 3600 * 1000);
    EXPECT_EQ(Check(lLater), QStringList{"changed"});
    EXPECT_EQ(Server.RequestCount(), 2);
}

TEST_F(CheckForInfoTest, ACacheWithoutADayIsDownloadedAgain)
{
    ASSERT_TRUE(SafeReplaceFile(gPath.LiveInfoFile(), "today;\r\nWD;;;;;;;#stale\r\n"));
    Server.Answer(cInfoPath, "WD;;;;;;;#fresh\n");
    tCheckForInfo lCheck;
    EXPECT_EQ(Check(lCheck), QStringList{"fresh"});
    EXPECT_EQ(Server.RequestCount(cInfoPath), 1);
}

TEST_F(CheckForInfoTest, AFailedDownloadShowsNothingAndKeepsTheCache)
{
    const QByteArray lOld = "45000;\r\nWD;;;;;;;#old\r\n";
    ASSERT_TRUE(SafeReplaceFile(gPath.LiveInfoFile(), lOld));
    Server.Answer(cInfoPath, "WD;;;;;;;#error page", 500);
    tCheckForInfo lCheck;
    EXPECT_TRUE(Check(lCheck).isEmpty());
    Server.Answer(cInfoPath, "", 200);
    EXPECT_TRUE(Check(lCheck).isEmpty());
    EXPECT_EQ(Cache(), lOld);
    EXPECT_TRUE(TestDialogs().Shown.empty());
}

TEST_F(CheckForInfoTest, TestersSeeTheTestFileWhomeverItIsFor)
{
    Server.Answer(cTestInfoPath, "D;;;;;;;#for the other platforms\n");
    tCheckForInfo lCheck;
    lCheck.SetBehavior(tCheckForInfo::tBehavior::cibUseTestTextFilter);
    EXPECT_TRUE(Check(lCheck).isEmpty());
    lCheck.SetBehavior(tCheckForInfo::tBehavior::cibUseTestTextAny);
    EXPECT_EQ(Check(lCheck), QStringList{"for the other platforms"});
    EXPECT_EQ(Server.RequestCount(cTestInfoPath), 2);
    EXPECT_EQ(Server.RequestCount(cInfoPath), 0);

    // A tester is told of a failure.
    Server.Answer(cTestInfoPath, "", 404);
    ExpectReport("Error downloading Test Info file");
    Check(lCheck);
    TestClock().RunPending();
}

TEST_F(CheckForInfoTest, TheVerificationWritesTheFileAsReadAndAsUnderstood)
{
    Server.Answer(cTestInfoPath, "WD;7.0;;;;;;#a\nbroken\nDOW;;7.1.2;!CH;;;01022025;#b\n");
    QDir().mkpath(OSGetDesktopPath());
    tCheckForInfo lCheck;
    lCheck.PerformTest();
    ExpectReport("a request is already in progress");
    lCheck.PerformTest();
    Settle();
    const QString lDesktop = OSGetDesktopPath();
    EXPECT_EQ(OSReadFile(lDesktop + "InfoFile_Online.txt"),
              "\xEF\xBB\xBFWD;7.0;;;;;;#a\r\nbroken\r\nDOW;;7.1.2;!CH;;;01022025;#b\r\n");
    EXPECT_EQ(OSReadFile(lDesktop + "InfoFile_Parsed.txt"),
              "\xEF\xBB\xBFWD;;;;;;;#a\r\nParse ERROR\r\nWDO;;7.1.2;!CH;;;01022025;#b\r\n");
    EXPECT_EQ(Server.RequestCount(cTestInfoPath), 1);
    EXPECT_EQ(Cache(), "none") << "the verification is no day's notice";

    // From now on the checks download nothing.
    EXPECT_TRUE(Check(lCheck).isEmpty());
    EXPECT_EQ(Server.RequestCount(), 1);
}

TEST_F(CheckForInfoTest, AVerificationAskedForDuringTheDaysCheckLeavesThatCheckAlone)
{
    Server.Answer(cInfoPath, "WD;;;;;;;#today\n");
    QDir().mkpath(OSGetDesktopPath());
    tCheckForInfo lCheck;
    QStringList lShown;
    lCheck.GetInfoText([&](const QString& aHtml) { lShown << aHtml; }, "DE");
    ExpectReport("a request is already in progress");
    lCheck.PerformTest();
    Settle();
    EXPECT_EQ(lShown, QStringList{"today"});
    EXPECT_TRUE(Cache().contains("#today")) << "the day's file is kept as such";
    EXPECT_FALSE(QFileInfo::exists(OSGetDesktopPath() + "InfoFile_Online.txt"));
    EXPECT_EQ(Server.RequestCount(cTestInfoPath), 0);
}

TEST_F(CheckForInfoTest, WithoutAWebSiteNothingIsAsked)
{
    ForgetAddress("WebSite");
    ASSERT_TRUE(SafeReplaceFile(gPath.LiveInfoFile(), cToday.toUtf8() + ";\r\nWD;;;;;;;#cached\r\n"));
    tCheckForInfo lCheck;
    EXPECT_TRUE(Check(lCheck).isEmpty());
    lCheck.SetBehavior(tCheckForInfo::tBehavior::cibUseTestTextAny);
    EXPECT_TRUE(Check(lCheck).isEmpty());
    EXPECT_EQ(Server.RequestCount(), 0);
    EXPECT_EQ(gAsyncHTTPManager->RequestCount(), 0);
}

TEST_F(CheckForInfoTest, ACheckThatEndsTakesItsDownloadAlong)
{
    Server.Stall(cInfoPath);
    QStringList lShown;
    {
        tCheckForInfo lCheck;
        lCheck.GetInfoText([&](const QString& aHtml) { lShown << aHtml; }, "DE");
        ASSERT_TRUE(Server.AwaitRequests(1));
    }
    Server.Release();
    Settle();
    EXPECT_TRUE(lShown.isEmpty());
}

}  // namespace
