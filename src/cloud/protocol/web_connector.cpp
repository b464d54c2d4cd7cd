#include "cloud/protocol/web_connector.h"

#include "cloud/http/http_pool.h"
#include "cloud/protocol/response_parser.h"
#include "cloud/strings.h"
#include "foundation/prog_str.h"
#include "foundation/storage/base64.h"
#include "foundation/system/contact.h"

namespace {

using enum tHTTPRequestCommandType;
using enum tWebConnectResult;

constexpr char cCRLF[] = "\r\n";

QByteArray Utf8(const QString& aText)
{
    return aText.toUtf8();
}

QByteArray Decimal(std::int64_t aValue)
{
    return QByteArray::number(static_cast<qlonglong>(aValue));
}

QByteArray BoolText(bool aValue)
{
    return aValue ? "true" : "false";
}

/// Element text, escaped.
QByteArray Esc(const QString& aText)
{
    return Utf8(EscapeXML(aText));
}

/// Escaped and then lower-cased, as the service keys its names.
QByteArray EscLower(const QString& aText)
{
    return Utf8(EscapeXML(aText).toLower());
}

/// The workbook id as the decimal of the same 64 bits taken as signed.
QByteArray WorkbookIDText(std::uint64_t aID)
{
    return Decimal(static_cast<std::int64_t>(aID));
}

QByteArray Base64(const QByteArray& aBytes)
{
    return Utf8(Base64EncodeToStr(aBytes));
}

/// The scope of an asset, with its class for a class's asset.
QByteArray ScopeLine(const tXMLassetData& aAsset)
{
    if (aAsset.Scope == tAssetScope::ascClass)
        return " <scope classid=\"" + QByteArray::number(aAsset.ClassID) + "\">" + Esc(ScopeToStr(aAsset.Scope))
               + "</scope>";
    return " <scope>" + Esc(ScopeToStr(aAsset.Scope)) + "</scope>";
}

/// With aSpecifyID the element names the assignment that it changes.
QByteArray AssignmentElement(const tXMLassignmentData& aAssignment, bool aSpecifyID)
{
    QByteArray lTarget;
    if (aAssignment.IsClass)
        lTarget = "<classid>" + QByteArray::number(aAssignment.ClassID) + "</classid>";
    else if (aAssignment.IsPersonal)
        lTarget = "<username>" + EscLower(aAssignment.Username) + "</username>";
    else
        HandleAssertion("_WARNHTTP_tWebConnector.GetAssignmentRequestStr: error unsupported AssignmentType");
    const QByteArray lID = aSpecifyID ? " id=\"" + Decimal(aAssignment.AssignmentID) + '"' : QByteArray();
    return "<assignment" + lID + ">\r\n" + "    " + lTarget + "\r\n" + "    <assignedby>"
           + EscLower(aAssignment.Assignedby) + "</assignedby>\r\n" + "    <workbookid>"
           + WorkbookIDText(aAssignment.WorkbookID) + "</workbookid>\r\n" + "    <deadline>"
           + EscLower(aAssignment.Deadline) + "</deadline>\r\n" + "    <startdate>" + EscLower(aAssignment.Startdate)
           + "</startdate>\r\n" + "    <options>" + Esc(aAssignment.Options) + "</options>\r\n" + "</assignment>";
}

QString WithParagraph(const QString& aText, const QString& aParagraph)
{
    return aText + cCRLF + cCRLF + aParagraph;
}

}  // namespace

tHTTPRequestCommandType CommandOf(const tAsyncHTTPSend& aRequest)
{
    const auto lCommand = EnumFromInt<tHTTPRequestCommandType>(aRequest.RequestType);
    if (!lCommand)
        throw eError(QStringLiteral("Not a cloud request: %1").arg(aRequest.RequestType));
    return *lCommand;
}

tWebConnector::tWebConnector()
{
    fLastRequestResult.fill(weNotSet);
}

tWebConnector::~tWebConnector()
{
    CancelAllRequests();
}

// Sending

QByteArray tWebConnector::UserBody(const QString& aUsername)
{
    return "<user>\r\n  <username>" + EscLower(aUsername) + "</username>\r\n" + "</user>";
}

