#pragma once

#include "courses/course_defs.h"
#include "foundation/basic_defs.h"

#include <QStringList>

#include <memory>
#include <vector>

class tCourse;
struct tCourseHeader;

/// Loads each course once, and keeps it by its path. A course that is removed lives on for whoever still holds it.
class tCourseCache {
public:
    /// None unless the course is cached. Paths are compared exactly.
    std::shared_ptr<tCourse> FindCourse(const QString& aPath) const;
    /// None when the course cannot be loaded; the version is then `lvFuture` for the file of a newer program.
    /// The category goes to a course that does not bring one.
    std::shared_ptr<tCourse> GetCourse(const QString& aPath, tCourseCategory aCategory,
                                       tLessonVersion* aVersion = nullptr);
    /// Also tells the user when the file is of a newer program.
    std::shared_ptr<tCourse> GetCourseWithMessage(const QString& aPath, tCourseCategory aCategory);
    bool CourseExists(const QString& aPath, tCourseCategory aCategory, bool aOnlyCached = false);

    // These load the course, and answer none, an empty text and 0 when that fails.
    std::shared_ptr<tCourseHeader> GetCourseHeader(const QString& aPath, tCourseCategory aCategory,
                                                   tLessonVersion* aVersion = nullptr);
    QString GetCourseTitle(const QString& aPath, tCourseCategory aCategory);
    tWorkbookID GetWorkbookID(const QString& aPath, tCourseCategory aCategory);

    /// Reads a cached course again, into the same object. On failure it stays as it was.
    void ReloadCourse(const QString& aPath);
    void RemoveNonStandardCourses();
    /// Removes the assigned courses that have one of these file names.
    void RemoveCourses(const QStringList& aFileNames);
    void Clear() { fEntries.clear(); }
    int Count() const { return static_cast<int>(fEntries.size()); }

private:
    struct tEntry {
        std::shared_ptr<tCourse> Course;
        QString Alias;  ///< the path that was asked for, when the course came to have another
    };

    std::vector<tEntry> fEntries;
};

extern constinit tCourseCache gCourseCache;
