#include "cloud/sync/course_lists.h"
#include "cloud/sync/queued_user_update.h"

#include "foundation/storage/os_files.h"
#include "foundation/system/paths.h"
#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class CourseLists : public testing::Test {
protected:
    CourseLists() { gPath.SetCloudAccountLoggedIn(true, "school"); }
    ~CourseLists() override { gPath.SetCloudAccountLoggedIn(false); }

    static tXMLtutorData Tutor(const QString& aFilename, tWorkbookID aID, int aVersion)
    {
        return {.Title = aFilename + " title",
                .Filename = aFilename,
                .Author = "Tess",
                .TutorID = aID,
                .Version = aVersion};
    }

    tCloudCourseCache fCache;
};

}  // namespace

TEST_F(CourseLists, AListComesBackAsItWasStored)
{
    tCloudCoursesCacheOnline& lOnline = fCache.OnlineList();
    lOnline.Add("Chords.tut", "Chords, \"jazz\" and more", "Tess, T.", 5, 3);
    lOnline.Add("Scales.tut", "Line one\r\nLine two", "Ben", (1ULL << 63) + 1, -1);
    ASSERT_TRUE(lOnline.Save());
    EXPECT_TRUE(lOnline.HasBeenUpdated());
    const QByteArray lFile = ReadTestFile(gPath.CloudCacheFile("CourseList.csv"));
    EXPECT_TRUE(lFile.startsWith("\xEF\xBB\xBF"
                                 "Chords.tut,\"Chords, \"\"jazz\"\" and more\",\"Tess, T.\",5,3\r\n"))
        << lFile.toStdString();
    EXPECT_EQ(lFile.count("\r\n"), 2) << "a line break from the service must not start a line";

    EXPECT_FALSE(lOnline.HasBeenLoaded());
    lOnline.LoadFromCache();
    EXPECT_TRUE(lOnline.HasBeenLoaded());
    EXPECT_FALSE(lOnline.HasBeenUpdated());
    ASSERT_EQ(lOnline.Count(), 2);
    EXPECT_EQ(lOnline.Items()[0].Title, "Chords, \"jazz\" and more");
    EXPECT_EQ(lOnline.Items()[0].Author, "Tess, T.");
    EXPECT_EQ(lOnline.Items()[0].Version, 3);
    EXPECT_EQ(lOnline.Items()[1].Title, "Line one  Line two");
    EXPECT_EQ(lOnline.Items()[1].CourseID, (1ULL << 63) + 1);

    // Lines of older or damaged lists.
    const auto lRead =
        tCloudCoursesCacheList::FromCsv("A.tut,A,Ann,7\r\nB.tut,B\r\nC.tut,C,Cy,seven,1\nD.tut,D,Di,9,x\n");
    ASSERT_EQ(lRead.size(), 2U);
    EXPECT_EQ(lRead[0].Version, -1);
    EXPECT_EQ(lRead[1].Filename, "D.tut");
    EXPECT_EQ(lRead[1].Version, -1);
}

TEST_F(CourseLists, TheLocalListForgetsFilesThatAreGone)
{
    tCloudCoursesCacheLocal& lLocal = fCache.LocalList();
    WriteTestFile(gPath.CloudCacheFile("Kept.tut"), "course");
    WriteTestFile(gPath.CloudCacheFile("Gone.tut"), "course");
    lLocal.UpdateTutor(Tutor("Kept.tut", 1, 1));
    lLocal.UpdateTutor(Tutor("Gone.tut", 2, 1));
    ASSERT_TRUE(lLocal.Save());
    QFile::remove(gPath.CloudCacheFile("Gone.tut"));

    lLocal.LoadFromCache();
    ASSERT_EQ(lLocal.Count(), 1);
    EXPECT_EQ(lLocal.Items()[0].Filename, "Kept.tut");
    EXPECT_FALSE(ReadTestFile(gPath.CloudCacheFile("CourseListLocal.csv")).contains("Gone.tut"));
    EXPECT_TRUE(lLocal.GetCourse(gPath.CloudCacheFile("Kept.tut")));

    QStringList lWanted{"", "Kept.tut", "Gone.tut", "New.tut"};
    tCloudCoursesCacheLocal::RemoveCoursesInCloudCache(lWanted);
    EXPECT_EQ(lWanted, (QStringList{"Gone.tut", "New.tut"})) << "what has no file in the cache yet";

    lLocal.UpdateTutor(Tutor("Renamed.tut", 1, 2));
    ASSERT_EQ(lLocal.Count(), 1);
    EXPECT_EQ(lLocal.Items()[0].Version, 2);
}

