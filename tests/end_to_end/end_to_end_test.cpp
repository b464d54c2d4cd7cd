#include "support/foundation/test_environment.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

// The built program as a user meets it: started on the virtual screen that the test runs on (scripts/with-display),
// from an empty home folder, clicked and typed at through the X server, and ended by closing its window.
// The program shows where its widgets are through the file named by KELVORANE_WIDGET_PROBE.

namespace {

constexpr int cTimeoutMs = 60000;
constexpr int cSteadyMs = 300;

/// Waits for a condition about the program.
bool WaitFor(const std::function<bool()>& aCondition, int aTimeoutMs = cTimeoutMs)
{
    return WaitForProcess(aCondition, aTimeoutMs);
}

/// Runs one of the X tools and gives what it printed.
QString RunTool(const QString& aProgram, const QStringList& aArguments)
{
    QProcess lTool;
    lTool.start(aProgram, aArguments);
    lTool.waitForFinished(cTimeoutMs);
    return QString::fromUtf8(lTool.readAllStandardOutput()).trimmed();
}

/// A visible widget, as the program described it.
struct tShownWidget {
    QString Class;
    QString Name;
    QRect Place;
    QString Text;
};

/// The program, started in a home folder that outlives it, so that a second run finds what the first one saved.
class tRunningProgram {
public:
    /// aDisplay, if given, is the X display to show the windows on.
    tRunningProgram(const QTemporaryDir& aHome, bool aSoundServers, const QString& aDisplay = {}) : fHome(aHome.path())
    {
        QProcessEnvironment lEnvironment = QProcessEnvironment::systemEnvironment();
        if (!aDisplay.isEmpty())
            lEnvironment.insert("DISPLAY", aDisplay);
        lEnvironment.insert("HOME", fHome);
        lEnvironment.insert("QT_QPA_PLATFORM", "xcb");  // the tests' own processes draw off the screen
        lEnvironment.insert("XDG_DATA_HOME", fHome + "/data");
        lEnvironment.insert("XDG_CONFIG_HOME", fHome + "/config");
        lEnvironment.insert("XDG_CACHE_HOME", fHome + "/cache");
        lEnvironment.insert("KELVORANE_WIDGET_PROBE", ProbeFile());
        if (!aSoundServers) {
            // Neither a PulseAudio nor a JACK server answers, and none is started on demand
            lEnvironment.insert("XDG_RUNTIME_DIR", fHome);
            lEnvironment.insert("PULSE_SERVER", "unix:" + fHome + "/no-server");
            lEnvironment.insert("JACK_DEFAULT_SERVER", "no-server");
            lEnvironment.insert("JACK_NO_START_SERVER", "1");
        }
        QFile::remove(ProbeFile());
        fProcess.setProcessEnvironment(lEnvironment);
        // To files, which fill no pipe while the test is busy elsewhere
        fProcess.setStandardOutputFile(fHome + "/output.txt");
        fProcess.setStandardErrorFile(fHome + "/errors.txt");
        fProcess.start(QStringLiteral(KELVORANE_PROGRAM_DIR) + "/KelvoraneFMX", {});
        fProcess.waitForStarted(cTimeoutMs);
    }
    ~tRunningProgram()
    {
        if (fProcess.state() != QProcess::NotRunning) {
            fProcess.kill();
            fProcess.waitForFinished();
        }
    }
    Q_DISABLE_COPY_MOVE(tRunningProgram)

    QString ProbeFile() const { return fHome + "/widgets.txt"; }
    QString DataFolder() const { return fHome + "/data/Kelvorane/7.0/Data"; }
    bool Running() const { return fProcess.state() == QProcess::Running; }

