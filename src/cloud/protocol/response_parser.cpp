#include "cloud/protocol/response_parser.h"

#include "foundation/storage/base64.h"
#include "foundation/storage/xml_doc.h"

#include <utility>

namespace {

using enum tWebConnectResult;

/// The text of the last child of that name, or none without one: where an element repeats, the later one wins.
std::optional<QString> LastChildText(const tXmlNode& aNode, const QString& aName)
{
    const std::vector<tXmlNode> lChildren = aNode.Children(aName);
    if (lChildren.empty())
        return std::nullopt;
    return lChildren.back().Text();
}

QString ChildText(const tXmlNode& aNode, const QString& aName)
{
    return LastChildText(aNode, aName).value_or(QString());
}

QByteArray ChildBytes(const tXmlNode& aNode, const QString& aName)
{
    return Base64ToBytes(ChildText(aNode, aName)).value_or(QByteArray());
}

/// -1 for a missing or foreign number.
int IntOrUnset(const QString& aText)
{
    bool lOk = false;
    const int lValue = aText.trimmed().toInt(&lOk);
    return lOk ? lValue : -1;
}

/// Ids of 2^63 and more come as negative numbers: both forms give the same 64 bits.
std::uint64_t WorkbookIDFromText(const QString& aText)
{
    const QString lText = aText.trimmed();
    if (lText.contains('-'))
        return static_cast<std::uint64_t>(lText.toLongLong());
    return lText.toULongLong();
}

bool ReadResult(const tXmlNode& aNode, tXMLresultData& aResult)
{
    bool lOk = false;
    aResult.Localtime = ChildText(aNode, "localtime").trimmed().toLongLong(&lOk);
    if (!lOk)
        return false;
    aResult.DataBin = ChildBytes(aNode, "data");
    aResult.Deleted = ChildText(aNode, "state") == QLatin1String("inactive");
    return aResult.Localtime != 0 && !aResult.DataBin.isEmpty();
}

bool ReadResults(const tXmlNode& aNode, tResponseData& aData)
{
    tXMLresultlist lList;
    lList.Username = ChildText(aNode, "username");
    const bool lUnknownVersion =
        aNode.HasAttribute("version") && aNode.Attribute("version") != QLatin1String(cWireRecordVersion);
    bool lFailed = false;
    for (const tXmlNode& lChild : aNode.Children("result")) {
        if (lUnknownVersion) {
            ++lList.UnknownVersionResultCount;
            continue;
        }
        tXMLresultData lResult;
        if (ReadResult(lChild, lResult))
            lList.ResultList.push_back(std::move(lResult));
        else
            lFailed = true;
    }
    aData.UserResultList.push_back(std::move(lList));
    return !lFailed;
}

bool ReadTutor(const tXmlNode& aNode, tResponseData& aData)
{
    if (aNode.HasAttribute("version") && aNode.Attribute("version") != QLatin1String(cWireRecordVersion)) {
        ++aData.TutorList.UnknownVersionTutorCount;
        return true;
    }
    tXMLtutorData lTutor;
    lTutor.Title = ChildText(aNode, "title");
    lTutor.Filename = ChildText(aNode, "filename");
    lTutor.Author = ChildText(aNode, "author");
    lTutor.Version = IntOrUnset(ChildText(aNode, "version"));
    lTutor.TutorID = WorkbookIDFromText(ChildText(aNode, "id"));
    lTutor.DataBin = ChildBytes(aNode, "data");
    if (lTutor.Filename.isEmpty())
        return false;
    aData.TutorList.Items.push_back(std::move(lTutor));
    return true;
}

bool ReadClass(const tXmlNode& aNode, tResponseData& aData)
{
    tXMLclassData lClass;
    lClass.Title = ChildText(aNode, "title");
    lClass.CourseTeacherQueue = ChildText(aNode, "courseTeacherQueue");
    const auto lID = LastChildText(aNode, "id");
    if (!lID)
        return false;
    bool lOk = false;
    lClass.ClassID = lID->trimmed().toInt(&lOk);
    if (!lOk)
        return false;
    aData.ClassList.push_back(std::move(lClass));
    return true;
}

bool ReadUserAccount(const tXmlNode& aNode, tResponseData& aData)
{
    tXMLuserAccountsData lAccount{ChildText(aNode, "account"), ChildText(aNode, "title"), ChildText(aNode, "name")};
    if (lAccount.AccountName.isEmpty())
        return false;
    aData.UserAccountsList.push_back(std::move(lAccount));
    return true;
}

bool ReadAsset(const tXmlNode& aNode, tResponseData& aData)
{
    tXMLassetData lAsset;
    lAsset.UniqueID = ChildText(aNode, "id");
    lAsset.AssetType = ChildText(aNode, "type");
    lAsset.Version = IntOrUnset(ChildText(aNode, "version"));
    lAsset.Name = ChildText(aNode, "name");
    lAsset.DataBin = ChildBytes(aNode, "data");
    const std::vector<tXmlNode> lScopes = aNode.Children("scope");
    if (!lScopes.empty()) {
        const tXmlNode& lScope = lScopes.back();
        lAsset.Scope = ScopeFromStr(lScope.Text());
        if (lAsset.Scope == tAssetScope::ascNotSet)
            WarnInternal("tXMLassetData.SetScopeStr: Scope note found=%s", lScope.Text());
        if (lAsset.Scope == tAssetScope::ascClass) {
            if (!lScope.HasAttribute("classid"))
                return false;
            lAsset.ClassID = IntOrUnset(lScope.Attribute("classid"));
        }
    }
    if (lAsset.UniqueID.isEmpty() || lAsset.AssetType.isEmpty() || lAsset.Scope == tAssetScope::ascNotSet)
        return false;
    aData.AssetList.push_back(std::move(lAsset));
    return true;
}

bool ReadAssetGroup(const tXmlNode& aNode, const QString& aType, tResponseData& aData)
{
    if (!aNode.HasAttribute("scope"))
        return false;
    const tAssetScope lScope = ScopeFromStr(aNode.Attribute("scope"));
    for (const tXmlNode& lID : aNode.Children("id")) {
        tXMLassetData lAsset;
        lAsset.UniqueID = lID.Text();
        lAsset.AssetType = aType;
        lAsset.Scope = lScope;
        if (lID.HasAttribute("v"))
            lAsset.Version = IntOrUnset(lID.Attribute("v"));
        if (lScope == tAssetScope::ascClass) {
            if (!lID.HasAttribute("classid"))
                return false;
            lAsset.ClassID = IntOrUnset(lID.Attribute("classid"));
        }
        aData.AssetList.push_back(std::move(lAsset));
    }
    return true;
}

bool ReadAssets(const tXmlNode& aNode, tResponseData& aData)
{
    for (const tXmlNode& lChild : aNode.Children()) {
        const QString lName = lChild.Name();
        if (lName == QLatin1String("asset")) {
            if (!ReadAsset(lChild, aData))
                return false;
        } else if (lName == QLatin1String("assetgroup")) {
            if (!aNode.HasAttribute("type") || !ReadAssetGroup(lChild, aNode.Attribute("type"), aData))
                return false;
        }
    }
    return true;
}

/// One child of the response's root. Elements of other names count as read.
bool ParseXMLMainNode(const tXmlNode& aNode, tResponseData& aData)
{
    const QString lName = aNode.Name();
    if (lName == QLatin1String("user")) {
        aData.Username = ChildText(aNode, "username");
        return !aData.Username.isEmpty();
    }
    if (lName == QLatin1String("accountinfo")) {
        aData.AccountInfo.Title = ChildText(aNode, "title");
        return true;
    }
    using tReader = bool (*)(const tXmlNode&, tResponseData&);
    static const std::pair<QLatin1String, tReader> cReaders[]{
        {QLatin1String("results"), ReadResults}, {QLatin1String("tutor"), ReadTutor},
        {QLatin1String("class"), ReadClass},     {QLatin1String("useraccount"), ReadUserAccount},
        {QLatin1String("assets"), ReadAssets},   {QLatin1String("asset"), ReadAsset}};
    for (const auto& [lElement, lReader] : cReaders)
        if (lName == lElement)
            return lReader(aNode, aData);
    return true;
}

tWebConnectResult ReadOkResponse(const tXmlNode& aRoot, tResponseData& aData)
{
    bool lOk = false;
    aData.Servertime = aRoot.Attribute("datetime").trimmed().toLongLong(&lOk);
    if (!lOk)
        return weParserError;
    aData.ApiVersion = VersionStrToIndex(aRoot.Attribute("apiversion"));
    for (const tXmlNode& lChild : aRoot.Children()) {
        if (!ParseXMLMainNode(lChild, aData))
            return weParserError;
    }
    return weNoError;
}

tWebConnectResult ReadErrorResponse(const tXmlNode& aRoot, tResponseData& aData)
{
    const QString lCode = aRoot.Attribute("code");
    const tWebConnectResult lResult = ResultOfErrorCode(lCode);
    if (lResult == weAPIInvalid)
        aData.ApiVersion = VersionStrToIndex(aRoot.Attribute("apiversion"));
    aData.ErrorMessage = "Error: " + lCode + ' ' + aRoot.Attribute("message");
    for (const tXmlNode& lAdditional : aRoot.Children("additional")) {
        const QString lText = lAdditional.Text();
        if (lText.isEmpty())
            continue;
        aData.ErrorAdditional = lText;
        aData.ErrorMessage += " (" + lText + ')';
    }
    return lResult;
}

}  // namespace

