#include "support/foundation/test_environment.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// The built program as a user meets it: started on the virtual screen that the test runs on (scripts/with-display),
// from an empty home folder, clicked and typed at through the X server, and ended by closing its window.
// The program shows where its widgets are through the file named by KELVORANE_WIDGET_PROBE.

namespace {

constexpr int cTimeoutMs = 60000;

/// Waits for a condition about another process, which no simulated clock drives.
bool WaitFor(const std::function<bool()>& aCondition, int aTimeoutMs = cTimeoutMs)
{
    const QDeadlineTimer lDeadline(aTimeoutMs);
    while (!aCondition()) {
        if (lDeadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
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
    tRunningProgram(const QTemporaryDir& aHome, bool aSoundServers) : fHome(aHome.path())
    {
        QProcessEnvironment lEnvironment = QProcessEnvironment::systemEnvironment();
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

    /// The first visible widget of this class, once the program shows one.
    std::optional<tShownWidget> WaitForWidget(const QString& aClass)
    {
        std::optional<tShownWidget> lFound;
        WaitFor([&] {
            for (const tShownWidget& lWidget : Widgets())
                if (lWidget.Class == aClass && !lWidget.Place.isEmpty())
                    lFound = lWidget;
            return lFound.has_value() || !Running();
        });
        return lFound;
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

TEST_F(EndToEnd, ANewUserStartsWithSoundServersAndIsFoundAgainAfterARestart)
{
    const QString lUsers = fHome.filePath("data/Kelvorane/7.0/Data/Userindx.da6");
    {
        tRunningProgram lProgram(fHome, true);
        ASSERT_TRUE(lProgram.WaitForWidget("tHomeScreenFrame")) << lProgram.Errors().toStdString();
        ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(lUsers); }));
        ASSERT_TRUE(lProgram.CloseWindow());
        ExpectCleanEnd(lProgram);
    }
    const QDateTime lMade = QFileInfo(lUsers).lastModified();
    {
        tRunningProgram lProgram(fHome, true);
        ASSERT_TRUE(lProgram.WaitForWidget("tHomeScreenFrame")) << lProgram.Errors().toStdString();
        ASSERT_TRUE(lProgram.CloseWindow());
        ExpectCleanEnd(lProgram);
    }
    // The user of the first run was found, not made again
    EXPECT_EQ(QFileInfo(lUsers).lastModified(), lMade);
}

}  // namespace
