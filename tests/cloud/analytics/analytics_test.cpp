#include "cloud/analytics/analytics.h"

#include "../web_fixture.h"
#include "foundation/notify.h"
#include "users/accounts/main_user_file_list.h"

#include <QMap>
#include <QUrl>

namespace {

using enum tAppStateChanged;
using tHit = QMap<QString, QString>;

constexpr char cCollect[] = "/g/collect";

class AnalyticsTest : public tWebFixture {
protected:
    AnalyticsTest()
    {
        Analytics = std::make_unique<tAnalytics>(tAnalyticsSources{
            .OnGetClientIdInfo =
                [] {
                    return tClientIdInfo{"{CLIENT}", true};
                },
            .OnGetDesktopSize = [] { return QSize(1920, 1080); },
            .OnGetSound =
                [] {
                    return std::optional(tAnalyticsSound{{0, true}, {3, false}});
                },
        });
    }
    ~AnalyticsTest() override { Analytics.reset(); }

    static void SignIn()
    {
        tGUINotify::NotifyAll(tGUINotifyEventType::gnyAfterUserLogin);
        AwaitAnswers();
    }

    void Report(tAppStateChanged aState, const tAppStateInfo& aInfo = {})
    {
        Analytics->AppStateChanged(aState, aInfo);
        AwaitAnswers();
    }

    /// The hits so far, decoded.
    QList<tHit> Hits() const
    {
        QList<tHit> lHits;
        for (const auto& lRequest : Server.Requests()) {
            EXPECT_EQ(lRequest.Path, cCollect);
            EXPECT_TRUE(lRequest.Body.isEmpty());
            tHit lHit;
            for (const QString& lPair : lRequest.Query.split('&'))
                lHit[lPair.section('=', 0, 0)] = QUrl::fromPercentEncoding(lPair.section('=', 1).toLatin1());
            lHits << lHit;
        }
        return lHits;
    }

    QStringList Events() const
    {
        QStringList lEvents;
        for (const tHit& lHit : Hits())
            lEvents << lHit["en"];
        return lEvents;
    }