    std::vector<tShownWidget> Widgets() const
    {
        QFile lFile(ProbeFile());
        std::vector<tShownWidget> lWidgets;
        if (!lFile.open(QIODevice::ReadOnly))
            return lWidgets;
        for (const QString& lLine : QString::fromUtf8(lFile.readAll()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList lFields = lLine.split('\t');
            const QStringList lPlace = lFields.value(2).split(',');
            if (lFields.size() < 4 || lPlace.size() != 4)
                continue;
            lWidgets.push_back({lFields[0], lFields[1],
                                QRect(lPlace[0].toInt(), lPlace[1].toInt(), lPlace[2].toInt(), lPlace[3].toInt()),
                                lFields[3]});
        }
        return lWidgets;
    }

    /// The aIndex-th visible widget of this class and, if given, this object name, once the program shows it.
    std::optional<tShownWidget> WaitForWidget(const QString& aClass, const QString& aName = {}, int aIndex = 0) const
    {
        std::optional<tShownWidget> lFound;
        WaitFor([&] {
            lFound = Find(aClass, aName, aIndex);
            return lFound.has_value() || !Running();
        });
        return lFound;
    }
    std::optional<tShownWidget> Find(const QString& aClass, const QString& aName = {}, int aIndex = 0) const
    {
        for (const tShownWidget& lWidget : Widgets())
            if ((aClass.isEmpty() || lWidget.Class == aClass) && (aName.isEmpty() || lWidget.Name == aName)
                && !lWidget.Place.isEmpty() && aIndex-- == 0)
                return lWidget;
        return std::nullopt;
    }
    /// How many visible widgets of this class there are.
    int Count(const QString& aClass) const
    {
        const std::vector<tShownWidget> lWidgets = Widgets();
        return int(std::ranges::count(lWidgets, aClass, &tShownWidget::Class));
    }
    /// Whether a label shows this text.
    bool Shows(const QString& aText) const
    {
        const std::vector<tShownWidget> lWidgets = Widgets();
        return std::ranges::any_of(lWidgets, [&](const tShownWidget& aWidget) { return aWidget.Text == aText; });
    }

    /// The widget, once it has stayed in one place for a while: screens slide in.
    std::optional<tShownWidget> WaitForSteadyWidget(const QString& aClass, const QString& aName = {},
                                                    int aIndex = 0) const
    {
        std::optional<tShownWidget> lWidget;
        QRect lPlace;
        QDeadlineTimer lSteady(cSteadyMs);
        WaitFor([&] {
            lWidget = Find(aClass, aName, aIndex);
            if (!lWidget || lWidget->Place != lPlace) {
                lPlace = lWidget ? lWidget->Place : QRect();
                lSteady.setRemainingTime(cSteadyMs);
            }
            return (lWidget && lSteady.hasExpired()) || !Running();
        });
        return Running() ? lWidget : std::nullopt;
    }

    /// Clicks the middle of the widget, once the program shows it in its place.
    bool Click(const QString& aClass, const QString& aName = {}, int aIndex = 0) const
    {
        const std::optional<tShownWidget> lWidget = WaitForSteadyWidget(aClass, aName, aIndex);
        if (!lWidget)
            return false;
        const QPoint lMiddle = lWidget->Place.center();
        RunTool("xdotool",
                {"mousemove", "--sync", QString::number(lMiddle.x()), QString::number(lMiddle.y()), "click", "1"});
        return true;
    }

    /// The program's main window, once the window manager shows it.
    QString Window()
    {
        QString lWindow;
        WaitFor([&] {
            lWindow = RunTool("xdotool", {"search", "--onlyvisible", "--pid", QString::number(fProcess.processId())})
                          .section('\n', -1);
            return !lWindow.isEmpty() || !Running();
        });
        return lWindow;
    }

    /// Closes the main window as a user does, with the window manager's key, and waits for the end of the run.
    bool CloseWindow()
    {
        const QString lWindow = Window();
        if (lWindow.isEmpty())
            return false;
        RunTool("xdotool", {"windowactivate", "--sync", lWindow, "key", "--clearmodifiers", "alt+F4"});
        return fProcess.waitForFinished(cTimeoutMs);
    }

    bool Ended() { return fProcess.waitForFinished(cTimeoutMs); }
    int ExitCode() const { return fProcess.exitStatus() == QProcess::NormalExit ? fProcess.exitCode() : -1; }
    QString Errors() const
    {
        QFile lFile(fHome + "/errors.txt");
        return lFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(lFile.readAll()) : QString();
    }

private:
    QString fHome;
    QProcess fProcess;
};

/// What the loudspeakers play, as heard from their monitor.
class tLoudspeakers {
public:
    explicit tLoudspeakers(const QString& aFile) : fFile(aFile)
    {
        fRecorder.setStandardOutputFile(QProcess::nullDevice());
        fRecorder.setStandardErrorFile(QProcess::nullDevice());
        fRecorder.start("parec", {"--device=speakers.monitor", "--format=s16le", "--channels=1", "--rate=8000", "--raw",
                                  "--latency-msec=20", aFile});
        fRecorder.waitForStarted(cTimeoutMs);
    }
    ~tLoudspeakers()
    {
        fRecorder.kill();
        fRecorder.waitForFinished();
    }
    Q_DISABLE_COPY_MOVE(tLoudspeakers)

