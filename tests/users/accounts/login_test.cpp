#include "courses/model/course_header.h"
#include "foundation/languages.h"
#include "foundation/storage/os_files.h"
#include "foundation/storage/shared_files.h"
#include "foundation/streams.h"
#include "support/courses/test_courses.h"
#include "support/foundation/test_environment.h"
#include "support/users/test_results.h"
#include "user_world.h"
#include "users/accounts/user_index.h"

#include <QFile>
#include <QLockFile>
#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

using enum tUserAccess;

namespace {

constexpr qsizetype cBucket = tUserBucket::cSize;

/// The ids in an index file, in the order of its buckets; free ones as 0.
std::vector<int> IndexedIDs(const QString& aIndexFile)
{
    const QByteArray lIndex = ReadTestFile(aIndexFile);
    std::vector<int> lIDs;
    for (qsizetype lOffset = 0; lOffset + cBucket <= lIndex.size(); lOffset += cBucket) {
        bool lCrcError = false;
        const auto lRecord = tUserBucket::Read(QByteArrayView(lIndex).sliced(lOffset, cBucket), lCrcError);
        lIDs.push_back(lRecord ? lRecord->UserID : 0);
    }
    return lIDs;
}

/// The last name that an index file keeps for the user.
QString IndexedLastname(const QString& aIndexFile, int aUserID)
{
    const QByteArray lIndex = ReadTestFile(aIndexFile);
    for (qsizetype lOffset = 0; lOffset + cBucket <= lIndex.size(); lOffset += cBucket) {
        bool lCrcError = false;
        const auto lRecord = tUserBucket::Read(QByteArrayView(lIndex).sliced(lOffset, cBucket), lCrcError);
        if (lRecord && lRecord->UserID == aUserID)
            return lRecord->Lastname;
    }
    return {};
}

std::string StoredUserText(int aUserID)
{
    return PlainUserFile(ReadTestFile(UserFile(aUserID)));
}

}  // namespace

TEST(LocalLogin, TheFirstLoginCreatesUserTwoAndTheNextRestoresWhatItChose)
{
    tCourseWorld lCourses;
    tUserWorld lWorld;
    auto lUser = LogIn("Anna");
    ASSERT_TRUE(lUser);
    EXPECT_EQ(lUser->UserID(), 2);
    EXPECT_EQ(lUser->LocalUsername(), "anna");
    EXPECT_EQ(lUser->LocalAccess(), xsQorUser);
    EXPECT_EQ(lUser->UserAuthentication(), tUserAuthentication::uaLocal);
    EXPECT_THAT(IndexedIDs(gPath.UserIndexFile()), testing::ElementsAre(2));
    EXPECT_THAT(IndexedIDs(gPath.ResultsIndexFile()), testing::ElementsAre(2));
    EXPECT_TRUE(IsEncryptedContainer(ReadTestFile(UserFile(2))));
    EXPECT_THAT(StoredUserText(2), testing::HasSubstr("<username>anna</username>"));

    // An entry of a later version, which must survive.
    ASSERT_TRUE(lUser->LoadFromXMLStream(tCloudApiVersion::cavDetect, tXMLMode::xmlLocal,
                                         "<user apiversion=\"1.2\"><username>anna</username><userData>"
                                         "<pref name=\"laterThing\">42</pref></userData></user>",
                                         tXMLEncryption::xePlainText));
    const auto lOwnCourse = MakeMixedCourse("Mine");
    const QString lOwnPath = SaveTestCourse(*lOwnCourse, "Mine.tut");
    tCourseMode& lMode = lUser->CourseMode();
    lMode.SetCreateCoursePath(lOwnPath, tCourseType::ctExternalOwnChoice, tAssignmentTypeID::UserChosen());
    lMode.SetSelectedCourseID(tExerciseStateType::estSaveState, tCourseHeader::GetWorkbookIDFromFile(lOwnPath));
    lMode.CourseOwnChoice()->SetSelectedLesson({1, 0});
    lMode.SetExSetupSource(tExSetupSource::ceCourse);
    lMode.SetCustomExerciseID(tExerciseID::excScaleId);
    lUser->CustomExPresets().NewPreset(tExerciseID::excChordId);
    const auto lPresetCount = lUser->CustomExPresets().Presets().size();
    ASSERT_TRUE(lUser->SaveToFile());

    tUserWorld::Restart();
    lUser = LogIn("anna");
    ASSERT_TRUE(lUser);
    EXPECT_EQ(lUser->UserID(), 2);
    EXPECT_EQ(gLocalUsers->Count(), 1);
    lUser->UpdateCourseIDs();
    ASSERT_TRUE(lUser->CourseMode().CourseOwnChoice());
    EXPECT_EQ(lUser->CourseMode().CourseOwnChoice()->Path(), lOwnPath);
    EXPECT_EQ(lUser->CourseMode().SelectedCourse(), lUser->CourseMode().CourseOwnChoice());
    EXPECT_EQ(lUser->CourseMode().CourseOwnChoice()->GetModuleAndLesson(tExerciseStateType::estSaveState),
              (tModuleNLesson{1, 0}));
    EXPECT_EQ(lUser->CourseMode().ExSetupSource(), tExSetupSource::ceCourse);
    EXPECT_EQ(lUser->CourseMode().CustomExerciseID(), tExerciseID::excScaleId);
    EXPECT_EQ(lUser->CustomExPresets().Presets().size(), lPresetCount);
    EXPECT_THAT(StoredUserText(2), testing::HasSubstr("<pref name=\"laterThing\">42</pref>"));
    ASSERT_TRUE(lUser->SaveToFile());
    EXPECT_THAT(StoredUserText(2), testing::HasSubstr("<pref name=\"laterThing\">42</pref>"));
}