QByteArray tWebConnector::BuildRequest(tHTTPRequestCommandType aCommand, const QByteArray& aBody,
                                       const tCredentials& aCredentials, const QString& aClientID) const
{
    const QByteArray lCredentials = "account=\"" + Esc(aCredentials.Account) + "\" username=\""
                                    + Esc(aCredentials.Username) + "\" password=\"" + Esc(aCredentials.Password) + '"';
    const QByteArray lVersion = "apiversion=\"" + Esc(CloudApiVersionText(fApiVersion)) + "\" ";
    const QByteArray lClientID = aClientID.isEmpty() ? QByteArray() : "clientid=\"" + Esc(aClientID) + "\" ";
    QByteArray lDocument = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<request method=\""
                           + Utf8(CommandText(aCommand)) + "\" " + lVersion + lClientID + lCredentials;
    if (aBody.isEmpty())
        return lDocument + " />";
    return lDocument + ">\r\n" + aBody + "\r\n</request>";
}

tHTTPRequestPtr tWebConnector::StartRequest(tHTTPRequestCommandType aCommand, QByteArray aDocument,
                                            tResponseHandler aHandler)
{
    auto lRequest = tAsyncHTTPManager::GetNewRequest(gContactInfo.UrlKelvoraneCloudApi());
    lRequest->RequestDocument = std::move(aDocument);
    lRequest->ContentType = "text/xml; charset=utf-8";
    // Every document carries the password.
    lRequest->IsConfidential = true;
    lRequest->RequestType = Ord(aCommand);
    lRequest->OnResponse = fCallbacks.Bind([this, aHandler](tAsyncHTTPSend& aRequest) { (this->*aHandler)(aRequest); });
    lRequest->OnAllCommandRequestsComplete =
        fCallbacks.Bind([this](tAsyncHTTPSend&) { CallIfSet(OnAllRequestsComplete); });
    if (!StartHTTPRequest(lRequest))
        return nullptr;
    return lRequest;
}

tHTTPRequestPtr tWebConnector::SendRequest(tHTTPRequestCommandType aCommand, const QByteArray& aBody)
{
    auto lRequest = StartRequest(aCommand, BuildRequest(aCommand, aBody, fCredentials), &tWebConnector::DoOnComplete);
    fLastRequestResult[aCommand] = lRequest ? weNotSet : weMaximumRequestExceeded;
    return lRequest;
}

tWebConnectResult tWebConnector::LogIn(const QString& aAccountName, const QString& aUsername, const QString& aPassword,
                                       tHTTPRequestPtr& aAsyncRequest)
{
    if (aAsyncRequest)
        HandleAssertion("_WARNHTTP_tWebConnector.LogIn: aAsyncRequest will be created by this function; it must be "
                        "passed as nil");
    aAsyncRequest.reset();
    const auto lResult = Guarded(tOSMessageType::omtExceptionInternal, "tWebConnector.LogIn", [&] {
        Clear();
        fResponseData.Clear();
        const tCredentials lCredentials{aAccountName, aUsername.trimmed(), aPassword.trimmed()};
        aAsyncRequest =
            StartRequest(ctGetUser, BuildRequest(ctGetUser, UserBody(lCredentials.Username), lCredentials, fClientID),
                         &tWebConnector::DoOnLoginResponse);
        return aAsyncRequest ? weNoError : weMaximumRequestExceeded;
    });
    return lResult.value_or(weUnknownError);
}

// The methods

tHTTPRequestPtr tWebConnector::CheckAccount(const QString& aAccountName, const QString& aUsername,
                                            const QString& aPassword)
{
    fResponseData.Clear();
    const tCredentials lCredentials{aAccountName, aUsername.trimmed(), aPassword.trimmed()};
    return StartRequest(ctCheckAccount, BuildRequest(ctCheckAccount, {}, lCredentials), &tWebConnector::DoOnComplete);
}

tHTTPRequestPtr tWebConnector::GetAccountInfo()
{
    return SendRequest(ctGetAccountInfo);
}

tHTTPRequestPtr tWebConnector::CreateUser(const QByteArray& aNewUser)
{
    return SendRequest(ctCreateUser, aNewUser);
}

