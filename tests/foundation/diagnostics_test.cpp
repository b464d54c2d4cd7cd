#include "foundation/app_state.h"
#include "foundation/diagnostics.h"
#include "foundation/dialogs.h"
#include "foundation/guarded_connect.h"
#include "support/foundation/test_environment.h"

#include <gmock/gmock.h>

#include <thread>

using enum tAppStateChanged;
using enum tModalResult;
using enum tOSMessageType;
using testing::ElementsAre;

namespace {

class Diagnostics : public testing::Test {
protected:
    Diagnostics()
    {
        SetAppStateSink([this](tAppStateChanged aState, const tAppStateInfo& aInfo) {
            fState = aState;
            fMessages.push_back(aInfo.Message);
        });
    }
    ~Diagnostics() override { SetAppStateSink({}); }

    tAppStateChanged fState = ascNotSet;
    std::vector<tAppStateInfo::tMessageInfo> fMessages;
    std::vector<tDialogRequest>& fShown = TestDialogs().Shown;
};

}  // namespace

TEST_F(Diagnostics, ThePrefixDecidesWhatAnAssertionDoes)
{
    const struct {
        QString Prefix;
        tAppStateChanged State;
        bool Throws = false;
        bool IsShown = false;
    } cCases[] = {
        {"", ascMessageAssert, true},
        {"_ERR_", ascMessageAssertError, true},
        {"_ERRDEBUG_", ascMessageAssertErrorDebug},
        {"_ERRINTERNAL_", ascMessageAssertErrorInternal},
        {"_WARN_", ascMessageAssertWarning, false, true},
        {"_WARNDEBUG_", ascMessageAssertWarningDebug},
        {"_WARNINTERNAL_", ascMessageAssertWarningInternal},
        {"_WARNHTTP_", ascNotSet},
        {"_DEBUG_", ascMessageAssertDebug},
    };
    ExpectReport("tVoice.Add");
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(lCase.Prefix.toStdString());
        fState = ascNotSet;
        fShown.clear();
        bool lThrew = false;
        try {
            Assert(false, lCase.Prefix + "tVoice.Add: %d", 3);
        } catch (const eAssertionFailed&) {
            lThrew = true;
        }
        TestClock().RunPending();
        EXPECT_EQ(lThrew, lCase.Throws);
        EXPECT_EQ(fState, lCase.State);
        EXPECT_EQ(fShown.size(), lCase.IsShown);
        EXPECT_EQ(Reports().back().Text, "tVoice.Add: 3");
        EXPECT_TRUE(Reports().back().Hint.startsWith("diagnostics_test.cpp("));
    }
}

TEST_F(Diagnostics, DebugAndInternalMessagesAreNotShown)
{
    AllowReport();
    for (const tOSMessageType lType : cEnumMembers<tOSMessageType>)
        OSShowMessageStr(lType, EnumName(lType), "hint");

    QStringList lTexts;
    for (const tDialogRequest& lRequest : fShown)
        lTexts << lRequest.Text;
    EXPECT_THAT(lTexts, ElementsAre("omtGeneral", "omtAlert", "omtException", "omtAssert", "omtPending"));
    EXPECT_EQ(fShown.at(0).FullText(), "omtGeneral\n\nhint");
    EXPECT_EQ(ReportCount("hint"), cEnumCount<tOSMessageType>);
}

TEST_F(Diagnostics, GuardedReportsAtOnceAndShowsLater)
{
    ExpectReport("tPiano.Paint | No keys");
    ExpectReport("tPiano.Count | Unknown exception");
    EXPECT_TRUE(Guarded("tPiano.Paint", [] {}));
    EXPECT_EQ(Guarded("tPiano.Count", [] { return 88; }), 88);
    EXPECT_FALSE(Guarded("tPiano.Paint", [] { throw eError("No keys"); }));
    EXPECT_FALSE(GuardedInternal("tPiano.Count", []() -> int { throw 1; }));

    EXPECT_TRUE(fShown.empty());
    TestClock().RunPending();
    EXPECT_EQ(fShown.size(), 1u);
}

