#include "support/foundation/test_environment.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

TEST(Program, StartsLogsTheUserInAndEndsCleanlyWhenTheSessionAsks)
{
    const QString lProgram = QStringLiteral(KELVORANE_PROGRAM_DIR) + "/KelvoraneFMX";
    ASSERT_TRUE(QFileInfo(lProgram).isExecutable()) << "the program is built with these tests";
    const QTemporaryDir lHome;
    QProcessEnvironment lEnvironment = QProcessEnvironment::systemEnvironment();
    lEnvironment.insert("QT_QPA_PLATFORM", "offscreen");
    lEnvironment.insert("XDG_DATA_HOME", lHome.filePath("data"));
    lEnvironment.insert("XDG_CONFIG_HOME", lHome.filePath("config"));
    QProcess lRun;
    lRun.setProcessEnvironment(lEnvironment);
    lRun.start(lProgram, {});
    ASSERT_TRUE(lRun.waitForStarted(10000));

    // The local user is made by the log-in, which runs once the main window and the exercise screen exist
    const QString lUsers = lHome.filePath("data/Kelvorane/7.0/Data/Userindx.da6");
    EXPECT_TRUE(
        WaitForProcess([&] { return QFileInfo::exists(lUsers) || lRun.state() == QProcess::NotRunning; }, 30000));
    ASSERT_EQ(lRun.state(), QProcess::Running) << lRun.readAllStandardError().toStdString();

    ::kill(static_cast<pid_t>(lRun.processId()), SIGTERM);
    ASSERT_TRUE(lRun.waitForFinished(30000));
    EXPECT_EQ(lRun.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(lRun.exitCode(), 0);
    const QString lErrors = QString::fromUtf8(lRun.readAllStandardError());
    EXPECT_FALSE(lErrors.contains("xception")) << lErrors.toStdString();
}
