#include "cloud/http/http_pool.h"
#include "cloud/strings.h"
#include "cloud/sync/cloud_sync.h"
#include "cloud/sync/course_lists.h"
#include "courses/assignments/assignments.h"
#include "courses/catalog/course_cache.h"
#include "courses/catalog/standard_courses.h"
#include "courses/files/course_container.h"
#include "courses/files/course_format.h"
#include "courses/model/course_header.h"
#include "courses/strings.h"
#include "foundation/clock.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/system/paths.h"
#include "users/accounts/cloud_cache_users.h"
#include "users/accounts/main_user_file_list.h"

#include <QFile>
#include <QFileInfo>

namespace {

using enum tWebConnectResult;
using enum tHTTPRequestCommandType;

/// Above this many students, a message gives their number instead of their names.
constexpr int cMostNamedStudents = 9;

/// Course file names, without regard to case and without repeats.
void Normalize(QStringList& aNames)
{
    aNames.removeIf([](const QString& aName) { return aName.isEmpty(); });
    std::ranges::sort(aNames, [](const QString& aFirst, const QString& aSecond) {
        return QString::compare(aFirst, aSecond, Qt::CaseInsensitive) < 0;
    });
    const auto lRepeats = std::ranges::unique(aNames, [](const QString& aFirst, const QString& aSecond) {
        return QString::compare(aFirst, aSecond, Qt::CaseInsensitive) == 0;
    });
    aNames.erase(lRepeats.begin(), lRepeats.end());
}

/// The cache's own copy of a course, for a name that is nothing but a course file's.
QString CachedCoursePath(const QString& aFilename)
{
    return IsBareCourseFileName(aFilename) ? gPath.CloudCacheFile(aFilename) : QString();
}

void WarnApiVersion(const char* aCaller, tCloudApiVersion aVersion)
{
    if (aVersion != tCloudApiVersion::cavApi11 && aVersion != tCloudApiVersion::cavApi12)
        WarnInternal("%s: CloudApiVersion:%s", QString::fromLatin1(aCaller), CloudApiVersionName(aVersion));
}

}  // namespace

// Courses

void tCloudSync::ListTutorsAsync()
{
    Sent(fWebConnector->ListTutors());
}

void tCloudSync::ListTutorsSync()
{
    WaitForSyncOperations("tCloudSync.ListTutorsSync: before", {}, 0);
    if (InShutdown())
        return;
    ListTutorsAsync();
    WaitForSyncOperations("tCloudSync.ListTutorsSync", ProgStr(str::CloudListingCourses), 0);
}

void tCloudSync::DoListTutors(const tXMLtutorList& aTutorList)
{
    const tAsyncHTTPSend* lRequest = fWebConnector->AnsweredRequest();
    if (!gCloudCourseCache || !lRequest || !IsForLoginUser(*lRequest))
        return;
    tCloudCoursesCacheOnline& lOnline = gCloudCourseCache->OnlineList();
    lOnline.Clear();
    for (const tXMLtutorData& lTutor : aTutorList.Items)
        lOnline.AddTutor(lTutor);
    lOnline.Save();
    fAwaitingTutorList = false;
    if (aTutorList.UnknownVersionTutorCount > 0)
        OSShowMessageStr(tOSMessageType::omtAlert, ProgStr(str::CloudNewerData) + "\r\n\r\n"
                                                       + ProgStr(str::CloudToSeeCourses) + ' '
                                                       + ProgStr(str::CloudCoursesNotListed));
    if (const auto lUser = LoginUser(); fDownloadCoursesOnTutorList && lUser) {
        fDownloadCoursesOnTutorList = false;
        DownloadAssignedTutorsAsync(*lUser, false);
    }
}

void tCloudSync::TutorListFailed(const tAsyncHTTPSend& aRequest)
{
    // An earlier user's list is not the one the login user's courses wait for.
    if (!IsForLoginUser(aRequest))
        return;
    // The courses waiting for the list are fetched by the names known so far, not left for a later listing.
    fAwaitingTutorList = false;
    if (const auto lUser = LoginUser(); std::exchange(fDownloadCoursesOnTutorList, false) && lUser)
        DownloadAssignedTutorsAsync(*lUser, false);
}

