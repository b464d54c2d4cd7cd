#include "sync_world.h"

#include "cloud/http/http_pool.h"
#include "cloud/strings.h"
#include "cloud/sync/queued_user_update.h"
#include "courses/files/course_container.h"
#include "courses/files/course_format.h"
#include "courses/model/course_header.h"
#include "courses/strings.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/storage/shared_files.h"
#include "foundation/storage/zip_archive.h"
#include "foundation/system/contact.h"
#include "foundation/system/registry.h"
#include "support/courses/test_courses.h"
#include "support/foundation/test_files.h"
#include "support/users/test_results.h"
#include "users/strings.h"

#include <QDir>
#include <QDirIterator>
#include <QLockFile>
#include <gtest/gtest.h>

namespace {

using enum tWebConnectResult;

/// Every file below the folder that holds these bytes.
QStringList FilesHolding(const QString& aFolder, const QByteArray& aBytes)
{
    QStringList lFiles;
    QDirIterator lFile(aFolder, QDir::Files, QDirIterator::Subdirectories);
    while (lFile.hasNext()) {
        const QString lPath = lFile.next();
        if (OSReadFile(lPath).value_or(QByteArray()).contains(aBytes))
            lFiles.append(lPath);
    }
    return lFiles;
}

bool WasShown(const QString& aText)
{
    return std::ranges::any_of(TestDialogs().Shown,
                               [&](const tDialogRequest& aShown) { return aShown.FullText().contains(aText); });
}

/// A result of the login user that awaits its upload.
tResultPtr SaveMarkedResult(tDateTime aTime, std::uint64_t aCourse = 7)
{
    auto lResult = MakeResult({.User = gLocalUsers->LoginUser()->UserID(),
                               .Course = aCourse,
                               .Time = aTime,
                               .Options = {tResultOption::roUploadable, tResultOption::roDoUpload}});
    EXPECT_TRUE(tResultsLoginUser::SaveResult(*lResult));
    return lResult;
}

int StoredResults()
{
    tResultsLoginUser lResults(gLocalUsers->LoginUser()->UserID());
    EXPECT_TRUE(lResults.LoadResults(true));
    return lResults.Count();
}

class CloudSync : public testing::Test {
protected:
    tSyncWorld fWorld;
};

}  // namespace

TEST_F(CloudSync, CredentialsAreCheckedBeforeAnythingIsSent)
{
    bool lPostEventRan = false;
    gCloudSync->SyncLoginUser(tLoginUserSyncData::CreateManualLogin(
                                  tTestCloud::cAccount, tTestCloud::cStudent, " ",
                                  {[&](const tLoginUserSyncData&, bool aSuccess) { lPostEventRan = !aSuccess; }}),
                              false, "test");
    EXPECT_TRUE(lPostEventRan);
    EXPECT_EQ(gCloudSync->UserLoginResult(), weInvalidPassword);
    EXPECT_TRUE(WasShown(ProgStr(str::CloudCheckCredentials)));
    EXPECT_TRUE(fWorld.Logins.empty());
    EXPECT_TRUE(fWorld.Cloud.Targets().isEmpty());
}

TEST_F(CloudSync, AStudentSignsInAndIsSynchronised)
{
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    const auto lUser = gLocalUsers->LoginUser();
    ASSERT_TRUE(lUser);
    EXPECT_EQ(lUser->CloudUsername(), tTestCloud::cStudent);
    EXPECT_EQ(lUser->UserAuthentication(), tUserAuthentication::uaCloudOnline);
    EXPECT_EQ(fWorld.Logouts, 1) << "a manual sign-in logs the previous user out first";
    const QStringList lTargets = fWorld.Cloud.Targets();
    EXPECT_TRUE(lTargets.contains("getresults"));
    EXPECT_TRUE(lTargets.contains("listclasses"));
    EXPECT_TRUE(lTargets.contains("listtutors")) << "the assignments name their courses by id: the list has the files";

    // The password is kept scrambled, and neither logged nor sent anywhere but in the requests.
    EXPECT_EQ(FilesHolding(gPath.GetDefaultDataPath(), tTestCloud::cPassword), QStringList());
    EXPECT_EQ(FilesHolding(TestPath("local_cloud"), tTestCloud::cPassword), QStringList());
    for (const tReport& lReport : Reports())
        EXPECT_FALSE(lReport.ToString().contains(tTestCloud::cPassword));

    // A stale profile is taken like success, and said nothing of.
    fWorld.Cloud.FailNext("edituser", weUserStale);
    gCloudSync->UploadLoginUser(true, true);
    EXPECT_EQ(fWorld.Cloud.Requests("edituser").size(), 1);
    EXPECT_TRUE(TestDialogs().Shown.empty());
}

TEST_F(CloudSync, ATeacherSignsInWithTheCourseList)
{
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cTeacher));
    EXPECT_TRUE(fWorld.Cloud.Targets().contains("listtutors"));
    EXPECT_EQ(gLocalUsers->LoginUser()->CloudAccess(), tUserAccess::xsTeacher);
}

