#include "foundation/storage/zip_archive.h"
#include "support/foundation/test_environment.h"
#include "support/users/test_results.h"
#include "user_world.h"

#include <gmock/gmock.h>

namespace {

constexpr int cZoom = 140;

std::vector<tDateTime> StoredResultTimes(int aUserID)
{
    tResultsLoginUser lResults(aUserID);
    lResults.LoadResults(true);
    lResults.Sort();
    return ResultTimes(lResults);
}

}  // namespace

TEST(Backup, ItCarriesNoPasswordAndASecondImportAddsNothing)
{
    tUserWorld lWorld;
    const auto lAnna = LogIn("anna");
    ASSERT_TRUE(lAnna);
    lAnna->SetPassword("local-secret");
    lAnna->SetCloudPassword("cloud-secret");
    lAnna->Preferences().SetStaffZoom(tStaffZoomIndex{}, cZoom);
    lAnna->Preferences().SetXMLpref(tXMLpreference::xpLanguage, "../../elsewhere/Evil");
    ASSERT_TRUE(tResultsLoginUser::SaveResult(*MakeResult({.Time = 1})));
    ASSERT_TRUE(tResultsLoginUser::SaveResult(*MakeResult({.Time = 2})));
    const QString lBackup = TestPath("Anna.klb");
    lAnna->ExportAllToFile(lBackup);

    const QByteArray lUserEntry = tZipReader::FromFile(lBackup).Read("UserV7.klb");
    EXPECT_THAT(PlainUserFile(lUserEntry), testing::HasSubstr("<password />"));
    EXPECT_THAT(PlainUserFile(lUserEntry), testing::HasSubstr("<cloudPassword />"));
    for (const char* lSecret : {"local-secret", "cloud-secret"})
        EXPECT_THAT(PlainUserFile(lUserEntry), testing::Not(testing::HasSubstr(lSecret)));

    // Another user takes the preferences and the results, but stays who it is.
    const auto lBert = LogIn("bert");
    ASSERT_TRUE(lBert);
    const QString lLanguage = lBert->Preferences().Language();
    EXPECT_FALSE(lBert->ImportAllFromFile(lBackup));
    EXPECT_EQ(lBert->Preferences().Language(), lLanguage);
    EXPECT_EQ(lBert->LocalUsername(), "bert");
    EXPECT_EQ(lBert->Password(), "");
    EXPECT_EQ(lBert->Preferences().GetStaffZoom(tStaffZoomIndex{}), cZoom);
    EXPECT_THAT(StoredResultTimes(3), testing::ElementsAre(1, 2));
    // What was read for the import is gone again, but not the results of the user who is logged in.
    ASSERT_TRUE(gResultsLoginUser);
    EXPECT_EQ(gResultsLoginUser->LoadedUserID(), 3);
    EXPECT_EQ(gResultsLoginUser->Count(), 2);
    EXPECT_EQ(ReportCount("The backup has been imported"), 1);

    const QByteArray lBefore = ReadTestFile(gPath.GetResultsFile(3));
    EXPECT_FALSE(lBert->ImportAllFromFile(lBackup));
    EXPECT_EQ(ReadTestFile(gPath.GetResultsFile(3)), lBefore);

    // A cloud user is told to upload what is new.
    lBert->SetOption(tUserOption::uoIsCloudUser, true);
    tResultMemoryList lNewer;
    lNewer.Add(MakeResult({.Time = 9}));
    tZipWriter lArchive;
    lArchive.Add("UserV7.klb", *lBert->AsUserFile(false));
    lArchive.Add("ResultsV7.klb", lNewer.SaveToStream());
    EXPECT_TRUE(lBert->ImportAllFromFile(WriteTestFile(TestPath("Newer.klb"), lArchive.ToBytes())));
    EXPECT_THAT(StoredResultTimes(3), testing::ElementsAre(1, 2, 9));
    EXPECT_FALSE(lBert->ImportAllFromFile(TestPath("Newer.klb")));
}

TEST(Backup, ADamagedArchiveChangesNothing)
{
    tUserWorld lWorld;
    const auto lAnna = LogIn("anna");
    ASSERT_TRUE(lAnna);
    ASSERT_TRUE(tResultsLoginUser::SaveResult(*MakeResult({.Time = 1})));
    tResultMemoryList lOther;
    lOther.Add(MakeResult({.Time = 5}));

    tZipWriter lBadUser;
    lBadUser.Add("UserV7.klb", "damaged");
    lBadUser.Add("ResultsV7.klb", lOther.SaveToStream());
    tZipWriter lNoResults;
    lNoResults.Add("UserV7.klb", *lAnna->AsUserFile(false));
    const QByteArray cArchives[] = {"not an archive", lBadUser.ToBytes(), lNoResults.ToBytes()};

    lAnna->Preferences().SetStaffZoom(tStaffZoomIndex{}, cZoom);
    const QByteArray lResultsBefore = ReadTestFile(gPath.GetResultsFile(2));
    for (const QByteArray& lArchive : cArchives) {
        const QString lFile = WriteTestFile(TestPath("Bad.klb"), lArchive);
        EXPECT_THROW(lAnna->ImportAllFromFile(lFile), eError);
        EXPECT_EQ(lAnna->Preferences().GetStaffZoom(tStaffZoomIndex{}), cZoom);
        EXPECT_EQ(ReadTestFile(gPath.GetResultsFile(2)), lResultsBefore);
    }
    EXPECT_EQ(ReportCount("The backup has been imported"), 0);
}

TEST(Backup, AnExportThatFailsKeepsTheOlderOne)
{
    tUserWorld lWorld;
    const auto lAnna = LogIn("anna");
    ASSERT_TRUE(lAnna);
    const QString lBackup = WriteTestFile(TestPath("Anna.klb"), "older backup");
    {
        const tFullDisk lFullDisk(200);
        EXPECT_THROW(lAnna->ExportAllToFile(lBackup), eError);
    }
    EXPECT_EQ(ReadTestFile(lBackup), "older backup");
}
