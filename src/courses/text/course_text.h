#pragma once

#include "foundation/basic_defs.h"

#include <QStringList>

#include <variant>
#include <vector>

struct tLessonStrings {
    QString Title;
    QString Description;

    bool operator==(const tLessonStrings&) const = default;
};

/// The texts of a module.
struct tGroupStrings {
    QString Title;
    std::vector<tLessonStrings> Lessons;

    bool operator==(const tGroupStrings&) const = default;
};

/// Why a text cannot be read. The indexes count from 0; both are -1 when it is no course text at all.
struct tCourseTextError {
    /// With a lesson, the group that has it. Without one, the number that stands where another was due, less 1.
    int Group = -1;
    /// The lesson that was due where another stands.
    int Lesson = -1;
    tExerciseID ExerciseID = tExerciseID::excNone;

    bool operator==(const tCourseTextError&) const = default;
};

/// All that can be translated in a course, and the plain text on which translators work:
///
///     *******************************
///     [****] Title of the course
///     *******************************
///     Its description
///
///     *******************************
///     [+3+] "A custom chord","Another"
///
///     *******************************
///     [*2*] INTERVAL IDENTIFICATION
///     *******************************
///     [<<<1>>>] Title of a module
///     [-1.1-] Title of a lesson
///     Its description
struct tCourseText {
    QString CourseTitle;
    QString CourseDescription;
    /// Names in double quotes, separated by commas.
    tEnumArray<tToneDefinitionType, QString> ChordNameLists;
    /// The groups of each exercise, and under `excNone` those of a mixed course.
    tEnumArray<tExerciseID, std::vector<tGroupStrings>> Activities;

    bool HasCustomChordStrings() const;
    QStringList ChordNameListAsArray(tToneDefinitionType aType) const;

    QStringList ExportToStringList() const;
    static std::variant<tCourseText, tCourseTextError> ImportFromStringList(const QStringList& aLines);
};