TEST_F(CloudSync, WithoutTheServiceTheStoredProfileAdmitsTheRightPasswordOnly)
{
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    fWorld.Cloud.Stop();
    fWorld.EndProgram();
    fWorld.StartProgram();

    EXPECT_FALSE(fWorld.SignIn(tTestCloud::cStudent, "Tr1tone"));
    EXPECT_FALSE(gLocalUsers->LoginUser() && gLocalUsers->LoginUser()->CloudUsername() == tTestCloud::cStudent);
    EXPECT_FALSE(WasShown(ProgStr(str::CloudContinueOffline)));
    EXPECT_TRUE(WasShown(ProgStr(str::CloudNoConnection)));

    TestDialogs().Answers.push_back(tModalResult::mrYes);
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    EXPECT_TRUE(WasShown(ProgStr(str::CloudContinueOffline)));
    const auto lUser = gLocalUsers->LoginUser();
    ASSERT_TRUE(lUser);
    EXPECT_EQ(lUser->CloudUsername(), tTestCloud::cStudent);
    EXPECT_EQ(lUser->UserAuthentication(), tUserAuthentication::uaCloudOffline);
    EXPECT_EQ(gPath.CloudAccountName(), tTestCloud::cAccount);
    fWorld.Cloud.Start();
}

TEST_F(CloudSync, WithoutAnAddressNothingIsOpened)
{
    tOSregAccess(cAddressesKey).WriteString("CloudServer", "");
    EXPECT_FALSE(fWorld.SignIn(tTestCloud::cStudent));
    EXPECT_TRUE(WasShown(ProgStr(str::CloudNoConnection)));
    EXPECT_TRUE(fWorld.Cloud.Targets().isEmpty());
}

TEST_F(CloudSync, AResultMarkedOfflineGoesUpOnceAndReachesAnotherComputerOnce)
{
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    fWorld.Cloud.Stop();
    SaveMarkedResult(EncodeDateTime(2024, 3, 15, 10));
    gCloudSync->UploadResultsAsync("test");
    tTestCloud::Settle();
    EXPECT_EQ(gCloudSync->CountResultsToUpload(), 1);

    fWorld.EndProgram();
    fWorld.StartProgram();
    fWorld.Cloud.Start();
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    tTestCloud::Settle();
    EXPECT_EQ(gCloudSync->CountResultsToUpload(), 0);
    EXPECT_EQ(fWorld.Cloud.Requests("postresults").size(), 1);
    EXPECT_EQ(StoredResults(), 1);

    // Another computer, with a data folder of its own.
    fWorld.EndProgram();
    gPath.Initialize(gPath.ProgramFolder(), TestPath("other computer/"));
    fWorld.Cloud.UseAsCloud();
    fWorld.StartProgram();
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    EXPECT_EQ(StoredResults(), 1);
    fWorld.EndProgram();
    fWorld.StartProgram();
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    EXPECT_EQ(StoredResults(), 1);
    EXPECT_EQ(gCloudSync->CountResultsToUpload(), 0);
}

TEST_F(CloudSync, AResultsFileThatCannotBeReadLosesNothing)
{
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    SaveMarkedResult(EncodeDateTime(2024, 3, 15, 10));
    gCloudSync->UploadResultsSync("test");
    const auto lUser = gLocalUsers->LoginUser();
    const QString lFile = gPath.GetResultsFile(lUser->UserID());
    // Practised freely on another computer, and not uploaded: the download must keep it.
    ASSERT_TRUE(SafeReplaceFile(lFile, {}));
    SaveMarkedResult(EncodeDateTime(2024, 3, 16, 10), 0);
    const std::int64_t lStamp = lUser->CloudLastSyncServertime();
    lUser->SetCloudLastSyncServertime(0);

    const QByteArray lContent = ReadTestFile(lFile);
    {
        // Another running copy of the program holds the file.
        const auto lLock = tSharedFiles::Lock(lFile);
        ASSERT_TRUE(lLock);
        AllowReport(lFile);
        AllowReport(ProgStr(str::ErrorSavingResults));
        gCloudSync->RequestResults({tTestCloud::cStudent}, lUser.get());
        tTestCloud::Settle();
    }
    EXPECT_EQ(ReadTestFile(lFile), lContent);
    EXPECT_EQ(lUser->CloudLastSyncServertime(), 0) << "asked for again next time";
    SettleReports();

    gCloudSync->RequestResults({tTestCloud::cStudent}, lUser.get());
    tTestCloud::Settle();
    EXPECT_EQ(StoredResults(), 2);
    EXPECT_GE(lUser->CloudLastSyncServertime(), lStamp);
}

TEST_F(CloudSync, NamesFromTheServiceTouchOnlyCourseFilesOfTheCache)
{
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    const QString lCache = gPath.GetCloudCacheFolderPath();
    const QString lOutside = WriteTestFile(lCache + "../x.tut", "not to be touched");
    for (const QString lName : {"../x.tut", "..\\x.tut", "/etc/x.tut"}) {
        fWorld.Cloud.AnswerNext("gettutor", tTestCloud::OkResponse("<tutor><filename>" + lName.toUtf8()
                                                                   + "</filename><data>AAEC</data></tutor>"));
        ExpectReport("tCloudSync.DoGetTutor");
        gCloudSync->DownloadCourseSync("x.tut");
        fWorld.Cloud.FailNext("gettutor", weTutorNotFound, lName);
        ExpectReport("TutorNotFound names no course file");
        gCloudSync->DownloadCourseSync("x.tut");
    }
    EXPECT_EQ(ReadTestFile(lOutside), "not to be touched");
    EXPECT_FALSE(OSFileExists("/etc/x.tut"));
    EXPECT_EQ(QDir(lCache).entryList({"*.tut"}, QDir::Files), QStringList());

    // The cache's own copy of a course that the service no longer has goes.
    WriteTestFile(lCache + "Gone.TUT", "old course");
    fWorld.Cloud.FailNext("gettutor", weTutorNotFound, "Gone.TUT");
    ExpectReport("is no longer on Kelvorane Cloud");
    EXPECT_FALSE(gCloudSync->DownloadCourseSync("Gone.TUT"));
    EXPECT_FALSE(OSFileExists(lCache + "Gone.TUT"));
}

