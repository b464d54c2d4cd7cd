#include "end_to_end/running_program.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

#include "support/foundation/test_environment.h"

namespace {

constexpr int cSteadyMs = 300;

}  // namespace

bool WaitFor(const std::function<bool()>& aCondition, int aTimeoutMs)
{
    return WaitForProcess(aCondition, aTimeoutMs);
}

QString RunTool(const QString& aProgram, const QStringList& aArguments)
{
    QProcess lTool;
    lTool.start(aProgram, aArguments);
    lTool.waitForFinished(cProgramTimeoutMs);
    return QString::fromUtf8(lTool.readAllStandardOutput()).trimmed();
}

tRunningProgram::tRunningProgram(const QTemporaryDir& aHome, bool aSoundServers, const QString& aDisplay)
    : fHome(aHome.path())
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
    fProcess.waitForStarted(cProgramTimeoutMs);
}

tRunningProgram::~tRunningProgram()
{
    if (fProcess.state() != QProcess::NotRunning) {
        fProcess.kill();
        fProcess.waitForFinished();
    }
}

std::vector<tShownWidget> tRunningProgram::Widgets() const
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
                            lFields[3], lFields.value(4)});
    }
    return lWidgets;
}

std::optional<tShownWidget> tRunningProgram::WaitForWidget(const QString& aClass, const QString& aName,
                                                           int aIndex) const
{
    std::optional<tShownWidget> lFound;
    WaitFor([&] {
        lFound = Find(aClass, aName, aIndex);
        return lFound.has_value() || !Running();
    });
    return lFound;
}

std::optional<tShownWidget> tRunningProgram::Find(const QString& aClass, const QString& aName, int aIndex) const
{
    for (const tShownWidget& lWidget : Widgets())
        if ((aClass.isEmpty() || lWidget.Class == aClass) && (aName.isEmpty() || lWidget.Name == aName)
            && !lWidget.Place.isEmpty() && aIndex-- == 0)
            return lWidget;
    return std::nullopt;
}

int tRunningProgram::Count(const QString& aClass) const
{
    const std::vector<tShownWidget> lWidgets = Widgets();
    return int(std::ranges::count(lWidgets, aClass, &tShownWidget::Class));
}

bool tRunningProgram::Shows(const QString& aText) const
{
    const std::vector<tShownWidget> lWidgets = Widgets();
    return std::ranges::any_of(lWidgets, [&](const tShownWidget& aWidget) { return aWidget.Text == aText; });
}

bool tRunningProgram::ShowsTextStarting(const QString& aStart) const
{
    const std::vector<tShownWidget> lWidgets = Widgets();
    return std::ranges::any_of(lWidgets, [&](const tShownWidget& aWidget) { return aWidget.Text.startsWith(aStart); });
}

std::optional<tShownWidget> tRunningProgram::WaitForSteadyWidget(const QString& aClass, const QString& aName,
                                                                 int aIndex) const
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

bool tRunningProgram::Click(const QString& aClass, const QString& aName, int aIndex) const
{
    const std::optional<tShownWidget> lWidget = WaitForSteadyWidget(aClass, aName, aIndex);
    if (lWidget)
        Click(*lWidget);
    return lWidget.has_value();
}

void tRunningProgram::Click(const tShownWidget& aWidget)
{
    const QPoint lMiddle = aWidget.Place.center();
    RunTool("xdotool",
            {"mousemove", "--sync", QString::number(lMiddle.x()), QString::number(lMiddle.y()), "click", "1"});
}

bool tRunningProgram::OpenCustomizedPractice(int aIndex) const
{
    // Customized practice is the last of the training modes, after those of the courses that are installed
    return WaitForSteadyWidget("QWidget", "AID_More")
           && Click("tListBoxItemModeList", "ModeItem_" + QString::number(Count("tListBoxItemModeList") - 1))
           && WaitForWidget("tCtrlCollection", "Collection_Activity") && Click("tCtrlCollectionItem", {}, aIndex)
           && Click("QPushButton", "Button_Begin") && WaitFor([&] { return !Find("QWidget", "Layout_LessonChoice"); })
           && WaitForWidget("tExSetupMainFrame");
}

bool tRunningProgram::BeginWithSetup() const
{
    return Click("QPushButton", "Button_Begin") && WaitFor([&] { return !Find("tExSetupMainFrame"); });
}

QString tRunningProgram::Window()
{
    QString lWindow;
    WaitFor([&] {
        lWindow = RunTool("xdotool", {"search", "--onlyvisible", "--pid", QString::number(fProcess.processId())})
                      .section('\n', -1);
        return !lWindow.isEmpty() || !Running();
    });
    return lWindow;
}

bool tRunningProgram::CloseWindow()
{
    const QString lWindow = Window();
    if (lWindow.isEmpty())
        return false;
    RunTool("xdotool", {"windowactivate", "--sync", lWindow, "key", "--clearmodifiers", "alt+F4"});
    return fProcess.waitForFinished(cProgramTimeoutMs);
}

QString tRunningProgram::Errors() const
{
    QFile lFile(fHome + "/errors.txt");
    return lFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(lFile.readAll()) : QString();
}

void ExpectCleanEnd(const tRunningProgram& aProgram)
{
    EXPECT_EQ(aProgram.ExitCode(), 0);
    const QString lErrors = aProgram.Errors();
    for (const char* const lSign : {"xception", "double free", "WARN", "runtime error", "Sanitizer"})
        EXPECT_FALSE(lErrors.contains(lSign)) << lErrors.toStdString();
}

tLoudspeakers::tLoudspeakers(const QString& aFile) : fFile(aFile)
{
    fRecorder.setStandardOutputFile(QProcess::nullDevice());
    fRecorder.setStandardErrorFile(QProcess::nullDevice());
    fRecorder.start("parec", {"--device=speakers.monitor", "--format=s16le", "--channels=1", "--rate=8000", "--raw",
                              "--latency-msec=20", aFile});
    fRecorder.waitForStarted(cProgramTimeoutMs);
}

tLoudspeakers::~tLoudspeakers()
{
    fRecorder.kill();
    fRecorder.waitForFinished();
}

qint64 tLoudspeakers::Position() const
{
    return QFileInfo(fFile).size();
}

bool tLoudspeakers::HeardSince(qint64 aPosition) const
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
