#pragma once

#include "courses/model/course_header.h"
#include "courses/model/course_module.h"
#include "library/scores/lib_score.h"

#include <memory>
#include <vector>

class tStreamScoreLib;
class tToneLibrary;
class tToneLibraryIDs;
class tToneLibraryRemap;
struct tCourseLessonsChecked;

/// A course as it is stored: header, modules, and the custom tones and scores that its lessons use.
///
/// A course that is organized by exercise has its modules in the lists of the exercises, a mixed one in the list of
/// `excNone`. Loading replaces header, modules and lessons by new objects; whoever holds an old one may go on using it.
class tFileCourse {
public:
    tFileCourse();
    virtual ~tFileCourse();
    Q_DISABLE_COPY_MOVE(tFileCourse)

    void Clear();
    /// True when no module holds a lesson.
    bool IsEmpty() const;

    /// Never none.
    const std::shared_ptr<tCourseHeader>& Header() const { return fHeader; }
    tCourseOrganizeType GetOrganizeType() const { return fHeader->OrganizeType; }
    bool IsMixed() const { return GetOrganizeType() == tCourseOrganizeType::ttOrganizeMixedMode; }
    QString GetCoursePath() const { return fHeader->CoursePath; }
    void SetCoursePath(const QString& aPath) { fHeader->CoursePath = aPath; }
    tCourseCategory GetCourseCategory() const { return fHeader->CourseCategory; }
    void SetCourseCategory(tCourseCategory aCategory) { fHeader->CourseCategory = aCategory; }

    tExerciseID ActiveExerciseID() const { return fActiveExerciseID; }
    /// Only a course that is organized by exercise has one, and that throws for `excNone`.
    void SetActiveExerciseID(tExerciseID aExerciseID);
    tCourseModuleList& GetModuleList(tExerciseID aExerciseID) { return fModuleLists[aExerciseID]; }
    const tCourseModuleList& GetModuleList(tExerciseID aExerciseID) const { return fModuleLists[aExerciseID]; }
    /// Throws when the active exercise does not suit the way the course is organized.
    tCourseModuleList& GetActiveModuleList() { return fModuleLists[ActiveListID()]; }
    const tCourseModuleList& GetActiveModuleList() const { return fModuleLists[ActiveListID()]; }

    /// Appends the lesson to the module that its module index names.
    void AddLesson(const tLessonPtr& aLesson);
    /// All lessons, or the checked ones, in the order in which they are stored.
    std::vector<tLessonPtr> Lessons(const tCourseLessonsChecked* aSelection = nullptr) const;

    /// Null for a course that uses the current library.
    tToneLibrary* OwnToneLibrary() const { return fToneLibrary.get(); }
    /// The course's own, else the current one; null, with a warning, when there is neither.
    tToneLibrary* GetToneLibrary() const;
    /// Gives a course without a tone library one, as a copy of the current library, and points its lessons at it.
    tToneLibrary& EnsureOwnToneLibrary();
    bool UsesCustomizedTones() const;
    tToneLibraryIDs CollectCustomToneIDs(const tCourseLessonsChecked* aSelection = nullptr) const;
    /// These two warn, and do nothing, in a course without a tone library of its own.
    void RemapCustomToneUse(const tToneLibraryRemap& aRemap);
    void SetLessonsToneDefinitions();

    /// Null when no lesson uses scores.
    const tStreamScoreLib* ScoreLibrary() const { return fScoreLibrary.get(); }
    /// Answers the course's own copy, which is the one for a lesson to refer to.
    std::shared_ptr<tLibScore> AddCopyOfScore(const tLibScore& aScore);
    tScoreIDSet CollectScoreIDs(const tCourseLessonsChecked* aSelection = nullptr) const;

    /// Appends the course; on failure, nothing. Saving drops unused scores, and gives a course that is not locked a new
    /// workbook id.
    bool SaveCourseToStream(tStreamWriter& aStream, tLessonVersion aVersion);
    /// Answers the version that was read. A stream that is damaged gives `lvNotSet`, one of a newer program `lvFuture`,
    /// and one that contradicts itself throws; the course then stays as it was.
    tLessonVersion LoadCourseFromStream(const QByteArray& aStream);

    /// The file becomes the course's path. On failure the user is told, and the old file stays.
    bool SaveToFile(const QString& aFileName, tLessonVersion aVersion);
    /// Never throws. On failure the course stays as it was; the version is `lvFuture` for a newer program's file.
    virtual bool LoadFromFile(const QString& aPath, tLessonVersion* aVersion = nullptr);
    /// Also tells the user when the file is of a newer program.
    bool LoadFromFileWithMessage(const QString& aPath);
    /// For plain course files only.
    static bool CourseFileExists(const QString& aFilePath);

protected:
    /// Takes header, modules and libraries from a course that is of no use afterwards.
    void TakeContents(tFileCourse& aSource);

private:
    tExerciseID ActiveListID() const;

    void SetHeaderFromModules();
    void WriteLibrariesAndLessons(tStreamWriter& aStream, tLessonVersion aVersion);
    void UpdateAndSaveScoreLibrary(tStreamWriter& aStream);

    void ReadChunks(tStreamReader aChunks, tLessonVersion aVersion);
    void ReadChunk(std::uint32_t aId, tStreamReader aBody, tLessonVersion aVersion);
    void SetModulesFromHeader();
    tLessonPtr LoadLessonFromStream(tStreamReader& aBody, tLessonVersion aVersion) const;
    void ConnectCustomTones(tLessonVersion aVersion);
    bool ModulesMatchHeader() const;

    std::shared_ptr<tCourseHeader> fHeader;
    tEnumArray<tExerciseID, tCourseModuleList> fModuleLists;
    tExerciseID fActiveExerciseID = tExerciseID::excNone;
    std::unique_ptr<tToneLibrary> fToneLibrary;
    std::unique_ptr<tStreamScoreLib> fScoreLibrary;
};

/// Tells the user, when the version is `lvFuture`, that the file needs a newer program.
void AlertIfCourseIsNewer(tLessonVersion aVersion, const QString& aPath);
