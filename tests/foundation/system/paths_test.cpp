#include "foundation/storage/os_files.h"
#include "foundation/system/paths.h"

#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(Paths, TheDataFolderIsPrivateAndGetsTheTemplatesThatItLacks)
{
    WriteTestFile(TestPath("program/ReportTemplates/Default.html"), "installed");
    WriteTestFile(TestPath("program/ReportTemplates/Plan.html"), "installed");
    WriteTestFile(TestPath("7.0/Data/ReportTemplates/Default.html"), "edited");
    gPath.Initialize(TestPath("program"), TestPath("7.0"));

    EXPECT_EQ(ReadTestFile(gPath.ReportTemplatesFolder() + "Default.html"), "edited");
    EXPECT_EQ(ReadTestFile(gPath.ReportTemplatesFolder() + "Plan.html"), "installed");
    EXPECT_FALSE(QFile::permissions(TestPath("7.0")) & (QFile::ExeGroup | QFile::ExeOther));
    for (const char* lFolder : {"Common", "Data/Results", "Data/Users", "Data/SongDatabase"})
        EXPECT_TRUE(QDir(TestPath("7.0/") + lFolder).exists()) << lFolder;
}

TEST(Paths, ResultsFiles)
{
    EXPECT_EQ(gPath.GetResultsFile(7), gPath.GetDefaultDataPath() + "Data/Results/Res007.da6");
    EXPECT_TRUE(gPath.GetResultsFile(1234).endsWith("Res1234.da6"));
    ExpectReport("GetResultsFile: aUserID:0");
    EXPECT_EQ(gPath.GetResultsFile(0), "");

    WriteTestFile(gPath.GetResultsFile(7));
    EXPECT_TRUE(gPath.DeleteResultsFile(7));
    EXPECT_FALSE(OSFileExists(gPath.GetResultsFile(7)));
    EXPECT_TRUE(gPath.DeleteResultsFile(7));

    QDir().mkpath(gPath.GetResultsFile(8));
    ExpectReport("user 8");
    EXPECT_FALSE(gPath.DeleteResultsFile(8));
}

TEST(Paths, AnAccountsFolderNeverLeavesTheCloudCache)
{
    const std::pair<const char*, const char*> cCases[] = {
        {"", "kelvorane"}, {"School", "school"}, {"...", "~ab5df625bc76"}, {"../../x", "....x~9cdf6a50100a"}};
    for (const auto& [lAccount, lFolder] : cCases) {
        gPath.SetCloudAccountLoggedIn(true, lAccount);
        EXPECT_EQ(gPath.GetCloudCacheFolderPath(), gPath.GetDefaultDataPath() + "CloudCache/" + lFolder + '/');
        EXPECT_TRUE(QDir(gPath.GetCloudCacheFolderPath()).exists());
    }

    gPath.SetCloudAccountLoggedIn(false);
    EXPECT_FALSE(gPath.IsCloudFileNameCheck("a.tut"));
    ExpectReport("CloudAccountName not set");
    EXPECT_EQ(gPath.ClassFile(), "");
    EXPECT_EQ(gPath.AddCloudCoursePathCheck("a.tut", "test"), "");
}

TEST(Paths, CoursePathsFromOtherMachinesLandInTheCache)
{
    gPath.SetCloudAccountLoggedIn(true, "school");
    const QString lCached = gPath.GetCloudCacheFolderPath() + "a.tut";
    for (const char* lPath : {"a.tut", R"(C:\Cache\a.tut)", "../../a.tut"})
        EXPECT_EQ(gPath.AddCloudCoursePathCheck(lPath, "test"), lCached);
    for (const char* lPath : {"", "x/", "x/.."})
        EXPECT_EQ(gPath.AddCloudCoursePathCheck(lPath, "test"), "");
    EXPECT_EQ(gPath.RemoveCloudCoursePathCheck(lCached, "test", true), "a.tut");
    EXPECT_EQ(gPath.RemoveCloudCoursePathCheck("/mine/a.tut", "test"), "/mine/a.tut");

    ExpectReport("Already in the cloud cache");
    EXPECT_EQ(gPath.AddCloudCoursePathCheck(lCached, "test", true), lCached);
}

TEST(Paths, ClearingTheCloudCacheTouchesOnlyTheSignedInAccount)
{
    const QString lOwnFile = WriteTestFile(gPath.ChordFile());
    gPath.SetCloudAccountLoggedIn(true, "other");
    const QString lOtherCached = WriteTestFile(gPath.ClassFile());
    gPath.SetCloudAccountLoggedIn(true, "school");
    const QString lCached = WriteTestFile(gPath.ClassFile());
    EXPECT_TRUE(gPath.ClearCloudCache());
    EXPECT_FALSE(OSFileExists(lCached));
    EXPECT_TRUE(OSFileExists(lOtherCached));

    gPath.SetCloudAccountLoggedIn(false);
    ExpectReport("CloudAccountName not set");
    EXPECT_FALSE(gPath.ClearCloudCache());
    EXPECT_FALSE(tKelvoranePath().ClearCloudCache());
    EXPECT_TRUE(OSFileExists(lOtherCached));
    EXPECT_TRUE(OSFileExists(lOwnFile));
}

TEST(Paths, TheProgramFolderParentIsThreeLevelsUp)
{
    tKelvoranePath lPath;
    lPath.Initialize(TestPath("root/Bin/AllOS/Release"), {});
    EXPECT_EQ(lPath.ProgramFolderParent(), TestPath("root/"));
    EXPECT_EQ(tKelvoranePath().ProgramFolderParent(), "");
}

TEST(Paths, ImportingThePreviousVersionBacksUpTheDataFirst)
{
    const QString lRoot = gPath.GetDefaultDataPath();
    WriteTestFile(TestPath("6.0/Data/Users/User001.da6"), "six");
    WriteTestFile(TestPath("6.0/Data/Setting.da6"), "six settings");
    const QString lUserFile = WriteTestFile(gPath.UsersFolder() + "User001.da6", QByteArray(2000, '7'));
    const QString lOwnFile = WriteTestFile(gPath.ChordFile(), "seven only");
    QDir().mkpath(lRoot + "Data.bak");  // an earlier backup is kept, and the next number is taken
    for (const QString& lMissing : {TestPath("missing"), TestPath("6.0/Data"), QString()})
        EXPECT_FALSE(gPath.ImportDataFilesV6toV7(lMissing)) << lMissing.toStdString();
    EXPECT_FALSE(tKelvoranePath().ImportDataFilesV6toV7(TestPath("6.0")));
    EXPECT_EQ(ReadTestFile(lUserFile), QByteArray(2000, '7'));

    ExpectReport("OSCopyFile");
    const bool lImportedWithoutBackup = (tFullDisk(1000), gPath.ImportDataFilesV6toV7(TestPath("6.0")));
    EXPECT_FALSE(lImportedWithoutBackup);
    EXPECT_EQ(ReadTestFile(lUserFile), QByteArray(2000, '7'));

    EXPECT_TRUE(gPath.ImportDataFilesV6toV7(TestPath("6.0")));
    EXPECT_EQ(ReadTestFile(lUserFile), "six");
    EXPECT_EQ(ReadTestFile(gPath.SettingFile()), "six settings");
    EXPECT_EQ(ReadTestFile(lOwnFile), "seven only");
    EXPECT_EQ(ReadTestFile(lRoot + "Data.bak3/Users/User001.da6"), QByteArray(2000, '7'));
}
