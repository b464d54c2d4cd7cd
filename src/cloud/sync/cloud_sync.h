#pragma once

#include "cloud/sync/cloud_sync_base.h"
#include "courses/assignments/classes.h"
#include "courses/course_defs.h"
#include "users/accounts/cloud_filtered_users.h"
#include "users/accounts/user_defs.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class tAssignment;
class tLoginUser;
class tResultsLoginUser;
class tResultFileList;
class tUserInfo;
struct tXMLclassData;

enum class tLoginUserSyncType : std::uint8_t {
    lstLoginManual,  ///< the user typed the credentials
    lstLoginAuto,    ///< at start-up, with the machine's default credentials
    lstGoOnline,     ///< an offline cloud user goes online
    lstRefresh       ///< the online user signs in again
};

enum class tCloudLoginResult : std::uint8_t { clrSuccess, clrNoAuth, clrNoConnection, clrFileError };

class tLoginUserSyncData;
/// Learns whether a sign-in worked.
using tPostSyncEvent = std::function<void(const tLoginUserSyncData& aSender, bool aResult)>;
using tPostSyncEventList = std::vector<tPostSyncEvent>;

/// One sign-in in progress.
class tLoginUserSyncData {
public:
    /// With the machine's default cloud login for `lstLoginAuto`, else with the login user's.
    tLoginUserSyncData(tLoginUserSyncType aSyncType, tPostSyncEventList aPostSyncEvents);
    static std::unique_ptr<tLoginUserSyncData> CreateManualLogin(const QString& aAccountName, const QString& aUsername,
                                                                 const QString& aPassword,
                                                                 tPostSyncEventList aPostSyncEvents);

    const QString& AccountName() const { return fAccount; }
    const QString& Username() const { return fUsername; }
    const QString& Password() const { return fPassword; }
    tLoginUserSyncType SyncType() const { return fSyncType; }
    bool LoginSuccess() const { return fLoginSuccess; }
    void SetLoginSuccess(bool aSuccess) { fLoginSuccess = aSuccess; }

    void AddPostEvent(tPostSyncEvent aEvent) { fPostSyncEvents.push_back(std::move(aEvent)); }
    /// The last added first.
    void CallPostEvents() const;

private:
    QString fAccount;
    QString fUsername;
    QString fPassword;
    tLoginUserSyncType fSyncType;
    tPostSyncEventList fPostSyncEvents;
    bool fLoginSuccess = false;
};

/// The program's synchronisation with the cloud service: the sign-in of a cloud user, and the upload and download of
/// results, profiles, courses, classes and assignments.
///
/// An operation whose name ends in "Sync" returns after its wait; it answers true only when the wait was not cancelled
/// and each of its own requests succeeded, and only then changes local data. One ending in "Async" only starts
/// requests, whose failures are shown while the overlay is showing and are silent in the background.
class tCloudSync final : public tCloudSyncKL {
public:
    using tLoginComplete = std::function<void(tLoginUserSyncType aSyncType, bool aLoginSuccess)>;
    /// Asked to log the current user out, before another is logged in.
    using tPerformLogout = std::function<void(bool aValue)>;

    tCloudSync(tLoginComplete aOnLoginComplete, tPerformLogout aOnPerformLogout);
    ~tCloudSync() override;

    bool AllowResultUpload = true;
    tNotifyEvent OnOnlineStatusChanged;

    tWebConnectResult UserLoginResult() const { return fUserLoginResult; }
    /// The test for cloud mode of every operation.
    static bool IsCloudMode();

    // Sign-in and full synchronisation.
    void SyncLoginUser(std::unique_ptr<tLoginUserSyncData> aSyncData, bool aCancelAllRequests, const QString& aCaller);
    /// The sign-in at start-up with the machine's default cloud login.
    void CloudLoginOnIdle();
    tCloudLoginResult ProcessCloudLogin(const QString& aAccountName, const QString& aUsername,
                                        const QString& aPassword);
    bool LoadFromCache(const QString& aAccountName);
    void AfterLogin(bool aSuccess, const QString& aAccountName, bool aLoadFromCache);
    void FullSync();
    void UpdateAssignments();
    void CheckUnSupportedFeatures();
    void UpdateOnlineStatus(tUserAuthentication aOnlineStatus);
    void CancelAllRequests(const QString& aCaller);

