#include "foundation/storage/os_files.h"
#include "foundation/storage/shared_files.h"

#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

constexpr char cContendedFileVariable[] = "KELVORANE_CONTENDED_FILE";

/// Starts this test program again, to run the current test as the other copy of the program.
void StartOtherCopy(QProcess& aProcess, const QString& aFileName)
{
    const testing::TestInfo* lTest = testing::UnitTest::GetInstance()->current_test_info();
    auto lEnvironment = QProcessEnvironment::systemEnvironment();
    lEnvironment.insert(cContendedFileVariable, aFileName);
    lEnvironment.insert("TMPDIR", TestPath());
    aProcess.setProcessEnvironment(lEnvironment);
    aProcess.start(QCoreApplication::applicationFilePath(),
                   {QString("--gtest_filter=%1.%2").arg(lTest->test_suite_name(), lTest->name())});
}

void AppendUnderLock(const QString& aFileName, int aTimes)
{
    AllowReport("Locked");
    while (aTimes > 0) {
        if (const auto lFile = tSharedFiles::OpenForWrite(aFileName, "Locked"))
            aTimes -= lFile->Replace(lFile->Content() + 'x');
    }
}

}  // namespace

TEST(Files, AWriteThatFailsLeavesTheOldFile)
{
    const QString lFileName = WriteTestFile(TestPath("User001.da6"), "old");
    ExpectReport("Cannot save");
    for (const int lSize : {2000, 200000}) {  // within the write buffer, and beyond it
        bool lSaved = false;
        {
            const tFullDisk lFullDisk(1000);
            lSaved = SafeReplaceFile(lFileName, QByteArray(lSize, 'n'))
                     || tSharedFiles::Save(lFileName, "Cannot save", QByteArray(lSize, 'n'));
        }
        EXPECT_FALSE(lSaved);
        EXPECT_EQ(ReadTestFile(lFileName), "old");
        EXPECT_EQ(OSFindFiles(TestPath(), "*"), QStringList{lFileName});
    }
}

TEST(Files, CopyingOverwritesOnlyWhenAllowed)
{
    const QString lSource = WriteTestFile(TestPath("a"), "new");
    const QString lDestination = WriteTestFile(TestPath("b"), "old");
    ExpectReport("OSCopyFile");
    EXPECT_FALSE(OSCopyFile(lSource, lDestination, true));
    EXPECT_FALSE(OSCopyFile(TestPath("missing"), lDestination, false));
    EXPECT_EQ(ReadTestFile(lDestination), "old");
    EXPECT_TRUE(OSCopyFile(lSource, lDestination, false));
    EXPECT_TRUE(OSCopyFile(lDestination, lDestination, false));
    EXPECT_EQ(ReadTestFile(lDestination), "new");
}

TEST(Files, MasksListFindAndDelete)
{
    for (const char* lName : {"b.tut", "Z.TUT", "a.1.tut", "c.txt", "sub/d.tut"})
        WriteTestFile(TestPath(lName));
    EXPECT_EQ(OSListFiles(TestPath("*.tut")), (QStringList{"Z", "a.1", "b"}));
    EXPECT_EQ(OSListFiles(TestPath("*.txt"), true), QStringList{"c.txt"});
    EXPECT_TRUE(OSDeletefiles(TestPath(), "*.tut"));
    EXPECT_EQ(OSFindFiles(TestPath(), "*", true), (QStringList{TestPath("c.txt"), TestPath("sub/d.tut")}));
    EXPECT_TRUE(OSFindFiles("", "*").isEmpty());
}

TEST(Files, NamesAreMadeSafe)
{
    const std::tuple<const char*, int, const char*> cCases[] = {
        {R"( a:*/|\<>?"b. )", 0, "ab"}, {"...", 0, ""},    {"../..", 0, ""}, {". . ", 0, ""}, {"..x", 2, ""},
        {"abc. def", 5, "abc"},         {"a\nb", 0, "ab"}, {"a𝄞", 2, "a"}};
    for (const auto& [lName, lMaxLength, lValid] : cCases)
        EXPECT_EQ(OSValidFileName(lName, lMaxLength), lValid) << lName;
    // Names that cleaning changes get a mark of their own; a kept name never looks marked.
    EXPECT_EQ(OSDistinctFileName("bert"), "bert");
    EXPECT_EQ(OSDistinctFileName("b/ert"), "bert~b022c70227d8");
    QStringList lDistinct;
    for (const char* lName : {"bert", "b/ert", "b:ert", "bert.", "bert~b022c70227d8", "bert~B022C70227D8"})
        lDistinct << OSDistinctFileName(lName).toLower();
    lDistinct.removeDuplicates();
    EXPECT_EQ(lDistinct.size(), 6);
    // Only the last part is cleaned, with no length limit; the folders stay as they are.
    const std::pair<const char*, const char*> cSplitCases[] = {
        {"/cache/a:b?.da6", "/cache/ab.da6"},
        {R"(C:\Cache\Result_x|y.da6.)", R"(C:\Cache\Result_xy.da6)"},
        {"/ca:che/", "/ca:che/"},
        {"name*", "name"},
    };
    for (const auto& [lPath, lSplit] : cSplitCases)
        EXPECT_EQ(OSSplitLastFolder(lPath), lSplit) << lPath;
    EXPECT_EQ(OSSplitLastFolder("/c/" + QString(300, 'x')).size(), 303);
    EXPECT_EQ(ExtractFileName(R"(C:\Courses\Jazz.tut)"), "Jazz.tut");
    EXPECT_EQ(OSRemoveExtension(".profile"), ".profile");
    EXPECT_EQ(OSRemoveExtension("/7.0/Data"), "/7.0/Data");
}