tWebConnectResult tCloudSync::DownloadAssignedTutorsAsync(tUserInfo& aUser, bool aSkipExisting)
{
    if (aSkipExisting && gCloudCourseCache && !gCloudCourseCache->OnlineList().HasBeenUpdated())
        WarnInternal("tCloudSync.DownloadAssignedTutorsAsync: aSkipExisting=true but ListTutors not called");
    QStringList lNames;
    gAssignments.GetAssignedCourses(aUser.PersonalAssignmentID(), lNames);
    if (gClasses)
        gClasses->GetListOfCourses(aUser.Classes().EnrolledClasses(), lNames);
    Normalize(lNames);
    if (aSkipExisting && gCloudCourseCache)
        gCloudCourseCache->RemoveCoursesNotToDownload(lNames);
    return DownloadCoursesAsync(lNames);
}

tWebConnectResult tCloudSync::DownloadCoursesAsync(const QStringList& aCourseList)
{
    if (!aCourseList.isEmpty())
        gCourseCache.RemoveCourses(aCourseList);
    for (const QString& lName : aCourseList) {
        if (!lName.isEmpty() && !Sent(fWebConnector->GetTutor(lName)))
            return fWebConnector->LastRequestResult(ctGetTutor);
    }
    return weNoError;
}

void tCloudSync::DownloadLoginUserAssignedCoursesSync()
{
    const auto lUser = LoginUser();
    if (InShutdown() || !lUser)
        return;
    DownloadAssignedTutorsAsync(*lUser, true);
    WaitForSyncOperations("tCloudSync.DownloadLoginUserAssignedCoursesSync", ProgStr(str::CloudDownloadingCourses), 0);
}

tWebConnectResult tCloudSync::DownloadAndWait(const QStringList& aCourseList, bool aSaveLocalList)
{
    tWebConnectResult lStarted = weNoError;
    const bool lSucceeded =
        WaitAndCheck("tCloudSync.DownloadAllAssignedCoursesSync", ProgStr(str::CloudDownloadingCourses), ctGetTutor,
                     [&] { lStarted = DownloadCoursesAsync(aCourseList); });
    const tWebConnectResult lFull =
        lStarted == weMaximumRequestExceeded ? lStarted : fWebConnector->LastRequestResult(ctGetTutor);
    if (lFull == weMaximumRequestExceeded)
        tWebConnector::ShowGeneralErrorMsg(ctGetTutor, lFull, "Please Refresh");
    if (aSaveLocalList && gCloudCourseCache)
        gCloudCourseCache->LocalList().Save();
    if (lSucceeded)
        return weNoError;
    return lStarted != weNoError ? lStarted : weUserCancel;
}

bool tCloudSync::DownloadAllAssignedCoursesSync(const tCloudFilteredUsers& aCloudUserList, bool aHardRefresh)
{
    if (InShutdown())
        return false;
    QStringList lNames;
    tArrayOfClassID lClassIDs;
    aCloudUserList.GetEnrolledClasses(lClassIDs);
    if (gClasses)
        gClasses->GetListOfCourses(lClassIDs, lNames);
    aCloudUserList.GetTeacherAssignedCourses(lNames);
    std::vector<tWorkbookID> lCourseIDs;
    aCloudUserList.GetCourseIDsInResults(lCourseIDs);
    if (gCloudCourseCache)
        gCloudCourseCache->OnlineList().IntersectCourseIDs(lCourseIDs, lNames);
    Normalize(lNames);
    if (!aHardRefresh && gCloudCourseCache)
        gCloudCourseCache->RemoveCoursesNotToDownload(lNames);
    if (lNames.isEmpty())
        return false;
    DownloadAndWait(lNames, true);
    return true;
}

bool tCloudSync::DownloadCourseSync(const QString& aFilename)
{
    return DownloadAndWait({aFilename}, false) == weNoError;
}

void tCloudSync::DoGetTutor(const tXMLtutorList& aTutorList)
{
    const tAsyncHTTPSend* lRequest = fWebConnector->AnsweredRequest();
    if (!lRequest || !IsForLoginUser(*lRequest))
        return;  // the cache folder may be another account's by now
    for (const tXMLtutorData& lTutor : aTutorList.Items) {
        try {
            lTutor.SaveToFolder(gPath.GetCloudCacheFolderPath());
            if (gCloudCourseCache)
                gCloudCourseCache->LocalList().UpdateTutor(lTutor);
        } catch (const std::exception& aError) {
            OSShowMessageExc(tOSMessageType::omtException,
                             "tCloudSync.DoGetTutor: " + ProgStr(str::CourseNotSaved) + "\r\n" + lTutor.Filename,
                             aError);
        }
    }
}