TEST_F(CloudSync, ARefusedRequestKeepsTheLocalData)
{
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cTeacher));
    fWorld.Cloud.FailNext("removeassignment", weInternalServerError);
    EXPECT_FALSE(gCloudSync->RemoveAssignmentSync(1));

    fWorld.Cloud.SetPageSize(1);
    ASSERT_TRUE(gCloudSync->DownloadAllUsersSync());
    const int lCached = gCloudCacheUsers->Count();
    EXPECT_EQ(lCached, 3);
    fWorld.Cloud.FailNext("listusers", weInternalServerError, {}, 1);
    EXPECT_FALSE(gCloudSync->DownloadAllUsersSync());
    EXPECT_EQ(gCloudCacheUsers->Count(), lCached) << "nobody is dropped after an incomplete list";
}

TEST_F(CloudSync, ACourseStaysInTheCacheWhenTheServiceRefusesToDeleteOrTakeIt)
{
    const tCourseWorld lCourses;
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cTeacher));
    const QString lCourse = SaveTestCourse(*MakeMixedCourse("Intervals"), "Intervals.tut");
    const QString lCached = WriteTestFile(gPath.CloudCacheFile("Intervals.tut"), "as published before");
    fWorld.Cloud.FailNext("deletetutor", weInternalServerError);
    EXPECT_FALSE(gCloudSync->DeleteCourseSync("Intervals.tut"));
    fWorld.Cloud.FailNext("posttutor", weInternalServerError);
    gCloudSync->PublishTutorSync(lCourse);
    EXPECT_EQ(fWorld.Cloud.Requests("posttutor").size(), 1);
    EXPECT_EQ(ReadTestFile(lCached), "as published before");
}

TEST_F(CloudSync, WaitsEndBesideAStalledHitAndAfterAFailure)
{
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cTeacher));
    fWorld.Cloud.Stall(tTestCloud::cAnalyticsPath);
    auto lHit = tAsyncHTTPManager::GetNewRequest(fWorld.Cloud.Address() + tTestCloud::cAnalyticsPath);
    lHit->RequestType = cAnalyticsRequest;
    ASSERT_TRUE(StartHTTPRequest(lHit));
    fWorld.Cloud.AwaitRequests(tTestCloud::cAnalyticsPath);
    EXPECT_TRUE(gCloudSync->ListAssignmentsSync());

    ASSERT_TRUE(gCloudSync->DownloadAllUsersSync());
    fWorld.Cloud.FailNext("getresults", weInternalServerError);
    QString lFailing;
    EXPECT_FALSE(gCloudSync->DownloadResultsForUsersSync({tTestCloud::cStudent, tTestCloud::cOtherStudent}, lFailing));

    // Shutdown does not wait for a service that has stopped answering.
    fWorld.Cloud.Stall("listclasses");
    gCloudSync->ListClassesAsync(false);
    fWorld.Cloud.AwaitRequests("listclasses", 2);
    gCloudSync.reset();
    fWorld.Cloud.Release();
}

namespace {

/// A teacher publishes a course, then a changed version of it, and assigns it to a student, whose computer then gets
/// the changed course.
void PublishAssignAndDownload(tSyncWorld& aWorld, tCloudApiVersion aVersion)
{
    const tCourseWorld lCourses;
    aWorld.Cloud.SetApiVersion(aVersion);
    const int lClassID = aWorld.Cloud.AddClass("Choir");
    aWorld.Cloud.Enroll(tTestCloud::cStudent, lClassID);
    ASSERT_TRUE(aWorld.SignIn(tTestCloud::cTeacher));
    EXPECT_EQ(gCloudSync->CloudApiVersion(), aVersion);

    const tCoursePtr lCourse = MakeMixedCourse("Ear Training");
    const QString lPath = SaveTestCourse(*lCourse, "Ear.tut");
    const QString lCached = gPath.CloudCacheFile("Ear.tut");
    gCloudSync->PublishTutorSync(lPath);
    ASSERT_EQ(aWorld.Cloud.Requests("posttutor").size(), 1);
    EXPECT_EQ(ReadTestFile(lCached), ReadTestFile(lPath)) << "the cache gets its copy once the course is up";

    // A changed version replaces the one on the service once the teacher agrees.
    lCourse->Header()->Title = "Ear Training, second edition";
    SaveTestCourse(*lCourse, "Ear.tut");
    // Asking whether the course is in use looks for the students' personal assignments.
    AllowReport("tAssignments.GetAssignment: warning Assignment not found");
    TestDialogs().Answers.push_back(tModalResult::mrYes);
    gCloudSync->PublishTutorSync(lPath);
    EXPECT_EQ(aWorld.Cloud.Requests("posttutor").size(), 3);
    EXPECT_EQ(ReadTestFile(lCached), ReadTestFile(lPath));

    if (aVersion == tCloudApiVersion::cavApi11) {
        gCloudSync->ListClassesAsync(false);
        tTestCloud::Settle();
        ASSERT_TRUE(gClasses->GetClass(lClassID));
        gAssignments.CreateSingleInstance(tAssignmentTypeID::AssignmentClass(lClassID), lCached, "test");
        ASSERT_TRUE(gCloudSync->EditClassSync(gClasses->GetClass(lClassID)));
        EXPECT_TRUE(
            aWorld.Cloud.Requests("editclass").back().contains("<courseTeacherQueue>Ear.tut</courseTeacherQueue>"));
    } else {
        tAssignment lAssignment(tAssignmentTypeID::AssignmentPersonal(tTestCloud::cStudent),
                                lCourse->Header()->GetWorkbookID());
        ASSERT_TRUE(gCloudSync->AddAssignmentSync(lAssignment));
        EXPECT_TRUE(aWorld.Cloud.Requests("addassignment").back().contains("<username>anna</username>"));
    }

    aWorld.EndProgram();
    gPath.Initialize(gPath.ProgramFolder(), TestPath("student's computer/"));
    aWorld.Cloud.UseAsCloud();
    aWorld.StartProgram();
    // The sign-in brings the course; where an assignment names its course by id only, the course list gives the file.
    ASSERT_TRUE(aWorld.SignIn(tTestCloud::cStudent));
    EXPECT_EQ(ReadTestFile(gPath.CloudCacheFile("Ear.tut")), ReadTestFile(lPath));
    ASSERT_TRUE(gCloudCourseCache->LocalList().GetCourse("Ear.tut"));
    EXPECT_EQ(gCloudCourseCache->LocalList().GetCourse("Ear.tut")->Version, 2);
}

}  // namespace