TEST(LocalLogin, DamageCostsOnlyWhatItHitAndLaterSavesWork)
{
    tUserWorld lWorld;
    ASSERT_TRUE(LogIn("anna"));
    ASSERT_TRUE(LogIn("bert"));

    // A torn append at the end of both indexes: the next user still gets a whole bucket of its own.
    for (const QString& lIndex : {gPath.UserIndexFile(), gPath.ResultsIndexFile()})
        WriteTestFile(lIndex, ReadTestFile(lIndex) + QByteArray(100, 'x'));
    ASSERT_TRUE(LogIn("carl"));
    EXPECT_THAT(IndexedIDs(gPath.UserIndexFile()), testing::ElementsAre(2, 3, 4));
    EXPECT_EQ(ReadTestFile(gPath.UserIndexFile()).size(), 3 * cBucket);

    // A damaged user file is set aside, and its user goes on with defaults.
    WriteTestFile(UserFile(3), "not a user");
    ExpectReport("Error reading User XML data");
    tUserWorld::Restart();
    const auto lBert = LogIn("bert");
    ASSERT_TRUE(lBert);
    EXPECT_EQ(lBert->UserID(), 3);
    EXPECT_TRUE(lBert->FullyLoaded());
    EXPECT_EQ(ReadTestFile(UserFile(3) + ".damaged"), "not a user");
    EXPECT_TRUE(lBert->SaveToFile());
    EXPECT_THAT(StoredUserText(3), testing::HasSubstr("<username>bert</username>"));

    // A full disk keeps the old file, and the next save works.
    const QByteArray lBefore = ReadTestFile(UserFile(3));
    lBert->SetFirstLastName("Bert Berg");
    AllowReport("could not be saved");
    {
        const tFullDisk lFullDisk(200);
        EXPECT_FALSE(lBert->SaveToFile());
    }
    EXPECT_EQ(ReadTestFile(UserFile(3)), lBefore);
    EXPECT_TRUE(lBert->SaveToFile());
    EXPECT_THAT(StoredUserText(3), testing::HasSubstr("Berg"));

    // A damaged bucket is skipped; the mirror still knows the user, and puts it back.
    QByteArray lIndex = ReadTestFile(gPath.UserIndexFile());
    lIndex[10] = static_cast<char>(lIndex[10] ^ 0x55);
    WriteTestFile(gPath.UserIndexFile(), lIndex);
    EXPECT_EQ(gLocalUsers->SearchLoadIndexUser({}, "anna")->UserID(), 2);
    EXPECT_THAT(IndexedIDs(gPath.UserIndexFile()), testing::ElementsAre(0, 3, 4, 2));
}

