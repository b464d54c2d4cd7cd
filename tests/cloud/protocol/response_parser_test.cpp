#include "cloud/protocol/response_parser.h"

#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using enum tWebConnectResult;

QByteArray Ok(const QByteArray& aElements, const QByteArray& aApiVersion = "1.2")
{
    return "<response status=\"ok\" datetime=\"777\" apiversion=\"" + aApiVersion + "\">" + aElements + "</response>";
}

tWebConnectResult Parse(const QByteArray& aBody, tResponseData& aData)
{
    return ParseResponse(aBody, aData);
}

}  // namespace

TEST(ResponseParser, ClassifiesTheEnvelope)
{
    const struct {
        QByteArray Body;
        tWebConnectResult Result;
    } cCases[] = {
        {"", weUnknownError},
        {"no xml at all", weParserError},
        {"<response status=\"maybe\" datetime=\"1\"/>", weParserError},
        {"<response datetime=\"1\"/>", weParserError},
        {"<response status=\"ok\"/>", weParserError},
        {"<response status=\"ok\" datetime=\"soon\"/>", weParserError},
        {"<anything status=\"ok\" datetime=\"5\"/>", weNoError},
        {"<response status=\"error\" code=\"111\"/>", weAccessRefused},
        {"<response status=\"error\" code=\"307\"/>", weAccessRefused},
        {"<response status=\"error\" code=\"112\"/>", weLoginRefused},
        {"<response status=\"error\" code=\"199\"/>", weInternalServerError},
        {"<response status=\"error\" code=\"777\"/>", weUnknownError},
        {"<response status=\"error\"/>", weUnknownError},
    };
    for (const auto& lCase : cCases) {
        tResponseData lData;
        EXPECT_EQ(Parse(lCase.Body, lData), lCase.Result) << lCase.Body.toStdString();
        if (lCase.Result == weParserError) {
            EXPECT_TRUE(lData.ErrorMessage.isEmpty());
        }
    }
}

TEST(ResponseParser, AnErrorNamesItsCodeMessageAndWhatItIsAbout)
{
    tResponseData lData;
    lData.ErrorAdditional = "left over";
    EXPECT_EQ(Parse("<response status=\"error\" code=\"305\" message=\"Stale profile\"><additional>anna</additional>"
                    "<additional/></response>",
                    lData),
              weUserStale);
    EXPECT_EQ(lData.ErrorMessage, "Error: 305 Stale profile (anna)");
    EXPECT_EQ(lData.ErrorAdditional, "anna");

    EXPECT_EQ(Parse("<response status=\"error\" code=\"502\" apiversion=\"1.1\"/>", lData), weAPIInvalid);
    EXPECT_EQ(lData.ApiVersion, tCloudApiVersion::cavApi11);
}

TEST(ResponseParser, ReadsTheStampVersionAndUser)
{
    tResponseData lData;
    ASSERT_EQ(Parse(Ok("<user><username>anna</username></user><unknown/>"), lData), weNoError);
    EXPECT_EQ(lData.Servertime, 777);
    EXPECT_EQ(lData.ApiVersion, tCloudApiVersion::cavApi12);
    EXPECT_EQ(lData.Username, "anna");

    ASSERT_EQ(Parse(Ok({}, "1.3"), lData), weNoError);
    EXPECT_EQ(lData.ApiVersion, tCloudApiVersion::cavNotSet);
    EXPECT_EQ(lData.Username, "anna") << "a response without a user keeps the last one";

    EXPECT_EQ(Parse(Ok("<user><username/></user>"), lData), weParserError);
}

TEST(ResponseParser, ReadsCoursesWithTheirIdsAndSkipsOtherVersions)
{
    tResponseData lData;
    ASSERT_EQ(Parse(Ok("<tutor><title>Ear &amp; Voice</title><filename>Ear.tut</filename><author>Tess</author>"
                       "<version>x</version><id>-9223372036854775803</id><data>AAEC</data></tutor>"
                       "<tutor version=\"2.0\"><filename>Future.tut</filename></tutor>"
                       "<tutor version=\"1.0\"><filename>Two.tut</filename><version>3</version><id>7</id>"
                       "<id>8</id></tutor>"),
                    lData),
              weNoError);
    ASSERT_EQ(lData.TutorList.Items.size(), 2U);
    EXPECT_EQ(lData.TutorList.UnknownVersionTutorCount, 1);
    const tXMLtutorData& lFirst = lData.TutorList.Items[0];
    EXPECT_EQ(lFirst.Title, "Ear & Voice");
    EXPECT_EQ(lFirst.TutorID, (1ULL << 63) + 5);
    EXPECT_EQ(lFirst.Version, -1);
    EXPECT_EQ(lFirst.DataBin, QByteArray("\x00\x01\x02", 3));
    EXPECT_EQ(lData.TutorList.Items[1].Version, 3);
    EXPECT_EQ(lData.TutorList.Items[1].TutorID, 8U) << "a repeated element: the later one wins";

    EXPECT_EQ(Parse(Ok("<tutor><title>No file</title></tutor>"), lData), weParserError);
}

