#include "courses/assignments/classes.h"

#include "courses/assignments/enrolled_classes.h"
#include "foundation/streams.h"
#include "foundation/system/paths.h"
#include "support/courses/assigned_courses.h"
#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class Classes : public testing::Test {
protected:
    Classes()
    {
        fClasses.LoadClasses();
        fClasses.CheckAddClass({5, "choir", "school"});
        fClasses.CheckAddClass({3, "Winds", "school"});
        fClasses.CheckAddClass({8, "Choir", "school"});
    }
    static tClasses Loaded()
    {
        tClasses lClasses;
        EXPECT_TRUE(lClasses.LoadClasses());
        return lClasses;
    }

    tTestCloudAccount fAccount;
    tClasses fClasses;
};

TEST_F(Classes, SurviveSaveAndLoadSortedByName)
{
    EXPECT_EQ(Loaded().PrintClassIdStr(), "{5,8,3}");

    fClasses.CheckAddClass({3, QString(45, 'B'), "school"});
    fClasses.CheckAddClass({0, "Nobody", "school"});
    EXPECT_EQ(fClasses.PrintClassIdStr(), "{3,5,8,0}");
    EXPECT_EQ(Loaded().PrintClassIdStr(), "{3,5,8}");
    EXPECT_EQ(Loaded().GetClassName(3), QString(39, 'B'));

    ASSERT_TRUE(fClasses.SaveClasses());
    const QByteArray lFile = ReadTestFile(gPath.ClassFile());
    EXPECT_EQ(lFile.size(), 4 * 308);
    EXPECT_EQ(lFile.mid(40, 7), QByteArray("school", 7));
    EXPECT_EQ(lFile.mid(296, 12), QByteArray::fromHex("00000000 03000000 00000000"));
}

TEST_F(Classes, ATornRecordCostsOnlyItself)
{
    ExpectReport("lBytesRead > 0 at end of file");
    WriteTestFile(gPath.ClassFile(), ReadTestFile(gPath.ClassFile()).chopped(208));
    EXPECT_EQ(Loaded().PrintClassIdStr(), "{5,3}");
    SettleReports();

    fClasses.CheckAddClass({9, "Strings", "school"});
    EXPECT_EQ(Loaded().PrintClassIdStr(), "{5,9,3}");
}

TEST_F(Classes, AFailedSaveLeavesTheFile)
{
    ExpectReport("Error saving classes");
    ExpectReport("could not be saved");
    const QByteArray lOld = ReadTestFile(gPath.ClassFile());
    {
        const tFullDisk lFullDisk(400);
        EXPECT_FALSE(fClasses.SaveClasses());
        EXPECT_FALSE(tClasses::SaveClass({9, "Strings", "school"}));
    }
    EXPECT_EQ(ReadTestFile(gPath.ClassFile()), lOld);
    EXPECT_TRUE(fClasses.SaveClasses());
}

TEST_F(Classes, OnlyAClassThatExistsCanBeSelected)
{
    for (const auto& [lAsked, lSelected] : {std::pair(12, -2), {-1, -1}, {3, 3}}) {
        fClasses.SetSelectedClassID(lAsked);
        fClasses.LoadClasses();
        EXPECT_EQ(fClasses.SelectedClassID(), lSelected);
    }
    EXPECT_EQ(fClasses.SelectedClass()->Name, "Winds");
    fClasses.Clear();
    EXPECT_EQ(fClasses.SelectedClassID(), tClasses::cNoneSelected);
}

TEST_F(Classes, KnowTheirTitlesAndCourses)
{
    fAccount.Assign({"id='1' classid='3' workbookid='11'", "id='2' classid='8' workbookid='12'",
                     "id='3' classid='4' workbookid='12'"});
    QStringList lCourses;
    fClasses.GetListOfCourses({3, 4, 5}, lCourses);

    EXPECT_EQ(lCourses, QStringList{"Intervals.tut"});
    EXPECT_THAT(fClasses.GetClassesWithAssignedCourse("rhythm.tut"), ElementsAre(8));
    EXPECT_EQ(fClasses.GetClassCoursePath(8), gPath.CloudCacheFile("Rhythm.tut"));
    EXPECT_EQ(fClasses.GetClassCoursePath(4), "");
    EXPECT_EQ(fClasses.GetClassTitles({}), "-");
    EXPECT_EQ(fClasses.GetClassTitles({3, 4, 5}), "Winds, , choir");
    EXPECT_EQ(fClasses.GetVisibleClassList({}).Count(), 3);
    EXPECT_THAT(fClasses.GetVisibleClassList({3, 4, 8}).Items(),
                ElementsAre(testing::Field(&tClassInfo::ClassID, 8), testing::Field(&tClassInfo::ClassID, 3)));
}

TEST(EnrolledClasses, ListOnlyRealClassesAndMarkChanges)
{
    tEnrolledClasses lEnrolled;
    for (const int lClassID : {0, 5, -1, 8, 5})
        lEnrolled.Enroll(lClassID);
    EXPECT_TRUE(lEnrolled.Changed());
    EXPECT_TRUE(lEnrolled.IsEnrolled(-1));
    EXPECT_THAT(lEnrolled.EnrolledClasses(), ElementsAre(5, 8));

    lEnrolled.SetChanged(false);
    lEnrolled.Enroll(8);
    EXPECT_FALSE(lEnrolled.Changed());
}

TEST(EnrolledClasses, StreamTheirIdsAndRemoveEveryOccurrenceOfOne)
{
    tStreamWriter lStored;
    for (const int lValue : {4, 5, 8, 5, 9})  // the count, then ids as an older file may repeat them
        lStored.WriteInteger(lValue);
    tEnrolledClasses lEnrolled;
    tStreamReader lReader(lStored.Data());
    lEnrolled.LoadFromStream(lReader);
    EXPECT_FALSE(lEnrolled.Changed());
    EXPECT_EQ(lEnrolled.Count(), 4);

    EXPECT_FALSE(lEnrolled.Remove(7));
    EXPECT_FALSE(lEnrolled.Changed());
    EXPECT_TRUE(lEnrolled.Remove(5));
    EXPECT_TRUE(lEnrolled.Changed());
    EXPECT_THAT(lEnrolled.EnrolledClasses(), ElementsAre(9, 8));  // the last id takes a removed one's place

    tStreamWriter lSaved;
    EXPECT_EQ(lEnrolled.SaveToStream(lSaved), 12);
    EXPECT_FALSE(lEnrolled.Changed());
    lEnrolled.Enroll(3);
    ExpectReport("tEnrolledClasses.LoadFromStream: overwriting unsaved data");
    tStreamReader lAgain(lSaved.Data());
    lEnrolled.LoadFromStream(lAgain);
    EXPECT_THAT(lEnrolled.EnrolledClasses(), ElementsAre(9, 8));

    tStreamReader lCut(lSaved.Data().left(8));
    EXPECT_THROW(lEnrolled.LoadFromStream(lCut), eStreamError);
}

}  // namespace