    // Results.
    void UploadResultsAsync(const QString& aCaller);
    void UploadResultsSync(const QString& aCaller);
    int CountResultsToUpload();
    bool IsResultUploadInProgress() const;
    /// At most 30 names. aUser, when given, is the user of the only name.
    void RequestResults(const QStringList& aUsernames, tUserInfo* aUser = nullptr);
    bool DownloadResultsForUsersSync(const QStringList& aUsernames, QString& aUserNameFailing);
    /// Deletes the users' results up to aDate on the service, a local time stamp of the wire; the assigned courses'
    /// results only when asked. The copies here are the caller's to remove, once this answers true.
    bool DeleteResultsForUsersSync(const QStringList& aUsernames, bool aIncludeAssignedCourseResults,
                                   std::int64_t aDate);
    bool DeleteResultsForUsersSync(const QStringList& aUsernames, bool aIncludeAssignedCourseResults, tDateTime aDate);

    // Users.
    void UploadLoginUser(bool aForceUpload, bool aOnExit);
    bool DownloadAllModifiedUsersSync();
    bool DownloadAllUsersSync();

    // Courses.
    void ListTutorsAsync();
    void ListTutorsSync();
    void DownloadLoginUserAssignedCoursesSync();
    bool DownloadAllAssignedCoursesSync(const tCloudFilteredUsers& aCloudUserList, bool aHardRefresh);
    bool DownloadCourseSync(const QString& aFilename);
    tWebConnectResult DownloadAssignedTutorsAsync(tUserInfo& aUser, bool aSkipExisting);
    tWebConnectResult DownloadCoursesAsync(const QStringList& aCourseList);
    /// Under aCloudFilename when given, else under the file's own name. True once the service has it.
    bool PublishTutorSync(const QString& aFilepath, const QString& aCloudFilename = {});
    bool CheckAllowOverwriteCourseSync(const QString& aCourseFileName);
    bool DeleteCourseSync(const QString& aFilename);

    // Classes.
    void ListClassesAsync(bool aDownloadCoursesOnComplete);
    void UpdateClassesFromCloud(const std::vector<tXMLclassData>& aClassList, bool aRewrite);
    bool EditClassSync(const tClassInfo* aClass);
    /// Sends each class, without waiting.
    void EditClassListAsync(const std::vector<tClassInfo>& aClassList);

    // Assignments.
    bool ListAssignmentsSync();
    bool AddAssignmentSync(const tAssignment& aAssignment);
    /// Saves the assignment list once the service has taken the change.
    bool EditAssignmentSync(const tAssignment& aAssignment);
    bool RemoveAssignmentSync(std::int64_t aAssignmentID);
    static tXMLassignmentData AssignmentToXmlData(const tAssignment& aAssignment);

    void PrepareForShutdown() override;

protected:
    void DoOnAllRequestsComplete(tModalResult aModalResult) override;
    void ShowDeprecatedErrorMsg(tHTTPRequestCommandType aCommand, tWebConnectResult aResult,
                                const QString& aOptionalText) override;
    void CancelRequests() override;
    void DoOnCommandSettled() override;

private:
    void DoOnComplete(tWebConnectResult aResult, const tAsyncHTTPSend& aRequest, const tResponseData& aData);
    void ShowRequestFailure(tHTTPRequestCommandType aCommand, tWebConnectResult aResult, const tResponseData& aData);
    void DoOnUserLogin(tWebConnectResult aResult, const QByteArray& aUserProfile);
    void ContinueOffline(tModalResult aResult);
    void DoOnFullSyncComplete();
    /// Whether the answer to that request belongs to the user who is logged in now.
    static bool IsForLoginUser(const tAsyncHTTPSend& aRequest);
    static std::shared_ptr<tLoginUser> LoginUser();
    /// Sends, and notes the request's user and a failure to send.
    tHTTPRequestPtr Sent(tHTTPRequestPtr aRequest);
    /// The wait, and whether the tracked method's requests all succeeded.
    bool WaitAndCheck(const QString& aCaller, const QString& aText, tHTTPRequestCommandType aCommand,
                      const std::function<void()>& aSend);