TEST_F(CloudSync, PublishingAssigningAndDownloadingOnApi11)
{
    PublishAssignAndDownload(fWorld, tCloudApiVersion::cavApi11);
}

TEST_F(CloudSync, PublishingAssigningAndDownloadingOnApi12)
{
    PublishAssignAndDownload(fWorld, tCloudApiVersion::cavApi12);
}

TEST_F(CloudSync, AnEarlierUsersFailedCourseListLeavesTheNextSignInWaitingForItsOwn)
{
    // Anna has a course assigned by its id alone, which only the course list names; her computer has forgotten it.
    const tCourseWorld lCourses;
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cTeacher));
    const tCoursePtr lCourse = MakeMixedCourse("Ear Training");
    gCloudSync->PublishTutorSync(SaveTestCourse(*lCourse, "Ear.tut"));
    ASSERT_TRUE(gCloudSync->AddAssignmentSync(
        tAssignment(tAssignmentTypeID::AssignmentPersonal(tTestCloud::cStudent), lCourse->Header()->GetWorkbookID())));
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    const QString lCached = gPath.CloudCacheFile("Ear.tut");
    ASSERT_TRUE(QFile::exists(lCached));
    fWorld.LogOut();
    ASSERT_TRUE(QFile::remove(lCached));

    // The teacher's course list fails once Anna's classes have come, before her own course list.
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cTeacher));
    gCloudCourseCache->OnlineList().Clear();
    fWorld.Cloud.Stall("listtutors");
    const auto lLists = static_cast<int>(fWorld.Cloud.Requests("listtutors").size());
    gCloudSync->ListTutorsAsync();
    fWorld.Cloud.AwaitRequests("listtutors", lLists + 1);
    ASSERT_TRUE(gLocalUsers->LogUserIn(tTestCloud::cAccount, tTestCloud::cStudent, tTestCloud::cPassword, true));
    gLocalUsers->LoginUser()->SetUserAuthentication(tUserAuthentication::uaCloudOnline);
    gCloudSync->FullSync();
    fWorld.Cloud.AwaitRequests("listtutors", lLists + 2);
    const auto lPendingAre = [](int aCount) {
        return TestClock().AwaitThreads([&] { return gAsyncHTTPManager->RequestCountPending() == aCount; });
    };
    ASSERT_TRUE(lPendingAre(2)) << "only the two course lists wait";
    fWorld.Cloud.FailNext("listtutors", weInternalServerError);
    fWorld.Cloud.ReleaseOldest("listtutors");
    ASSERT_TRUE(lPendingAre(1));
    fWorld.Cloud.Release();
    tTestCloud::Settle();
    EXPECT_TRUE(QFile::exists(lCached)) << "the course came with Anna's own course list";
}

TEST_F(CloudSync, AnInstalledCourseArchiveGoesUpAsTheCourseItHolds)
{
    const tCourseWorld lCourses;
    const QString lInArchive = InstallStandardCourse(tCourseType::ctTesmo);
    const QString lArchive = tCourseFormat::GetFilePath(lInArchive);
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cTeacher));
    ASSERT_TRUE(gCloudSync->PublishTutorSync(lArchive, "Tesmo.tut"));
    const std::optional<QByteArray> lCourse =
        tCourseContainer::LoadComponentToStream(lInArchive, tComponentType::cmtCourse);
    ASSERT_TRUE(lCourse);
    EXPECT_EQ(ReadTestFile(gPath.CloudCacheFile("Tesmo.tut")), *lCourse) << "a plain course file, as students open";
    const auto lHeader = tCourseHeader::LoadCreateHeaderFromFile(gPath.CloudCacheFile("Tesmo.tut"));
    ASSERT_TRUE(lHeader);
    EXPECT_EQ(lHeader->GetTitle(), "Tesmo");
    gCloudSync->ListTutorsSync();
    ASSERT_TRUE(gCloudCourseCache->OnlineList().GetCourse("Tesmo.tut"));
    EXPECT_EQ(gCloudCourseCache->OnlineList().GetCourse("Tesmo.tut")->CourseID, lHeader->GetWorkbookID());

    // A renamed copy is no installed course, but holds the same course, and goes up as quietly.
    const QString lCopy = TestPath("My intervals.tut");
    ASSERT_TRUE(QFile::copy(lArchive, lCopy));
    ASSERT_TRUE(gCloudSync->PublishTutorSync(lCopy));
    EXPECT_EQ(ReadTestFile(gPath.CloudCacheFile("My intervals.tut")), *lCourse);
}

