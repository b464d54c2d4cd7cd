#include "users/settings/file_common.h"

#include "foundation/diagnostics.h"
#include "foundation/system/paths.h"
#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"

#include <QLockFile>

#include <gtest/gtest.h>

using enum tIDCounter;

namespace {

/// The counter file as a newly started copy of the program has it.
tFileCommonV7 Started()
{
    tFileCommonV7 lCommon;
    lCommon.Load();
    return lCommon;
}

TEST(FileCommon, RunningCopiesNeverDrawTheSameID)
{
    tFileCommonV7 lFirst = Started();
    tFileCommonV7 lSecond = Started();
    EXPECT_EQ(lFirst.GetNextID(idcUser), 2);
    EXPECT_EQ(lSecond.GetNextID(idcUser), 3);
    EXPECT_EQ(lFirst.GetNextID(idcUser), 4);
    EXPECT_EQ(lSecond.GetNextID(idcSecond), 1);
    EXPECT_EQ(ReadTestFile(gPath.CommonFile()),
              QByteArray::fromHex("00000000 05000000 02000000 01 00 00000000 803f 0000 0000 0000 0000"));
}

TEST(FileCommon, AnUpdateLocksTheFileAndStoresItsOptions)
{
    AllowReport("tFileCommonV7.");
    tFileCommonV7 lCommon = Started();
    EXPECT_THROW(lCommon.SetOption(3, true), eAssertionFailed);
    EXPECT_THROW(lCommon.EndUpdate(), eAssertionFailed);

    lCommon.BeginUpdate();
    EXPECT_THROW(lCommon.BeginUpdate(), eAssertionFailed);
    EXPECT_FALSE(tSharedFiles::Lock(gPath.CommonFile()));
    lCommon.SetOption(3, true);
    lCommon.SetOption(7, false);
    lCommon.EndUpdate();

    EXPECT_TRUE(Started().IsOption(3));
    EXPECT_FALSE(Started().IsOption(7));
    EXPECT_FALSE(Started().IsOption(35));
}

TEST(FileCommon, AnIDDrawnWhileTheFileWasLockedIsNotDrawnAgain)
{
    ExpectReport("common data could not be updated");
    tFileCommonV7 lCommon = Started();
    auto lOtherCopy = tSharedFiles::Lock(gPath.CommonFile());
    EXPECT_EQ(lCommon.GetNextID(idcUser), 2);
    lOtherCopy.reset();
    EXPECT_EQ(lCommon.GetNextID(idcUser), 3);
}

TEST(FileCommon, ALostFileIsMadeAnewFromThePreviousVersions)
{
    const QByteArray lPrevious = QByteArray::fromHex("0101 0000 0101 0800 0500 1100").leftJustified(272, '\0');
    WriteTestFile(gPath.CommonFileV6(), lPrevious);
    const QByteArray cLost[] = {{},
                                QByteArray::fromHex("00000000 09000000 01000000 01 00 00000000 803f 0000 00"),
                                QByteArray::fromHex("00000000 090000ff 01000000 01 00 00000000 803f 0000000000000000")};
    for (const QByteArray& lContent : cLost) {
        WriteTestFile(gPath.CommonFile(), lContent);
        EXPECT_FALSE(tFileCommonV7().Load());
        EXPECT_TRUE(tFileCommonV7().Load());
        EXPECT_EQ(Started().GetNextID(idcUser), 17);
        EXPECT_EQ(Started().GetNextID(idcSecond), 5);
        EXPECT_TRUE(Started().IsOption(3));
    }

    WriteTestFile(gPath.CommonFile());
    WriteTestFile(gPath.CommonFileV6(), lPrevious.chopped(1));
    EXPECT_EQ(Started().GetNextID(idcUser), 2);
    EXPECT_EQ(ReadTestFile(gPath.CommonFileV6()).size(), 272);
}

TEST(FileCommon, ACounterAtTheHighestNumberItsFileHoldsStartsAgain)
{
    // The next user id is the highest that the settings hold, and the other counter the highest that the file holds.
    WriteTestFile(gPath.CommonFile(),
                  QByteArray::fromHex("00000000 ffffff00 feffff7f 01 00 00000000 803f 0000 0000 0000 0000"));
    tFileCommonV7 lCommon = Started();
    EXPECT_EQ(lCommon.GetNextID(idcUser), 0xFF'FFFF);
    EXPECT_EQ(lCommon.GetNextID(idcUser), 2);
    EXPECT_EQ(lCommon.GetNextID(idcSecond), INT32_MAX - 1);
    EXPECT_EQ(lCommon.GetNextID(idcSecond), 1);
    EXPECT_EQ(Started().GetNextID(idcUser), 3);
    EXPECT_EQ(Started().GetNextID(idcSecond), 2);
}

TEST(FileCommon, OnlyTheFirstRunOfAVersionIsTheFirst)
{
    tFileCommonV7 lCommon = Started();
    EXPECT_TRUE(lCommon.IsFirstRunAfterUpgrade());
    EXPECT_TRUE(lCommon.IsFirstRunAfterUpgrade());
    EXPECT_FALSE(Started().IsFirstRunAfterUpgrade());
}

}  // namespace
