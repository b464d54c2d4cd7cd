#include "foundation/clock.h"
#include "foundation/storage/hashes.h"
#include "foundation/storage/os_files.h"
#include "support/foundation/test_environment.h"
#include "support/users/test_results.h"
#include "user_world.h"
#include "users/accounts/cloud_filtered_users.h"
#include "users/results/result_file_list.h"
#include "users/results/tree/merged_structure.h"
#include "users/results/tree/result_sum_list.h"

#include <QFile>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

constexpr char cAccount[] = "school";

/// One "user" element of the service's list.
QString UserElement(const QString& aName, const QString& aBody = {}, bool aInactive = false)
{
    return "<user><username>" + aName + "</username><state timestamp=\"5\">" + (aInactive ? "inactive" : "active")
           + "</state>" + aBody + "</user>";
}

QByteArray UserList(const QStringList& aUsers)
{
    return ("<users><userCount>" + QString::number(aUsers.size()) + "</userCount><cursor>next</cursor>"
            + aUsers.join("") + "</users>")
        .toUtf8();
}

class tTeacherWorld : public tUserWorld {
public:
    tTeacherWorld()
    {
        gPath.SetCloudAccountLoggedIn(true, cAccount);
        gCloudCacheUsers = std::make_unique<tCloudCacheUsers>();
        gCloudCacheUsers->LoadAccountUsers(cAccount);
    }

    static void Update(const QStringList& aUsers, std::int64_t aServerTime = 1000000)
    {
        gCloudCacheUsers->UpdateUsersFromCloudXMLList(tCloudApiVersion::cavApi12, UserList(aUsers), aServerTime);
    }
};

QStringList Names(const tCloudFilteredUsers& aUsers)
{
    QStringList lNames;
    for (const tCloudCacheUserPtr& lUser : aUsers)
        lNames << lUser->CloudUsername();
    return lNames;
}

}  // namespace

TEST(CloudCache, StudentsAreKeptUnderTheirLowerCaseName)
{
    tTeacherWorld lWorld;
    tTeacherWorld::Update({UserElement("ANNA", "<firstname>Anna</firstname>"), UserElement("anna")});
    ASSERT_EQ(gCloudCacheUsers->Count(), 1);
    const tCloudCacheUserPtr lAnna = gCloudCacheUsers->GetItem(0);
    EXPECT_EQ(lAnna->CloudUsername(), "anna");
    EXPECT_EQ(lAnna->UserID(), static_cast<int>(StrCrc32("anna") & 0xFFFFFF));
    EXPECT_EQ(lAnna->Firstname(), "Anna");
    EXPECT_EQ(lAnna->CloudAccountname(), cAccount);
    EXPECT_TRUE(OSFileExists(gPath.CloudCacheFile("User_anna.da6")));

    // The next start finds the student in the cache.
    gCloudCacheUsers = std::make_unique<tCloudCacheUsers>();
    gCloudCacheUsers->LoadAccountUsers(cAccount);
    ASSERT_EQ(gCloudCacheUsers->Count(), 1);
    EXPECT_EQ(gCloudCacheUsers->FindUsername("Anna")->Firstname(), "Anna");
    EXPECT_EQ(gCloudCacheUsers->FindUserID(lAnna->UserID())->CloudUsername(), "anna");
    EXPECT_EQ(gCloudCacheUsers->LastSyncServertime(), 1000000 - 20000);

    // A student put in the place of another is saved through the cache; the other no longer is.
    const tCloudCacheUserPtr lLoaded = gCloudCacheUsers->GetItem(0);
    const auto lCarl = std::make_shared<tCloudCacheUser>();
    lCarl->SetCloudUsername("carl");
    lCarl->SetFullyLoaded(true);
    gCloudCacheUsers->SetItem(0, lCarl);
    EXPECT_EQ(gCloudCacheUsers->GetItem(0), lCarl);
    EXPECT_TRUE(lCarl->SaveToFile());
    EXPECT_TRUE(OSFileExists(gPath.CloudCacheFile("User_carl.da6")));
    ExpectReport("ReLoadFromFile: fOwnerList not assigned");
    EXPECT_FALSE(lLoaded->ReLoadFromFile());
}