TEST_F(CourseLists, LookupsAndDownloadsGoByIdAndVersion)
{
    fCache.OnlineList().AddTutor(Tutor("New.tut", 1, 1));
    fCache.OnlineList().AddTutor(Tutor("Changed.tut", 2, 3));
    fCache.OnlineList().AddTutor(Tutor("Same.tut", 3, 3));
    fCache.LocalList().AddTutor(Tutor("Changed.tut", 2, 2));
    fCache.LocalList().AddTutor(Tutor("Same.tut", 3, 3));
    fCache.LocalList().AddTutor(Tutor("Local.tut", 4, 1));

    QStringList lNames{"New.tut", "Changed.tut", "Same.tut", "Local.tut", "Unknown.tut"};
    fCache.RemoveCoursesNotToDownload(lNames);
    EXPECT_EQ(lNames, (QStringList{"New.tut", "Changed.tut"}));

    tCourseListType lType = tCourseListType::cltOnline;
    EXPECT_EQ(fCache.GetCourse("Local.tut", lType), nullptr) << "the online list only";
    EXPECT_EQ(lType, tCourseListType::cltNotSet);
    lType = tCourseListType::cltNotSet;
    ASSERT_TRUE(fCache.GetCourse("Same.tut", lType));
    EXPECT_EQ(lType, tCourseListType::cltOnline);
    lType = tCourseListType::cltNotSet;
    ASSERT_TRUE(fCache.GetCourse(4, lType));
    EXPECT_EQ(lType, tCourseListType::cltLocal);
    EXPECT_EQ(fCache.GetCoursePath(4), "Local.tut");
    EXPECT_EQ(fCache.GetCourseID("Changed.tut"), 2U);
    EXPECT_EQ(fCache.GetCourseID(""), 0U);

    // Within one list. The local one also takes the course's path in the cache.
    const tCloudCoursesCacheList& lLocal = fCache.LocalList();
    EXPECT_EQ(lLocal.GetFileName(4), "Local.tut");
    EXPECT_EQ(lLocal.GetFileName(1), "") << "that one is only online";
    EXPECT_EQ(lLocal.GetCourseID(gPath.CloudCacheFile("Same.tut")), 3U);
    EXPECT_EQ(lLocal.GetTitle("Changed.tut"), "Changed.tut title");
    EXPECT_EQ(lLocal.GetTitle(2), "Changed.tut title");
    EXPECT_EQ(lLocal.GetTitle(0), "");
    EXPECT_EQ(fCache.OnlineList().GetCourseID("Local.tut"), 0U);
    EXPECT_EQ(fCache.OnlineList().GetCourseID("new.tut"), 0U) << "names are compared exactly";

    std::vector<tWorkbookID> lIDs{5, 2, 9};
    QStringList lFiles;
    fCache.OnlineList().IntersectCourseIDs(lIDs, lFiles);
    EXPECT_EQ(lIDs, std::vector<tWorkbookID>{2});
    EXPECT_EQ(lFiles, QStringList{"Changed.tut"});
}

TEST(QueuedCloudUserUpdate, QueuesEachUserOnce)
{
    tQueuedCloudUserUpdate lUpdate(tUserXMLSections{tUserXMLSection::uxUserData});
    lUpdate.QueueUsers({"ben", "anna", "ben"});
    lUpdate.QueueUser("anna");
    EXPECT_EQ(lUpdate.EditQueue(), (QStringList{"anna", "ben"}));
    EXPECT_EQ(lUpdate.GetQueue(), (QStringList{"anna", "ben"}));
    lUpdate.ClearQueue();
    EXPECT_TRUE(lUpdate.EditQueue().isEmpty());
    EXPECT_TRUE(lUpdate.GetQueue().isEmpty());
}
