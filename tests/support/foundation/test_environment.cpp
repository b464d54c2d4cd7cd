#include "support/foundation/test_environment.h"

#include "foundation/app_state.h"
#include "foundation/assets/assets.h"
#include "foundation/languages.h"
#include "foundation/notify.h"
#include "foundation/prog_str.h"
#include "foundation/random.h"
#include "foundation/system/contact.h"
#include "foundation/system/developer_settings.h"
#include "foundation/system/paths.h"
#include "foundation/system/shell.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <mutex>

namespace {

constexpr std::uint32_t cRandomSeed = 1680;

/// The log of the running test, and what the test has announced.
class tReportLedger {
public:
    void Add(const tReport& aReport)
    {
        const std::scoped_lock lLock(fMutex);
        fReports.push_back(aReport);
    }

    std::vector<tReport> All()
    {
        const std::scoped_lock lLock(fMutex);
        return fReports;
    }

    void Announce(const QString& aFragment, bool aRequired)
    {
        fAllowed << aFragment;
        if (aRequired)
            fRequired << aFragment;
    }

    /// Fails the test where the log and the announcements disagree, and starts afresh.
    void Settle()
    {
        for (const QString& lFragment : std::exchange(fRequired, {})) {
            if (ReportCount(lFragment) == 0)
                ADD_FAILURE() << "An expected report did not come: " << lFragment.toStdString();
        }
        QStringList lUnexpected;
        for (const tReport& lReport : All()) {
            if (lReport.IsProblem && !IsAllowed(lReport.ToString()))
                lUnexpected << lReport.ToString();
        }
        lUnexpected.removeDuplicates();
        if (!lUnexpected.isEmpty())
            ADD_FAILURE() << "Unexpected reports:\n" << lUnexpected.join('\n').toStdString();

        fAllowed.clear();
        const std::scoped_lock lLock(fMutex);
        fReports.clear();
    }

private:
    bool IsAllowed(const QString& aReport) const
    {
        return std::ranges::any_of(fAllowed, [&](const QString& aFragment) { return aReport.contains(aFragment); });
    }

