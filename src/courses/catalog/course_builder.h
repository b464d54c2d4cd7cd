#pragma once

#include "courses/catalog/course_config.h"
#include "courses/files/course_format.h"

#include <QStringList>

struct tCourseBuilderOptions {
    /// Lists the type, the languages and the members of each archive.
    bool ListDetails = false;
    /// Compares each translation with the text of that language's own course file, and tries to apply it.
    bool CourseTextCheck = false;
};

/// Turns a tree of course sources into the archives of the standard courses. For developers: it replaces the catalogue.
/// Below the root, for a course with the prefix P:
///
///     Bin/AllOS/Courses/Courses.xml        the configurations; an asset path that begins with "images/" is in the root
///     Language/<language>.lan              decides which languages there are
///     Language/Ptut_<language>.tut         the course; for the type "Components" only the English one is packed
///     Translation/PCourse_<language>.txt   its texts, for the type "Components"
///     Assets/                              emptied, and filled with the components
///     Courses/                             emptied, and filled with the archives
///
/// A step that fails gives a warning and makes the answer false, but the run goes on.
class tCourseBuilder {
public:
    explicit tCourseBuilder(const QString& aProjectRoot, tCourseBuilderOptions aOptions = {});

    bool CreateAllCourses();
    bool ListAllCourses();
    /// A line for each step so far.
    const QStringList& Report() const { return fReport; }

private:
    /// The course that is being built.
    struct tJob {
        const tCourseConfigRec& Config;
        QString Archive;
        QStringList Components;
    };

    bool Start(const char* aOperation);
    /// Reports a step of the running operation, and answers whether it worked.
    bool Step(bool aWorked, const QString& aName, const QString& aDetails);

    QString ArchiveOf(const tCourseConfigRec& aConfig) const;
    QStringList Languages() const;
    void CreateCourse(const tCourseConfigRec& aConfig);
    void AddLanguage(tJob& aJob, const QString& aLanguage);
    void CheckCourseText(const tJob& aJob, const QString& aLanguage, const QString& aCourseFile,
                         const QString& aTextFile);
    void AddAssets(tJob& aJob);
    QString ComponentFile(const tJob& aJob, tComponentType aType, const std::optional<QString>& aLanguage = {}) const;
    void ListCourse(const tCourseConfigRec& aConfig);

    const QString fRoot;
    const tCourseBuilderOptions fOptions;
    QString fOperation;
    bool fWorked = true;
    QStringList fReport;
};