TEST(CloudCache, NamesThatCleanAlikeKeepFilesOfTheirOwn)
{
    tTeacherWorld lWorld;
    tTeacherWorld::Update(
        {UserElement("b/ert", "<firstname>Slash</firstname>"), UserElement("bert", "<firstname>Plain</firstname>")});
    EXPECT_TRUE(OSFileExists(gPath.CloudCacheFile("User_bert.da6")));
    EXPECT_NE(tResultsCloudCache(1, "b/ert").Filename(), tResultsCloudCache(2, "bert").Filename());

    gCloudCacheUsers = std::make_unique<tCloudCacheUsers>();
    gCloudCacheUsers->LoadAccountUsers(cAccount);
    ASSERT_EQ(gCloudCacheUsers->Count(), 2);
    EXPECT_EQ(gCloudCacheUsers->FindUsername("b/ert")->Firstname(), "Slash");
    EXPECT_EQ(gCloudCacheUsers->FindUsername("bert")->Firstname(), "Plain");

    // Either name may come in another case; of two with one local name, the later one is found.
    EXPECT_EQ(gCloudCacheUsers->FindCloudUsername("SCHOOL", "Bert")->Firstname(), "Plain");
    EXPECT_EQ(gCloudCacheUsers->FindCloudUsername("other school", "bert"), nullptr);
    EXPECT_EQ(gCloudCacheUsers->FindLocalUsername("bert"), nullptr);
    for (const tUserPtr& lUser : gCloudCacheUsers->Users())
        lUser->SetLocalUsername("Twin");
    EXPECT_EQ(gCloudCacheUsers->FindLocalUsername("TWIN"), gCloudCacheUsers->Users().back());
}

TEST(CloudCache, AFileSharedUnderTheOlderNamingMovesToItsStudent)
{
    tTeacherWorld lWorld;
    tTeacherWorld::Update({UserElement("b/ert", "<firstname>Slash</firstname>")});
    const QString lOwnFile = gPath.CloudCacheFile("User_bert~b022c70227d8.da6");
    const QString lSharedFile = gPath.CloudCacheFile("User_bert.da6");
    for (const bool lOwnFileKept : {false, true}) {
        SCOPED_TRACE(lOwnFileKept);
        ASSERT_TRUE(QFile::copy(lOwnFile, lSharedFile));
        if (!lOwnFileKept) {
            ASSERT_TRUE(QFile::remove(lOwnFile));
        }
        gCloudCacheUsers = std::make_unique<tCloudCacheUsers>();
        gCloudCacheUsers->LoadAccountUsers(cAccount);
        ASSERT_EQ(gCloudCacheUsers->Count(), 1);
        EXPECT_EQ(gCloudCacheUsers->FindUsername("b/ert")->Firstname(), "Slash");
        EXPECT_TRUE(OSFileExists(lOwnFile));
        EXPECT_FALSE(OSFileExists(lSharedFile));
        EXPECT_EQ(gCloudCacheUsers->LastSyncServertime(), 0);  // the next list is complete
    }
}

TEST(CloudCache, TheSyncTimeAdvancesOnlyOverWhatWasStored)
{
    tTeacherWorld lWorld;
    const struct {
        std::int64_t Servertime;
        std::int64_t Stored;
    } cCases[] = {{15000, 0}, {120000, 100000}, {-1, 100000}};
    for (const auto& lCase : cCases) {
        tTeacherWorld::Update({UserElement("anna")}, lCase.Servertime);
        EXPECT_EQ(gCloudCacheUsers->LastSyncServertime(), lCase.Stored) << lCase.Servertime;
    }

    // An unreadable page, or one that was not stored, must come again, and so must all after it.
    ExpectReport("tCloudCacheUsers.UpdateUsersFromCloudXMLList");
    EXPECT_EQ(gCloudCacheUsers->UpdateUsersFromCloudXMLList(tCloudApiVersion::cavApi12, "<users><user>", 500000), 0);
    EXPECT_EQ(gCloudCacheUsers->LastSyncServertime(), 0);
    tTeacherWorld::Update({UserElement("bert")}, 600000);
    EXPECT_EQ(gCloudCacheUsers->LastSyncServertime(), 0);
    gCloudCacheUsers = std::make_unique<tCloudCacheUsers>();
    gCloudCacheUsers->LoadAccountUsers(cAccount);
    EXPECT_EQ(gCloudCacheUsers->LastSyncServertime(), 0);

    // A complete synchronisation starts afresh.
    gCloudCacheUsers->PrepareForCleanup();
    tTeacherWorld::Update({UserElement("anna")}, 700000);
    gCloudCacheUsers->CleanupLocalCloudUsers();
    EXPECT_EQ(gCloudCacheUsers->LastSyncServertime(), 680000);
    EXPECT_EQ(gCloudCacheUsers->Count(), 1);
    EXPECT_FALSE(OSFileExists(gPath.CloudCacheFile("User_bert.da6")));

    // A list with an unreadable page is not complete: nobody is dropped for not being in it.
    gCloudCacheUsers->PrepareForCleanup();
    EXPECT_EQ(gCloudCacheUsers->UpdateUsersFromCloudXMLList(tCloudApiVersion::cavApi12, "<users><user>", -1), 0);
    tTeacherWorld::Update({}, 800000);
    gCloudCacheUsers->CleanupLocalCloudUsers();
    EXPECT_EQ(gCloudCacheUsers->Count(), 1);
    EXPECT_TRUE(OSFileExists(gPath.CloudCacheFile("User_anna.da6")));
    EXPECT_EQ(gCloudCacheUsers->LastSyncServertime(), 0);
}

