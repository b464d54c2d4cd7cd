#include "courses/assignments/assignments.h"

#include "foundation/storage/container.h"
#include "foundation/storage/xml_doc.h"
#include "foundation/system/paths.h"
#include "support/courses/assigned_courses.h"
#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"

#include <QLocale>

#include <gtest/gtest.h>

using enum tXMLMode;

namespace {

class Assignments : public testing::Test {
protected:
    /// The service's ids in the order of the list, with "!" after one that is invalid.
    static QString Ids(const tAssignmentTypeID& aFilter = tAssignmentTypeID::Cloud())
    {
        QStringList lIds;
        for (const tAssignmentPtr& lItem : gAssignments.Matching(aFilter))
            lIds << QString::number(lItem->AssignmentID().AssignmentID) + (lItem->Valid() ? "" : "!");
        return lIds.join(' ');
    }
    static tAssignment& OfClass(int aClassID)
    {
        return *gAssignments.Matching(tAssignmentTypeID::AssignmentClass(aClassID)).at(0);
    }

    tTestCloudAccount fAccount;
};

TEST_F(Assignments, AreSortedAndFiltered)
{
    gAssignments.CreateSingleInstance(tAssignmentTypeID::UserChosen(), "/home/ann/Mine.tut", {});
    fAccount.Assign({"id='1' username='Bob'", "id='2' classid='9'", "id='3' username='ann'", "id='4' classid='7'"});

    const std::pair<tAssignmentTypeID, QString> cFilters[] = {{tAssignmentTypeID::Any(), "4 2 3 1 0"},
                                                              {tAssignmentTypeID::Cloud(), "4 2 3 1"},
                                                              {tAssignmentTypeID::AssignmentClass(cAnyClassID), "4 2"},
                                                              {tAssignmentTypeID::AssignmentClass(9), "2"},
                                                              {tAssignmentTypeID::AssignmentPersonal("$"), "3 1"},
                                                              {tAssignmentTypeID::AssignmentPersonal("bob"), ""},
                                                              {tAssignmentTypeID::UserChosen(), "0"},
                                                              {{}, ""}};
    for (const auto& [lFilter, lIds] : cFilters)
        EXPECT_EQ(Ids(lFilter), lIds);

    gAssignments.Delete(1);
    EXPECT_EQ(Ids(tAssignmentTypeID::Any()), "4 3 1 0");
    for (const int lOutside : {4, -1})
        EXPECT_THROW(gAssignments.Delete(lOutside), std::out_of_range);
}

TEST_F(Assignments, ANewListReplacesTheOldButKeepsThePositions)
{
    fAccount.Assign({"id='1' classid='7' workbookid='11'", "id='2' classid='8' workbookid='11'", "id='3' classid='9'"});
    OfClass(7).CourseSelected().SetSelectedLesson({1, 2});
    OfClass(8).CourseSelected().SetSelectedLesson({1, 2});

    fAccount.Assign({"id='1' classid='7' workbookid='11'", "id='2' classid='6' workbookid='12'"});

    EXPECT_EQ(Ids(), "2 1");
    EXPECT_EQ(OfClass(7).GetCourseStateSaveState(), "1.2");
    EXPECT_EQ(OfClass(6).GetCourseStateSaveState(), "0.0");
    EXPECT_EQ(OfClass(6).CoursePath(), gPath.CloudCacheFile("Rhythm.tut"));
    EXPECT_FALSE(gAssignments.UnSupportedFeaturesFound());

    gAssignments.ReadXMLassignmentNodeFromCloud("<r><assignment id='5' classid='1'/></r>", xmlCloud);
    EXPECT_EQ(Ids(), "5 2 1");
}

TEST_F(Assignments, OfSeveralToOneClassTheHighestIdSurvives)
{
    ExpectReport("MultipleAssignments found");
    ExpectReport("UnSupportedFeaturesFound");
    fAccount.Assign({"id='5' classid='7'", "id='9' classid='7'", "id='2' classid='7'",
                     "id='3' classid='8' deadline='2024-04-01T10:00:00+02:00'"});

    EXPECT_EQ(Ids(), "2! 5! 9 3!");
    EXPECT_EQ(OfClass(8).DeadlineFormat(), "2024-04-01 08:00:00");
    EXPECT_TRUE(gAssignments.UnSupportedFeaturesFound());
    EXPECT_TRUE(gAssignments.CheckUnSupportedFeatures(tAssignmentTypeID::Cloud(), true));
    EXPECT_EQ(Ids(), "9");
}

TEST_F(Assignments, TimesReadAsUtc)
{
    struct tCase {
        const char* Text;
        const char* Shown;
        tDateTime Time;
    };
    const tCase cCases[] = {{"2024-03-15T14:00:00+02:00", "2024-03-15 12:00:00", EncodeDateTime(2024, 3, 15, 12, 0)},
                            {"2024-03-15T12:00:00Z", "2024-03-15 12:00:00", EncodeDateTime(2024, 3, 15, 12, 0)},
                            {"", "-", 0},
                            {"next Friday", "next Friday", 0}};
    const QLocale lDefault;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));  // whose digits are not those of the pattern
    for (const tCase& lCase : cCases) {
        tAssignment lAssignment;
        lAssignment.SetAssignedTime(lCase.Text);
        lAssignment.SetStartdate(lCase.Text);
        lAssignment.SetDeadline(lCase.Text);
        EXPECT_EQ(lAssignment.AssignedTimeFormat(), lCase.Shown) << lCase.Text;
        EXPECT_EQ(lAssignment.StartdateFormat(), lCase.Shown) << lCase.Text;
        EXPECT_EQ(lAssignment.DeadlineFormat(), lCase.Shown) << lCase.Text;
        EXPECT_EQ(lAssignment.StartdateTime(), lCase.Time) << lCase.Text;
        EXPECT_EQ(lAssignment.DeadlineTime(), lCase.Time) << lCase.Text;
    }
    QLocale::setDefault(lDefault);
    tAssignment lAssignment;
    lAssignment.SetDeadlineTime(EncodeDateTime(2024, 12, 31, 23, 59));
    lAssignment.SetStartdateTime(EncodeDateTime(2024, 1, 1, 0, 0));
    EXPECT_EQ(lAssignment.Deadline(), "2024-12-31T23:59:00.000Z");
    EXPECT_EQ(lAssignment.StartdateFormat(), "2024-01-01 00:00:00");
}

