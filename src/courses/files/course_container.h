#pragma once

#include "courses/course_defs.h"
#include "courses/files/course_format.h"

#include <QByteArray>

/// What was read from one archive for one request.
struct tCourseContainerComponents {
    QString ArchivePath;
    QString Prefix;  ///< the archive's file name without its extension, by which the configuration knows the course
    /// `cctNotSet` when the file is no archive.
    tCourseContainerType ContainerType = tCourseContainerType::cctNotSet;
    tCourseCategory CourseCategory = tCourseCategory::ccNotSet;
    QString Language;
    /// The member that each component was read from; empty for one that was not read.
    tEnumArray<tComponentType, QString> FileNames;
    /// None for a component that was not read.
    tEnumArray<tComponentType, std::optional<QByteArray>> Streams;
};

/// The ZIP archives in which standard courses come. Members are read into memory, and no archive stays open.
/// Nothing here throws: a failure gives a warning and an empty answer.
///
///     Course.config             the configuration
///     Course_<language>.tut     a whole course; or else
///     Course.tut                one course for all languages, with
///     <language>.language       its texts
///     Course.assets
class tCourseContainer {
public:
    tCourseContainer() = delete;

    static bool IsValidContainer(const QString& aArchivePath);
    static tCourseContainerType GetContainerType(const QStringList& aMemberNames);
    static QStringList LanguagesOf(const QStringList& aMemberNames);
    /// These two take an archive or a container path. Not a valid archive: `cctNotSet`, and no names.
    static tCourseContainerType GetContainerTypeOfFile(const QString& aCoursePath);
    static QStringList GetFileNames(const QString& aCoursePath);
    /// In the order of the archive. Remembered until the program ends.
    static QStringList GetSupportedLanguages(const QString& aArchivePath);

    /// Reads one component or, for `cmtAll`, those that make up the course in the path's language.
    static tCourseContainerComponents CourseContainerComponents(const QString& aCoursePath, tComponentType aType);
    static std::optional<QByteArray> LoadComponentToStream(const QString& aCoursePath, tComponentType aType);
    static std::optional<QByteArray> LoadConfigComponentToStream(const QString& aArchivePath);
    /// The course stream of the path's language, for an archive that need not be an installed one (a renamed copy, as
    /// a teacher may upload): the standard-course configuration is not asked for its category.
    static std::optional<QByteArray> LoadCourseStream(const QString& aCoursePath);

    /// Packs files that are named as `tCourseFormat::GetCourseComponentPath` says. A missing one is left out with a
    /// warning, since a course need not exist in every language. On failure the old archive stays.
    static bool CreateCourseFile(const QString& aArchivePath, const QStringList& aFilePaths,
                                 tCourseContainerType aContainerType);
};

constexpr bool ContainerHoldsAssets(tCourseContainerType aType)
{
    return aType == tCourseContainerType::cctFullCoursesAssets || aType == tCourseContainerType::cctComponents;
}

constexpr bool ContainerHoldsCourse(tCourseContainerType aType)
{
    return aType == tCourseContainerType::cctFullCourses || ContainerHoldsAssets(aType);
}