TEST(CloudCache, AnInactiveStudentIsRemovedWithItsFile)
{
    tTeacherWorld lWorld;
    tTeacherWorld::Update({UserElement("anna"), UserElement("bert")});
    EXPECT_EQ(gCloudCacheUsers->UpdateUsersFromCloudXMLList(tCloudApiVersion::cavApi12,
                                                            UserList({UserElement("anna", {}, true)}), 5),
              1);
    ASSERT_EQ(gCloudCacheUsers->Count(), 1);
    EXPECT_EQ(gCloudCacheUsers->GetItem(0)->CloudUsername(), "bert");
    EXPECT_FALSE(OSFileExists(gPath.CloudCacheFile("User_anna.da6")));

    const tCloudUserListInfo lInfo = tCloudCacheUsers::PreprocessCloudXMLList(UserList({UserElement("x")}));
    EXPECT_EQ(lInfo.TotalCount, 1);
    EXPECT_EQ(lInfo.Cursor, "next");
}

TEST(CloudCache, TheScreenShowsStudentsByClassAndAsksForResultsOnce)
{
    tTeacherWorld lWorld;
    const QString cTeacher = "<access>" + QString::number(Ord(tUserAccess::xsTeacher)) + "</access>";
    const QString cStudent = "<access>" + QString::number(Ord(tUserAccess::xsStudent)) + "</access>";
    tTeacherWorld::Update({UserElement("anna", cStudent + "<firstname>Anna</firstname>"),
                           UserElement("bert", cStudent
                                                   + "<firstname>Bert</firstname><classes><class>4</class>"
                                                     "</classes>"),
                           UserElement("tina", cTeacher + "<firstname>Tina</firstname>")});
    tCloudFilteredUsers lShown;
    lShown.FilterList(*gCloudCacheUsers, cAnyClassID);
    EXPECT_THAT(Names(lShown), ElementsAre("anna"));
    lShown.FilterList(*gCloudCacheUsers, 4);
    EXPECT_THAT(Names(lShown), ElementsAre("bert"));
    lShown.FilterList(*gCloudCacheUsers, -2);
    EXPECT_TRUE(lShown.IsEmpty());
    EXPECT_EQ(lShown.GetFullNamesListStr(), "-");

    for (const tCloudCacheUserPtr& lUser : gCloudCacheUsers->Items())
        lShown.Add(lUser);
    lShown.SortBy(tUserColumnID::uclName, true);
    EXPECT_EQ(lShown.GetFullNamesListStr(), "Tina , Bert , Anna ");
    EXPECT_THAT(lShown.GetResultRequestList(60), ElementsAre("tina", "bert", "anna"));
    TestClock().Advance(30'000);
    EXPECT_TRUE(lShown.GetResultRequestList(60).isEmpty());
    TestClock().Advance(31'000);
    EXPECT_EQ(lShown.GetResultRequestList(60).size(), 3);

    // The students stay valid for the screen when the cache lets them go.
    gCloudCacheUsers->ClearAccountCache();
    EXPECT_EQ(gCloudCacheUsers->Count(), 0);
    EXPECT_EQ(lShown[0]->CloudUsername(), "tina");
}

TEST(CloudCache, GuessedCoursesAreCorrectedAcrossStudents)
{
    tTeacherWorld lWorld;
    tTeacherWorld::Update({UserElement("anna"), UserElement("bert")});
    const auto lStore = [](const QString& aName, const std::vector<tTestResult>& aResults) {
        tResultsCloudCache lResults(gCloudCacheUsers->FindUsername(aName)->UserID(), aName);
        ASSERT_TRUE(lResults.LoadResults(true));
        for (tTestResult lResult : aResults) {
            lResult.User = lResults.LoadedUserID();
            lResults.Add(MakeResult(lResult));
        }
        ASSERT_TRUE(lResults.SaveAllResults());
    };
    lStore("anna", {{}});
    lStore("bert", {{}, {.Exercise = tExerciseID::excScaleId, .Lesson = 2}});

    tCloudFilteredUsers lShown;
    for (const tCloudCacheUserPtr& lUser : gCloudCacheUsers->Items())
        lShown.Add(lUser);
    AllowReport("course not found");
    lShown.CheckBuildOrganizedResults({});
    lShown.CheckGuessedCourseStructure();
    const auto lCourseOf = [](const tCloudCacheUserPtr& aUser) {
        const auto lRoot = aUser->GetOrganizedResults().ItemByID(7);
        return lRoot ? std::dynamic_pointer_cast<tResultSumList>(lRoot) : nullptr;
    };
    for (const tCloudCacheUserPtr& lUser : lShown) {
        const auto lCourse = lCourseOf(lUser);
        ASSERT_TRUE(lCourse) << lUser->CloudUsername().toStdString();
        EXPECT_EQ(lCourse->ContentType(), tResultContentType::rctGuessMixedMode);
        // Modules directly below the course: lessons of one module hold several exercises.
        EXPECT_TRUE(lCourse->SumList().ItemByID(0)) << lUser->CloudUsername().toStdString();
    }
    EXPECT_EQ(lCourseOf(lShown[0])->SumLessonsPassed(), 1);
}

TEST(CloudCache, StatisticsGiveTheMeanAndTheMedianOfTheSelectedNodes)
{
    tTeacherWorld lWorld;
    tCloudFilteredUsers lShown;
    EXPECT_EQ(lShown.CalculateStatistics()[tUserColumnID::uclAttempts].Average, 0);
    const std::pair<const char*, int> cStudents[] = {{"anna", 1}, {"bert", 2}, {"carl", 10}, {"dora", 11}};
    for (const auto& [lName, lCount] : cStudents) {
        tTeacherWorld::Update({UserElement(lName)});
        tResultsCloudCache lResults(gCloudCacheUsers->FindUsername(lName)->UserID(), lName);
        ASSERT_TRUE(lResults.LoadResults(true));
        for (int lIndex = 0; lIndex < lCount; ++lIndex)
            lResults.Add(MakeResult({.User = lResults.LoadedUserID(), .Course = 0}));
        ASSERT_TRUE(lResults.SaveAllResults());
        lShown.Add(gCloudCacheUsers->FindUsername(lName));
    }
    AllowReport("course not found");
    lShown.CheckBuildOrganizedResults({});
    const tResultNodePtr lAllResults =
        lShown[0]->GetOrganizedResults().GetItemByContentType(tResultContentType::rctAllResults);
    ASSERT_TRUE(lAllResults);
    const tMergedRootItem lMerged(*lAllResults);
    for (const tCloudCacheUserPtr& lUser : lShown)
        lUser->SelectResultRoot(&lMerged);
    EXPECT_EQ(lShown[3]->GetSortValue(tUserColumnID::uclAttempts), 11);
    const tUsersStatistics lStatistics = lShown.CalculateStatistics();
    EXPECT_EQ(lStatistics[tUserColumnID::uclAttempts].Average, 6);
    EXPECT_EQ(lStatistics[tUserColumnID::uclAttempts].Median, 6);

    lShown.SortBy(tUserColumnID::uclAttempts, true);
    EXPECT_EQ(lShown.GetFullNamesListStr(), " ,  ,  ,  ");
    EXPECT_EQ(lShown[0]->CloudUsername(), "dora");
}