void tCloudSync::DeleteMissingCourse(const QString& aFilename)
{
    const QString lPath = CachedCoursePath(aFilename);
    if (lPath.isEmpty()) {
        WarnInternal("tCloudSync.DoOnComplete: TutorNotFound names no course file:%s", aFilename);
        return;
    }
    QString lDetail;
    try {
        if (QFile::exists(lPath) && !QFile::remove(lPath))
            lDetail = ProgStr(str::CloudLocalCopyNotDeleted) + "\r\nError deleting file locally";
    } catch (const std::exception&) {
        lDetail = ProgStr(str::CloudLocalCopyNotDeleted) + "\r\nException deleting file locally";
    }
    OSShowMessageStr(tOSMessageType::omtAlert, ProgStr(str::CloudCourseGone, aFilename), lDetail);
}

bool tCloudSync::PublishTutorSync(const QString& aFilepath, const QString& aCloudFilename)
{
    if (!IsCloudMode()) {
        WarnInternal("tCloudSync.PublishTutor: Not in cloud mode");
        return false;
    }
    tLessonVersion lVersion = tLessonVersion::lvNotSet;
    std::shared_ptr<tCourseHeader> lHeader;
    std::optional<QByteArray> lContent;
    // An archive of the installed courses goes up as the one course it holds in the user's language.
    const bool lArchive = tCourseContainer::IsValidContainer(aFilepath);
    if (lArchive) {
        const auto lUser = LoginUser();
        lContent = tCourseContainer::LoadCourseStream(
            tStandardCourses::CoursePathInArchive(aFilepath, lUser ? lUser->Preferences().Language() : QString()));
        lHeader = lContent ? tCourseHeader::LoadCreateHeaderFromStream(*lContent, &lVersion) : nullptr;
    } else {
        lContent = OSReadFile(aFilepath);
        lHeader = lContent ? tCourseHeader::LoadCreateHeaderFromStream(*lContent, &lVersion) : nullptr;
    }
    if (lVersion == tLessonVersion::lvFuture) {
        OSShowMessageStr(tOSMessageType::omtAlert, ProgStr(str::CourseOfNewerVersion), aFilepath);
        return false;
    }
    // A file that holds no course the program can read is the user's choice, and is said so.
    if (!lHeader || !lContent) {
        OSShowMessageStr(tOSMessageType::omtGeneral, ProgStr(str::CourseNotLoaded), aFilepath);
        return false;
    }
    const QString lFilename = aCloudFilename.isEmpty() ? ExtractFileName(aFilepath) : aCloudFilename;
    // A course without a title of its own goes by its file name, as in the editor and on the students' computers.
    if (lHeader->CoursePath.isEmpty())
        lHeader->CoursePath = lFilename;
    // The file itself goes up; the cache gets its copy only once the service and the user have agreed.
    const tXMLtutorData lTutor{.Title = lHeader->GetTitle(),
                               .Filename = lFilename,
                               .Author = lHeader->Author,
                               .TutorID = lHeader->GetWorkbookID(),
                               .DataBin = *lContent};
    const auto lPost = [&](const QString& aCaller, bool aAllowOverwrite) {
        return WaitAndCheck(aCaller, ProgStr(str::CloudPublishingCourse), ctPostTutor,
                            [&] { Sent(fWebConnector->PostTutor(lTutor, aAllowOverwrite)); });
    };
    bool lPublished = lPost("tCloudSync.PublishTutorSync", false);
    if (!lPublished && fWebConnector->LastRequestResult(ctPostTutor) == weTutorAlreadyExists
        && CheckAllowOverwriteCourseSync(lTutor.Filename))
        lPublished = lPost("tCloudSync.PublishTutorSync: AllowOverwrite", true);
    const QString lCachedCopy = CachedCoursePath(lTutor.Filename);
    if (lPublished && lArchive && !lCachedCopy.isEmpty())
        (void)SafeReplaceFile(lCachedCopy, *lContent);
    else if (lPublished && !lCachedCopy.isEmpty() && QFileInfo(aFilepath) != QFileInfo(lCachedCopy))
        OSCopyFile(aFilepath, lCachedCopy, false);
    return lPublished;
}

