#pragma once

#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <vector>

// The built program as a user meets it: started on the virtual screen that the test runs on (scripts/with-display),
// from an empty home folder, clicked and typed at through the X server, and ended by closing its window.
// The program shows where its widgets are through the file named by KELVORANE_WIDGET_PROBE.

/// How long the program may take for any one step.
constexpr int cProgramTimeoutMs = 60000;

/// Waits for a condition about the program.
bool WaitFor(const std::function<bool()>& aCondition, int aTimeoutMs = cProgramTimeoutMs);

/// Runs one of the X tools and gives what it printed.
QString RunTool(const QString& aProgram, const QStringList& aArguments);

/// A visible widget, as the program described it.
struct tShownWidget {
    QString Class;
    QString Name;
    QRect Place;
    QString Text;
    /// "checked" or "unchecked" for a box or a switch, "playing" for the exercise's buttons while one plays.
    QString State;
};

/// The program, started in a home folder that outlives it, so that a second run finds what the first one saved.
class tRunningProgram {
public:
    /// aDisplay, if given, is the X display to show the windows on.
    tRunningProgram(const QTemporaryDir& aHome, bool aSoundServers, const QString& aDisplay = {});
    ~tRunningProgram();
    Q_DISABLE_COPY_MOVE(tRunningProgram)

    QString ProbeFile() const { return fHome + "/widgets.txt"; }
    QString DataFolder() const { return fHome + "/data/Kelvorane/7.0/Data"; }
    bool Running() const { return fProcess.state() == QProcess::Running; }

    std::vector<tShownWidget> Widgets() const;
    /// The aIndex-th visible widget of this class and, if given, this object name, once the program shows it.
    std::optional<tShownWidget> WaitForWidget(const QString& aClass, const QString& aName = {}, int aIndex = 0) const;
    std::optional<tShownWidget> Find(const QString& aClass, const QString& aName = {}, int aIndex = 0) const;
    /// How many visible widgets of this class there are.
    int Count(const QString& aClass) const;
    /// Whether a label or button shows this text.
    bool Shows(const QString& aText) const;
    /// Whether a label or button shows a text that starts so.
    bool ShowsTextStarting(const QString& aStart) const;
    /// The widget, once it has stayed in one place for a while: screens slide in.
    std::optional<tShownWidget> WaitForSteadyWidget(const QString& aClass, const QString& aName = {},
                                                    int aIndex = 0) const;

    /// Clicks the middle of the widget, once the program shows it in its place.
    bool Click(const QString& aClass, const QString& aName = {}, int aIndex = 0) const;
    static void Click(const tShownWidget& aWidget);
    /// From the home screen: customized practice of the aIndex-th exercise of the collection, up to its setup.
    bool OpenCustomizedPractice(int aIndex) const;
    /// From the setup editor to the exercise screen.
    bool BeginWithSetup() const;
    /// Both, with the setup as it is.
    bool BeginCustomizedPractice(int aIndex) const { return OpenCustomizedPractice(aIndex) && BeginWithSetup(); }

    /// The program's main window, once the window manager shows it.
    QString Window();
    /// Closes the main window as a user does, with the window manager's key, and waits for the end of the run.
    bool CloseWindow();

    bool Ended() { return fProcess.waitForFinished(cProgramTimeoutMs); }
    int ExitCode() const { return fProcess.exitStatus() == QProcess::NormalExit ? fProcess.exitCode() : -1; }
    QString Errors() const;

private:
    QString fHome;
    QProcess fProcess;
};

/// What a clean run leaves on its error output: no crash of the allocator, no exception, no internal warning.
void ExpectCleanEnd(const tRunningProgram& aProgram);

/// What the loudspeakers play, as heard from their monitor.
class tLoudspeakers {
public:
    explicit tLoudspeakers(const QString& aFile);
    ~tLoudspeakers();
    Q_DISABLE_COPY_MOVE(tLoudspeakers)

    /// How much has been recorded so far.
    qint64 Position() const;
    /// Whether something louder than a whisper was played after the position.
    bool HeardSince(qint64 aPosition) const;

private:
    QString fFile;
    QProcess fRecorder;
};