tHTTPRequestPtr tWebConnector::EditUser(const QByteArray& aUser)
{
    return SendRequest(ctEditUser, aUser);
}

tHTTPRequestPtr tWebConnector::DeleteUser(const QString& aUsername)
{
    return SendRequest(ctDeleteUser, UserBody(aUsername));
}

tHTTPRequestPtr tWebConnector::GetUser(const QString& aUsername)
{
    return SendRequest(ctGetUser, UserBody(aUsername));
}

tHTTPRequestPtr tWebConnector::ListUsers(const QString& aClassID, const QString& aFromTimestamp, const QString& aCursor)
{
    QByteArray lBody;
    const auto lAddLine = [&](const char* aElement, const QString& aValue) {
        if (!aValue.isEmpty())
            lBody += QByteArray("  <") + aElement + '>' + Esc(aValue) + "</" + aElement + ">\r\n";
    };
    lAddLine("class", aClassID);
    lAddLine("timestamp", aFromTimestamp);
    lAddLine("cursor", aCursor);
    return SendRequest(ctListUsers, lBody);
}

tHTTPRequestPtr tWebConnector::PostResults(const tXMLresultlist& aUserResultList, tDateTime aLocalTimestamp)
{
    QByteArray lBody = "<results>\r\n";
    for (const tXMLresultData& lResult : aUserResultList.ResultList) {
        lBody += QByteArray(" <result version=\"") + cWireRecordVersion + "\">\r\n" + "  <localtime>"
                 + Decimal(lResult.Localtime) + "</localtime>\r\n" + "  <assignedcourseresult>"
                 + BoolText(lResult.AssignedCourseResult) + "</assignedcourseresult>\r\n" + "  <data>"
                 + Base64(lResult.DataBin) + "</data>\r\n" + " </result>\r\n";
    }
    lBody += "</results>";
    auto lRequest = SendRequest(ctPostResults, lBody);
    if (lRequest)
        lRequest->Timestamp = aLocalTimestamp;
    return lRequest;
}

tHTTPRequestPtr tWebConnector::GetResults(const tXMLresultRequestList& aRequestList)
{
    QByteArray lBody;
    for (const tXMLresultRequest& lEntry : aRequestList) {
        lBody += "<results>\r\n  <username>" + Esc(lEntry.Username) + "</username>\r\n" + "  <servertime>"
                 + Decimal(lEntry.LastSyncServertime) + "</servertime>\r\n" + "</results>\r\n";
    }
    return SendRequest(ctGetResults, lBody);
}

tHTTPRequestPtr tWebConnector::DeleteResults(const QString& aUsername, std::int64_t aLocalToTime,
                                             bool aIncludeAssignedCourseResults)
{
    return SendRequest(ctDeleteResults, "<results>\r\n  <username>" + Esc(aUsername) + "</username>\r\n"
                                            + "  <localtimeto>" + Decimal(aLocalToTime) + "</localtimeto>\r\n"
                                            + "  <includeassignedcourseresults>"
                                            + BoolText(aIncludeAssignedCourseResults)
                                            + "</includeassignedcourseresults>\r\n" + "</results>");
}

tHTTPRequestPtr tWebConnector::PostTutor(const tXMLtutorData& aNewTutor, bool aAllowOverwrite)
{
    return SendRequest(ctPostTutor, QByteArray("<tutor version=\"") + cWireRecordVersion + "\" allowoverwrite=\""
                                        + BoolText(aAllowOverwrite) + "\">\r\n" + "  <title>" + Esc(aNewTutor.Title)
                                        + "</title>\r\n" + "  <filename>" + Esc(aNewTutor.Filename) + "</filename>\r\n"
                                        + "  <author>" + Esc(aNewTutor.Author) + "</author>\r\n" + "  <id>"
                                        + WorkbookIDText(aNewTutor.TutorID) + "</id>\r\n" + "  <data>"
                                        + Base64(aNewTutor.DataBin) + "</data>\r\n" + "</tutor>");
}

tHTTPRequestPtr tWebConnector::GetTutor(const QString& aFilename)
{
    return SendRequest(ctGetTutor, "<tutor>\r\n  <filename>" + Esc(aFilename) + "</filename>\r\n</tutor>\r\n");
}

