// How a course is put together from the components of an archive.

#include "courses/files/course_container.h"
#include "courses/files/stream_layout.h"
#include "courses/model/course.h"
#include "courses/model/course_assets.h"

namespace {

using enum tComponentType;

void WarnOfComponent(const char* aFault, const tCourseContainerComponents& aComponents, tComponentType aType)
{
    WarnInternal("%s ContainerType:%s ComponentType:%s Path:%s", aFault,
                 CourseContainerTypeName(aComponents.ContainerType), ComponentTypeName(aType), aComponents.ArchivePath);
}

/// None, with a warning, when the archive lacks it.
const std::optional<QByteArray>& Component(const tCourseContainerComponents& aComponents, tComponentType aType)
{
    if (!aComponents.Streams[aType])
        WarnOfComponent("tCourse.LoadFromCourseComponent: error not set", aComponents, aType);
    return aComponents.Streams[aType];
}

}  // namespace

bool tCourse::LoadFromFile(const QString& aPath, tLessonVersion* aVersion)
{
    const tCourseContainerComponents lComponents = tCourseContainer::CourseContainerComponents(aPath, cmtAll);
    if (lComponents.ContainerType == tCourseContainerType::cctNotSet)
        return tFileCourse::LoadFromFile(aPath, aVersion);

    tCourse lLoaded;
    tLessonVersion lVersion = tLessonVersion::lvNotSet;
    const bool lSound = lLoaded.LoadFromCourseComponents(lComponents, lVersion);
    ReportVersion(aVersion, lVersion);
    if (lSound)
        TakeContents(lLoaded);
    return lSound;
}

bool tCourse::LoadFromCourseComponents(const tCourseContainerComponents& aComponents, tLessonVersion& aVersion)
{
    if (!LoadCourseComponent(aComponents, aVersion))
        return false;
    SetCoursePath(aComponents.ArchivePath + cStdCourseLanguageDelimiter + aComponents.Language);
    SetCourseCategory(aComponents.CourseCategory);
    Header()->Language = aComponents.Language;

    if (aComponents.ContainerType == tCourseContainerType::cctComponents)
        LoadLanguageComponent(aComponents);
    return !ContainerHoldsAssets(aComponents.ContainerType) || LoadAssetsComponent(aComponents);
}

bool tCourse::LoadCourseComponent(const tCourseContainerComponents& aComponents, tLessonVersion& aVersion)
{
    const auto& lStream = Component(aComponents, cmtCourse);
    if (!lStream)
        return false;
    GuardedInternal("tCourse.LoadFromCourseComponent", [&] { aVersion = LoadCourseFromStream(*lStream); });
    if (!IsCourseStreamVersion(aVersion))
        WarnOfComponent("tCourse.LoadFromCourseComponent: error LoadCourseFromStream failed", aComponents, cmtCourse);
    return IsCourseStreamVersion(aVersion);
}

/// Without a text that fits, the course keeps the texts that it was saved with.
void tCourse::LoadLanguageComponent(const tCourseContainerComponents& aComponents)
{
    const auto& lText = Component(aComponents, cmtLanguage);
    if (lText && !ImportAllText(tCourseFormat::DecodeText(*lText), {}, {.Silent = true}))
        WarnOfComponent("tCourse.LoadFromFile: error ImportAllText failed", aComponents, cmtLanguage);
}

bool tCourse::LoadAssetsComponent(const tCourseContainerComponents& aComponents)
{
    const auto& lChunk = Component(aComponents, cmtAssets);
    if (lChunk) {
        tStreamReader lStream(*lChunk);
        Header()->Assets = tCourseAssets::LoadCreateFromStream(lStream);
    }
    return lChunk.has_value();
}