TEST_F(Diagnostics, AGuardedConnectionReportsItsFailuresAndEndsWithItsReceiver)
{
    ExpectReport("tLabel.Rename | Empty name");
    QObject lSender;
    QStringList lNames;
    int lCalls = 0;
    {
        const QObject lReceiver;
        ConnectGuarded(&lSender, &QObject::objectNameChanged, &lReceiver, "tLabel.Rename", [&](const QString& aName) {
            if (aName.isEmpty())
                throw eError("Empty name");
            lNames << aName;
        });
        ConnectGuarded(&lSender, &QObject::objectNameChanged, &lReceiver, "tLabel.Count", [&] { ++lCalls; });
        lSender.setObjectName("Tonic");
        lSender.setObjectName("");
    }
    lSender.setObjectName("Dominant");

    EXPECT_EQ(lNames, QStringList{"Tonic"});
    EXPECT_EQ(lCalls, 2);
    EXPECT_EQ(ReportCount("Empty name"), 1);
}

TEST_F(Diagnostics, AnotherThreadLogsAtOnceAndLeavesTheRestToTheMainThread)
{
    ExpectReport("Device lost");
    SetStateContextProvider(tStateContext::scLesson, [] { return QString("Lesson 2"); });
    std::jthread([] { OSShowMessageStr(omtAlert, "Device lost"); }).join();
    EXPECT_EQ(Reports().size(), 1u);
    EXPECT_TRUE(fShown.empty() && fMessages.empty());

    TestClock().RunPending();
    EXPECT_EQ(fShown.size(), 1u);
    EXPECT_EQ(fMessages.at(0).ContextLesson, "Lesson 2");
    EXPECT_EQ(GetStateContextTexts(tEnumSet<tStateContext>::All()), "Lesson 2");
}

TEST_F(Diagnostics, FailuresOfTheReportingItselfDoNotLoop)
{
    AllowReport();
    int lCalls = 0;
    SetStateContextProvider(tStateContext::scScreen, []() -> QString { FailAssertion("No screen"); });
    SetAppStateSink([&](tAppStateChanged, const tAppStateInfo&) {
        ++lCalls;
        FailAssertion("Analytics is broken");
    });
    WarnInternal("100% wrong");
    EXPECT_EQ(lCalls, 1);
    EXPECT_EQ(Reports().front().Text, "100% wrong");

    DialogHooks().ShowDialog = [&](const tDialogRequest&, tDialogCloseProc) { throw eError("No window"); };
    OSShowMessageAsync(omtAlert, "Hello");
    TestClock().RunPending();
    EXPECT_EQ(ReportCount("No window"), 1);
}

TEST(Dialogs, AnswersReachTheCloseProcedureWhichMayThrow)
{
    ExpectReport("OSMessageDialog | Disk full");
    TestDialogs().Answers = {mrYes};
    tModalResult lResult = mrNone;
    OSMessageDialog(omtGeneral, "Save?", {}, cButtonsYesNo, tDialogType::mtConfirmation, [&](tModalResult aResult) {
        lResult = aResult;
        throw eError("Disk full");
    });
    EXPECT_EQ(lResult, mrNone);
    TestClock().RunPending();
    EXPECT_EQ(lResult, mrYes);
}

TEST(Dialogs, WithoutWidgetsNothingIsConfirmed)
{
    DialogHooks() = {};
    EXPECT_EQ(OSMessageDlg(omtGeneral, "Delete?", {}, cButtonsYesNo, tDialogType::mtConfirmation), mrNo);
    EXPECT_EQ(OSMessageDlg(omtGeneral, "Save?", {}, cButtonsYesNoCancel, tDialogType::mtConfirmation), mrCancel);

    std::optional<bool> lConfirmed;
    OSInputQuery("Name", {}, "Ann", [&](bool aConfirmed, const QString&) { lConfirmed = aConfirmed; });
    EXPECT_EQ(lConfirmed, false);

    ExpectReport("gShowCustomMessageBoxHtml=nil");
    OSCustomMessageBoxHtml("<b>News</b>", {"OK"}, [](int) { ADD_FAILURE(); });
    ExpectReport("gShowCustomMessageBox=nil");
    OSCustomMessageBox("News", "A new version", {"OK"}, [](int) { ADD_FAILURE(); });
}

TEST(PostModalStack, RunsBackwardsOnceAndPassesTheResultOn)
{
    std::vector<bool> lSeen;
    tPostModalStack lStack;
    lStack.Add([&](bool& aResult) { lSeen.push_back(aResult); });
    lStack.Add([&](bool& aResult) { lSeen.push_back(std::exchange(aResult, false)); });
    EXPECT_FALSE(lStack.ExecuteAll(true));
    EXPECT_TRUE(lStack.ExecuteAll(true));
    EXPECT_THAT(lSeen, ElementsAre(true, false));
}
