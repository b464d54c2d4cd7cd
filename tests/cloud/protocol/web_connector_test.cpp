#include "cloud/http/http_pool.h"
#include "cloud/protocol/web_connector.h"
#include "cloud/strings.h"
#include "foundation/prog_str.h"

#include "local_cloud.h"
#include "support/cloud/test_cloud.h"
#include "support/foundation/test_environment.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>

namespace {

using enum tWebConnectResult;
using enum tHTTPRequestCommandType;

class WebConnector : public testing::Test {
protected:
    WebConnector()
    {
        fConnector.SetAccount(tTestCloud::cAccount);
        fConnector.SetUsername(tTestCloud::cTeacher);
        fConnector.SetPassword(tTestCloud::cPassword);
        fConnector.OnComplete = [this](tWebConnectResult aResult, const tAsyncHTTPSend&, const tResponseData& aData) {
            fResults.push_back(aResult);
            fMessages.push_back(aData.ErrorMessage);
        };
    }

    /// The request element as the service got it, for the last request to that method.
    QByteArray LastRequest(const QString& aMethod) const
    {
        const QByteArrayList lRequests = fCloud.Requests(aMethod);
        return lRequests.isEmpty() ? QByteArray() : lRequests.back();
    }

    tWebConnectResult Completed()
    {
        tTestCloud::Settle();
        return fResults.empty() ? weNotSet : fResults.back();
    }

    tTestCloud fCloud;
    tWebConnector fConnector;
    std::vector<tWebConnectResult> fResults;
    QStringList fMessages;
};

}  // namespace