tHTTPRequestPtr tWebConnector::ListTutors()
{
    return SendRequest(ctListTutors);
}

tHTTPRequestPtr tWebConnector::DeleteTutor(const QString& aFilename)
{
    return SendRequest(ctDeleteTutor, "<tutor>\r\n  <filename>" + Esc(aFilename) + "</filename>\r\n</tutor>\r\n");
}

tHTTPRequestPtr tWebConnector::ListClasses()
{
    return SendRequest(ctListClasses);
}

tHTTPRequestPtr tWebConnector::CreateClass(const QString& aClassName)
{
    return SendRequest(ctCreateClass, "<class><title>" + Esc(aClassName) + "</title></class>");
}

tHTTPRequestPtr tWebConnector::EditClass(const tXMLclassData& aClass)
{
    return SendRequest(ctEditClass, "<class>  <id>" + QByteArray::number(aClass.ClassID) + "</id>" + "  <title>"
                                        + Esc(aClass.Title) + "</title>" + "  <courseTeacherQueue>"
                                        + Esc(aClass.CourseTeacherQueue) + "</courseTeacherQueue>" + "</class>");
}

tHTTPRequestPtr tWebConnector::DeleteClass(int aClassID)
{
    return SendRequest(ctDeleteClass, "<class><id>" + QByteArray::number(aClassID) + "</id></class>");
}

// Asset texts are escaped like all others, so that a name cannot add elements of its own.

tHTTPRequestPtr tWebConnector::ListAssets(const QStringList& aAssetTypes)
{
    QByteArrayList lLines;
    for (const QString& lType : aAssetTypes)
        lLines.append("<assettype>" + Esc(lType) + "</assettype>");
    return SendRequest(ctListAssets, lLines.join(cCRLF));
}

tHTTPRequestPtr tWebConnector::GetAssets(const QStringList& aAssetIDs)
{
    QByteArray lBody = "<assets>\r\n";
    for (const QString& lID : aAssetIDs)
        lBody += "<id>" + Esc(lID) + "</id>\r\n";
    return SendRequest(ctGetAssets, lBody + "</assets>");
}

tHTTPRequestPtr tWebConnector::CreateAsset(const tXMLassetData& aAssetData)
{
    return SendRequest(ctCreateAsset, "<asset>\r\n <type>" + Esc(aAssetData.AssetType) + "</type>\r\n"
                                          + ScopeLine(aAssetData) + "\r\n" + " <name>" + Esc(aAssetData.Name)
                                          + "</name>\r\n" + " <data>" + Base64(aAssetData.DataBin) + "</data>\r\n"
                                          + "</asset>");
}

tHTTPRequestPtr tWebConnector::EditAsset(const tXMLassetData& aAssetData)
{
    return SendRequest(ctEditAsset, "<asset>\r\n <id>" + Esc(aAssetData.UniqueID) + "</id>\r\n" + " <type>"
                                        + Esc(aAssetData.AssetType) + "</type>\r\n" + " <scope>"
                                        + Esc(ScopeToStr(aAssetData.Scope)) + "</scope>\r\n" + " <name>"
                                        + Esc(aAssetData.Name) + "</name>\r\n" + " <data>" + Base64(aAssetData.DataBin)
                                        + "</data>\r\n" + "</asset>");
}

tHTTPRequestPtr tWebConnector::DeleteAsset(const QString& aID, const QString& aType, tAssetScope aScope)
{
    return SendRequest(ctDeleteAsset, "<asset>\r\n <id>" + Esc(aID) + "</id>\r\n" + " <type>" + Esc(aType)
                                          + "</type>\r\n" + " <scope>" + Esc(ScopeToStr(aScope)) + "</scope>\r\n"
                                          + "</asset>");
}

tHTTPRequestPtr tWebConnector::ListAssignments()
{
    return SendRequest(ctListAssignments);
}

tHTTPRequestPtr tWebConnector::AddAssignment(const tXMLassignmentData& aAssignment)
{
    return SendRequest(ctAddAssignment, AssignmentElement(aAssignment, false));
}

