#pragma once

#include "cloud/http/http_request.h"
#include "cloud/protocol/web_defs.h"
#include "cloud/protocol/web_records.h"
#include "foundation/deferred.h"

#include <QStringList>

/// The method that a request of a connector calls.
tHTTPRequestCommandType CommandOf(const tAsyncHTTPSend& aRequest);

/// The client side of the cloud service's XML interface, on the main thread.
///
/// Each method answers the request that it has started, or null when the pool is full; remember a request only weakly.
/// When the response is in, a successful one raises the method's own event, and every one then raises `OnComplete`.
/// What an event is given stays valid while it runs, even when it waits for other responses.
class tWebConnector {
public:
    tWebConnector();
    /// Cancels every request in the pool, whoever started it.
    ~tWebConnector();
    Q_DISABLE_COPY_MOVE(tWebConnector)

    // The credentials, which go with every request.
    const QString& Account() const { return fCredentials.Account; }
    void SetAccount(const QString& aAccount) { fCredentials.Account = aAccount; }
    const QString& Username() const { return fCredentials.Username; }
    void SetUsername(const QString& aUsername) { fCredentials.Username = aUsername.trimmed(); }
    const QString& Password() const { return fCredentials.Password; }
    void SetPassword(const QString& aPassword) { fCredentials.Password = aPassword.trimmed(); }
    /// This installation's; it goes with the sign-in only.
    const QString& ClientID() const { return fClientID; }
    void SetClientID(const QString& aClientID)
    {
        if (aClientID != fClientID)
            fClientID = aClientID;
    }

    /// Follows the service's successful responses.
    tCloudApiVersion ApiVersion() const { return fApiVersion; }
    void SetApiVersion(tCloudApiVersion aVersion) { fApiVersion = aVersion; }
    void Clear() { fApiVersion = tCloudApiVersion::cavNotSet; }

    /// Of the latest response.
    const tResponseData& ResponseData() const { return fResponseData; }
    /// Of whichever request of that method was started or answered last.
    tWebConnectResult LastRequestResult(tHTTPRequestCommandType aCommand) const { return fLastRequestResult[aCommand]; }
    /// The request whose events are being raised; null outside of them.
    const tAsyncHTTPSend* AnsweredRequest() const { return fAnsweredRequest; }

    /// Asks for the user's profile with these credentials, and lets the service choose the API version. After
    /// `weNoError` the outcome follows in `OnUserLogin`, never in `OnComplete`. aAsyncRequest must be null.
    tWebConnectResult LogIn(const QString& aAccountName, const QString& aUsername, const QString& aPassword,
                            tHTTPRequestPtr& aAsyncRequest);

    /// Whether the service takes these credentials, which are not the connector's. The response data is cleared now.
    tHTTPRequestPtr CheckAccount(const QString& aAccountName, const QString& aUsername, const QString& aPassword);
    /// The account's title comes in the response data's `AccountInfo`.
    tHTTPRequestPtr GetAccountInfo();

    // Users. A user's document is the one that the user model writes.
    tHTTPRequestPtr CreateUser(const QByteArray& aNewUser);
    tHTTPRequestPtr EditUser(const QByteArray& aUser);
    tHTTPRequestPtr DeleteUser(const QString& aUsername);
    tHTTPRequestPtr GetUser(const QString& aUsername);
    /// An empty argument is left out.
    tHTTPRequestPtr ListUsers(const QString& aClassID, const QString& aFromTimestamp, const QString& aCursor);

    /// aLocalTimestamp becomes the request's `Timestamp`.
    tHTTPRequestPtr PostResults(const tXMLresultlist& aUserResultList, tDateTime aLocalTimestamp);
    tHTTPRequestPtr GetResults(const tXMLresultRequestList& aRequestList);
    /// The user's results up to that local time; assigned courses' results only when asked.
    tHTTPRequestPtr DeleteResults(const QString& aUsername, std::int64_t aLocalToTime,
                                  bool aIncludeAssignedCourseResults);

    tHTTPRequestPtr PostTutor(const tXMLtutorData& aNewTutor, bool aAllowOverwrite);
    tHTTPRequestPtr GetTutor(const QString& aFilename);
    tHTTPRequestPtr ListTutors();
    tHTTPRequestPtr DeleteTutor(const QString& aFilename);

    tHTTPRequestPtr ListClasses();
    tHTTPRequestPtr CreateClass(const QString& aClassName);
    tHTTPRequestPtr EditClass(const tXMLclassData& aClass);
    tHTTPRequestPtr DeleteClass(int aClassID);

    // Assets, whose types and scopes are the service's.
    tHTTPRequestPtr ListAssets(const QStringList& aAssetTypes);
    tHTTPRequestPtr GetAssets(const QStringList& aAssetIDs);
    tHTTPRequestPtr CreateAsset(const tXMLassetData& aAssetData);
    /// Sends no class id.
    tHTTPRequestPtr EditAsset(const tXMLassetData& aAssetData);
    tHTTPRequestPtr DeleteAsset(const QString& aID, const QString& aType, tAssetScope aScope);