TEST_F(CloudSync, ACourseWithoutATitleGoesUpUnderItsFileName)
{
    // The editor and the students' computers show such a course by its file name; the service's list must agree.
    const tCourseWorld lCourses;
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cTeacher));
    ASSERT_TRUE(gCloudSync->PublishTutorSync(SaveTestCourse(*MakeMixedCourse(""), "tcourse.tut")));
    ASSERT_TRUE(gCloudSync->PublishTutorSync(SaveTestCourse(*MakeMixedCourse(""), "Untitled.tut"), "Scales.tut"));
    gCloudSync->ListTutorsSync();
    for (const auto& [lFile, lTitle] :
         {std::pair<QString, QString>{"tcourse.tut", "tcourse"}, {"Scales.tut", "Scales"}}) {
        const auto lListed = gCloudCourseCache->OnlineList().GetCourse(lFile);
        ASSERT_TRUE(lListed) << lFile.toStdString();
        EXPECT_EQ(lListed->Title, lTitle);
    }
}

TEST_F(CloudSync, AFileThatHoldsNoCourseIsSaidSoAndNothingGoesUp)
{
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cTeacher));
    tZipWriter lZip;
    lZip.Add("notes.txt", "no course here");
    for (const auto& [lName, lContent] :
         {std::pair<QString, QByteArray>{"Notes.tut", "no course here"}, {"Photos.tut", lZip.ToBytes()}}) {
        SCOPED_TRACE(lName.toStdString());
        TestDialogs().Shown.clear();
        EXPECT_FALSE(gCloudSync->PublishTutorSync(WriteTestFile(TestPath(lName), lContent)));
        EXPECT_TRUE(WasShown(ProgStr(str::CourseNotLoaded)));
        EXPECT_TRUE(fWorld.Cloud.Requests("posttutor").isEmpty());
        EXPECT_FALSE(QFile::exists(gPath.CloudCacheFile(lName)));
    }
}

TEST_F(CloudSync, AnAnswerForAnotherUserIsIgnored)
{
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cOtherStudent));
    const tDateTime lBensSync = gLocalUsers->LoginUser()->CloudLastSyncLocaltime();
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    SaveMarkedResult(EncodeDateTime(2024, 3, 15, 10));
    fWorld.Cloud.Stall("postresults");
    gCloudSync->UploadResultsAsync("test");
    fWorld.Cloud.AwaitRequests("postresults");

    // Ben takes over while Anna's results are on their way.
    ASSERT_TRUE(gLocalUsers->LogUserIn(tTestCloud::cAccount, tTestCloud::cOtherStudent, tTestCloud::cPassword, true));
    fWorld.Cloud.Release();
    tTestCloud::Settle();
    EXPECT_EQ(gLocalUsers->LoginUser()->CloudLastSyncLocaltime(), lBensSync);

    ASSERT_TRUE(gLocalUsers->LogUserIn(tTestCloud::cAccount, tTestCloud::cStudent, tTestCloud::cPassword, true));
    EXPECT_EQ(gCloudSync->CountResultsToUpload(), 1) << "Anna's result is still to be uploaded";
}

TEST_F(CloudSync, AStudentKeepsNoResultsOfOthers)
{
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    ASSERT_FALSE(gCloudCacheUsers);
    fWorld.Cloud.AnswerNext("getresults",
                            tTestCloud::OkResponse("<results version=\"1.0\"><username>ben</username><result>"
                                                   "<localtime>5</localtime><data>AAEC</data></result></results>"));
    ExpectReport("Received results for unknown Cloud users");
    gCloudSync->RequestResults({tTestCloud::cStudent}, gLocalUsers->LoginUser().get());
    tTestCloud::Settle();
}

TEST_F(CloudSync, GoingOnOfflineLogsTheCurrentUserOutFirst)
{
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cOtherStudent));
    fWorld.Cloud.Stop();
    const int lLogouts = fWorld.Logouts;
    TestDialogs().Answers.push_back(tModalResult::mrYes);
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    EXPECT_EQ(fWorld.Logouts, lLogouts + 1);
    EXPECT_EQ(gLocalUsers->LoginUser()->CloudUsername(), tTestCloud::cStudent);
    EXPECT_EQ(gLocalUsers->LoginUser()->UserAuthentication(), tUserAuthentication::uaCloudOffline);
    fWorld.Cloud.Start();
}

TEST_F(CloudSync, WithNobodyLoggedInNothingIsUploaded)
{
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    fWorld.LogOut();
    ASSERT_TRUE(tCloudSync::IsCloudMode()) << "the program stays with the cloud once it has had a cloud user";
    fWorld.Cloud.ForgetRequests();
    gCloudSync->UploadResultsAsync("test");
    gCloudSync->UploadLoginUser(true, false);
    tTestCloud::Settle();
    EXPECT_TRUE(fWorld.Cloud.Targets().isEmpty());
}

TEST_F(CloudSync, ARefusedSignInShowsTheServicesReason)
{
    EXPECT_FALSE(fWorld.SignIn(tTestCloud::cStudent, "Tr1tone"));
    EXPECT_EQ(gCloudSync->UserLoginResult(), weInvalidPassword);
    EXPECT_TRUE(WasShown(ProgStr(str::CloudCheckCredentials) + "\r\n\r\n---\r\nError: 103 "));

    // Going online again without the service leaves the user offline.
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    fWorld.Cloud.Stop();
    gCloudSync->UpdateOnlineStatus(tUserAuthentication::uaCloudOffline);
    gCloudSync->SyncLoginUser(
        std::make_unique<tLoginUserSyncData>(tLoginUserSyncType::lstGoOnline, tPostSyncEventList()), false, "test");
    ASSERT_TRUE(TestClock().AwaitThreads([&] { return fWorld.Logins.size() == 3; }));
    EXPECT_FALSE(fWorld.Logins.back());
    EXPECT_TRUE(WasShown(ProgStr(str::CloudRequestFailed) + "\r\n\r\n" + ProgStr(str::CloudWorkOffline)));
    EXPECT_EQ(gLocalUsers->LoginUser()->UserAuthentication(), tUserAuthentication::uaCloudOffline);
    fWorld.Cloud.Start();
}

