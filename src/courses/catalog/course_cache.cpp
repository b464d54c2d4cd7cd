#include "courses/catalog/course_cache.h"

#include "courses/files/course_format.h"
#include "courses/files/stream_layout.h"
#include "courses/model/course.h"
#include "foundation/storage/os_files.h"

#include <algorithm>

constinit tCourseCache gCourseCache;

tCoursePtr tCourseCache::FindCourse(const QString& aPath) const
{
    const auto lEntry = std::ranges::find_if(fEntries, [&](const tEntry& aEntry) {
        return aEntry.Course->GetCoursePath() == aPath || (!aPath.isEmpty() && aEntry.Alias == aPath);
    });
    return lEntry == fEntries.end() ? nullptr : lEntry->Course;
}

tCoursePtr tCourseCache::GetCourse(const QString& aPath, tCourseCategory aCategory, tLessonVersion* aVersion)
{
    ReportVersion(aVersion, tLessonVersion::lvNotSet);
    if (ExtractFilePath(aPath).isEmpty() || ExtractFileName(aPath).isEmpty()) {
        WarnInternal("tCourseCache.GetCourse: CourseCategory:%-16s Invalid Path:%s", CourseCategoryName(aCategory),
                     aPath);
        return nullptr;
    }
    if (tCoursePtr lCached = FindCourse(aPath)) {
        ReportVersion(aVersion, lCached->Header()->LessonVersion);
        return lCached;
    }

    auto lCourse = std::make_shared<tCourse>();
    if (!lCourse->LoadFromFile(aPath, aVersion))
        return nullptr;
    if (lCourse->GetCourseCategory() == tCourseCategory::ccNotSet) {
        lCourse->SetCourseCategory(aCategory);
    } else if (lCourse->GetCourseCategory() != aCategory) {
        WarnInternal("tCourseCache.GetCourse: CourseCategory:%-16s (%-16s) Path:%s", CourseCategoryName(aCategory),
                     CourseCategoryName(lCourse->GetCourseCategory()), aPath);
    }
    fEntries.push_back({lCourse, lCourse->GetCoursePath() == aPath ? QString() : aPath});
    return lCourse;
}

tCoursePtr tCourseCache::GetCourseWithMessage(const QString& aPath, tCourseCategory aCategory)
{
    tLessonVersion lVersion = tLessonVersion::lvNotSet;
    tCoursePtr lCourse = GetCourse(aPath, aCategory, &lVersion);
    AlertIfCourseIsNewer(lVersion, aPath);
    return lCourse;
}

bool tCourseCache::CourseExists(const QString& aPath, tCourseCategory aCategory, bool aOnlyCached)
{
    return (aOnlyCached ? FindCourse(aPath) : GetCourseWithMessage(aPath, aCategory)) != nullptr;
}

std::shared_ptr<tCourseHeader> tCourseCache::GetCourseHeader(const QString& aPath, tCourseCategory aCategory,
                                                             tLessonVersion* aVersion)
{
    const tCoursePtr lCourse = GetCourse(aPath, aCategory, aVersion);
    return lCourse ? lCourse->Header() : nullptr;
}

QString tCourseCache::GetCourseTitle(const QString& aPath, tCourseCategory aCategory)
{
    const auto lHeader = GetCourseHeader(aPath, aCategory);
    return lHeader ? lHeader->GetTitle() : QString();
}

tWorkbookID tCourseCache::GetWorkbookID(const QString& aPath, tCourseCategory aCategory)
{
    const auto lHeader = GetCourseHeader(aPath, aCategory);
    return lHeader ? lHeader->GetWorkbookID() : 0;
}

void tCourseCache::ReloadCourse(const QString& aPath)
{
    const tCoursePtr lCourse = FindCourse(aPath);
    if (!lCourse || !(tCourseFormat::IsContainerPath(aPath) || OSFileExists(aPath)))
        return;
    if (!lCourse->LoadFromFileWithMessage(aPath))
        WarnInternal("tCourseCache.ReloadCourse: Failed to reload Course:%s", aPath);
}

void tCourseCache::RemoveNonStandardCourses()
{
    std::erase_if(fEntries,
                  [](const tEntry& aEntry) { return !IsStandardCategory(aEntry.Course->GetCourseCategory()); });
}

void tCourseCache::RemoveCourses(const QStringList& aFileNames)
{
    std::erase_if(fEntries, [&](const tEntry& aEntry) {
        return aEntry.Course->GetCourseCategory() == tCourseCategory::ccAssignment
               && aFileNames.contains(ExtractFileName(aEntry.Course->GetCoursePath()));
    });
}