TEST(ResponseParser, ReadsResultsAndFailsOnABadOne)
{
    tResponseData lData;
    ASSERT_EQ(Parse(Ok("<results><username>anna</username>"
                       "<result><localtime>42</localtime><data>AAE=</data><state>inactive</state></result>"
                       "<result><localtime>43</localtime><data>AAI=</data></result></results>"
                       "<results version=\"2.0\"><username>ben</username><result/><result/><result/></results>"),
                    lData),
              weNoError);
    ASSERT_EQ(lData.UserResultList.size(), 2U);
    const tXMLresultlist& lAnna = lData.UserResultList[0];
    ASSERT_EQ(lAnna.ResultList.size(), 2U);
    EXPECT_TRUE(lAnna.ResultList[0].Deleted);
    EXPECT_FALSE(lAnna.ResultList[1].Deleted);
    EXPECT_EQ(lAnna.ResultList[1].Localtime, 43);
    EXPECT_TRUE(lData.UserResultList[1].ResultList.empty());
    EXPECT_EQ(lData.UserResultList[1].UnknownVersionResultCount, 3);

    for (const QByteArray lResult : {"<localtime>0</localtime><data>AAE=</data>",
                                     "<localtime>x</localtime><data>AAE=</data>", "<localtime>5</localtime>"})
        EXPECT_EQ(Parse(Ok("<results><result>" + lResult + "</result></results>"), lData), weParserError)
            << lResult.toStdString();
}

TEST(ResponseParser, ReadsClassesAccountsAndAssets)
{
    tResponseData lData;
    ASSERT_EQ(Parse(Ok("<class><id>4</id><courseTeacherQueue>A.tut</courseTeacherQueue></class>"
                       "<accountinfo><title>Riverside</title></accountinfo>"
                       "<useraccount><account>school</account><name>Tess</name></useraccount>"
                       "<assets type=\"skin\"><asset><id>a1</id><type>skin</type><scope>USER</scope></asset>"
                       "<assetgroup scope=\"CLASS\"><id v=\"2\" classid=\"4\">a2</id></assetgroup></assets>"),
                    lData),
              weNoError);
    ASSERT_EQ(lData.ClassList.size(), 1U);
    EXPECT_EQ(lData.ClassList[0].ClassID, 4);
    EXPECT_TRUE(lData.ClassList[0].Title.isEmpty());
    EXPECT_EQ(lData.ClassList[0].CourseTeacherQueue, "A.tut");
    EXPECT_EQ(lData.AccountInfo.Title, "Riverside");
    ASSERT_EQ(lData.UserAccountsList.size(), 1U);
    EXPECT_EQ(lData.UserAccountsList[0].UsersFullname, "Tess");
    ASSERT_EQ(lData.AssetList.size(), 2U);
    EXPECT_EQ(lData.AssetList[1].Scope, tAssetScope::ascClass);
    EXPECT_EQ(lData.AssetList[1].ClassID, 4);
    EXPECT_EQ(lData.AssetList[1].Version, 2);

    const QByteArray cFailing[] = {
        "<class><id>four</id></class>",
        "<class><title>No id</title></class>",
        "<useraccount><title>No account</title></useraccount>",
        "<assets><assetgroup scope=\"USER\"><id>a</id></assetgroup></assets>",
        "<assets type=\"t\"><assetgroup><id>a</id></assetgroup></assets>",
        "<assets type=\"t\"><assetgroup scope=\"CLASS\"><id>a</id></assetgroup></assets>",
        "<asset><id>a</id><type>t</type><scope>CLASS</scope></asset>",
        "<asset><type>t</type><scope>USER</scope></asset>",
    };
    for (const QByteArray& lElement : cFailing)
        EXPECT_EQ(Parse(Ok(lElement), lData), weParserError) << lElement.toStdString();

    ExpectReport("Scope note found=PLANET");
    EXPECT_EQ(Parse(Ok("<asset><id>a</id><type>t</type><scope>PLANET</scope></asset>"), lData), weParserError);
    EXPECT_EQ(Parse(Ok("<assets><asset><id>a</id><type>t</type><scope>GLOBAL</scope></asset></assets>"), lData),
              weNoError);
}

TEST(CourseFileNames, OnlyABareNameOfACourseFileIsWritten)
{
    const struct {
        QString Name;
        bool Bare;
    } cCases[] = {
        {"Ear training.tut", true}, {"LOUD.TUT", true},    {"../x.tut", false},
        {"..\\x.tut", false},       {"/etc/x.tut", false}, {"x.tut/", false},
        {"CourseList.csv", false},  {"a\nb.tut", false},   {".tut", false},
        {"x.tut.exe", false},       {"", false},
    };
    for (const auto& lCase : cCases)
        EXPECT_EQ(IsBareCourseFileName(lCase.Name), lCase.Bare) << lCase.Name.toStdString();

    const QString lFolder = TestPath("cache/");
    ASSERT_TRUE(QDir().mkpath(lFolder));
    tXMLtutorData lTutor{.Filename = "../escaped.tut", .DataBin = "course"};
    EXPECT_THROW(lTutor.SaveToFolder(lFolder), eError);
    EXPECT_FALSE(QFile::exists(TestPath("escaped.tut")));
    lTutor.Filename = "Kept.tut";
    lTutor.SaveToFolder(lFolder);
    EXPECT_EQ(ReadTestFile(lFolder + "Kept.tut"), "course");
}