bool tCloudSync::CheckAllowOverwriteCourseSync(const QString& aCourseFileName)
{
    ListClassesAsync(false);
    if (!DownloadAllModifiedUsersSync()) {
        WarnInternal("tCloudSync.CheckAllowOverwriteCourseSync: DownloadAllModifiedUsersSync returned false");
        return false;
    }
    const QString lPath = gPath.AddCloudCoursePathCheck(aCourseFileName, "tCloudSync.CheckAllowOverwriteCourseSync");
    QString lUses;
    if (gClasses) {
        const tArrayOfClassID lClasses = gClasses->GetClassesWithAssignedCourse(lPath);
        if (!lClasses.empty())
            lUses = OSFormat("%s: %s", ProgStr(str::CloudClasses), gClasses->GetClassTitles(lClasses));
    }
    tCloudFilteredUsers lStudents;
    if (gCloudCacheUsers)
        lStudents.FilterList(*gCloudCacheUsers, lPath);
    if (!lStudents.IsEmpty()) {
        if (!lUses.isEmpty())
            lUses += "\r\n";
        lUses += lStudents.Count() > cMostNamedStudents
                     ? OSFormat("%s %d", ProgStr(str::CloudStudents), lStudents.Count())
                     : OSFormat("%s %s", ProgStr(str::CloudStudents), lStudents.GetFullNamesListStr());
    }
    if (!lUses.isEmpty()) {
        OSShowMessageStr(tOSMessageType::omtGeneral, ProgStr(str::CloudCourseExists) + "\r\n\r\n"
                                                         + ProgStr(str::CloudCourseInUse) + "\r\n" + lUses + "\r\n\r\n"
                                                         + ProgStr(str::CloudRenameCourse));
        return false;
    }
    return OSMessageDlg(tOSMessageType::omtGeneral,
                        ProgStr(str::CloudCourseExists) + "\r\n" + ProgStr(str::CloudReplaceCourse), {}, cButtonsYesNo,
                        tDialogType::mtConfirmation)
           == tModalResult::mrYes;
}

bool tCloudSync::DeleteCourseSync(const QString& aFilename)
{
    WaitForSyncOperations("tCloudSync.DeleteCourseSync: before", {}, 0);
    const bool lDeleted = WaitAndCheck("tCloudSync.DeleteCourseSync", ProgStr(str::CloudDeletingCourse), ctDeleteTutor,
                                       [&] { Sent(fWebConnector->DeleteTutor(aFilename)); });
    if (const QString lPath = CachedCoursePath(aFilename); lDeleted && !lPath.isEmpty())
        QFile::remove(lPath);
    return lDeleted;
}

// Classes

void tCloudSync::ListClassesAsync(bool aDownloadCoursesOnComplete)
{
    fDoListClassesDownloadCourses = aDownloadCoursesOnComplete;
    Sent(fWebConnector->ListClasses());
}

void tCloudSync::DoListClasses(const std::vector<tXMLclassData>& aClassList)
{
    const tAsyncHTTPSend* lRequest = fWebConnector->AnsweredRequest();
    const auto lUser = LoginUser();
    if (!lRequest || !IsForLoginUser(*lRequest))
        return;
    UpdateClassesFromCloud(aClassList, lUser->CloudAccess() == tUserAccess::xsTeacher);
    if (fDoListClassesDownloadCourses && fAwaitingTutorList)
        fDownloadCoursesOnTutorList = true;
    else if (fDoListClassesDownloadCourses)
        DownloadAssignedTutorsAsync(*lUser, false);
}

void tCloudSync::UpdateClassesFromCloud(const std::vector<tXMLclassData>& aClassList, bool aRewrite)
{
    if (!gClasses)
        return;
    Guarded("tCloudSync.UpdateClassesFromCloud", [&] {
        const tCloudApiVersion lVersion = CloudApiVersion();
        WarnApiVersion("tCloudSync.UpdateClassesFromCloud", lVersion);
        const bool lApi11 = lVersion == tCloudApiVersion::cavApi11;
        const auto lUser = LoginUser();
        const tAssignmentTypeID lAnyClass = tAssignmentTypeID::AssignmentClass(-1);
        const int lSelected = gClasses->SelectedClassID();
        if (aRewrite)
            gClasses->Clear();
        if (lApi11)
            gAssignments.SetValid(false, lAnyClass);
        for (const tXMLclassData& lReceived : aClassList) {
            const tClassInfo lClass{lReceived.ClassID, lReceived.Title, lUser ? lUser->CloudAccountname() : QString()};
            if (lApi11 && !lReceived.CourseTeacherQueue.isEmpty())
                gAssignments.CreateSingleInstance(
                    tAssignmentTypeID::AssignmentClass(lReceived.ClassID),
                    gPath.AddCloudCoursePathCheck(lReceived.CourseTeacherQueue, "tCloudSync.UpdateClassesFromCloud"),
                    "tCloudSync.UpdateClassesFromCloud");
            if (aRewrite)
                gClasses->AddClass(lClass);
            else
                gClasses->CheckAddClass(lClass);
        }
        if (lApi11) {
            if (lUser)
                lUser->CourseMode().ClearInValid(tCourseType::ctExternalByClass, lAnyClass);
            gAssignments.ClearInValid(lAnyClass);
        }
        if (aRewrite)
            gClasses->SaveClasses();
        gClasses->SetLastChange(Now());
        gClasses->SetSelectedClassID(lSelected);
    });
}

