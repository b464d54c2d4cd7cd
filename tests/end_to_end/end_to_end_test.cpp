#include "end_to_end/running_program.h"
#include "support/foundation/test_environment.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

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
    // Started means the home screen in its place, not just a window
    ASSERT_TRUE(lProgram.WaitForSteadyWidget("QWidget", "AID_More")) << lProgram.Errors().toStdString();
    EXPECT_TRUE(WaitFor([&] { return QFileInfo::exists(lProgram.DataFolder() + "/Userindx.da6"); }));
    ASSERT_TRUE(lProgram.CloseWindow());
    ExpectCleanEnd(lProgram);
}

TEST_F(EndToEnd, EndsWithoutACrashWhenItsDisplayGoesAwayWithoutSoundServer)
{
    QProcess lScreen;
    lScreen.setStandardErrorFile(QProcess::nullDevice());
    lScreen.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
    ASSERT_TRUE(lScreen.waitForReadyRead(cProgramTimeoutMs));
    const QString lDisplay = ":" + QString::fromLatin1(lScreen.readLine()).trimmed();
    tRunningProgram lProgram(fHome, false, lDisplay);
    ASSERT_TRUE(lProgram.WaitForWidget("tHomeScreenFrame")) << lProgram.Errors().toStdString();

    lScreen.terminate();
    ASSERT_TRUE(lScreen.waitForFinished(cProgramTimeoutMs));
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
        // Customized practice of interval identification, with the setup as it is
        ASSERT_TRUE(lProgram.BeginCustomizedPractice(1)) << lProgram.Errors().toStdString();

        // Each question is heard before it is answered, until the lesson's end
        bool lLast = false;
        for (int lAnswered = 1; !lLast && lAnswered <= 100; ++lAnswered) {
            const qint64 lBefore = lSpeakers.Position();
            ASSERT_TRUE(lProgram.Click("tCtrlSkinBtnInternal"));  // New question
            ASSERT_TRUE(WaitFor([&] { return lSpeakers.HeardSince(lBefore); }))
                << "question " << lAnswered << " was not heard";
            ASSERT_TRUE(lProgram.Click("tCtrlSkinBtnMultipleChoice"));
            const QString lProgress = QStringLiteral("%1 of ").arg(lAnswered);
            ASSERT_TRUE(WaitFor([&] { return lProgram.ShowsTextStarting(lProgress); }))
                << "answer " << lAnswered << " was not taken";
            lLast = lProgram.ShowsTextStarting(QStringLiteral("%1 of %1 ").arg(lAnswered));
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