    std::unique_ptr<tAnalytics> Analytics;
};

TEST_F(AnalyticsTest, KeepsWhatComesBeforeTheSignInAndSendsItAfterTheStart)
{
    Report(ascScreen, tAppStateInfo::AppStateScreen(tWindowShowing::wsHome, tWindowShowing::wsNone, {}));
    Report(ascMessageAlert, tAppStateInfo::AppStateMessage({.Text = "first\r\nline", .Func = "f"}));
    Report(ascMessageGeneral, tAppStateInfo::AppStateMessage({.Text = "second"}));
    Report(ascExerciseBegin, tAppStateInfo::AppStateExerciseDefault());
    EXPECT_EQ(Server.RequestCount(), 0);

    SignIn();
    // The kept messages come from a thread of their own, the first at once.
    ASSERT_TRUE(Server.AwaitRequests(4));
    AwaitAnswers();
    QStringList lEvents = Events();
    std::ranges::sort(lEvents);
    EXPECT_EQ(lEvents, (QStringList{"first_open", "message_alert", "page_view", "startup"}));
    TestClock().Advance(99);
    AwaitAnswers();
    EXPECT_EQ(Server.RequestCount(), 4) << "collected messages are spaced out";
    TestClock().Advance(1);
    ASSERT_TRUE(Server.AwaitRequests(5));
    AwaitAnswers();
    ASSERT_EQ(Events().size(), 5);
    EXPECT_EQ(Events().last(), "message_general");

    const QList<tHit> lHits = Hits();
    const auto lAlert = std::ranges::find_if(lHits, [](const tHit& aHit) { return aHit["en"] == "message_alert"; });
    EXPECT_EQ((*lAlert)["ep.message_type"], "MessageAlert");
    EXPECT_EQ((*lAlert)["ep.message_text"], "first;line");
    EXPECT_EQ((*lAlert)["ep.message_collected"], "collected");
    const tHit& lLast = lHits.last();
    EXPECT_EQ(lLast["v"], "2");
    EXPECT_EQ(lLast["tid"], "G-QP2RX7ZH4D");
    EXPECT_EQ(lLast["cid"], "{CLIENT}");
    EXPECT_EQ(lLast["ep.client_id"], "{CLIENT}");
    EXPECT_EQ(lLast["sr"], "1920x1080");
    EXPECT_EQ(lLast["ep.app_sound"], "03SF0");
    EXPECT_EQ(lLast["ep.device_model"], "WinPC");
    EXPECT_EQ(lLast["ep.screen"], "Home");
    EXPECT_FALSE(lLast["sid"].isEmpty());
    EXPECT_FALSE(lLast.contains("uid")) << "a local user has no cloud id";
    EXPECT_FALSE(lLast.contains("_dbg"));
}

TEST_F(AnalyticsTest, TellsEachScreenOnceAndEachExerciseOnce)
{
    SignIn();
    Server.Answer(cCollect, {});
    const int lBefore = Server.RequestCount();
    const auto lScreen = [](tWindowShowing aView) {
        return tAppStateInfo::AppStateScreen(aView, tWindowShowing::wsHome, "details");
    };
    Report(ascScreen, lScreen(tWindowShowing::wsResults));
    Report(ascScreen, lScreen(tWindowShowing::wsResults));
    Report(ascScreen, lScreen(tWindowShowing::wsMicrophoneWizard));

    tAppStateInfo lExercise = tAppStateInfo::AppStateExerciseDefault();
    lExercise.Exercise.CourseId = 0x1'FFFF'FFFF;
    lExercise.Exercise.QuestionsAsked = 4;
    lExercise.Exercise.Finished = true;
    Report(ascExerciseBegin, lExercise);
    TestClock().Advance(3000);
    Report(ascExerciseFinish, lExercise);
    Report(ascExerciseEnd, lExercise);
    TestClock().Advance(2000);
    Report(ascExerciseBegin, lExercise);
    Report(ascExerciseEnd, lExercise);

    const QList<tHit> lHits = Hits().mid(lBefore);
    QStringList lEvents;
    for (const tHit& lHit : lHits)
        lEvents << lHit["en"];
    EXPECT_EQ(lEvents, (QStringList{"page_view", "page_view", "exercise_begin", "exercise_finish", "exercise_begin",
                                    "exercise_end"}));
    EXPECT_EQ(lHits[1]["ep.screen_name"], "MicWizard");
    EXPECT_EQ(lHits[1]["ep.page_referrer"], "Home");
    EXPECT_EQ(lHits[1]["ep.screen_details"], "details");
    EXPECT_EQ(lHits[2]["ep.exercise_course_id"], "-1");
    EXPECT_EQ(lHits[2]["epn.exercise_questions"], "4");
    EXPECT_FALSE(lHits[2].contains("epn.exercise_time"));
    EXPECT_EQ(lHits[3]["epn.exercise_time"], "3");
    EXPECT_EQ(lHits[3]["epn.exercise_finished"], "1");
    EXPECT_EQ(lHits[5]["epn.exercise_time"], "0");
}

TEST_F(AnalyticsTest, EncodesEveryValueSoThatNoneCutsTheQuery)
{
    SignIn();
    const int lBefore = Server.RequestCount();
    tAppStateInfo lExercise = tAppStateInfo::AppStateExerciseDefault();
    lExercise.Exercise.CourseTitle = "C# & D+ = 100% \xC3\xA9\ttab";
    lExercise.Exercise.LessonTitle = QString(150, 'x');
    Report(ascExerciseSetup, lExercise);

    const auto lRaw = Server.Requests().at(lBefore).Query;
    EXPECT_FALSE(lRaw.contains('#') || lRaw.contains('+') || lRaw.contains(' ')) << lRaw.toStdString();
    EXPECT_TRUE(lRaw.contains("C%23%20%26%20D%2B%20%3D%20100%25%20%C3%A9%09tab")) << lRaw.toStdString();
    const tHit lHit = Hits().at(lBefore);
    EXPECT_EQ(lHit["ep.exercise_course_title"], lExercise.Exercise.CourseTitle);
    EXPECT_EQ(lHit["ep.exercise_lesson"].size(), 100);
}

TEST_F(AnalyticsTest, SendsSettingsAndTheEngagementTime)
{
    SignIn();
    const int lBefore = Server.RequestCount();
    Report(ascSettings, tAppStateInfo::AppStateSettings("Synth", "Piano", -1, 20));
    TestClock().Advance(1500);
    Report(ascSettings, tAppStateInfo::AppStateSettings("Synth", "Piano", 0, 20));

    const QList<tHit> lHits = Hits().mid(lBefore);
    ASSERT_EQ(lHits.size(), 2);
    EXPECT_FALSE(lHits[0].contains("epn.settings_latency"));
    EXPECT_EQ(lHits[0]["epn.settings_inputlatency"], "20");
    EXPECT_EQ(lHits[0]["_et"], "1") << "no time has passed since the start";
    EXPECT_EQ(lHits[1]["epn.settings_latency"], "0");
    EXPECT_EQ(lHits[1]["_et"], "1500");
    EXPECT_EQ(lHits[1]["epn.time_startup"], "2");
}

TEST_F(AnalyticsTest, FollowsActivationAndStopsForGoodWhenTheWindowCloses)
{
    SignIn();
    Report(ascScreen, tAppStateInfo::AppStateScreen(tWindowShowing::wsResults, tWindowShowing::wsHome, {}));
    const int lBefore = Server.RequestCount();
    Report(ascBecameActive);  // it is active already
    TestClock().Advance(3000);
    Report(ascEnteredBackground);
    Report(ascEnteredBackground);
    TestClock().Advance(2000);
    Report(ascBecameActive);
    const tHit lActive = Hits()[lBefore + 1];
    EXPECT_EQ(lActive["ep.screen"], "Results") << "where the user left off";
    EXPECT_EQ(lActive["epn.time_active"], "5");
    TestClock().Advance(1000);
    Report(ascEnteredBackground);
    EXPECT_EQ(Hits().last()["epn.time_active"], "1");
    EXPECT_FALSE(Hits().last().contains("ep.screen")) << "activation starts with no screen";
    Report(ascBecameActive);
    SignIn();
    Report(ascFormClose);
    Report(ascEnteredBackground);
    Report(ascMessageGeneral, tAppStateInfo::AppStateMessage({.Text = "late"}));
    EXPECT_EQ(Events().mid(lBefore).first(4), (QStringList{"inactive", "active", "inactive", "active"}));
    QStringList lRelogin = Events().mid(lBefore + 4);
    std::ranges::sort(lRelogin);
    EXPECT_EQ(lRelogin, (QStringList{"login", "logoff"}));
    EXPECT_FALSE(Analytics->Enabled());
}

TEST_F(AnalyticsTest, ACloudUserGetsAnIdAndANewSession)
{
    gLocalUsers = std::make_unique<tMainUserFileList>(nullptr);
    gLocalUsers->PerformLocalAutoLogin();
    SignIn();
    const QString lLocalSession = Hits().first()["sid"];

    tLoginUser& lUser = *gLocalUsers->LoginUser();
    lUser.SetUserAuthentication(tUserAuthentication::uaCloudOffline);
    lUser.SetCloudAccountname("school");
    lUser.SetCloudUsername("anna");
    const int lBefore = Server.RequestCount();
    SignIn();
    gLocalUsers.reset();

    const QList<tHit> lHits = Hits().mid(lBefore);
    ASSERT_EQ(lHits.size(), 2);
    for (const tHit& lHit : lHits) {
        EXPECT_EQ(lHit["uid"], "c2Nob29s.YW5uYQ==");
        EXPECT_NE(lHit["sid"], lLocalSession);
        EXPECT_EQ(lHit["sid"], lHits[0]["sid"]);
    }
}

TEST_F(AnalyticsTest, WithoutAHostNothingIsSent)
{
    ForgetAddress("Analytics");
    Report(ascMessageGeneral, tAppStateInfo::AppStateMessage({.Text = "kept"}));
    SignIn();
    TestClock().Advance(1000);
    Report(ascSettings, tAppStateInfo::AppStateSettings("Synth", "Piano", 0, 0));
    EXPECT_EQ(gAsyncHTTPManager->RequestCount(), 0);
    EXPECT_EQ(Server.RequestCount(), 0);
}

TEST_F(AnalyticsTest, ReceivesTheProgramsMessagesWhileItLives)
{
    SignIn();
    const int lBefore = Server.RequestCount();
    AllowReport("watch out");
    LogMessage(tOSMessageType::omtAlert, "watch out");
    AwaitAnswers();
    ASSERT_EQ(Events().mid(lBefore), QStringList{"message_alert"});
    Analytics.reset();
    LogMessage(tOSMessageType::omtAlert, "watch out");
    Settle();
    EXPECT_EQ(Server.RequestCount(), lBefore + 1);
}

TEST_F(AnalyticsTest, DebugModeNeedsSupportAndMarksEveryHit)
{
    ExpectReport("DebugMode not supported");
    Analytics->SetDebugMode(true);
    EXPECT_FALSE(Analytics->DebugMode());
    Analytics->SetDebugModeSupported(true);
    Analytics->SetDebugMode(true);
    EXPECT_TRUE(Analytics->DebugMode());
    SignIn();
    Report(ascSettings, tAppStateInfo::AppStateSettings("Synth", "Piano", 0, 0));
    const QList<tHit> lHits = Hits();
    ASSERT_EQ(lHits.size(), 3);
    for (const tHit& lHit : lHits)
        EXPECT_EQ(lHit["_dbg"], "1") << lHit["en"].toStdString();
}

TEST_F(AnalyticsTest, KeptMessagesStopWithTheObject)
{
    for (const char* lText : {"one", "two", "three"})
        Report(ascMessageGeneral, tAppStateInfo::AppStateMessage({.Text = lText}));
    SignIn();
    ASSERT_TRUE(Server.AwaitRequests(3));
    Analytics.reset();
    TestClock().Advance(1000);
    Settle();
    EXPECT_EQ(Events().count("message_general"), 1) << "the sender ends with its owner, and sends no more";
}

}  // namespace