    // Results.
    void DoPostResults(const tAsyncHTTPSend& aRequest);
    void DoGetResults(const tXMLresultResponse& aUserResultList, std::int64_t aServerTimestamp);
    void DoDeleteUser(const QString& aUsername);
    void DrainResultsDownloadQueue();
    /// Also each completed deletion's handler, so that it sends the next.
    void DrainResultsDeletionQueue();
    static void DoGetAccountInfo(const tResponseData& aData);
    void DoEditUser(std::int64_t aTimestamp);
    void DoListUsers(tCloudApiVersion aCloudApiVersion, const QByteArray& aUserList, std::int64_t aServerTimestamp);
    /// Adds the results to the list and saves it. Answers how many were invalid; none when saving failed.
    std::optional<int> MergeResults(tResultFileList& aList, int aUserID, const tXMLresultlist& aResults,
                                    bool& aChanged);

    // Courses and classes.
    void DoListTutors(const tXMLtutorList& aTutorList);
    /// The login user's course list could not be fetched: what waited for it goes ahead.
    void TutorListFailed(const tAsyncHTTPSend& aRequest);
    void DoGetTutor(const tXMLtutorList& aTutorList);
    void DoListClasses(const std::vector<tXMLclassData>& aClassList);
    void DoListAssignments(const QByteArray& aAssignmentList);
    void DoAddAssignment(const QByteArray& aAssignment);
    /// The service has no such course: deletes its copy in the cache, if the name is that of a course file.
    void DeleteMissingCourse(const QString& aFilename);
    /// One download after the other; the result of the first that cannot start.
    tWebConnectResult DownloadAndWait(const QStringList& aCourseList, bool aSaveLocalList);

    tLoginComplete fOnLoginComplete;
    tPerformLogout fOnPerformLogout;
    QStringList fResultsDownloadQueue;
    QStringList fResultsDeletionQueue;
    bool fDeleteIncludesAssignedCourseResults = false;
    std::int64_t fResultsDeletionDate = -1;  ///< -1 while no deletion is under way
    bool fResultsRequestFailed = false;
    QString fResultsRequestFailedUserName;
    bool fAllUsersDownloading = false;
    bool fAllUsersPageFailed = false;
    bool fListUsersLastPage = false;
    QString fListUsersFrom;  ///< the time stamp that every page of a download asks from
    std::int64_t fListUsersServerTimestamp = -1;
    int fAllCloudUsersCounter = 0;
    bool fShowErrors = true;
    bool fDoListClassesDownloadCourses = false;
    /// A sign-in's course list is on its way, and the assigned courses wait for it.
    bool fAwaitingTutorList = false;
    bool fDownloadCoursesOnTutorList = false;
    tWebConnectResult fUserLoginResult = tWebConnectResult::weUnknownError;
    QByteArray fUserLoginStream;
    std::unique_ptr<tLoginUserSyncData> fUserLoginSyncData;
    tCloudApiVersion fApiVersionBeforeSignIn = tCloudApiVersion::cavNotSet;
    bool fAskingToGoOffline = false;
    bool fUploadResultsExecuting = false;
    std::shared_ptr<tResultsLoginUser> fResultsBeingUploaded;
    bool fUploadUserExecuting = false;
    std::optional<tHTTPRequestCommandType> fTrackedCommand;
    bool fTrackedFailed = false;
    tDeferredCalls fDeferred;
};

/// Created and freed by the kernel.
extern constinit std::unique_ptr<tCloudSync> gCloudSync;