    tHTTPRequestPtr ListAssignments();
    tHTTPRequestPtr AddAssignment(const tXMLassignmentData& aAssignment);
    tHTTPRequestPtr RemoveAssignment(std::int64_t aAssignmentID);
    /// The assignment of that `AssignmentID`.
    tHTTPRequestPtr EditAssignment(const tXMLassignmentData& aAssignment);

    /// A request of any kind; it gets no callback then.
    static void CancelRequest(const tHTTPRequestPtr& aRequest);
    /// Also analytics hits and downloads.
    static void CancelAllRequests();
    static void CancelAllRequests(tHTTPRequestCommandType aCommand);

    // The standard messages for a failure. The optional text is usually the response's `ErrorMessage`.
    static void ShowGeneralErrorMsg(tHTTPRequestCommandType aCommand, tWebConnectResult aResult,
                                    const QString& aOptionalText = {});
    static void ShowLoginErrorMsg(tWebConnectResult aResult, const QString& aOptionalText = {});

    std::function<void(tWebConnectResult aResult, const tAsyncHTTPSend& aRequest, const tResponseData& aResponseData)>
        OnComplete;
    /// After a response to this connector that leaves no uncancelled command unfinished in the pool.
    tNotifyEvent OnAllRequestsComplete;
    /// The profile is the whole response; it is empty after a failure.
    std::function<void(tWebConnectResult aResult, const QByteArray& aUserProfile)> OnUserLogin;
    /// "getresults" has failed because the service does not know that user.
    std::function<void(const QString& aUsername)> OnDeleteUser;

    // The methods' own events. Where one gets bytes, they are the whole response.
    std::function<void(const tAsyncHTTPSend& aRequest, const tResponseData& aResponseData)> OnGetAccountInfo;
    std::function<void(const tAsyncHTTPSend& aRequest, std::int64_t aTimestamp)> OnEditUser;
    std::function<void(const QString& aUsername, const QByteArray& aUserProfile)> OnGetUser;
    std::function<void(tCloudApiVersion aCloudApiVersion, const QByteArray& aUserProfileList,
                       std::int64_t aServerTimestamp)>
        OnListUsers;
    std::function<void(const tAsyncHTTPSend& aRequest, const tResponseData& aResponseData)> OnPostResults;
    std::function<void(const tXMLresultResponse& aUserResultList, std::int64_t aServerTimestamp)> OnGetResults;
    tNotifyEvent OnDeleteResults;
    std::function<void(const tXMLtutorList& aTutorList)> OnGetTutor;
    std::function<void(const tXMLtutorList& aTutorList)> OnListTutors;
    std::function<void(const tXMLclassList& aClassList)> OnListClasses;
    tNotifyEvent OnCreateClass;
    /// Only when the response holds a class.
    std::function<void(const tXMLclassData& aClass)> OnEditClass;
    tNotifyEvent OnDeleteClass;
    std::function<void(const tXMLassetList& aAssetList)> OnListAssets;
    std::function<void(const tXMLassetList& aAssetList)> OnGetAssets;
    std::function<void(const tXMLassetList& aAssetList)> OnCreateAsset;
    tNotifyEvent OnEditAsset;
    tNotifyEvent OnDeleteAsset;
    std::function<void(const QByteArray& aAssignmentList)> OnListAssignments;
    std::function<void(const QByteArray& aAssignment)> OnAddAssignment;
    tNotifyEvent OnRemoveAssignment;
    tNotifyEvent OnEditAssignment;

private:
    struct tCredentials {
        QString Account;
        QString Username;
        QString Password;
    };
    using tResponseHandler = void (tWebConnector::*)(const tAsyncHTTPSend&);

    static QByteArray UserBody(const QString& aUsername);
    QByteArray BuildRequest(tHTTPRequestCommandType aCommand, const QByteArray& aBody, const tCredentials& aCredentials,
                            const QString& aClientID = {}) const;
    tHTTPRequestPtr StartRequest(tHTTPRequestCommandType aCommand, QByteArray aDocument, tResponseHandler aHandler);
    tHTTPRequestPtr SendRequest(tHTTPRequestCommandType aCommand, const QByteArray& aBody = {});

    tWebConnectResult ReadResponse(const tAsyncHTTPSend& aRequest);
    void DoOnComplete(const tAsyncHTTPSend& aRequest);
    void DoOnLoginResponse(const tAsyncHTTPSend& aRequest);
    void RaiseMethodEvent(const tAsyncHTTPSend& aRequest, const tResponseData& aData) const;

    tCredentials fCredentials;
    QString fClientID;
    tCloudApiVersion fApiVersion = tCloudApiVersion::cavNotSet;
    tResponseData fResponseData;
    tEnumArray<tHTTPRequestCommandType, tWebConnectResult> fLastRequestResult;
    const tAsyncHTTPSend* fAnsweredRequest = nullptr;
    tDeferredCalls fCallbacks;
};
