#include "cloud/http/http_pool.h"
#include "cloud/protocol/web_connector.h"

#include "support/cloud/test_cloud.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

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

TEST_F(WebConnector, AFullPoolSendsNothing)
{
    fCloud.Stall("listclasses");
    std::vector<tHTTPRequestPtr> lRequests;
    for (int lIndex = 0; lIndex < tAsyncHTTPManager::cSlotCount; ++lIndex)
        lRequests.push_back(fConnector.ListClasses());
    EXPECT_TRUE(std::ranges::all_of(lRequests, [](const auto& aRequest) { return aRequest != nullptr; }));
    EXPECT_EQ(fConnector.ListTutors(), nullptr);
    EXPECT_EQ(fConnector.LastRequestResult(ctListTutors), weMaximumRequestExceeded);
    tHTTPRequestPtr lLogin;
    EXPECT_EQ(fConnector.LogIn(tTestCloud::cAccount, tTestCloud::cTeacher, tTestCloud::cPassword, lLogin),
              weMaximumRequestExceeded);
    EXPECT_EQ(lLogin, nullptr);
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
}