TEST_F(CloudSync, ResultsAreAskedForWithAnOverlapAndInBatches)
{
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    const auto lUser = gLocalUsers->LoginUser();
    for (const auto& [lStored, lAsked] : {std::pair{59999, 0}, {60000, 0}, {100000, 40000}}) {
        lUser->SetCloudLastSyncServertime(lStored);
        gCloudSync->RequestResults({tTestCloud::cStudent}, lUser.get());
        tTestCloud::Settle();
        EXPECT_TRUE(fWorld.Cloud.Requests("getresults")
                        .back()
                        .contains(QString("<servertime>%1</servertime>").arg(lAsked).toUtf8()))
            << lStored;
    }
    fWorld.Cloud.ForgetRequests();
    gCloudSync->UploadResultsAsync("test");
    tTestCloud::Settle();
    EXPECT_TRUE(fWorld.Cloud.Requests("postresults").isEmpty()) << "nothing to upload sends nothing";

    QStringList lStudents;
    for (int lIndex = 0; lIndex < 70; ++lIndex)
        fWorld.Cloud.AddUser(lStudents.emplace_back(QString("student%1").arg(lIndex)), "Some Student");
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cTeacher));
    ASSERT_TRUE(gCloudSync->DownloadAllUsersSync());
    fWorld.Cloud.ForgetRequests();
    QString lFailing;
    ASSERT_TRUE(gCloudSync->DownloadResultsForUsersSync(lStudents, lFailing));
    QList<qsizetype> lBatches;
    for (const QByteArray& lRequest : fWorld.Cloud.Requests("getresults"))
        lBatches.append(lRequest.count("<username>"));
    std::ranges::sort(lBatches);
    EXPECT_EQ(lBatches, (QList<qsizetype>{10, 30, 30}));
}

TEST_F(CloudSync, ASignInThatCannotBeSentEndsAtOnce)
{
    fWorld.Cloud.Stall("listclasses");
    for (int lIndex = 0; lIndex < tAsyncHTTPManager::cSlotCount; ++lIndex)
        ASSERT_TRUE(gCloudSync->WebConnector().ListClasses());
    gCloudSync->SyncLoginUser(
        tLoginUserSyncData::CreateManualLogin(tTestCloud::cAccount, tTestCloud::cStudent, tTestCloud::cPassword, {}),
        false, "test");
    EXPECT_EQ(fWorld.Logins, std::vector<bool>{false});
    EXPECT_FALSE(TestDialogs().Progress.IsVisible());
    EXPECT_TRUE(WasShown("getuser - MaximumRequestExceeded"));
    tWebConnector::CancelAllRequests();
    fWorld.Cloud.Release();
    tTestCloud::Settle();
}

TEST_F(CloudSync, ASignInEndsThoughTheLogoutBeforeItWaited)
{
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    SaveMarkedResult(EncodeDateTime(2024, 3, 15, 10));
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cOtherStudent));
    EXPECT_EQ(fWorld.Cloud.Requests("postresults").size(), 1) << "Anna's result went up at her logout";
    EXPECT_EQ(gLocalUsers->LoginUser()->CloudUsername(), tTestCloud::cOtherStudent);
    EXPECT_FALSE(TestDialogs().Progress.IsVisible());
}

TEST_F(CloudSync, AUserListGoesOnFromTheStampOfItsFirstPage)
{
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cTeacher));
    const auto lPage = [](int aStamp, const QByteArray& aUser, const QByteArray& aCursor) {
        return "<response status=\"ok\" datetime=\"" + QByteArray::number(aStamp)
               + "\" apiversion=\"1.2\"><userCount>3</userCount>"
               + (aCursor.isEmpty() ? QByteArray() : "<cursor>" + aCursor + "</cursor>") + "<user><username>" + aUser
               + "</username><state timestamp=\"5\">active</state><access>1</access></user></response>";
    };
    fWorld.Cloud.AnswerNext("listusers", lPage(700000, "anna", "p2"));
    fWorld.Cloud.AnswerNext("listusers", lPage(800000, "ben", "p3"));
    fWorld.Cloud.AnswerNext("listusers", lPage(900000, "carl", {}));
    ASSERT_TRUE(gCloudSync->DownloadAllUsersSync());
    // The list keeps an overlap of its own below the stamp: what matters is that the stamp is the first page's.
    EXPECT_LE(gCloudCacheUsers->LastSyncServertime(), 700000);
    EXPECT_GT(gCloudCacheUsers->LastSyncServertime(), 600000);
    const QByteArrayList lRequests = fWorld.Cloud.Requests("listusers");
    ASSERT_EQ(lRequests.size(), 3);
    EXPECT_TRUE(lRequests[2].contains("<timestamp>0</timestamp>\r\n  <cursor>p3</cursor>"));
    EXPECT_TRUE(gCloudCacheUsers->FindUsername("carl"));
}

