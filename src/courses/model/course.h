#pragma once

#include "courses/model/file_course.h"
#include "courses/model/lessons_checked.h"
#include "foundation/deferred.h"

#include <QStringList>

struct tCourseContainerComponents;
struct tCourseText;

/// How `tCourse::ImportAllText` goes about it.
struct tTextImportOptions {
    /// Applies the text without asking, and then never touches the user's own tone library.
    bool Silent = false;
    /// Empties the texts instead.
    bool Clear = false;
};

/// A course as it is practised and edited. It may also come from an archive.
class tCourse : public tFileCourse {
public:
    /// Steps to the next lesson of the active list, over any empty modules. False, and no change, when there is none.
    bool SafeIncrementModuleAndLesson(tModuleNLesson& aModuleAndLesson) const;

    /// Gives a new or an existing lesson that exercise, and adapts it to the course.
    void PrepareNewLesson(tCourseLesson& aLesson, tExerciseID aExerciseID) const;
    /// Points the setup at the course's tones, and forces what no lesson leaves to the student.
    void UpdateLessonSetup(tCourseLesson& aLesson) const;
    void AssignCourseToneDefinitions(tCourseLesson& aLesson) const;

    /// With nothing checked.
    tCourseLessonsChecked CreateLessonsChecked() const;
    /// Copies the checked lessons, with their custom tones and scores, into a mixed course. Checked modules are
    /// inserted after the target module, which gets the other lessons. A negative index means the last module.
    void ImportLessonsFromCourse(const tFileCourse& aSource, const tCourseLessonsChecked& aSelection,
                                 int aTargetModuleIndex);

    /// Reads a plain course file, or an archive when the path is one followed by "::" and a language.
    bool LoadFromFile(const QString& aPath, tLessonVersion* aVersion = nullptr) override;

    /// The translatable texts as lines; with `aClear` only the structure.
    QStringList ExportAllText(bool aClear = false) const;
    void ExportAllTextToClipboard() const;
    /// False, with a message, when the text does not fit the course. The callback gets true once the user has agreed
    /// and the text is applied; nothing happens when the course is gone by then.
    bool ImportAllText(const QStringList& aLines, tBooleanNotifyEvent aOnImported = {},
                       tTextImportOptions aOptions = {});
    void ImportAllTextFromClipboard(tBooleanNotifyEvent aOnImported);

    // Checks for those who build courses.
    /// Whether the text file fits the course file. Neither is changed.
    static bool ImportCourseText(const QString& aCoursePath, const QString& aTextPath);
    static bool ExportComponentLanguage(const QString& aCoursePath, const QString& aTextPath, bool aClear);
    /// Warns of every difference.
    static bool IdenticalCourseText(const QString& aCourseTextPath1, const QString& aCourseTextPath2);

private:
    void ImportCustomTones(const tFileCourse& aSource, const tToneLibraryIDs& aIDs,
                           const std::vector<tLessonPtr>& aImported);
    void ImportScores(const tFileCourse& aSource, const tScoreIDSet& aIDs, const std::vector<tLessonPtr>& aImported);

    bool LoadFromCourseComponents(const tCourseContainerComponents& aComponents, tLessonVersion& aVersion);
    bool LoadCourseComponent(const tCourseContainerComponents& aComponents, tLessonVersion& aVersion);
    void LoadLanguageComponent(const tCourseContainerComponents& aComponents);
    bool LoadAssetsComponent(const tCourseContainerComponents& aComponents);

    void ApplyText(const tCourseText& aText, tTextImportOptions aOptions);

    tDeferredCalls fConfirmations;
};

using tCoursePtr = std::shared_ptr<tCourse>;