TEST(LocalLogin, ASaveAskedForWhileAnotherWaitsForAFileAnswersForItsOwnWriteAndTheNewerDataStays)
{
    // Another copy holds a file; while the save waits for it, an event changes the user and saves again.
    struct tCase {
        const char* Name;
        bool HoldIndex;
        int ReleaseAfterMs;
        bool NestedSaved;
        const char* Older;
        const char* Newer;
    };
    const tCase cCases[] = {
        {"the user file, let go while the second save waits", false, 300, true, "Zwirbel", "Quendel"},
        {"the index, let go while the second save waits", true, 300, true, "Zwaan", "Quast"},
        {"the user file, held until the second save has given up", false, 2500, false, "Zeller", "Quirin"},
    };
    for (const tCase& lCase : cCases) {
        SCOPED_TRACE(lCase.Name);
        tUserWorld lWorld;
        const auto lAnna = LogIn("anna");
        ASSERT_TRUE(lAnna);
        lAnna->SetLastname(lCase.Older);
        auto lOtherCopy = tSharedFiles::Lock(lCase.HoldIndex ? gPath.UserIndexFile() : UserFile(2));
        ASSERT_TRUE(lOtherCopy);
        std::optional<bool> lNestedSaved;
        std::string lStoredThen;
        TestClock().Schedule(100, [&] {
            lAnna->SetLastname(lCase.Newer);
            lNestedSaved = lAnna->SaveToFile();
            lStoredThen = StoredUserText(2);
        });
        TestClock().Schedule(lCase.ReleaseAfterMs, [&] { lOtherCopy.reset(); });
        if (!lCase.NestedSaved)
            ExpectReport("in use by another copy");
        EXPECT_TRUE(lAnna->SaveToFile());
        EXPECT_EQ(lNestedSaved, lCase.NestedSaved);
        EXPECT_EQ(lStoredThen.find(lCase.Newer) != std::string::npos, lCase.NestedSaved);
        EXPECT_THAT(StoredUserText(2), testing::HasSubstr(lCase.Newer));
        EXPECT_THAT(StoredUserText(2), testing::Not(testing::HasSubstr(lCase.Older)));
        for (const QString& lIndex : {gPath.UserIndexFile(), gPath.ResultsIndexFile()})
            EXPECT_EQ(IndexedLastname(lIndex, 2), lCase.Newer) << lIndex.toStdString();
        SettleReports();
    }
}

TEST(LocalLogin, ANewUserSavedAgainWhileItsFirstSaveWaitsForTheIndexGetsOneRecord)
{
    tUserWorld lWorld;
    ASSERT_TRUE(LogIn("anna"));
    const auto lBert = std::make_shared<tLoginUser>(true, nullptr);
    lBert->SetLocalUsername("bert");
    auto lOtherCopy = tSharedFiles::Lock(gPath.UserIndexFile());
    ASSERT_TRUE(lOtherCopy);
    std::optional<bool> lNestedSaved;
    TestClock().Schedule(100, [&] { lNestedSaved = gLocalUsers->SaveUser(*lBert); });
    TestClock().Schedule(300, [&] { lOtherCopy.reset(); });
    EXPECT_TRUE(gLocalUsers->SaveUser(*lBert));
    EXPECT_EQ(lNestedSaved, true);
    for (const QString& lIndex : {gPath.UserIndexFile(), gPath.ResultsIndexFile()})
        EXPECT_THAT(IndexedIDs(lIndex), testing::ElementsAre(2, lBert->UserID())) << lIndex.toStdString();
    EXPECT_THAT(StoredUserText(lBert->UserID()), testing::HasSubstr("<username>bert</username>"));
}

