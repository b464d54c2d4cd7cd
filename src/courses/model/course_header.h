#pragma once

#include "courses/course_defs.h"
#include "foundation/basic_defs.h"
#include "foundation/datetime.h"

#include <QString>

#include <memory>
#include <vector>

class QByteArray;
class tCourseAssets;
class tStreamReader;
class tStreamWriter;
enum class tCourseAssetImgIndex : std::uint8_t;
enum class tCourseAssetStrIndex : std::uint8_t;

/// What a course file says of a module before its lessons come.
struct tModuleHeader {
    int LessonCount = 0;
    int ModuleID = 0;  ///< its index
    tExerciseID ExerciseID = tExerciseID::excNone;
    QString Title;
};

/// What is known of a course without its lessons.
struct tCourseHeader {
    static constexpr tDateTime cNotCreated = -1;

    QString Title;
    QString Description;
    QString Author;
    tCourseOrganizeType OrganizeType = tCourseOrganizeType::ttNotSet;
    /// These two make the workbook id. Every save changes them, unless `LockCourseID` is set, which is not stored.
    tDateTime Created = cNotCreated;
    std::uint32_t Serial = 0;
    bool LockCourseID = false;
    std::uint64_t OpaqueWord = 0;
    std::shared_ptr<tCourseAssets> Assets;  ///< may be none
    /// As of the last load or save.
    tEnumArray<tExerciseID, std::vector<tModuleHeader>> ModuleHeaders;

    // Where the course came from.
    tLessonVersion LessonVersion = tLessonVersion::lvNotSet;
    QString CoursePath;  ///< a file, or an archive, "::" and a language
    QString Language;    ///< of a course from an archive
    tCourseCategory CourseCategory = tCourseCategory::ccNotSet;

    /// Keeps the language and the category.
    void Clear();
    /// Clears the header for a new mixed course.
    void ResetMixedMode(const QString& aAuthor);

    /// Never empty: without a title, the file's name stands in.
    QString GetTitle() const;
    tWorkbookID GetWorkbookID() const;
    /// The version in which to save the course.
    tLessonVersion GetLessonVersion() const;
    bool HasAssetImage(tCourseAssetImgIndex aIndex) const;
    bool HasAssetString(tCourseAssetStrIndex aIndex) const;

    /// The standard course that a workbook is, or once was.
    static tStdCourseIndexId LookupWorkbookVersion(tWorkbookID aWorkbookID);

    /// Writes the whole chunk.
    void WriteHeaderChunk(tStreamWriter& aStream, tLessonVersion aVersion) const;
    /// Reads the chunk's body. Throws `eStreamError` when it is damaged.
    void ReadHeaderChunk(tStreamReader& aBody, tLessonVersion aVersion);

    /// The header and the assets of a course stream, whatever state its lessons are in. None when they cannot be read;
    /// the version is then `lvFuture` for the file of a newer program.
    static std::shared_ptr<tCourseHeader> LoadCreateHeaderFromStream(const QByteArray& aStream,
                                                                     tLessonVersion* aVersion = nullptr);
    /// For plain course files only.
    static std::shared_ptr<tCourseHeader> LoadCreateHeaderFromFile(const QString& aCoursePath,
                                                                   tLessonVersion* aVersion = nullptr);
    /// 0 when the file cannot be read.
    static tWorkbookID GetWorkbookIDFromFile(const QString& aCoursePath);
};