    /// How much has been recorded so far.
    qint64 Position() const { return QFileInfo(fFile).size(); }
    /// Whether something louder than a whisper was played after the position.
    bool HeardSince(qint64 aPosition) const
    {
        QFile lFile(fFile);
        if (!lFile.open(QIODevice::ReadOnly) || !lFile.seek(aPosition & ~qint64(1)))
            return false;
        const QByteArray lBytes = lFile.readAll();
        const auto* const lSamples = reinterpret_cast<const qint16*>(lBytes.constData());
        constexpr int cWindow = 400;  // 50 ms
        for (qsizetype lStart = 0; lStart + cWindow <= lBytes.size() / 2; lStart += cWindow) {
            double lEnergy = 0;
            for (int lIndex = 0; lIndex < cWindow; ++lIndex)
                lEnergy += double(lSamples[lStart + lIndex]) * lSamples[lStart + lIndex];
            if (lEnergy / cWindow > 200.0 * 200.0)
                return true;
        }
        return false;
    }

private:
    QString fFile;
    QProcess fRecorder;
};

/// What a clean run leaves on its error output: no crash of the allocator, no exception, no internal warning.
void ExpectCleanEnd(const tRunningProgram& aProgram)
{
    EXPECT_EQ(aProgram.ExitCode(), 0);
    const QString lErrors = aProgram.Errors();
    for (const char* const lSign : {"xception", "double free", "WARN", "runtime error", "Sanitizer"})
        EXPECT_FALSE(lErrors.contains(lSign)) << lErrors.toStdString();
}

class EndToEnd : public testing::Test {
protected:
    EndToEnd()
    {
        // The program runs in a process of its own; its reports do not reach this one
        AllowReport();
    }
    QTemporaryDir fHome;
};

TEST_F(EndToEnd, StartsAndClosesCleanlyWithoutSoundServer)
{
    tRunningProgram lProgram(fHome, false);
    ASSERT_TRUE(lProgram.WaitForWidget("tMainForm")) << lProgram.Errors().toStdString();
    EXPECT_TRUE(WaitFor([&] { return QFileInfo::exists(lProgram.DataFolder() + "/Userindx.da6"); }));
    ASSERT_TRUE(lProgram.CloseWindow());
    ExpectCleanEnd(lProgram);
}

TEST_F(EndToEnd, EndsWithoutACrashWhenItsDisplayGoesAwayWithoutSoundServer)
{
    QProcess lScreen;
    lScreen.setStandardErrorFile(QProcess::nullDevice());
    lScreen.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
    ASSERT_TRUE(lScreen.waitForReadyRead(cTimeoutMs));
    const QString lDisplay = ":" + QString::fromLatin1(lScreen.readLine()).trimmed();
    tRunningProgram lProgram(fHome, false, lDisplay);
    ASSERT_TRUE(lProgram.WaitForWidget("tHomeScreenFrame")) << lProgram.Errors().toStdString();

    lScreen.terminate();
    ASSERT_TRUE(lScreen.waitForFinished(cTimeoutMs));
    ASSERT_TRUE(lProgram.Ended());
    // It ends with a failure, but on its own: no crash, and nothing freed twice on the way out
    EXPECT_EQ(lProgram.ExitCode(), EXIT_FAILURE);
    const QString lErrors = lProgram.Errors();
    for (const char* const lSign : {"double free", "Sanitizer", "runtime error"})
        EXPECT_FALSE(lErrors.contains(lSign)) << lErrors.toStdString();
}

TEST_F(EndToEnd, ANewUserHearsIntervalsAnswersThemByMouseAndFindsTheResultAfterARestart)
{
    const QString lResults = fHome.filePath("data/Kelvorane/7.0/Data/Results");
    {
        tRunningProgram lProgram(fHome, true);
        const tLoudspeakers lSpeakers(fHome.filePath("speakers.raw"));
        // Customized practice, interval identification, and the setup as it is
        // Customized practice is the last of the training modes, after those of the courses that are installed
        ASSERT_TRUE(lProgram.WaitForSteadyWidget("QWidget", "AID_More")) << lProgram.Errors().toStdString();
        ASSERT_TRUE(lProgram.Click("tListBoxItemModeList",
                                   "ModeItem_" + QString::number(lProgram.Count("tListBoxItemModeList") - 1)));
        ASSERT_TRUE(lProgram.WaitForWidget("tCtrlCollection", "Collection_Activity"));
        ASSERT_TRUE(lProgram.Click("tCtrlCollectionItem", {}, 1));
        ASSERT_TRUE(lProgram.Click("QPushButton", "Button_Begin"));
        ASSERT_TRUE(WaitFor([&] { return !lProgram.Find("QWidget", "Layout_LessonChoice"); }));
        ASSERT_TRUE(lProgram.WaitForWidget("tExSetupMainFrame"));
        ASSERT_TRUE(lProgram.Click("QPushButton", "Button_Begin"));
        ASSERT_TRUE(WaitFor([&] { return !lProgram.Find("tExSetupMainFrame"); }));

        // Each question is heard before it is answered, until the lesson's end
        const auto lShowsProgress = [&](const QString& aStart) {
            const std::vector<tShownWidget> lWidgets = lProgram.Widgets();
            return std::ranges::any_of(lWidgets,
                                       [&](const tShownWidget& aWidget) { return aWidget.Text.startsWith(aStart); });
        };
        bool lLast = false;
        for (int lAnswered = 1; !lLast && lAnswered <= 100; ++lAnswered) {
            const qint64 lBefore = lSpeakers.Position();
            ASSERT_TRUE(lProgram.Click("tCtrlSkinBtnInternal"));  // New question
            ASSERT_TRUE(WaitFor([&] { return lSpeakers.HeardSince(lBefore); }))
                << "question " << lAnswered << " was not heard";
            ASSERT_TRUE(lProgram.Click("tCtrlSkinBtnMultipleChoice"));
            const QString lProgress = QStringLiteral("%1 of ").arg(lAnswered);
            ASSERT_TRUE(WaitFor([&] { return lShowsProgress(lProgress); }))
                << "answer " << lAnswered << " was not taken";
            lLast = lShowsProgress(QStringLiteral("%1 of %1 ").arg(lAnswered));
        }
        ASSERT_TRUE(lLast);
        ASSERT_TRUE(lProgram.Click("tCtrlSkinBtnInternal"));  // Finish lesson
        ASSERT_TRUE(lProgram.WaitForWidget({}, "LessonFinishArea"));
        ASSERT_TRUE(lProgram.CloseWindow());
        ExpectCleanEnd(lProgram);
    }
    // The lesson's answers were saved in the user's results file
    const QFileInfoList lFiles = QDir(lResults).entryInfoList({"Res*.da6"}, QDir::Files);
    ASSERT_EQ(lFiles.size(), 1);
    const qint64 lSaved = lFiles.front().size();
    EXPECT_GT(lSaved, 0);
    {
        tRunningProgram lProgram(fHome, true);
        ASSERT_TRUE(lProgram.Click("QWidget", "AID_Results")) << lProgram.Errors().toStdString();
        ASSERT_TRUE(lProgram.WaitForWidget("QLabel", "Label_Title"));
        EXPECT_TRUE(lProgram.Shows("Overview"));
        ASSERT_TRUE(lProgram.CloseWindow());
        ExpectCleanEnd(lProgram);
    }
    EXPECT_EQ(QFileInfo(lFiles.front().filePath()).size(), lSaved) << "the results were not read back whole";
}

}  // namespace
