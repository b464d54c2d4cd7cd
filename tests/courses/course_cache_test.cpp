#include "course_test_base.h"
#include "courses/catalog/course_cache.h"
#include "courses/catalog/course_icons.h"

namespace {

using enum tCourseCategory;
using enum tCourseType;

class CourseCache : public tCourseTestBase {};

}  // namespace

TEST_F(CourseCache, LoadsACourseOnceAndNeverABadOne)
{
    const QString lFile = SaveTestCourse(*MakeMixedCourse(""), "My course.tut");
    EXPECT_FALSE(gCourseCache.CourseExists(lFile, ccUserChosen, true));
    const tCoursePtr lCourse = gCourseCache.GetCourse(lFile, ccUserChosen);
    ASSERT_TRUE(lCourse);
    EXPECT_EQ(lCourse->GetCourseCategory(), ccUserChosen);
    EXPECT_EQ(gCourseCache.GetCourseTitle(lFile, ccUserChosen), "My course");
    tLessonVersion lVersion = lvNotSet;
    EXPECT_EQ(gCourseCache.GetCourse(lFile, ccUserChosen, &lVersion), lCourse);
    EXPECT_EQ(lVersion, lv71);

    EXPECT_EQ(gCourseCache.GetWorkbookID(TestPath("Missing.tut"), ccUserChosen), 0U);
    EXPECT_EQ(gCourseCache.GetCourseTitle(TestPath("Missing.tut"), ccUserChosen), "");
    ExpectReport("Invalid Path");
    EXPECT_FALSE(gCourseCache.GetCourse("My course.tut", ccUserChosen));
    ExpectReport("newer version");
    EXPECT_FALSE(gCourseCache.GetCourseWithMessage(WriteTestFile(TestPath("New.tut"), "KC99"), ccUserChosen));
    EXPECT_EQ(gCourseCache.Count(), 1);
}

TEST_F(CourseCache, AReloadReplacesTheContentsOnlyOnSuccessAndSparesWhatIsInUse)
{
    const tCoursePtr lOld = MakeCourseByExercise("Old");
    UseCustomChord(*lOld, *lOld->Lessons()[0], "Cluster");
    const QString lFile = SaveTestCourse(*lOld);
    const tCoursePtr lCourse = gCourseCache.GetCourse(lFile, ccAssignment);
    lCourse->SetActiveExerciseID(excIntvalId);
    const tLessonPtr lRunning = lCourse->Lessons()[0];

    WriteTestFile(lFile, ReadTestFile(lFile).chopped(9));
    ExpectReport("Failed to reload");
    AllowReport("LoadCourseFromStream");
    gCourseCache.ReloadCourse(lFile);
    EXPECT_EQ(lCourse->Lessons().at(0), lRunning);

    SaveTestCourse(*MakeCourseByExercise("New"));
    gCourseCache.ReloadCourse(lCourse->Header()->CoursePath);
    EXPECT_EQ(gCourseCache.FindCourse(lFile), lCourse);
    EXPECT_EQ(lCourse->Header()->Title, "New");
    EXPECT_EQ(lCourse->GetCourseCategory(), ccAssignment);
    EXPECT_EQ(lCourse->ActiveExerciseID(), excIntvalId);
    EXPECT_EQ(AskedChord(*lRunning), "Cluster");
}

TEST_F(CourseCache, RemovesByCategoryAndFileName)
{
    const auto lCached = [](const QString& aName, tCourseCategory aCategory) {
        return gCourseCache.GetCourse(SaveTestCourse(*MakeMixedCourse(aName), aName), aCategory)->GetCoursePath();
    };
    const QString lGone = lCached("cloud/A.tut", ccAssignment);
    lCached("cloud/B.tut", ccAssignment);
    lCached("own/A.tut", ccUserChosen);
    const QString lFree = lCached("free/A.tut", ccFree);

    gCourseCache.RemoveCourses({"A.tut", "A.tut"});
    EXPECT_FALSE(gCourseCache.FindCourse(lGone));
    EXPECT_EQ(gCourseCache.Count(), 3);
    gCourseCache.RemoveNonStandardCourses();
    EXPECT_TRUE(gCourseCache.FindCourse(lFree));
    EXPECT_EQ(gCourseCache.Count(), 1);
}

TEST_F(CourseCache, OnlyAStandardCourseShowsItsOwnIconInAList)
{
    using enum tExSetupSource;
    const QString lPath = InstallStandardCourse(ctJazz);
    EXPECT_EQ(tCourseIconAssets::CreateCourseBackgroundBitmap(Ord(ctJazz), lPath).pixelColor(8, 8), Qt::red);

    const auto lHeader = gCourseCache.GetCourseHeader(lPath, ccStandard);
    const QImage lAssignment = BitmapLoadFromResource("AID_CourseHomeScreen_Assignment");
    EXPECT_EQ(tCourseIconAssets::CreateCourseBitmap(lHeader.get(), ceCourse, ctExternalByClass), lAssignment);
    EXPECT_TRUE(tCourseIconAssets::CreateCourseBitmap(nullptr, ceCourse, ctJazz).isNull());
    EXPECT_EQ(tCourseIconAssets::CreateHeaderBitmap(*lHeader, 2).size(), QSize(32, 32));

    // Drawn into a bitmap, the icon keeps the scale of the picture it replaces.
    QImage lBitmap;
    tCourseIconAssets::AssignCourseImageToBitmap(lHeader.get(), ceCourse, ctJazz, &lBitmap);
    EXPECT_EQ(lBitmap.pixelColor(8, 8), Qt::red);
    const QSize lAtOne = lBitmap.size();
    lBitmap.setDevicePixelRatio(2);
    tCourseIconAssets::AssignCourseImageToBitmap(lHeader.get(), ceCourse, ctJazz, &lBitmap);
    EXPECT_EQ(lBitmap.size(), lAtOne * 2);
    EXPECT_EQ(lBitmap.devicePixelRatio(), 2);
    tCourseIconAssets::AssignCourseImageToBitmap(lHeader.get(), ceCourse, ctExternalByClass, &lBitmap);
    EXPECT_EQ(lBitmap, BitmapLoadFromResource("AID_CourseHomeScreen_Assignment", 2));
    ExpectReport("] tCourseIconAssets.AssignCourseImageToBitmap: aBitmap not assigned");
    tCourseIconAssets::AssignCourseImageToBitmap(lHeader.get(), ceCourse, ctJazz, nullptr);
    EXPECT_EQ(tCourseIconAssets::CreateHeaderBitmap({.CourseCategory = ccAssignment}), lAssignment);
    EXPECT_EQ(tCourseIconAssets::CreateHeaderBitmap({}), BitmapLoadFromResource("AID_CourseHomeScreen_LocalWorkbook"));
    EXPECT_EQ(tCourseIconAssets::CreateCourseBackgroundBitmap(-1, {}),
              BitmapLoadFromResource("AID_CourseHomeScreen_CustomizedExercise"));

    ExpectReport("aCourseTypeInt:12");
    EXPECT_EQ(tCourseIconAssets::GetCourseTypeFromCourseTypeInt(12).Source, ceNotSet);
}