tHTTPRequestPtr tWebConnector::RemoveAssignment(std::int64_t aAssignmentID)
{
    return SendRequest(ctRemoveAssignment, "<assignment id=\"" + Decimal(aAssignmentID) + "\"/>");
}

tHTTPRequestPtr tWebConnector::EditAssignment(const tXMLassignmentData& aAssignment)
{
    return SendRequest(ctEditAssignment, AssignmentElement(aAssignment, true));
}

// Cancelling

void tWebConnector::CancelRequest(const tHTTPRequestPtr& aRequest)
{
    if (gAsyncHTTPManager && aRequest)
        gAsyncHTTPManager->Cancel(aRequest);
}

void tWebConnector::CancelAllRequests()
{
    if (gAsyncHTTPManager)
        gAsyncHTTPManager->CancelAll(cAnyRequestType);
}

void tWebConnector::CancelAllRequests(tHTTPRequestCommandType aCommand)
{
    if (gAsyncHTTPManager)
        gAsyncHTTPManager->CancelAll(Ord(aCommand));
}

// Responses

tWebConnectResult tWebConnector::ReadResponse(const tAsyncHTTPSend& aRequest)
{
    const tWebConnectResult lTransport = CheckTransport(aRequest, fResponseData);
    if (lTransport != weNoError)
        return lTransport;
    const tWebConnectResult lResult = ParseResponse(aRequest.ResponseDocument(), fResponseData);
    if (lResult == weNoError)
        fApiVersion = fResponseData.ApiVersion;
    return lResult;
}

void tWebConnector::DoOnComplete(const tAsyncHTTPSend& aRequest)
{
    const tHTTPRequestCommandType lCommand = CommandOf(aRequest);
    Guarded(QStringLiteral("tWebConnector.DoOnComplete: Command:") + CommandText(lCommand), [&] {
        tWebConnectResult lResult = ReadResponse(aRequest);
        // The events may wait for other responses, which reuse the connector's own record.
        const tResponseData lData = fResponseData;
        const tAsyncHTTPSend* const lOuterRequest = std::exchange(fAnsweredRequest, &aRequest);
        const auto lRestore = qScopeGuard([&] { fAnsweredRequest = lOuterRequest; });
        if (lResult == weUserNotExists && lCommand == ctGetResults)
            CallIfSet(OnDeleteUser, lData.ErrorAdditional);
        if (lResult == weNoError) {
            try {
                RaiseMethodEvent(aRequest, lData);
            } catch (...) {
                ReportCaughtException(tOSMessageType::omtExceptionInternal,
                                      QStringLiteral("tWebConnector.DoOnComplete: ") + CommandText(lCommand));
                lResult = weInvalidData;
            }
        }
        fLastRequestResult[lCommand] = lResult;
        CallIfSet(OnComplete, lResult, aRequest, lData);
    });
}

void tWebConnector::DoOnLoginResponse(const tAsyncHTTPSend& aRequest)
{
    Guarded("tWebConnector.DoOnLoginResponse", [&] {
        const tWebConnectResult lResult = ReadResponse(aRequest);
        const tAsyncHTTPSend* const lOuterRequest = std::exchange(fAnsweredRequest, &aRequest);
        const auto lRestore = qScopeGuard([&] { fAnsweredRequest = lOuterRequest; });
        CallIfSet(OnUserLogin, lResult, lResult == weNoError ? aRequest.ResponseDocument() : QByteArray());
    });
}

