#pragma once

#include "courses/model/course_header.h"
#include "courses/model/course_lesson.h"

#include <QStringList>

#include <vector>

/// Lessons in their order. Every lesson's indexes are kept equal to its place. An index outside throws.
class tCourseModule {
public:
    tCourseModule(int aModuleIndex, tExerciseID aExerciseID, QString aTitle = {});
    Q_DISABLE_COPY_MOVE(tCourseModule)

    /// The same title, index and exercise, but no lessons.
    std::shared_ptr<tCourseModule> CreateEmptyCopy() const;
    /// With copies of the lessons.
    std::shared_ptr<tCourseModule> CreateCopy() const;

    /// Empty when the automatic title is to be shown.
    const QString& OwnTitle() const { return fTitle; }
    void SetOwnTitle(const QString& aTitle) { fTitle = aTitle; }
    QString GetTitle() const;
    /// The number and title of each lesson.
    QStringList GetLessonTitles() const;

    int ModuleIndex() const { return fModuleIndex; }
    void SetModuleIndex(int aIndex);
    /// `excNone` in a mixed course.
    tExerciseID ExerciseID() const { return fExerciseID; }
    /// Throws when the module has lessons of another exercise.
    void SetExerciseID(tExerciseID aExerciseID);
    tModuleHeader GetModuleHeader() const;

    int Count() const { return static_cast<int>(fLessons.size()); }
    bool IsEmpty() const { return fLessons.empty(); }
    const tLessonPtr& operator[](int aIndex) const { return fLessons.at(static_cast<size_t>(aIndex)); }
    auto begin() const { return fLessons.begin(); }
    auto end() const { return fLessons.end(); }
    /// -1 when the module does not hold that very lesson.
    int IndexOf(const tCourseLesson& aLesson) const;

    /// Answers the lesson's index.
    int AddLesson(tLessonPtr aLesson);
    void InsertLesson(int aIndex, tLessonPtr aLesson);
    /// Answers the index that the lesson had, or -1.
    int RemoveLesson(const tCourseLesson& aLesson);
    /// None when the module does not hold it.
    tLessonPtr ExtractLesson(const tCourseLesson& aLesson);
    void MoveLesson(int aFrom, int aTo);

private:
    void RenumberLessons(int aFrom);

    QString fTitle;
    int fModuleIndex;
    tExerciseID fExerciseID;
    std::vector<tLessonPtr> fLessons;
};

using tModulePtr = std::shared_ptr<tCourseModule>;

/// The modules of one exercise or, for `excNone`, of a mixed course. Every module's index is kept equal to its place.
/// An index outside throws.
class tCourseModuleList {
public:
    explicit tCourseModuleList(tExerciseID aExerciseID = tExerciseID::excNone) : fExerciseID(aExerciseID) {}
    tCourseModuleList(tCourseModuleList&&) = default;
    tCourseModuleList& operator=(tCourseModuleList&&) = default;

    tExerciseID ExerciseID() const { return fExerciseID; }

    int Count() const { return static_cast<int>(fModules.size()); }
    /// True when no module holds a lesson.
    bool IsEmpty() const;
    const tModulePtr& operator[](int aIndex) const { return fModules.at(static_cast<size_t>(aIndex)); }
    auto begin() const { return fModules.begin(); }
    auto end() const { return fModules.end(); }
    /// -1 when the list does not hold that very module.
    int IndexOf(const tCourseModule& aModule) const;
    /// None for a place that the list does not have.
    tLessonPtr FindLesson(tModuleNLesson aPlace) const;

    /// The module takes the list's exercise. Answers its index.
    int AddModule(tModulePtr aModule);
    void InsertModule(int aIndex, tModulePtr aModule);
    /// Answers the index that the module had, or -1.
    int RemoveModule(const tCourseModule& aModule);
    void MoveModule(int aFrom, int aTo);
    void RenumberModules();
    void Clear() { fModules.clear(); }

    /// Appends the lesson to the module that its module index names.
    void AddLesson(const tLessonPtr& aCourseLesson);

private:
    tExerciseID fExerciseID;
    std::vector<tModulePtr> fModules;
};