TEST(SharedFiles, ReadingCreatesAFileOnlyOnRequest)
{
    EXPECT_EQ(tSharedFiles::OpenForRead(TestPath("a")), std::nullopt);
    EXPECT_EQ(tSharedFiles::OpenForRead(TestPath("a"), true), "");
    EXPECT_TRUE(OSFileExists(TestPath("a")));
    EXPECT_EQ(tSharedFiles::OpenForRead(WriteTestFile(TestPath("a"), "kept"), true), "kept");
}

TEST(SharedFiles, ALockedFileIsTriedTenTimes)
{
    const QString lFileName = WriteTestFile(TestPath("Common.da7"), "old");
    auto lHolder = tSharedFiles::OpenForWrite(lFileName, "");
    const int lStart = OSGetTickCount();
    EXPECT_EQ(tSharedFiles::OpenForRead(lFileName), std::nullopt);
    EXPECT_EQ(OSGetTickCount() - lStart, 9 * 200);
    EXPECT_TRUE(Reports().empty());

    ExpectReport("Cannot save");
    EXPECT_EQ(tSharedFiles::OpenForWrite(lFileName, "Cannot save"), nullptr);
    EXPECT_EQ(ReportCount(lFileName), 1);

    TestClock().Schedule(1700, [&] {
        EXPECT_TRUE(lHolder->Replace("new"));
        lHolder.reset();
    });
    EXPECT_EQ(tSharedFiles::OpenForRead(lFileName), "new");
}

TEST(SharedFiles, TwoProcessesLoseNoChange)
{
    constexpr int cChangesEach = 60;
    if (qEnvironmentVariableIsSet(cContendedFileVariable))
        return AppendUnderLock(qEnvironmentVariable(cContendedFileVariable), cChangesEach);

    const QString lFileName = TestPath("Common.da7");
    std::array<QProcess, 2> lCopies;
    for (QProcess& lCopy : lCopies)
        StartOtherCopy(lCopy, lFileName);
    for (QProcess& lCopy : lCopies) {
        ASSERT_TRUE(lCopy.waitForFinished(120000));
        EXPECT_EQ(lCopy.exitCode(), 0) << lCopy.readAll().toStdString();
    }
    EXPECT_EQ(ReadTestFile(lFileName).size(), 2 * cChangesEach);
}

TEST(SharedFiles, AnotherProcessHoldsTheLockUntilItDies)
{
    if (qEnvironmentVariableIsSet(cContendedFileVariable)) {
        const auto lFile = tSharedFiles::OpenForWrite(qEnvironmentVariable(cContendedFileVariable), "");
        std::fputs("holding\n", stderr);
        std::getchar();
        return;
    }

    const QString lFileName = WriteTestFile(TestPath("Common.da7"), "old");
    QProcess lCopy;
    lCopy.setReadChannel(QProcess::StandardError);
    StartOtherCopy(lCopy, lFileName);
    for (QByteArray lOutput; !lOutput.contains("holding"); lOutput += lCopy.readAll())
        ASSERT_TRUE(lCopy.waitForReadyRead(120000));
    EXPECT_EQ(tSharedFiles::OpenForRead(lFileName), std::nullopt);

    lCopy.kill();
    lCopy.waitForFinished();
    EXPECT_TRUE(tSharedFiles::Save(lFileName, "", "new"));
}

TEST(SharedFiles, ALockWhoseHolderDiedBeforeNamingItselfIsTakenOnceItIsOld)
{
    // A copy killed between creating the lock file and writing its name into it leaves it empty. A fresh one may
    // belong to a copy that is writing its name just now.
    const QString lFileName = WriteTestFile(TestPath("Res002.da6"), "old");
    const QString lLockFileName = WriteTestFile(lFileName + ".lock", "");
    ExpectReport("Cannot save");
    EXPECT_FALSE(tSharedFiles::Save(lFileName, "Cannot save", "new"));

    QFile lLockFile(lLockFileName);
    ASSERT_TRUE(lLockFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lLockFile.setFileTime(QDateTime::currentDateTime().addSecs(-2), QFileDevice::FileModificationTime));
    lLockFile.close();
    const int lStart = OSGetTickCount();
    EXPECT_TRUE(tSharedFiles::Save(lFileName, "", "new"));
    EXPECT_EQ(OSGetTickCount(), lStart);
    EXPECT_EQ(ReadTestFile(lFileName), "new");
    EXPECT_FALSE(OSFileExists(lLockFileName));
}