TEST(LocalLogin, UsersComeBackFromTheMirrorAndNoIDIsGivenTwice)
{
    tUserWorld lWorld;
    ASSERT_TRUE(LogIn("anna"));
    tUserInfo lCloudUser(true);
    lCloudUser.SetCloudAccountname("School");
    lCloudUser.SetCloudUsername("Zoe");
    lCloudUser.SetCloudPassword("pw");
    lCloudUser.SetOption(tUserOption::uoIsCloudUser, true);
    ASSERT_TRUE(gLocalUsers->SaveNewCloudLoginUser(lCloudUser));
    EXPECT_EQ(lCloudUser.UserID(), 3);

    QFile::remove(gPath.UserIndexFile());
    QFile::remove(gPath.CommonFile());
    tUserWorld::Restart();
    const tUserPtr lZoe = gLocalUsers->SearchLoadIndexUser("school", "zoe");
    ASSERT_TRUE(lZoe);
    EXPECT_EQ(lZoe->UserID(), 3);
    ASSERT_TRUE(LogIn("anna"));
    EXPECT_EQ(gLocalUsers->LoginUser()->UserID(), 2);
    EXPECT_THAT(IndexedIDs(gPath.UserIndexFile()), testing::ElementsAre(3, 2));
    // The restored bucket is the mirror's: the cloud names are still in it.
    tUserWorld::Restart();
    EXPECT_TRUE(gLocalUsers->SearchLoadIndexUser("school", "zoe"));
    // A mirror that missed a user, as when another copy held it too long, gets the user back at the next login.
    QFile::remove(gPath.ResultsIndexFile());
    ASSERT_TRUE(LogIn("anna"));
    EXPECT_THAT(IndexedIDs(gPath.ResultsIndexFile()), testing::ElementsAre(2));
    EXPECT_TRUE(gLocalUsers->SearchLoadIndexUser("school", "zoe"));
    EXPECT_THAT(IndexedIDs(gPath.ResultsIndexFile()), testing::ElementsAre(2, 3));

    // The counter file starts again at 2, but both ids are taken, and so are those of files left behind.
    WriteTestFile(gPath.GetResultsFile(4), "results of someone deleted");
    const auto lCarl = LogIn("carl");
    ASSERT_TRUE(lCarl);
    EXPECT_EQ(lCarl->UserID(), 5);
}

TEST(LocalLogin, PasswordsAreNeverReadableAndAnUnverifiableOneIsRefused)
{
    tUserWorld lWorld;
    tUserInfo lCloudUser(true);
    lCloudUser.SetCloudAccountname("school");
    lCloudUser.SetCloudUsername("zoe");
    lCloudUser.SetCloudPassword("cloud-secret");
    lCloudUser.SetPassword("local-secret");
    lCloudUser.SetOption(tUserOption::uoIsCloudUser, true);
    ASSERT_TRUE(gLocalUsers->SaveNewCloudLoginUser(lCloudUser));
    const int lID = lCloudUser.UserID();

    for (const char* lSecret : {"cloud-secret", "local-secret"}) {
        EXPECT_FALSE(ReadTestFile(UserFile(lID)).contains(lSecret)) << lSecret;
        EXPECT_FALSE(ReadTestFile(gPath.UserIndexFile()).contains(lSecret)) << lSecret;
    }
    EXPECT_THAT(StoredUserText(lID), testing::HasSubstr("<cloudPassword>cloud-secret</cloudPassword>"));
    EXPECT_THAT(StoredUserText(lID), testing::HasSubstr("<password>local-secret</password>"));

    EXPECT_TRUE(gLocalUsers->CheckLogUserIn("school", "zoe", "cloud-secret"));
    EXPECT_FALSE(gLocalUsers->CheckLogUserIn("school", "zoe", "guess"));
    EXPECT_FALSE(gLocalUsers->CheckLogUserIn("school", "zoe", ""));
    EXPECT_FALSE(gLocalUsers->LogUserIn("school", "zoe", "guess", true));
    EXPECT_FALSE(gLocalUsers->LoginUser());
    ASSERT_TRUE(gLocalUsers->LogUserIn("school", "zoe", "cloud-secret", true));
    const auto lZoe = gLocalUsers->LoginUser();
    EXPECT_EQ(lZoe->UserAuthentication(), tUserAuthentication::uaCloudOffline);
    EXPECT_TRUE(gLocalUsers->CloudMode());

    // A copy for elsewhere goes without it, under a name that a file can have.
    ASSERT_TRUE(lZoe->ExportToFile(TestPath("Zoe: copy?.da6")));
    const QByteArray lCopy = ReadTestFile(TestPath("Zoe copy.da6"));
    EXPECT_THAT(PlainUserFile(lCopy), testing::HasSubstr("<cloudPassword />"));
    EXPECT_THAT(PlainUserFile(lCopy), testing::HasSubstr("<password />"));
    for (const char* lSecret : {"cloud-secret", "local-secret"}) {
        EXPECT_THAT(PlainUserFile(lCopy), testing::Not(testing::HasSubstr(lSecret)));
        EXPECT_THAT(StoredUserText(lID), testing::HasSubstr(lSecret)) << "the own file keeps it";
    }
    ExpectReport("ExportToFile: only supports export of login user");
    EXPECT_FALSE(lCloudUser.ExportToFile(TestPath("other.da6")));
    ExpectReport("You cannot save a user that has not been fully loaded");
    EXPECT_FALSE(tUserInfo().ExportToFile(TestPath("other.da6")));
    EXPECT_FALSE(QFile::exists(TestPath("other.da6")));

    // A user file that was lost takes the stored password with it: nothing proves the one offered.
    gLocalUsers->SetLoginUser(nullptr);
    QFile::remove(UserFile(lID));
    EXPECT_FALSE(gLocalUsers->CheckLogUserIn("school", "zoe", "anything"));
    EXPECT_FALSE(gLocalUsers->LogUserIn("school", "zoe", "anything", true));

    for (const tReport& lReport : Reports())
        for (const char* lSecret : {"cloud-secret", "local-secret"})
            EXPECT_FALSE(lReport.ToString().contains(lSecret)) << lReport.ToString().toStdString();
}