TEST_F(CloudSync, QueuedProfilesGoUpAndComeDownUntilTheQueueIsEmptyOrARequestFails)
{
    // Many more users than the queue keeps under way at once.
    QStringList lStudents{tTestCloud::cStudent, tTestCloud::cOtherStudent};
    for (int lStudent = 1; lStudent <= 15; ++lStudent) {
        lStudents << QStringLiteral("student%1").arg(lStudent, 2, 10, QChar('0'));
        fWorld.Cloud.AddUser(lStudents.back(), "Student");
    }
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cTeacher));
    ASSERT_TRUE(gCloudSync->DownloadAllUsersSync());
    fWorld.Cloud.ForgetRequests();

    const auto lQueue = [](tQueuedCloudUserUpdate& aUpdate, const QStringList& aNames) {
        for (const QString& lName : aNames)
            aUpdate.QueueUser(lName);
    };
    tQueuedCloudUserUpdate lEdits(tUserXMLSections{tUserXMLSection::uxUserData});
    lQueue(lEdits, lStudents + QStringList{"nobody"});
    EXPECT_TRUE(lEdits.EditUsersSync());
    EXPECT_EQ(fWorld.Cloud.Requests("edituser").size(), lStudents.size()) << "a user not in the cache is not sent";
    EXPECT_TRUE(lEdits.EditQueue().isEmpty());

    tQueuedCloudUserUpdate lUpdate(tUserXMLSections{tUserXMLSection::uxUserData});
    lQueue(lUpdate, lStudents);
    EXPECT_TRUE(lUpdate.GetUsersSync());
    EXPECT_EQ(fWorld.Cloud.Requests("getuser").size(), lStudents.size());
    EXPECT_TRUE(lUpdate.GetQueue().isEmpty());

    // A refusal ends the operation: what was under way is dropped, and the rest of the queue is not asked for.
    fWorld.Cloud.ForgetRequests();
    lQueue(lUpdate, lStudents);
    fWorld.Cloud.FailNext("getuser", weInternalServerError, {}, 1);
    EXPECT_FALSE(lUpdate.GetUsersSync());
    tTestCloud::Settle();
    EXPECT_LT(fWorld.Cloud.Requests("getuser").size(), lStudents.size());
    EXPECT_FALSE(lUpdate.GetQueue().isEmpty());
}

TEST_F(CloudSync, CancellingQueuedProfilesForgetsTheNamesNotSentYet)
{
    QStringList lStudents;
    for (int lStudent = 1; lStudent <= 7; ++lStudent)
        fWorld.Cloud.AddUser(lStudents.emplace_back(QStringLiteral("student%1").arg(lStudent)), "Student");
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cTeacher));
    fWorld.Cloud.ForgetRequests();

    tQueuedCloudUserUpdate lUpdate(tUserXMLSections{tUserXMLSection::uxUserData});
    lUpdate.QueueUsers(lStudents);
    fWorld.Cloud.Stall("getuser");
    TestClock().Schedule(10, [] { TestDialogs().Progress.Cancel(); });
    EXPECT_FALSE(lUpdate.GetUsersSync());
    EXPECT_TRUE(lUpdate.GetQueue().isEmpty());
    EXPECT_TRUE(lUpdate.EditQueue().isEmpty());
    fWorld.Cloud.Release();
    tTestCloud::Settle();
    const qsizetype lSent = fWorld.Cloud.Requests("getuser").size();
    EXPECT_LT(lSent, lStudents.size()) << "no more than the pool is given at once";

    // The next operation does not take up what the teacher cancelled.
    EXPECT_TRUE(lUpdate.GetUsersSync());
    tTestCloud::Settle();
    EXPECT_EQ(fWorld.Cloud.Requests("getuser").size(), lSent);
}

TEST_F(CloudSync, ARefreshCancelledOnItsWayLeavesTheSessionSpeakingItsVersion)
{
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    const tCloudApiVersion lVersion = gCloudSync->CloudApiVersion();
    ASSERT_NE(lVersion, tCloudApiVersion::cavNotSet);

    fWorld.Cloud.Stall("getuser");
    gCloudSync->SyncLoginUser(
        std::make_unique<tLoginUserSyncData>(tLoginUserSyncType::lstRefresh, tPostSyncEventList()), false, "test");
    fWorld.Cloud.AwaitRequests("getuser");
    TestDialogs().Progress.Cancel();
    fWorld.Cloud.Release();
    tTestCloud::Settle();
    EXPECT_EQ(gCloudSync->CloudApiVersion(), lVersion);

    // The profile still goes up as the version asks, with no internal warning
    gCloudSync->UploadLoginUser(true, true);
    EXPECT_EQ(fWorld.Cloud.Requests("edituser").size(), 1);
}

TEST_F(CloudSync, ResultsDeletedUpToADateLeaveEveryComputerOfTheStudent)
{
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    SaveMarkedResult(EncodeDateTime(2024, 2, 10, 9));
    SaveMarkedResult(EncodeDateTime(2024, 3, 10, 9));
    gCloudSync->UploadResultsSync("test");
    ASSERT_EQ(StoredResults(), 2);

    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cTeacher));
    ASSERT_TRUE(gCloudSync->DeleteResultsForUsersSync({tTestCloud::cStudent}, false, EncodeDateTime(2024, 3, 1)));
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    EXPECT_EQ(StoredResults(), 1) << "the earlier result is gone when the student signs in again";
}

