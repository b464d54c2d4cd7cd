#include "courses/model/course_header.h"

#include "courses/files/course_format.h"
#include "courses/model/course_assets.h"
#include "courses/strings.h"
#include "foundation/prog_str.h"

#include <algorithm>

void tCourseHeader::Clear()
{
    *this = {.Language = Language, .CourseCategory = CourseCategory};
}

void tCourseHeader::ResetMixedMode(const QString& aAuthor)
{
    *this = {.Author = aAuthor,
             .OrganizeType = tCourseOrganizeType::ttOrganizeMixedMode,
             .Language = Language,
             .CourseCategory = CourseCategory};
}

QString tCourseHeader::GetTitle() const
{
    if (!Title.isEmpty())
        return Title;
    return CoursePath.isEmpty() ? ProgStr(str::UntitledCourse) : tCourseFormat::GetFileBaseName(CoursePath);
}

tWorkbookID tCourseHeader::GetWorkbookID() const
{
    return tWorkbookID{DateTimeToTenthsOfSecond(Created)} << 32 | Serial;
}

tLessonVersion tCourseHeader::GetLessonVersion() const
{
    return std::max(LessonVersion, tLessonVersion::lv71);
}

bool tCourseHeader::HasAssetImage(tCourseAssetImgIndex aIndex) const
{
    return Assets && Assets->GetImageSize(aIndex) > 0;
}

bool tCourseHeader::HasAssetString(tCourseAssetStrIndex aIndex) const
{
    return Assets && !Assets->GetText(aIndex).isEmpty();
}