TEST(LocalLogin, TwoProcessesGetDifferentIDsAndLoseNoResult)
{
    constexpr int cEach = 4;
    tUserWorld lWorld;
    // The copies wait for each other's locks as long as the program does. A lock held longer still, as on a very
    // busy machine, is reported, and the step is tried again, as the user would.
    TestClock().SetWaitsInRealTime(true);
    AllowReport("could not be saved");
    AllowReport("could not be updated");
    const auto lInsist = [](const std::function<bool()>& aStep) {
        for (int lAttempt = 0; lAttempt < 10'000 && !aStep(); ++lAttempt)
            usleep(1000);
    };
    const pid_t lChild = fork();
    ASSERT_GE(lChild, 0);
    for (int lIndex = 0; lIndex < cEach; ++lIndex) {
        const QString lName = QString(lChild == 0 ? "child%1" : "parent%1").arg(lIndex);
        lInsist([&] { return gLocalUsers->LogUserIn({}, lName, {}, false); });
        const int lUserID = gLocalUsers->LoginUser()->UserID();
        for (int lResult = 1; lResult <= 3; ++lResult)
            lInsist([&] {
                return tResultsLoginUser::SaveResult(
                    *MakeResult({.User = lUserID, .Time = static_cast<tDateTime>(lResult)}));
            });
    }
    if (lChild == 0)
        _exit(0);
    waitpid(lChild, nullptr, 0);

    std::vector<int> lIDs = IndexedIDs(gPath.UserIndexFile());
    EXPECT_EQ(lIDs.size(), 2u * cEach);
    EXPECT_EQ(IndexedIDs(gPath.ResultsIndexFile()).size(), 2u * cEach);
    std::ranges::sort(lIDs);
    EXPECT_EQ(std::ranges::adjacent_find(lIDs), lIDs.end());
    for (const int lUserID : lIDs) {
        tResultsLoginUser lResults(lUserID);
        EXPECT_TRUE(lResults.LoadResults(true));
        EXPECT_EQ(lResults.Count(), 3) << lUserID;
    }
}

TEST(LocalLogin, EveryKindOfUserHasItsResults)
{
    tUserWorld lWorld;
    const auto lAnna = LogIn("anna");
    ASSERT_TRUE(lAnna);
    for (const tDateTime lTime : {1, 2})
        ASSERT_TRUE(tResultsLoginUser::SaveResult(*MakeResult({.User = lAnna->UserID(), .Time = lTime})));

    const std::shared_ptr<tResultFileList> lOwn = lAnna->GetResultList();
    EXPECT_EQ(lOwn, gResultsLoginUser) << "the list to which the finished exercises are added";
    EXPECT_THAT(ResultTimes(*lOwn), testing::ElementsAre(1, 2));
    ASSERT_TRUE(tResultsLoginUser::SaveResult(*MakeResult({.User = lAnna->UserID(), .Time = 3})));
    EXPECT_EQ(lAnna->GetResultList()->Count(), 2) << "it is not read again behind the caller's back";

    // The same user as the user list holds her, while she is not logged in.
    const tUserPtr lListed = gLocalUsers->SearchLoadIndexUser({}, "anna");
    ASSERT_TRUE(lListed && !lListed->IsLoginUser());
    EXPECT_THAT(ResultTimes(*lListed->GetResultList()), testing::ElementsAre(1, 2, 3));
    EXPECT_EQ(lListed->GetResultList(), lListed->GetResultList());

    tUserInfo lUnsaved;
    EXPECT_EQ(lUnsaved.GetResultList()->Count(), 0) << "no id, no file";
}

TEST(UserIndex, RecordsOfTheEarlierLayoutAreReadAndRewritten)
{
    tStreamWriter lOld;
    lOld.WriteInteger(7);
    lOld.WriteEnum(xsStudent);
    lOld.WriteString("anna");
    lOld.WriteString({});
    lOld.WriteString({});
    lOld.WriteInteger(2);  // the classes, where the marker stands now
    lOld.WriteInteger(11);
    lOld.WriteInteger(12);
    lOld.WriteInteger(99);  // the number that followed them
    lOld.WriteString("Anna");
    lOld.WriteString("Berg");
    lOld.WriteEnum(xsTeacher);
    tStreamReader lStream(lOld.Data());
    const tUserIndexRecord lRecord = tUserIndexRecord::FromStream(lStream);
    EXPECT_TRUE(lRecord.PreviousLayout);
    EXPECT_EQ(lRecord.ClassIDs, (tArrayOfClassID{11, 12}));
    EXPECT_EQ(lRecord.Lastname, "Berg");
    EXPECT_EQ(lRecord.CloudAccess, xsTeacher);

    tUserInfo lUser;
    lUser.LoadFromIndexRecord(lRecord);
    EXPECT_TRUE(lUser.IndexDataChanged());
    tStreamReader lAgain(lUser.AsIndexRecord().ToBytes());
    EXPECT_FALSE(tUserIndexRecord::FromStream(lAgain).PreviousLayout);
}

TEST(UserIndex, ARecordTooLongForItsBucketSavesNothing)
{
    tUserWorld lWorld;
    tUserInfo lUser(true);
    lUser.SetLocalUsername("long");
    lUser.SetFirstLastName(QString(300, 'a') + ' ' + QString(300, 'b'));
    ExpectReport("Size of name or username is too big");
    EXPECT_FALSE(gLocalUsers->SaveUser(lUser));
    EXPECT_FALSE(OSFileExists(UserFile(lUser.UserID())));
    EXPECT_FALSE(OSFileExists(gPath.ResultsIndexFile()));
}

TEST(UserIndex, DeletingFreesTheBucketsAndTheFiles)
{
    tUserWorld lWorld;
    ASSERT_TRUE(LogIn("anna"));
    const auto lBert = LogIn("bert");
    ASSERT_TRUE(lBert);
    ASSERT_TRUE(tResultsLoginUser::SaveResult(*MakeResult({.User = 3})));
    gLocalUsers->SetLoginUser(nullptr);
    EXPECT_TRUE(gLocalUsers->DeleteUser(*lBert));
    EXPECT_THAT(IndexedIDs(gPath.UserIndexFile()), testing::ElementsAre(2, 0));
    EXPECT_THAT(IndexedIDs(gPath.ResultsIndexFile()), testing::ElementsAre(2, 0));
    EXPECT_FALSE(OSFileExists(UserFile(3)));
    EXPECT_FALSE(OSFileExists(gPath.GetResultsFile(3)));
    EXPECT_EQ(gLocalUsers->Count(), 1);
    EXPECT_FALSE(gLocalUsers->SearchLoadIndexUser({}, "bert"));
}

TEST(LocalLogin, OnlyALanguageThatIsInstalledIsKept)
{
    tUserWorld lWorld;
    const auto lUser = LogIn("anna");
    ASSERT_TRUE(lUser);
    const QStringList lInstalled = tLanguages::ListLanguages(gPath.LanguageFolder());
    ASSERT_FALSE(lInstalled.isEmpty());
    for (const QString& lStored : {lInstalled.first(), "../../Language/" + lInstalled.first(), QString("Klingon")}) {
        lUser->Preferences().SetXMLpref(tXMLpreference::xpLanguage, lStored);
        lUser->Preferences().SetOption(tUserSettingBoolean::usbUseSysLanguage, false);
        lUser->PostProcessLoginUserLoad();
        EXPECT_TRUE(lInstalled.contains(lUser->Preferences().Language())) << lStored.toStdString();
        EXPECT_EQ(lUser->Preferences().Language() == lStored, lStored == lInstalled.first());
    }
}