TEST_F(CloudSync, ResultsAreDeletedUserByUserAndOnlyAllAtOnceCount)
{
    ExpectReport("tCloudSync.DeleteResultsForUsersSync: Not in cloud mode");
    EXPECT_FALSE(gCloudSync->DeleteResultsForUsersSync({tTestCloud::cStudent}, false, std::int64_t{5}));
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cTeacher));
    fWorld.Cloud.ForgetRequests();
    EXPECT_FALSE(gCloudSync->DeleteResultsForUsersSync(QStringList(), false, std::int64_t{5}));
    EXPECT_TRUE(fWorld.Cloud.Targets().isEmpty());

    // More than the pool is given at once: each answer sends the next.
    QStringList lStudents;
    for (int lIndex = 0; lIndex < 7; ++lIndex)
        fWorld.Cloud.AddUser(lStudents.emplace_back(QString("student%1").arg(lIndex)), "Some Student");
    const std::int64_t lUpTo = DateTimeToFixed32(EncodeDateTime(2024, 3, 1));
    ASSERT_TRUE(gCloudSync->DeleteResultsForUsersSync(lStudents, true, lUpTo));
    const QByteArrayList lRequests = fWorld.Cloud.Requests("deleteresults");
    ASSERT_EQ(lRequests.size(), 7);
    for (const QString& lStudent : lStudents) {
        EXPECT_EQ(std::ranges::count_if(lRequests,
                                        [&](const QByteArray& aRequest) {
                                            return aRequest.contains("<username>" + lStudent.toUtf8() + "</username>");
                                        }),
                  1)
            << lStudent.toStdString();
    }
    EXPECT_TRUE(std::ranges::all_of(lRequests, [&](const QByteArray& aRequest) {
        return aRequest.contains("<localtimeto>" + QByteArray::number(lUpTo) + "</localtimeto>")
               && aRequest.contains("<includeassignedcourseresults>true</includeassignedcourseresults>");
    }));

    // One refusal is the whole deletion's: the caller then keeps the results it has.
    fWorld.Cloud.ForgetRequests();
    fWorld.Cloud.FailNext("deleteresults", weInternalServerError);
    EXPECT_FALSE(gCloudSync->DeleteResultsForUsersSync(lStudents.mid(0, 2), false, lUpTo));
    EXPECT_EQ(fWorld.Cloud.Requests("deleteresults").size(), 2);
    EXPECT_TRUE(WasShown(ProgStr(str::CloudResultsNotDeleted)));

    // An answer that comes when no deletion is under way sends nothing.
    ExpectReport("Deletion date not set");
    gCloudSync->WebConnector().OnDeleteResults();
    tTestCloud::Settle();
    EXPECT_EQ(fWorld.Cloud.Requests("deleteresults").size(), 2);
}

TEST_F(CloudSync, TheAccountsTitleIsKeptWhileTheAccountIsSignedIn)
{
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cTeacher));
    ASSERT_TRUE(gCloudSync->WebConnector().GetAccountInfo());
    tTestCloud::Settle();
    EXPECT_EQ(gCloudCache->AccountInfo().AccountTitle(), "Riverside Music School");
    EXPECT_TRUE(gCloudSync->LoadFromCache(tTestCloud::cAccount));
    EXPECT_EQ(gCloudCache->AccountInfo().AccountTitle(), "Riverside Music School") << "it is in memory only";

    gCloudSync->AfterLogin(false, tTestCloud::cAccount, false);
    EXPECT_TRUE(gCloudCache->AccountInfo().AccountTitle().isEmpty()) << "cleared with the other caches";
}

TEST_F(CloudSync, AnEditedAssignmentIsSavedOnceTheServiceHasIt)
{
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cTeacher));
    ASSERT_TRUE(gCloudSync->AddAssignmentSync(
        tAssignment(tAssignmentTypeID::AssignmentPersonal(tTestCloud::cStudent), tWorkbookID{77})));
    ASSERT_EQ(gAssignments.Count(), 1);
    tAssignment& lAssignment = *gAssignments.Items().front();
    const std::int64_t lID = lAssignment.AssignmentID().AssignmentID;
    lAssignment.SetWorkbookID(78);

    for (const bool lAccepted : {false, true}) {
        QFile::remove(gPath.AssignmentFile());
        if (!lAccepted)
            fWorld.Cloud.FailNext("editassignment", weAccessRefused);
        EXPECT_EQ(gCloudSync->EditAssignmentSync(lAssignment), lAccepted);
        EXPECT_EQ(tAssignments::AssignmentsFileExists(), lAccepted);
    }
    const QByteArray lSent = fWorld.Cloud.Requests("editassignment").back();
    EXPECT_TRUE(lSent.contains("<assignment id=\"" + QByteArray::number(lID) + "\">")) << lSent.toStdString();
    EXPECT_TRUE(lSent.contains("<username>anna</username>"));

    // The service has the other course.
    gAssignments = {};
    ASSERT_TRUE(gCloudSync->ListAssignmentsSync());
    ASSERT_EQ(gAssignments.Count(), 1);
    EXPECT_EQ(gAssignments.Items().front()->WorkbookID(), 78U);
}

TEST_F(CloudSync, AListOfClassesGoesUpWithoutWaiting)
{
    const int lChoir = fWorld.Cloud.AddClass("Choir");
    const int lBand = fWorld.Cloud.AddClass("Band");
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cTeacher));
    fWorld.Cloud.ForgetRequests();
    gCloudSync->EditClassListAsync(
        {{.ClassID = lChoir, .Name = "Chamber Choir"}, {.ClassID = lBand, .Name = "Big Band"}});
    EXPECT_EQ(gAsyncHTTPManager->CommandCountPending(), 2);
    tTestCloud::Settle();
    EXPECT_EQ(fWorld.Cloud.Targets(), (QStringList{"editclass", "editclass"}));

    gCloudSync->ListClassesAsync(false);
    tTestCloud::Settle();
    ASSERT_TRUE(gClasses->GetClass(lChoir));
    EXPECT_EQ(gClasses->GetClass(lChoir)->Name, "Chamber Choir");
    EXPECT_EQ(gClasses->GetClass(lBand)->Name, "Big Band");
}