    std::mutex fMutex;  ///< guards `fReports`
    std::vector<tReport> fReports;
    QStringList fAllowed;
    QStringList fRequired;
};

struct tWorld {
    tSimulatedClock Clock;
    tReportLedger Ledger;
    tScriptedDialogs Dialogs;
    std::optional<QTemporaryDir> Folder;
};

/// Never destroyed, because objects with static lifetime may still use the clock.
tWorld& World()
{
    static tWorld& gWorld = *new tWorld;
    return gWorld;
}

template <class T>
std::optional<T> TakeFirst(std::deque<T>& aQueue)
{
    if (aQueue.empty())
        return std::nullopt;
    std::optional lFirst(std::move(aQueue.front()));
    aQueue.pop_front();
    return lFirst;
}

tModalResult AnswerDialog(const tDialogRequest& aRequest)
{
    TestDialogs().Shown.push_back(aRequest);
    const auto lAnswer = aRequest.Buttons.Count() > 1 ? TakeFirst(TestDialogs().Answers) : std::nullopt;
    return lAnswer.value_or(aRequest.DismissResult());
}

void ScriptDialogs()
{
    TestDialogs() = {};
    DialogHooks() = {
        .ShowDialog =
            [](const tDialogRequest& aRequest, tDialogCloseProc aOnClose) {
                Clock().Schedule(0, std::bind_front(std::move(aOnClose), AnswerDialog(aRequest)));
            },
        .ShowModalDialog = AnswerDialog,
        .InputQuery =
            [](const QString& aCaption, const QString&, const QString& aDefault, const QString& aHint,
               tInputCloseProc aOnClose) {
                TestDialogs().InputsShown.push_back({aCaption, aDefault, aHint});
                const auto lInput = TakeFirst(TestDialogs().Inputs);
                Clock().Schedule(0,
                                 std::bind_front(std::move(aOnClose), lInput.has_value(), lInput.value_or(aDefault)));
            },
        .Progress = []() -> iProgressGUI& { return TestDialogs().Progress; },
    };
    SetOpenDocumentHandler([](const QUrl& aUrl) {
        TestDialogs().Opened << aUrl.toString(QUrl::FullyEncoded);
        return true;
    });
}

void MoveIntoNewHome()
{
    World().Folder.emplace();
    const QString lHome = World().Folder->filePath("home");
    QDir().mkpath(lHome);
    QDir().mkpath(TestPath());
    qputenv("HOME", lHome.toLocal8Bit());
    // Files handed to other programs stay in the test's world too.
    const QString lTemp = World().Folder->filePath("tmp");
    QDir().mkpath(lTemp);
    qputenv("TMPDIR", lTemp.toLocal8Bit());
    gPath.Initialize(KELVORANE_PROGRAM_DIR, tKelvoranePath::StandardDataRoot());
    gContactInfo = {};
    gDeveloperSettings = {};
}

void ProvideAssets()
{
    if (!gAssetContainer) {
        gAssetContainer = std::make_unique<tAssetContainer>();
        gAssetContainer->LoadFromProgramBundle();
    }
}

void ResetWorld()
{
    World().Clock.Reset();
    InstallClock(&World().Clock);
    SetLogSink([](const tReport& aReport) { World().Ledger.Add(aReport); });
    SetAppStateSink({});
    for (const tStateContext lSlot : cEnumMembers<tStateContext>)
        SetStateContextProvider(lSlot, {});
    tGUINotify::ForgetLogin();
    ScriptDialogs();
    MoveIntoNewHome();
    ProvideAssets();
    SeedRandom(cRandomSeed);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    tProgStr::LoadLanguage(KELVORANE_PROGRAM_DIR "/Language", tLanguages::cDefaultLanguage);
}

class tIsolatingListener final : public testing::EmptyTestEventListener {
    void OnTestSuiteStart(const testing::TestSuite&) override { ResetWorld(); }
    void OnTestStart(const testing::TestInfo&) override { ResetWorld(); }
    void OnTestEnd(const testing::TestInfo&) override
    {
        World().Clock.Reset();
        SettleReports();
    }
    void OnTestProgramEnd(const testing::UnitTest&) override { World().Folder.reset(); }
};

}  // namespace

tSimulatedClock& TestClock()
{
    return World().Clock;
}

QString TestPath(const QString& aName)
{
    return World().Folder.value().filePath("files/") + aName;
}

void ExpectReport(const QString& aFragment)
{
    World().Ledger.Announce(aFragment, true);
}

void AllowReport(const QString& aFragment)
{
    World().Ledger.Announce(aFragment, false);
}

std::vector<tReport> Reports()
{
    return World().Ledger.All();
}

int ReportCount(const QString& aFragment)
{
    const auto lContainsFragment = [&](const tReport& aReport) { return aReport.ToString().contains(aFragment); };
    return static_cast<int>(std::ranges::count_if(Reports(), lContainsFragment));
}

void SettleReports()
{
    World().Ledger.Settle();
}

tScriptedDialogs& TestDialogs()
{
    return World().Dialogs;
}

bool WaitForProcess(const std::function<bool()>& aCondition, int aTimeoutMs)
{
    const QDeadlineTimer lDeadline(aTimeoutMs);
    while (!aCondition()) {
        if (lDeadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

void PrepareTestProcess()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("TZ", "UTC");
    tzset();
    // Without these, the user's folders follow HOME.
    for (const char* lName : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "LANGUAGE"})
        qunsetenv(lName);
}

void InstallTestEnvironment()
{
    testing::UnitTest::GetInstance()->listeners().Append(new tIsolatingListener);
}

void PrintTo(const QString& aText, std::ostream* aStream)
{
    *aStream << '"' << aText.toStdString() << '"';
}

void PrintTo(const QByteArray& aBytes, std::ostream* aStream)
{
    *aStream << testing::PrintToString(aBytes.toStdString());
}