TEST_F(Assignments, OnlyAnInfoWithoutClassesAndUserIsForAny)
{
    const std::pair<tAssignmentIsForMeInfo, bool> cCases[] = {
        {{}, true}, {{{}, "ann"}, false}, {{{7}, cAnyUsername}, false}, {{{7}, "ann"}, false}};
    for (const auto& [lInfo, lForAny] : cCases)
        EXPECT_EQ(lInfo.IsForAny(), lForAny) << lInfo.Username.toStdString();
}

TEST_F(Assignments, ABadElementOrReplyHarmsNoOther)
{
    ExpectReport("ReadXMLassignmentID: XMLMode:Cloud");
    ExpectReport("ReadXMLassignmentsNodeFromCloud: XMLMode:Cloud");
    const QStringList lList{"id='1' classid='7'", "id='1.1' idextended='5' classid='8'", "id='2' classid='none'"};
    fAccount.Assign(lList);
    gAssignments.ReadXMLassignmentsNodeFromCloud("<response><assignments>", xmlCloud);
    EXPECT_EQ(Ids(), "1");
    // One meant for no one is not kept, nor added again by the next list
    fAccount.Assign(lList);
    EXPECT_EQ(Ids(tAssignmentTypeID::Any()), "1");
}

TEST_F(Assignments, SurviveSaveAndLoad)
{
    fAccount.Assign({"id='8000000000' username='ann' workbookid='-2' assignedby='Mr &lt;B&gt;' "
                     "assignedtime='2024-03-01T12:00:00Z'"});
    gAssignments.CreateSingleInstance(tAssignmentTypeID::AssignmentClass(7), "Rhythm.tut", {});
    gAssignments.CreateSingleInstance(tAssignmentTypeID::UserChosen(), "/home/ann/Mine.tut", {});
    gAssignments.UpdateCloudAssignmentsCourseIDs(true, true);
    const auto lSaved = gAssignments.Matching(tAssignmentTypeID::Cloud());
    EXPECT_FALSE(gAssignments.LoadAssignments());

    ASSERT_TRUE(gAssignments.SaveAssignments());
    gAssignments.Clear();
    ASSERT_TRUE(gAssignments.LoadAssignments());

    EXPECT_TRUE(IsEncryptedContainer(ReadTestFile(gPath.AssignmentFile())));
    ASSERT_EQ(gAssignments.Count(), 2);
    for (int lIndex = 0; lIndex < 2; ++lIndex)
        EXPECT_EQ(gAssignments.Items()[lIndex]->GetAssigmentStr(), lSaved[lIndex]->GetAssigmentStr());
    EXPECT_EQ(OfClass(7).CourseFilename(), "Rhythm.tut");
    EXPECT_EQ(gAssignments.Items()[1]->WorkbookID(), 0xFFFF'FFFF'FFFF'FFFE);
    EXPECT_EQ(gAssignments.Items()[1]->Assignedby(), "Mr <B>");
}

TEST_F(Assignments, AFailedSaveLeavesTheCacheAndAnOldCacheIsNotRead)
{
    ExpectReport("could not be saved");
    const QByteArray lOld = "<assignmentscache apiversion='1.1'><assignments><assignment id='1' classid='7'/>"
                            "</assignments></assignmentscache>";
    WriteTestFile(gPath.AssignmentFile(), lOld);
    EXPECT_FALSE(gAssignments.LoadAssignments());
    EXPECT_TRUE(gAssignments.IsEmpty());

    for (int lClassID = 1; lClassID < 100; ++lClassID)
        gAssignments.CreateSingleInstance(tAssignmentTypeID::AssignmentClass(lClassID), "Rhythm.tut", {});
    const bool lSaved = (tFullDisk(200), gAssignments.SaveAssignments());
    EXPECT_FALSE(lSaved);
    EXPECT_EQ(ReadTestFile(gPath.AssignmentFile()), lOld);
}

TEST_F(Assignments, AUserFileHoldsOnlyThatUsersAssignments)
{
    fAccount.Assign({"id='1' classid='8'", "id='2' username='bob'"});
    gAssignments.CreateSingleInstance(tAssignmentTypeID::AssignmentClass(7), "Rhythm.tut", {});
    OfClass(7).CourseSelected().SetSelectedLesson({1, 2});
    OfClass(7).SetSelectedIngroup(true);
    const QString lStates = gAssignments.GetAssignmentstateChangedStr();
    const tAssignmentIsForMeInfo lAnn{{7}, "ann"};
    const tXmlDoc lFile = tXmlDoc::CreateXMLDoc("user");
    const tXmlNode lRoot = lFile.DocumentElement();

    gAssignments.WriteXMLassignmentsNodes(lRoot, xmlLocal, lAnn);
    gAssignments.WriteXMLassignmentstatesNodes(lRoot, xmlLocal, lAnn);
    ASSERT_EQ(lRoot.Children().size(), 2U);
    const tXmlNode lElement = lRoot.FindChild("assignment");
    EXPECT_EQ(lElement.AttributeNames().join(' '),
              "id idextended classid assignedtime deadline startdate assignedby workbookid options");
    EXPECT_EQ(lElement.Attribute("id"), "1.1");
    EXPECT_EQ(lElement.Attribute("idextended"), "505957223");

    const tAssignmentPtr lExtracted = gAssignments.Extract(OfClass(7));
    ASSERT_TRUE(lExtracted);
    EXPECT_EQ(lExtracted->ClassID(), 7);
    EXPECT_FALSE(gAssignments.Extract(*lExtracted)) << "no longer listed";
    gAssignments.ReadXMLassignmentsNodes(lRoot, xmlLocal, {{9}, "bob"}, false);
    EXPECT_EQ(gAssignments.Count(), 2);
    gAssignments.ReadXMLassignmentsNodes(lRoot, xmlLocal, lAnn, false);
    gAssignments.ReadXMLassignmentstatesNodes(lRoot, xmlLocal, lAnn, false);
    EXPECT_EQ(gAssignments.GetAssignmentstateChangedStr(), lStates);
}

TEST_F(Assignments, AStoredPositionYieldsToAChosenOneAndAGarbledOneIsSkipped)
{
    fAccount.Assign({"id='1' classid='7'", "id='2' classid='8'"});
    const tXmlDoc lFile = tXmlDoc::Parse("<s><assignmentstate id='1' selectedlesson='3.x' selectedingroup=''/>"
                                         "<assignmentstate id='2' selectedlesson='3.4'/></s>");
    OfClass(8).CourseSelected().SetSelectedLesson({1, 2});

    gAssignments.ReadXMLassignmentstatesNodes(lFile.DocumentElement(), xmlCloud, {}, false);
    EXPECT_TRUE(OfClass(7).SelectedIngroup());
    EXPECT_EQ(OfClass(8).GetCourseStateSaveState(), "1.2");
    gAssignments.ReadXMLassignmentstatesNodes(lFile.DocumentElement(), xmlCloud, {}, true);
    EXPECT_EQ(OfClass(8).GetCourseStateSaveState(), "3.4");
}

TEST_F(Assignments, ASingleInstanceFollowsItsCourse)
{
    const auto lClass = tAssignmentTypeID::AssignmentClass(7);
    const auto lAssignment = gAssignments.CreateSingleInstance(lClass, R"(C:\cache\Intervals.tut)", {});
    lAssignment->CourseSelected().SetSelectedLesson({1, 2});
    gAssignments.UpdateCloudAssignmentsCourseIDs(true, true);
    gAssignments.CreateSingleInstance(lClass, gPath.CloudCacheFile("Intervals.tut"), {});
    EXPECT_EQ(lAssignment->WorkbookID(), 11U);
    EXPECT_EQ(lAssignment->GetCourseStateSaveState(), "1.2");

    fAccount.Courses[11] = "Renamed.tut";
    gAssignments.UpdateCloudAssignmentsCourseIDs(true, true);
    EXPECT_TRUE(lAssignment->IsCoursePathEqual("RENAMED.tut"));

    EXPECT_EQ(gAssignments.CreateSingleInstance(lClass, gPath.CloudCacheFile("Rhythm.tut"), {}), lAssignment);
    EXPECT_EQ(lAssignment->WorkbookID(), 12U);
    EXPECT_FALSE(lAssignment->CourseSelected().IsValid());
}

TEST_F(Assignments, AnotherWorkbookForgetsThePosition)
{
    tAssignment lAssignment(tAssignmentTypeID::AssignmentClass(7), 0);
    for (const auto& [lWorkbookID, lPosition] : {std::pair(5U, "1.2"), {5U, "1.2"}, {6U, "0.0"}}) {
        lAssignment.CourseSelected().SetSelectedLesson({1, 2});
        lAssignment.SetWorkbookID(lWorkbookID);
        EXPECT_EQ(lAssignment.GetCourseStateSaveState(), lPosition) << lWorkbookID;
    }
}

TEST_F(Assignments, TheLookupsEndWithTheirOwner)
{
    ExpectReport("OnGetCoursePath not assigned");
    auto lLookups = gAssignments.SetCourseLookups({}, [](tWorkbookID) { return QString("Any.tut"); });
    const tAssignment lAssignment(tAssignmentTypeID::AssignmentClass(7), 11);
    EXPECT_EQ(lAssignment.CourseFilename(), "Any.tut");
    lLookups.Reset();
    EXPECT_EQ(lAssignment.CourseFilename(), "");
}

}  // namespace