namespace {

tXMLclassData ClassRecord(const tClassInfo& aClass, tCloudApiVersion aVersion)
{
    tXMLclassData lRecord{.Title = aClass.Name, .ClassID = aClass.ClassID};
    // On API 1.1 a class carries its course; on 1.2 assignments travel on their own.
    if (aVersion == tCloudApiVersion::cavApi11 && gClasses)
        lRecord.CourseTeacherQueue = ExtractFileName(gClasses->GetClassCoursePath(aClass.ClassID));
    return lRecord;
}

}  // namespace

bool tCloudSync::EditClassSync(const tClassInfo* aClass)
{
    if (!aClass) {
        WarnInternal("tCloudSync.EditClassSync: aClass not assigned");
        return false;
    }
    WarnApiVersion("tCloudSync.EditClassSync", CloudApiVersion());
    const tXMLclassData lRecord = ClassRecord(*aClass, CloudApiVersion());
    return WaitAndCheck("tCloudSync.EditClassSync", {}, ctEditClass, [&] { Sent(fWebConnector->EditClass(lRecord)); });
}

void tCloudSync::EditClassListAsync(const std::vector<tClassInfo>& aClassList)
{
    for (const tClassInfo& lClass : aClassList)
        Sent(fWebConnector->EditClass(ClassRecord(lClass, CloudApiVersion())));
}

// Assignments

bool tCloudSync::ListAssignmentsSync()
{
    if (InShutdown())
        return false;
    return WaitAndCheck("tCloudSync.ListAssignmentsSync", ProgStr(str::CloudUpdatingUsers), ctListAssignments,
                        [&] { Sent(fWebConnector->ListAssignments()); });
}

void tCloudSync::DoListAssignments(const QByteArray& aAssignmentList)
{
    const tAsyncHTTPSend* lRequest = fWebConnector->AnsweredRequest();
    if (!lRequest || !IsForLoginUser(*lRequest))
        return;
    gAssignments.ReadXMLassignmentsNodeFromCloud(aAssignmentList, tXMLMode::xmlCloud);
    gAssignments.SaveAssignments();
}

bool tCloudSync::AddAssignmentSync(const tAssignment& aAssignment)
{
    const tXMLassignmentData lRecord = AssignmentToXmlData(aAssignment);
    return WaitAndCheck("tCloudSync.AddAssignmentSync", {}, ctAddAssignment,
                        [&] { Sent(fWebConnector->AddAssignment(lRecord)); });
}

void tCloudSync::DoAddAssignment(const QByteArray& aAssignment)
{
    const tAsyncHTTPSend* lRequest = fWebConnector->AnsweredRequest();
    if (!lRequest || !IsForLoginUser(*lRequest))
        return;
    gAssignments.ReadXMLassignmentNodeFromCloud(aAssignment, tXMLMode::xmlCloud);
    gAssignments.SaveAssignments();
}

bool tCloudSync::EditAssignmentSync(const tAssignment& aAssignment)
{
    const tXMLassignmentData lRecord = AssignmentToXmlData(aAssignment);
    const bool lEdited = WaitAndCheck("tCloudSync.EditAssignmentSync", {}, ctEditAssignment,
                                      [&] { Sent(fWebConnector->EditAssignment(lRecord)); });
    if (lEdited)
        gAssignments.SaveAssignments();
    return lEdited;
}

bool tCloudSync::RemoveAssignmentSync(std::int64_t aAssignmentID)
{
    const bool lRemoved = WaitAndCheck("tCloudSync.RemoveAssignmentSync", {}, ctRemoveAssignment,
                                       [&] { Sent(fWebConnector->RemoveAssignment(aAssignmentID)); });
    if (lRemoved)
        gAssignments.SaveAssignments();
    return lRemoved;
}

tXMLassignmentData tCloudSync::AssignmentToXmlData(const tAssignment& aAssignment)
{
    return {.AssignmentID = aAssignment.AssignmentID().AssignmentID,
            .AssignedTime = aAssignment.AssignedTime(),
            .Deadline = aAssignment.Deadline(),
            .Startdate = aAssignment.Startdate(),
            .Assignedby = aAssignment.Assignedby(),
            .WorkbookID = aAssignment.WorkbookID(),
            .IsClass = aAssignment.AssignmentType() == tAssignmentType::atClass,
            .IsPersonal = aAssignment.AssignmentType() == tAssignmentType::atPersonal,
            .ClassID = aAssignment.ClassID(),
            .Username = aAssignment.Username(),
            .Options = aAssignment.Options()};
}