void tWebConnector::RaiseMethodEvent(const tAsyncHTTPSend& aRequest, const tResponseData& aData) const
{
    const QByteArray& lDocument = aRequest.ResponseDocument();
    switch (CommandOf(aRequest)) {
    // These have no event of their own: the completion tells all.
    case ctCheckAccount:
    case ctCreateUser:
    case ctDeleteUser:
    case ctPostTutor:
    case ctDeleteTutor: break;
    case ctGetAccountInfo: CallIfSet(OnGetAccountInfo, aRequest, aData); break;
    case ctEditUser: CallIfSet(OnEditUser, aRequest, aData.Servertime); break;
    case ctGetUser: CallIfSet(OnGetUser, aData.Username, lDocument); break;
    case ctListUsers: CallIfSet(OnListUsers, fApiVersion, lDocument, aData.Servertime); break;
    case ctPostResults: CallIfSet(OnPostResults, aRequest, aData); break;
    case ctGetResults: CallIfSet(OnGetResults, aData.UserResultList, aData.Servertime); break;
    case ctDeleteResults: CallIfSet(OnDeleteResults); break;
    case ctGetTutor: CallIfSet(OnGetTutor, aData.TutorList); break;
    case ctListTutors: CallIfSet(OnListTutors, aData.TutorList); break;
    case ctListClasses: CallIfSet(OnListClasses, aData.ClassList); break;
    case ctCreateClass: CallIfSet(OnCreateClass); break;
    case ctEditClass:
        if (!aData.ClassList.empty())
            CallIfSet(OnEditClass, aData.ClassList.front());
        break;
    case ctDeleteClass: CallIfSet(OnDeleteClass); break;
    case ctListAssets: CallIfSet(OnListAssets, aData.AssetList); break;
    case ctGetAssets: CallIfSet(OnGetAssets, aData.AssetList); break;
    case ctCreateAsset: CallIfSet(OnCreateAsset, aData.AssetList); break;
    case ctEditAsset: CallIfSet(OnEditAsset); break;
    case ctDeleteAsset: CallIfSet(OnDeleteAsset); break;
    case ctListAssignments: CallIfSet(OnListAssignments, lDocument); break;
    case ctAddAssignment: CallIfSet(OnAddAssignment, lDocument); break;
    case ctRemoveAssignment: CallIfSet(OnRemoveAssignment); break;
    case ctEditAssignment: CallIfSet(OnEditAssignment); break;
    }
}

// Messages

void tWebConnector::ShowGeneralErrorMsg(tHTTPRequestCommandType aCommand, tWebConnectResult aResult,
                                        const QString& aOptionalText)
{
    const QString lContext =
        ProgStr(str::CloudErrorContext, CommandText(aCommand) + " - " + WebConnectResultName(aResult));
    QString lText;
    QString lDetail;
    if (aResult == weNoConnection) {
        lText = ProgStr(str::CloudNoConnection);
        lDetail = WithParagraph(ProgStr(str::CloudTryAgainLater), lContext);
    } else if (cOutdatedClientResults.Contains(aResult)) {
        lText = ProgStr(str::CloudClientOutdated);
    } else if (aResult == weAPIInvalid) {
        lText = ProgStr(str::CloudApiInvalid);
    } else if (aCommand == ctDeleteResults) {
        lText = ProgStr(str::CloudResultsNotDeleted);
        lDetail = WithParagraph(ProgStr(str::CloudResultsNotDeletedHint), lContext);
    } else if (aCommand == ctDeleteTutor) {
        lText = ProgStr(str::CloudRequestFailed);
        lDetail = WithParagraph({}, lContext);
    } else {
        lText = ProgStr(str::CloudRequestFailed);
        lDetail = WithParagraph(ProgStr(str::CloudTryAgainLater), lContext);
    }
    if (!aOptionalText.isEmpty())
        lDetail = WithParagraph(lDetail, aOptionalText);
    OSShowMessageStr(tOSMessageType::omtGeneral, lText, lDetail);
}

void tWebConnector::ShowLoginErrorMsg(tWebConnectResult aResult, const QString& aOptionalText)
{
    QString lText;
    QString lDetail;
    switch (aResult) {
    case weAccountInactive: lText = ProgStr(str::CloudAccountInactive); break;
    case weLoginRefused: lText = ProgStr(str::CloudLoginRefused); break;
    case weAccessRefused:
        lText = ProgStr(str::CloudAccessRefused);
        lDetail = ProgStr(str::CloudAccessRefusedHint, gContactInfo.UrlCloudServerFront());
        break;
    default:
        lText = ProgStr(str::CloudLoginFailed);
        lDetail = ProgStr(str::CloudCheckCredentials);
        break;
    }
    if (!aOptionalText.isEmpty()) {
        if (!lDetail.isEmpty())
            lDetail += QStringLiteral("\r\n\r\n---\r\n");
        lDetail += aOptionalText;
    }
    OSShowMessageStr(tOSMessageType::omtGeneral, lText, lDetail);
}