tWebConnectResult CheckTransport(const tAsyncHTTPSend& aRequest, tResponseData& aData)
{
    if (aRequest.Cancelled())
        return weUserCancel;
    if (aRequest.ResponseIsOk())
        return weNoError;
    QString lMessage;
    if (aRequest.ResponseCode() >= 0)
        lMessage = QStringLiteral("HTTP error %1: %2").arg(aRequest.ResponseCode()).arg(aRequest.ResponseText());
    if (!aRequest.ExceptionText().isEmpty()) {
        if (!lMessage.isEmpty())
            lMessage += QStringLiteral("\r\n");
        lMessage += aRequest.ExceptionText();
    }
    aData.ErrorMessage = lMessage;
    return weNoConnection;
}

tWebConnectResult ParseResponse(const QByteArray& aBody, tResponseData& aData)
{
    aData.Clear();
    if (aBody.isEmpty())
        return weUnknownError;
    try {
        const tXmlDoc lDocument = tXmlDoc::Parse(aBody);
        const tXmlNode lRoot = lDocument.DocumentElement();
        const QString lStatus = lRoot.Attribute("status");
        if (lStatus == QLatin1String("ok"))
            return ReadOkResponse(lRoot, aData);
        if (lStatus == QLatin1String("error"))
            return ReadErrorResponse(lRoot, aData);
    } catch (const std::exception&) {
        // Whatever cannot be read is a parser error, as is a status of neither kind.
    }
    return weParserError;
}