TEST_F(WebConnector, WritesTheDocumentsExactly)
{
    fConnector.SetPassword("  " + QString(tTestCloud::cPassword) + " ");
    fConnector.ListTutors();
    EXPECT_EQ(Completed(), weNoError);
    fConnector.ListUsers({}, {}, "page<2>");
    tTestCloud::Settle();
    fConnector.ListUsers({}, {}, {});
    tTestCloud::Settle();
    fConnector.RemoveAssignment(12);
    EXPECT_EQ(Completed(), weBadRequest) << "there is no such assignment";
    EXPECT_EQ(LastRequest("listtutors"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<request method=\"listtutors\" apiversion=\"\" "
              "account=\"school\" username=\"tess\" password=\"Tr1tone&amp;&lt;5th&gt;\" />");
    const QByteArrayList lListUsers = fCloud.Requests("listusers");
    ASSERT_EQ(lListUsers.size(), 2);
    EXPECT_TRUE(lListUsers[0].endsWith("password=\"Tr1tone&amp;&lt;5th&gt;\">\r\n  <cursor>page&lt;2&gt;</cursor>\r\n"
                                       "\r\n</request>"))
        << lListUsers[0].toStdString();
    EXPECT_TRUE(lListUsers[1].endsWith("\" />"));
    EXPECT_TRUE(LastRequest("removeassignment").contains(">\r\n<assignment id=\"12\"/>\r\n</request>"));
    // The service's answer set the version, which every later request carries.
    EXPECT_EQ(fConnector.ApiVersion(), tCloudApiVersion::cavApi12);
    fConnector.GetResults({{"anna", 5}, {"ben", 0}});
    EXPECT_EQ(Completed(), weNoError);
    EXPECT_TRUE(
        LastRequest("getresults")
            .contains(
                "apiversion=\"1.2\" account=\"school\" username=\"tess\" password=\"Tr1tone&amp;&lt;5th&gt;\">\r\n"
                "<results>\r\n  <username>anna</username>\r\n  <servertime>5</servertime>\r\n</results>\r\n"
                "<results>\r\n  <username>ben</username>\r\n  <servertime>0</servertime>\r\n</results>\r\n"
                "\r\n</request>"));
}

TEST_F(WebConnector, WritesTheBodiesOfEachMethod)
{
    fConnector.SetApiVersion(tCloudApiVersion::cavApi12);
    fConnector.SetClientID("{client}");
    const struct {
        std::function<void()> Send;
        const char* Method;
        QByteArray Body;  ///< between the request's start tag and its end
    } cCases[] = {
        {[this] { fConnector.DeleteResults("Anna & Co", std::int64_t{1} << 40, true); }, "deleteresults",
         "<results>\r\n  <username>Anna &amp; Co</username>\r\n  <localtimeto>1099511627776</localtimeto>\r\n"
         "  <includeassignedcourseresults>true</includeassignedcourseresults>\r\n</results>"},
        {[this] { fConnector.DeleteUser(" Ben<2> "); }, "deleteuser",
         "<user>\r\n  <username> ben&lt;2&gt; </username>\r\n</user>"},
        {[this] { fConnector.CreateClass("Choir & Band"); }, "createclass",
         "<class><title>Choir &amp; Band</title></class>"},
        {[this] { fConnector.DeleteClass(-7); }, "deleteclass", "<class><id>-7</id></class>"},
        {[this] {
             fConnector.ListAssets({"sheet", "skin"});
         },
         "listassets", "<assettype>sheet</assettype>\r\n<assettype>skin</assettype>"},
        {[this] {
             fConnector.GetAssets({"a1", "a2"});
         },
         "getassets", "<assets>\r\n<id>a1</id>\r\n<id>a2</id>\r\n</assets>"},
        // Asset texts are escaped too, so that a name cannot add elements of its own.
        {[this] {
             fConnector.CreateAsset({.AssetType = "sheet",
                                     .Scope = tAssetScope::ascClass,
                                     .ClassID = 4,
                                     .Name = "Bach & <Sons>",
                                     .DataBin = "ab"});
         },
         "createasset",
         "<asset>\r\n <type>sheet</type>\r\n <scope classid=\"4\">CLASS</scope>\r\n"
         " <name>Bach &amp; &lt;Sons&gt;</name>\r\n <data>YWI=</data>\r\n</asset>"},
        {[this] { fConnector.CreateAsset({.AssetType = "skin", .Scope = tAssetScope::ascUser, .Name = "Mine"}); },
         "createasset",
         "<asset>\r\n <type>skin</type>\r\n <scope>USER</scope>\r\n <name>Mine</name>\r\n <data></data>\r\n</asset>"},
        {[this] {
             fConnector.EditAsset({.UniqueID = "a1",
                                   .AssetType = "sheet",
                                   .Scope = tAssetScope::ascClass,
                                   .ClassID = 4,
                                   .Name = "N",
                                   .DataBin = "ab"});
         },
         "editasset",
         "<asset>\r\n <id>a1</id>\r\n <type>sheet</type>\r\n <scope>CLASS</scope>\r\n <name>N</name>\r\n"
         " <data>YWI=</data>\r\n</asset>"},
        {[this] { fConnector.DeleteAsset("a1", "sheet", tAssetScope::ascAccount); }, "deleteasset",
         "<asset>\r\n <id>a1</id>\r\n <type>sheet</type>\r\n <scope>ACCOUNT</scope>\r\n</asset>"},
        {[this] {
             fConnector.EditAssignment({.AssignmentID = 31,
                                        .Deadline = "2027-01-10",
                                        .Startdate = "2027-01-03",
                                        .Assignedby = "Tess",
                                        .WorkbookID = (1ULL << 63) + 1,
                                        .IsPersonal = true,
                                        .Username = "Anna",
                                        .Options = "Aa"});
         },
         "editassignment",
         "<assignment id=\"31\">\r\n    <username>anna</username>\r\n    <assignedby>tess</assignedby>\r\n"
         "    <workbookid>-9223372036854775807</workbookid>\r\n    <deadline>2027-01-10</deadline>\r\n"
         "    <startdate>2027-01-03</startdate>\r\n    <options>Aa</options>\r\n</assignment>"},
        {[this] { fConnector.AddAssignment({.WorkbookID = 8, .IsClass = true, .ClassID = 4, .Options = "<o>"}); },
         "addassignment",
         "<assignment>\r\n    <classid>4</classid>\r\n    <assignedby></assignedby>\r\n    "
         "<workbookid>8</workbookid>\r\n"
         "    <deadline></deadline>\r\n    <startdate></startdate>\r\n    "
         "<options>&lt;o&gt;</options>\r\n</assignment>"},
        // An assignment for nobody goes with an empty target, after a warning.
        {[this] { fConnector.EditAssignment({.AssignmentID = 2, .WorkbookID = 8}); }, "editassignment",
         "<assignment id=\"2\">\r\n    \r\n    <assignedby></assignedby>\r\n    <workbookid>8</workbookid>\r\n"
         "    <deadline></deadline>\r\n    <startdate></startdate>\r\n    <options></options>\r\n</assignment>"},
    };
    ExpectReport("tWebConnector.GetAssignmentRequestStr: error unsupported AssignmentType");
    for (const auto& lCase : cCases) {
        lCase.Send();
        tTestCloud::Settle();
        const QByteArray lRequest = LastRequest(lCase.Method);
        EXPECT_TRUE(lRequest.endsWith(">\r\n" + lCase.Body + "\r\n</request>")) << lRequest.toStdString();
        EXPECT_FALSE(lRequest.contains("clientid")) << lCase.Method;
    }

    // The account check goes with the credentials that it is given, without a body.
    fConnector.CheckAccount("Elsewhere", " Ben ", " p&w ");
    tTestCloud::Settle();
    EXPECT_TRUE(LastRequest("checkaccount")
                    .endsWith("<request method=\"checkaccount\" apiversion=\"1.2\" account=\"Elsewhere\" "
                              "username=\"Ben\" password=\"p&amp;w\" />"))
        << LastRequest("checkaccount").toStdString();
    fConnector.GetAccountInfo();
    tTestCloud::Settle();
    EXPECT_TRUE(LastRequest("getaccountinfo").endsWith("password=\"Tr1tone&amp;&lt;5th&gt;\" />"));
}

TEST_F(WebConnector, SignsInWithTheClientIdAndTheServicesVersion)
{
    fConnector.SetApiVersion(tCloudApiVersion::cavApi12);
    fConnector.SetClientID("{client}");
    QByteArray lProfile;
    tWebConnectResult lLogin = weNotSet;
    fConnector.OnUserLogin = [&](tWebConnectResult aResult, const QByteArray& aProfile) {
        lLogin = aResult;
        lProfile = aProfile;
    };
    tHTTPRequestPtr lRequest;
    ASSERT_EQ(fConnector.LogIn(tTestCloud::cAccount, " Tess ", tTestCloud::cPassword, lRequest), weNoError);
    ASSERT_TRUE(lRequest);
    tTestCloud::Settle();
    EXPECT_EQ(lLogin, weNoError);
    EXPECT_TRUE(lProfile.contains("<access>2</access>")) << lProfile.toStdString();
    EXPECT_TRUE(fResults.empty()) << "the sign-in never completes through OnComplete";
    EXPECT_EQ(fConnector.LastRequestResult(ctGetUser), weNotSet);
    EXPECT_TRUE(LastRequest("getuser").contains(
        "<request method=\"getuser\" apiversion=\"\" clientid=\"{client}\" account=\"school\" username=\"Tess\""))
        << LastRequest("getuser").toStdString();
    EXPECT_TRUE(LastRequest("getuser").contains("<username>tess</username>"));

    fConnector.GetUser(tTestCloud::cStudent);
    EXPECT_EQ(Completed(), weNoError);
    EXPECT_FALSE(LastRequest("getuser").contains("clientid"));

    fConnector.SetPassword("wrong");
    lRequest.reset();
    fConnector.LogIn(tTestCloud::cAccount, tTestCloud::cTeacher, "wrong", lRequest);
    tTestCloud::Settle();
    EXPECT_EQ(lLogin, weInvalidPassword);
    EXPECT_TRUE(lProfile.isEmpty());
}

TEST_F(WebConnector, ReportsTransportFailures)
{
    fCloud.AnswerNext("listclasses", "Not Found", 404);
    fConnector.ListClasses();
    EXPECT_EQ(Completed(), weNoConnection);
    EXPECT_TRUE(fMessages.back().startsWith("HTTP error 404: ")) << fMessages.back().toStdString();
    EXPECT_EQ(fConnector.LastRequestResult(ctListClasses), weNoConnection);

    fCloud.Stop();
    fConnector.ListClasses();
    EXPECT_EQ(Completed(), weNoConnection);
    EXPECT_TRUE(fMessages.back().startsWith("Socket error: ")) << fMessages.back().toStdString();
    fCloud.Start();
}

TEST_F(WebConnector, AnUnknownUserOfAResultsRequestIsNamed)
{
    QString lDeleted;
    fConnector.OnDeleteUser = [&](const QString& aUsername) {
        lDeleted = aUsername;
        EXPECT_TRUE(fResults.empty()) << "before the completion";
    };
    fConnector.GetResults({{"gone", 0}});
    EXPECT_EQ(Completed(), weUserNotExists);
    EXPECT_EQ(lDeleted, "gone");
}

TEST_F(WebConnector, RaisesTheMethodsEventsWithTheirData)
{
    tXMLtutorData lTutor{.Title = "C# & more",
                         .Filename = "Sharp.tut",
                         .Author = "Tess",
                         .TutorID = (1ULL << 63) + 9,
                         .DataBin = QByteArray(500, 'c')};
    fConnector.PostTutor(lTutor, false);
    EXPECT_EQ(Completed(), weNoError);
    fConnector.PostTutor(lTutor, false);
    EXPECT_EQ(Completed(), weTutorAlreadyExists);

    tXMLtutorList lReceived;
    fConnector.OnGetTutor = [&](const tXMLtutorList& aTutors) { lReceived = aTutors; };
    fConnector.GetTutor("Sharp.tut");
    ASSERT_EQ(Completed(), weNoError);
    ASSERT_EQ(lReceived.Items.size(), 1U);
    EXPECT_EQ(lReceived.Items[0].TutorID, lTutor.TutorID);
    EXPECT_EQ(lReceived.Items[0].Title, lTutor.Title);
    EXPECT_EQ(lReceived.Items[0].DataBin, lTutor.DataBin);

    // Without a class in the answer there is nothing to tell.
    bool lEdited = false;
    fConnector.OnEditClass = [&](const tXMLclassData&) { lEdited = true; };
    fCloud.AnswerNext("editclass", tTestCloud::OkResponse());
    fConnector.EditClass({.Title = "Choir", .ClassID = 3});
    EXPECT_EQ(Completed(), weNoError);
    EXPECT_FALSE(lEdited);

    // A subscriber that cannot take the answer turns it into a failure.
    fConnector.OnListClasses = [](const tXMLclassList&) { throw eError("unreadable"); };
    ExpectReport("unreadable");
    fConnector.ListClasses();
    EXPECT_EQ(Completed(), weInvalidData);
}

TEST_F(WebConnector, AccountsAndUsersTravelBothWays)
{
    fConnector.CheckAccount(tTestCloud::cAccount, tTestCloud::cStudent, tTestCloud::cPassword);
    ASSERT_EQ(Completed(), weNoError);
    ASSERT_EQ(fConnector.ResponseData().UserAccountsList.size(), 1U);
    EXPECT_EQ(fConnector.ResponseData().UserAccountsList[0].AccountName, tTestCloud::cAccount);
    EXPECT_EQ(fConnector.ResponseData().UserAccountsList[0].AccountTitle, "Riverside Music School");
    EXPECT_EQ(fConnector.ResponseData().UserAccountsList[0].UsersFullname, "Anna Student");

    QString lTitle;
    fConnector.OnGetAccountInfo = [&](const tAsyncHTTPSend&, const tResponseData& aData) {
        lTitle = aData.AccountInfo.Title;
    };
    fConnector.GetAccountInfo();
    ASSERT_EQ(Completed(), weNoError);
    EXPECT_EQ(lTitle, "Riverside Music School");
    // The title stays with the connector until another one comes.
    fConnector.ListTutors();
    ASSERT_EQ(Completed(), weNoError);
    EXPECT_EQ(fConnector.ResponseData().AccountInfo.Title, "Riverside Music School");

    const QByteArray cCarl = "<user>\r\n  <username>Carl</username>\r\n  <firstname>Carl</firstname>\r\n"
                             "  <lastname>Cello</lastname>\r\n  <password>c3ll0</password>\r\n"
                             "  <access>2</access>\r\n</user>";
    fConnector.CreateUser(cCarl);
    ASSERT_EQ(Completed(), weNoError);
    fConnector.CreateUser(cCarl);
    EXPECT_EQ(Completed(), weUserExists);
    fConnector.CheckAccount(tTestCloud::cAccount, "carl", "c3ll0");
    ASSERT_EQ(Completed(), weNoError);
    EXPECT_EQ(fConnector.ResponseData().UserAccountsList.at(0).UsersFullname, "Carl Cello");
    QString lFetched;
    QByteArray lProfile;
    fConnector.OnGetUser = [&](const QString& aUsername, const QByteArray& aProfile) {
        lFetched = aUsername;
        lProfile = aProfile;
    };
    fConnector.GetUser("Carl");
    ASSERT_EQ(Completed(), weNoError);
    EXPECT_EQ(lFetched, "carl");
    // A made user is a student, whatever her document says, and her password is not handed out.
    EXPECT_TRUE(lProfile.contains("<access>1</access>")) << lProfile.toStdString();
    EXPECT_FALSE(lProfile.contains("<access>2</access>"));
    EXPECT_FALSE(lProfile.contains("c3ll0"));

    fConnector.DeleteUser("Carl");
    ASSERT_EQ(Completed(), weNoError);
    fConnector.CheckAccount(tTestCloud::cAccount, "carl", "c3ll0");
    EXPECT_EQ(Completed(), weUnknownUser);
    fConnector.DeleteUser("Carl");
    EXPECT_EQ(Completed(), weUserNotExists);
    EXPECT_EQ(fConnector.LastRequestResult(ctDeleteUser), weUserNotExists);
}

TEST_F(WebConnector, ResultsAreDeletedUpToATimeAndClassesComeAndGo)
{
    const tXMLresultlist lResults{
        .ResultList = {{.Localtime = 100, .DataBin = "early"},
                       {.Localtime = 200, .AssignedCourseResult = true, .DataBin = "assigned"},
                       {.Localtime = 300, .DataBin = "late"}}};
    fConnector.PostResults(lResults, 1.0);
    ASSERT_EQ(Completed(), weNoError);
    int lDeletions = 0;
    fConnector.OnDeleteResults = [&] { ++lDeletions; };
    fConnector.DeleteResults(tTestCloud::cTeacher, 250, false);
    ASSERT_EQ(Completed(), weNoError);
    EXPECT_EQ(lDeletions, 1);
    std::map<std::int64_t, bool> lDeleted;
    fConnector.OnGetResults = [&](const tXMLresultResponse& aResults, std::int64_t) {
        for (const tXMLresultData& lResult : aResults.at(0).ResultList)
            lDeleted[lResult.Localtime] = lResult.Deleted;
    };
    fConnector.GetResults({{tTestCloud::cTeacher, 0}});
    ASSERT_EQ(Completed(), weNoError);
    EXPECT_EQ(lDeleted, (std::map<std::int64_t, bool>{{100, true}, {200, false}, {300, false}}))
        << "an assigned course's result stays unless it is asked for";
    fConnector.DeleteResults("nobody", 250, true);
    EXPECT_EQ(Completed(), weUserNotExists);

    int lCreated = 0;
    int lClassDeleted = 0;
    std::vector<int> lClassIDs;
    fConnector.OnCreateClass = [&] { ++lCreated; };
    fConnector.OnDeleteClass = [&] { ++lClassDeleted; };
    fConnector.OnListClasses = [&](const tXMLclassList& aClasses) {
        lClassIDs.clear();
        for (const tXMLclassData& lClass : aClasses)
            lClassIDs.push_back(lClass.ClassID);
    };
    fConnector.CreateClass("Choir");
    ASSERT_EQ(Completed(), weNoError);
    EXPECT_EQ(lCreated, 1);
    ASSERT_EQ(fConnector.ResponseData().ClassList.size(), 1U);
    const int lChoir = fConnector.ResponseData().ClassList[0].ClassID;
    fConnector.CreateClass("Choir");
    EXPECT_EQ(Completed(), weClassExists);
    fConnector.ListClasses();
    ASSERT_EQ(Completed(), weNoError);
    EXPECT_EQ(lClassIDs, std::vector{lChoir});
    fConnector.DeleteClass(lChoir);
    ASSERT_EQ(Completed(), weNoError);
    EXPECT_EQ(lClassDeleted, 1);
    fConnector.DeleteClass(lChoir);
    EXPECT_EQ(Completed(), weClassNotFound);
    fConnector.ListClasses();
    ASSERT_EQ(Completed(), weNoError);
    EXPECT_TRUE(lClassIDs.empty());
}

TEST_F(WebConnector, AssetsAndAssignmentsChangeOnTheService)
{
    const int lClass = fCloud.AddClass("Strings");
    tXMLassetList lCreated;
    tXMLassetList lListed;
    tXMLassetList lFetched;
    int lEdits = 0;
    int lDeletions = 0;
    fConnector.OnCreateAsset = [&](const tXMLassetList& aAssets) { lCreated = aAssets; };
    fConnector.OnListAssets = [&](const tXMLassetList& aAssets) { lListed = aAssets; };
    fConnector.OnGetAssets = [&](const tXMLassetList& aAssets) { lFetched = aAssets; };
    fConnector.OnEditAsset = [&] { ++lEdits; };
    fConnector.OnDeleteAsset = [&] { ++lDeletions; };

    fConnector.CreateAsset({.AssetType = "sheet",
                            .Scope = tAssetScope::ascClass,
                            .ClassID = lClass,
                            .Name = "Bach & Sons",
                            .DataBin = "abc"});
    ASSERT_EQ(Completed(), weNoError);
    ASSERT_EQ(lCreated.size(), 1U);
    const tXMLassetData lSheet = lCreated[0];
    EXPECT_FALSE(lSheet.UniqueID.isEmpty());
    EXPECT_EQ(lSheet.Name, "Bach & Sons");
    EXPECT_EQ(lSheet.ClassID, lClass);
    fConnector.CreateAsset({.AssetType = "sheet", .Scope = tAssetScope::ascAccount, .Name = "Scales", .DataBin = "s"});
    ASSERT_EQ(Completed(), weNoError);
    fConnector.CreateAsset({.AssetType = "skin", .Scope = tAssetScope::ascUser, .Name = "Dark", .DataBin = "d"});
    ASSERT_EQ(Completed(), weNoError);

    fConnector.ListAssets({"sheet"});
    ASSERT_EQ(Completed(), weNoError);
    ASSERT_EQ(lListed.size(), 2U) << "of the type asked for";
    const auto lListedSheet = std::ranges::find(lListed, lSheet.UniqueID, &tXMLassetData::UniqueID);
    ASSERT_NE(lListedSheet, lListed.end());
    EXPECT_EQ(lListedSheet->Scope, tAssetScope::ascClass);
    EXPECT_EQ(lListedSheet->ClassID, lClass);
    EXPECT_EQ(lListedSheet->Version, 1);
    EXPECT_EQ(lListedSheet->AssetType, "sheet");

    tXMLassetData lChanged = lSheet;
    lChanged.DataBin = "changed";
    fConnector.EditAsset(lChanged);
    ASSERT_EQ(Completed(), weNoError);
    EXPECT_EQ(lEdits, 1);
    fConnector.GetAssets({lSheet.UniqueID});
    ASSERT_EQ(Completed(), weNoError);
    ASSERT_EQ(lFetched.size(), 1U);
    EXPECT_EQ(lFetched[0].DataBin, "changed");
    EXPECT_EQ(lFetched[0].Version, 2);

    fConnector.DeleteAsset(lSheet.UniqueID, "skin", tAssetScope::ascClass);
    EXPECT_EQ(Completed(), weBadRequest) << "an asset is named with its type";
    fConnector.DeleteAsset(lSheet.UniqueID, "sheet", tAssetScope::ascClass);
    ASSERT_EQ(Completed(), weNoError);
    EXPECT_EQ(lDeletions, 1);
    fConnector.GetAssets({lSheet.UniqueID});
    EXPECT_EQ(Completed(), weBadRequest);
    fConnector.CreateAsset({.AssetType = "sheet", .Scope = tAssetScope::ascGlobal, .Name = "For all"});
    EXPECT_EQ(Completed(), weNotAuthorized) << "no account makes assets for every account";

    QByteArray lAdded;
    fConnector.OnAddAssignment = [&](const QByteArray& aAssignment) { lAdded = aAssignment; };
    tXMLassignmentData lAssignment{.Deadline = "2027-01-10",
                                   .Assignedby = tTestCloud::cTeacher,
                                   .WorkbookID = 77,
                                   .IsPersonal = true,
                                   .Username = tTestCloud::cStudent};
    fConnector.AddAssignment(lAssignment);
    ASSERT_EQ(Completed(), weNoError);
    const QRegularExpressionMatch lID = QRegularExpression(R"re(<assignment id="(\d+)")re").match(QString(lAdded));
    ASSERT_TRUE(lID.hasMatch()) << lAdded.toStdString();
    lAssignment.AssignmentID = lID.captured(1).toLongLong();
    lAssignment.Deadline = "2027-02-01";
    lAssignment.IsPersonal = false;
    lAssignment.IsClass = true;
    lAssignment.ClassID = lClass;
    int lAssignmentEdits = 0;
    fConnector.OnEditAssignment = [&] { ++lAssignmentEdits; };
    fConnector.EditAssignment(lAssignment);
    ASSERT_EQ(Completed(), weNoError);
    EXPECT_EQ(lAssignmentEdits, 1);
    QByteArray lList;
    fConnector.OnListAssignments = [&](const QByteArray& aList) { lList = aList; };
    fConnector.ListAssignments();
    ASSERT_EQ(Completed(), weNoError);
    EXPECT_TRUE(lList.contains("deadline=\"2027-02-01\"")) << lList.toStdString();
    EXPECT_TRUE(lList.contains("classid=\"" + QByteArray::number(lClass) + '"'));
    EXPECT_FALSE(lList.contains("username=")) << "the assignment went from the student to her class";
    lAssignment.AssignmentID = 9999;
    fConnector.EditAssignment(lAssignment);
    EXPECT_EQ(Completed(), weBadRequest);
}

TEST_F(WebConnector, EveryMethodIsAnsweredByTheService)
{
    // The requests of the other tests, once more and briefly: each of them reaches the service and is answered.
    const int lClass = fCloud.AddClass("Brass");
    std::int64_t lAssignmentID = 0;
    fConnector.OnAddAssignment = [&](const QByteArray& aAssignment) {
        const QRegularExpressionMatch lID =
            QRegularExpression(R"re(<assignment id="(\d+)")re").match(QString(aAssignment));
        lAssignmentID = lID.captured(1).toLongLong();
    };
    const std::function<void()> cSends[] = {
        [this] { fConnector.CheckAccount(tTestCloud::cAccount, tTestCloud::cTeacher, tTestCloud::cPassword); },
        [this] { fConnector.GetAccountInfo(); },
        [this] { fConnector.CreateUser("<user><username>dora</username><password>d</password></user>"); },
        [this] { fConnector.EditUser("<user><username>dora</username></user>"); },
        [this] { fConnector.GetUser("dora"); },
        [this] { fConnector.DeleteUser("dora"); },
        [this] { fConnector.ListUsers({}, {}, {}); },
        [this] { fConnector.PostResults({.ResultList = {{.Localtime = 5, .DataBin = "r"}}}, 1.0); },
        [this] {
            fConnector.GetResults({{tTestCloud::cTeacher, 0}});
        },
        [this] { fConnector.DeleteResults(tTestCloud::cTeacher, 5, true); },
        [this] { fConnector.PostTutor({.Filename = "Horn.tut", .DataBin = "t"}, true); },
        [this] { fConnector.GetTutor("Horn.tut"); },
        [this] { fConnector.ListTutors(); },
        [this] { fConnector.DeleteTutor("Horn.tut"); },
        [this] { fConnector.CreateClass("Winds"); },
        [this] { fConnector.ListClasses(); },
        [this, lClass] { fConnector.EditClass({.Title = "Brass band", .ClassID = lClass}); },
        [this, lClass] { fConnector.DeleteClass(lClass); },
        [this] { fConnector.CreateAsset({.AssetType = "t", .Scope = tAssetScope::ascAccount, .Name = "n"}); },
        [this] { fConnector.ListAssets({"t"}); },
        [this] { fConnector.GetAssets({fConnector.ResponseData().AssetList.at(0).UniqueID}); },
        [this] {
            tXMLassetData lAsset = fConnector.ResponseData().AssetList.at(0);
            fConnector.EditAsset(lAsset);
        },
        [this] { fConnector.ListAssets({"t"}); },
        [this] {
            const tXMLassetData& lAsset = fConnector.ResponseData().AssetList.at(0);
            fConnector.DeleteAsset(lAsset.UniqueID, lAsset.AssetType, lAsset.Scope);
        },
        [this] { fConnector.AddAssignment({.IsPersonal = true, .Username = tTestCloud::cStudent}); },
        [this] { fConnector.ListAssignments(); },
        [&] { fConnector.EditAssignment({.AssignmentID = lAssignmentID, .IsPersonal = true, .Username = "ben"}); },
        [&] { fConnector.RemoveAssignment(lAssignmentID); },
    };
    for (const auto& lSend : cSends) {
        lSend();
        ASSERT_EQ(Completed(), weNoError)
            << fCloud.Targets().back().toStdString() << ": " << fMessages.back().toStdString();
    }
    for (const tHTTPRequestCommandType lCommand : cEnumMembers<tHTTPRequestCommandType>) {
        EXPECT_EQ(fConnector.LastRequestResult(lCommand), weNoError) << CommandText(lCommand).toStdString();
        EXPECT_TRUE(fCloud.Targets().contains(CommandText(lCommand))) << CommandText(lCommand).toStdString();
    }
}

TEST_F(WebConnector, ACancelledRequestIsNotAnswered)
{
    fCloud.Stall("getaccountinfo");
    bool lTold = false;
    fConnector.OnGetAccountInfo = [&](const tAsyncHTTPSend&, const tResponseData&) { lTold = true; };
    const tHTTPRequestPtr lRequest = fConnector.GetAccountInfo();
    ASSERT_TRUE(lRequest);
    fCloud.AwaitRequests("getaccountinfo");
    tWebConnector::CancelRequest(lRequest);
    tWebConnector::CancelRequest(nullptr);
    fCloud.Release();
    tTestCloud::Settle();
    EXPECT_FALSE(lTold);
    EXPECT_TRUE(fResults.empty());
    EXPECT_EQ(fConnector.LastRequestResult(ctGetAccountInfo), weNotSet);
}

TEST_F(WebConnector, AFullPoolSendsNothing)
{
    fCloud.Stall("listclasses");
    std::vector<tHTTPRequestPtr> lRequests;
    lRequests.reserve(tAsyncHTTPManager::cSlotCount);
    for (int lIndex = 0; lIndex < tAsyncHTTPManager::cSlotCount; ++lIndex)
        lRequests.push_back(fConnector.ListClasses());
    EXPECT_TRUE(std::ranges::all_of(lRequests, [](const auto& aRequest) { return aRequest != nullptr; }));
    EXPECT_EQ(fConnector.ListTutors(), nullptr);
    EXPECT_EQ(fConnector.LastRequestResult(ctListTutors), weMaximumRequestExceeded);
    tHTTPRequestPtr lLogin;
    EXPECT_EQ(fConnector.LogIn(tTestCloud::cAccount, tTestCloud::cTeacher, tTestCloud::cPassword, lLogin),
              weMaximumRequestExceeded);
    EXPECT_EQ(lLogin, nullptr);
    EXPECT_EQ(fConnector.CheckAccount(tTestCloud::cAccount, tTestCloud::cTeacher, tTestCloud::cPassword), nullptr);
    EXPECT_EQ(fConnector.LastRequestResult(ctCheckAccount), weNotSet) << "the account check keeps no result";
    EXPECT_EQ(fConnector.DeleteResults(tTestCloud::cTeacher, 1, false), nullptr);
    EXPECT_EQ(fConnector.LastRequestResult(ctDeleteResults), weMaximumRequestExceeded);
    tWebConnector::CancelAllRequests();
    fCloud.Release();
    tTestCloud::Settle();
    EXPECT_TRUE(fResults.empty());
}

TEST_F(WebConnector, TheServiceChecksWhoAsks)
{
    fConnector.SetUsername(tTestCloud::cStudent);
    const struct {
        std::function<void()> Send;
        tWebConnectResult Result;
    } cCases[] = {
        {[this] { fConnector.ListUsers({}, {}, {}); }, weNotAuthorized},
        {[this] {
             fConnector.GetResults({{tTestCloud::cOtherStudent, 0}});
         },
         weNotAuthorized},
        {[this] { fConnector.GetUser(tTestCloud::cOtherStudent); }, weNotAuthorized},
        {[this] { fConnector.PostTutor({.Filename = "Mine.tut", .DataBin = "x"}, false); }, weNotAuthorized},
        {[this] {
             fConnector.GetResults({{tTestCloud::cStudent, 0}});
         },
         weNoError},
        {[this] { fConnector.ListClasses(); }, weNoError},
        {[this] { fConnector.GetAccountInfo(); }, weNoError},
        {[this] { fConnector.CreateUser("<user><username>eve</username><password>e</password></user>"); },
         weNotAuthorized},
        {[this] { fConnector.DeleteUser(tTestCloud::cOtherStudent); }, weNotAuthorized},
        {[this] { fConnector.DeleteUser(tTestCloud::cStudent); }, weNotAuthorized},
        {[this] { fConnector.DeleteResults(tTestCloud::cOtherStudent, 1, true); }, weNotAuthorized},
        {[this] { fConnector.DeleteResults(tTestCloud::cStudent, 1, true); }, weNoError},
        {[this] { fConnector.CreateClass("Mine"); }, weNotAuthorized},
        {[this] { fConnector.DeleteClass(1); }, weNotAuthorized},
        {[this] { fConnector.CreateAsset({.AssetType = "t", .Scope = tAssetScope::ascAccount, .Name = "n"}); },
         weNotAuthorized},
        {[this] { fConnector.CreateAsset({.AssetType = "t", .Scope = tAssetScope::ascUser, .Name = "n"}); }, weNoError},
        {[this] { fConnector.EditAssignment({.AssignmentID = 1, .IsPersonal = true, .Username = "anna"}); },
         weNotAuthorized},
        {[this] { fConnector.CheckAccount("elsewhere", tTestCloud::cStudent, tTestCloud::cPassword); },
         weUnknownAccount},
        {[this] { fConnector.CheckAccount(tTestCloud::cAccount, "nobody", tTestCloud::cPassword); }, weUnknownUser},
        {[this] { fConnector.CheckAccount(tTestCloud::cAccount, tTestCloud::cStudent, "guess"); }, weInvalidPassword},
    };
    for (const auto& lCase : cCases) {
        lCase.Send();
        EXPECT_EQ(Completed(), lCase.Result) << fMessages.back().toStdString();
    }

    // Asking for the users of a class that does not exist makes none.
    fConnector.SetUsername(tTestCloud::cTeacher);
    fConnector.ListUsers("999", {}, {});
    EXPECT_EQ(Completed(), weClassNotFound);
    std::optional<std::size_t> lClasses;
    fConnector.OnListClasses = [&](const tXMLclassList& aClasses) { lClasses = aClasses.size(); };
    fConnector.ListClasses();
    EXPECT_EQ(Completed(), weNoError);
    EXPECT_EQ(lClasses, 0U);

    // A user's asset is hers, a class's is for its members.
    const int lClass = fCloud.AddClass("Winds");
    fConnector.CreateAsset({.AssetType = "t", .Scope = tAssetScope::ascClass, .ClassID = lClass, .Name = "c"});
    ASSERT_EQ(Completed(), weNoError);
    fConnector.SetUsername(tTestCloud::cOtherStudent);
    fConnector.CreateAsset({.AssetType = "t", .Scope = tAssetScope::ascUser, .Name = "Ben's"});
    ASSERT_EQ(Completed(), weNoError);
    const tXMLassetData lBens = fConnector.ResponseData().AssetList.at(0);
    fConnector.SetUsername(tTestCloud::cStudent);
    std::vector<QString> lSeen;
    fConnector.OnListAssets = [&](const tXMLassetList& aAssets) {
        lSeen.clear();
        for (const tXMLassetData& lAsset : aAssets)
            lSeen.push_back(ScopeToStr(lAsset.Scope));
    };
    fConnector.ListAssets({"t"});
    ASSERT_EQ(Completed(), weNoError);
    EXPECT_EQ(lSeen, std::vector<QString>{"USER"}) << "only her own";
    fConnector.GetAssets({lBens.UniqueID});
    EXPECT_EQ(Completed(), weBadRequest);
    fConnector.DeleteAsset(lBens.UniqueID, lBens.AssetType, lBens.Scope);
    EXPECT_EQ(Completed(), weBadRequest);
    fCloud.Enroll(tTestCloud::cStudent, lClass);
    fConnector.ListAssets({"t"});
    ASSERT_EQ(Completed(), weNoError);
    EXPECT_EQ(lSeen.size(), 2U) << "her own and her class's";
}

TEST_F(WebConnector, AUserMadeAgainInheritsNothingOfTheDeletedOne)
{
    const int lClass = fCloud.AddClass("Strings");
    const QByteArray cCarl = "<user><username>carl</username><password>c3ll0</password></user>";
    fConnector.CreateUser(cCarl);
    ASSERT_EQ(Completed(), weNoError);
    fCloud.Enroll("carl", lClass);
    fConnector.AddAssignment(
        {.Assignedby = tTestCloud::cTeacher, .WorkbookID = 5, .IsPersonal = true, .Username = "carl"});
    ASSERT_EQ(Completed(), weNoError);
    fConnector.SetUsername("carl");
    fConnector.SetPassword("c3ll0");
    fConnector.CreateAsset({.AssetType = "t", .Scope = tAssetScope::ascUser, .Name = "Carl's", .DataBin = "c"});
    ASSERT_EQ(Completed(), weNoError);

    fConnector.SetUsername(tTestCloud::cTeacher);
    fConnector.SetPassword(tTestCloud::cPassword);
    fConnector.DeleteUser("carl");
    ASSERT_EQ(Completed(), weNoError);
    fConnector.CreateUser("<user><username>carl</username><password>n3w</password></user>");
    ASSERT_EQ(Completed(), weNoError);

    // Somebody else of that name: none of the first one's classes, assignments or assets are hers.
    fConnector.SetUsername("carl");
    fConnector.SetPassword("n3w");
    tXMLclassList lClasses{{}};
    fConnector.OnListClasses = [&](const tXMLclassList& aClasses) { lClasses = aClasses; };
    fConnector.ListClasses();
    ASSERT_EQ(Completed(), weNoError);
    EXPECT_TRUE(lClasses.empty());
    QByteArray lAssignments;
    fConnector.OnListAssignments = [&](const QByteArray& aList) { lAssignments = aList; };
    fConnector.ListAssignments();
    ASSERT_EQ(Completed(), weNoError);
    EXPECT_FALSE(lAssignments.contains("<assignment ")) << lAssignments.toStdString();
    tXMLassetList lAssets{{}};
    fConnector.OnListAssets = [&](const tXMLassetList& aAssets) { lAssets = aAssets; };
    fConnector.ListAssets({"t"});
    ASSERT_EQ(Completed(), weNoError);
    EXPECT_TRUE(lAssets.empty());

    // Teachers are the administrator's: no teacher removes one, herself included.
    fConnector.SetUsername(tTestCloud::cTeacher);
    fConnector.SetPassword(tTestCloud::cPassword);
    fCloud.AddUser("otto", "Otto Organ", tUserAccess::xsTeacher);
    for (const char* lTeacher : {"otto", tTestCloud::cTeacher}) {
        fConnector.DeleteUser(lTeacher);
        EXPECT_EQ(Completed(), weNotAuthorized) << lTeacher;
    }
    fConnector.CheckAccount(tTestCloud::cAccount, "otto", tTestCloud::cPassword);
    EXPECT_EQ(Completed(), weNoError);
}

TEST(WebConnectorMessages, AFailedDeletionOfResultsSaysThatNothingChangedHere)
{
    using enum tHTTPRequestCommandType;
    const struct {
        tHTTPRequestCommandType Command;
        QString Text;
        QString Detail;
    } cCases[] = {
        {ctDeleteResults, ProgStr(str::CloudResultsNotDeleted), ProgStr(str::CloudResultsNotDeletedHint)},
        {ctCreateClass, ProgStr(str::CloudRequestFailed), ProgStr(str::CloudTryAgainLater)},
    };
    for (const auto& lCase : cCases) {
        TestDialogs().Shown.clear();
        tWebConnector::ShowGeneralErrorMsg(lCase.Command, weInternalServerError, "Error: 199 down");
        ASSERT_EQ(TestDialogs().Shown.size(), 1U);
        const QString lShown = TestDialogs().Shown[0].FullText();
        for (const QString& lPart : {lCase.Text, lCase.Detail, CommandText(lCase.Command) + " - InternalServerError",
                                     QString("Error: 199 down")})
            EXPECT_TRUE(lShown.contains(lPart)) << lShown.toStdString();
    }
}

TEST_F(WebConnector, TheServiceTakesWhatItsAdministratorChangesWhileItServes)
{
    // The administrator's command line works on the service's folder from a process of its own.
    const QString lNewPassword = "N3w pass";
    tLocalCloud(TestPath("local_cloud"))
        .AddUser(tTestCloud::cAccount, tTestCloud::cTeacher, "Tess Teacher", lNewPassword, 2);

    // A refusal used to make the service read its folder again, so which password it took changed with the requests
    // before; and what it stored before that put the old password back.
    fConnector.ListClasses();
    EXPECT_EQ(Completed(), weInvalidPassword) << "the old password is refused at once";
    fConnector.SetPassword(lNewPassword);
    fConnector.CreateClass("Choir");
    EXPECT_EQ(Completed(), weNoError) << "the new password is taken at once";
    fConnector.SetPassword(tTestCloud::cPassword);
    fConnector.ListClasses();
    EXPECT_EQ(Completed(), weInvalidPassword) << "the class that the service stored kept the new password";

    // Nor does a change that the service stores undo one that the administrator made meanwhile.
    tLocalCloud(TestPath("local_cloud")).AddClass(tTestCloud::cAccount, "Band");
    fConnector.SetPassword(lNewPassword);
    fConnector.CreateClass("Strings");
    EXPECT_EQ(Completed(), weNoError);
    QStringList lTitles;
    fConnector.OnListClasses = [&](const tXMLclassList& aClasses) {
        for (const tXMLclassData& lClass : aClasses)
            lTitles.append(lClass.Title);
    };
    fConnector.ListClasses();
    EXPECT_EQ(Completed(), weNoError);
    EXPECT_EQ(lTitles, QStringList({"Choir", "Band", "Strings"}));
}
