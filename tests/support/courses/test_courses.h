#pragma once

#include "courses/catalog/course_config.h"
#include "courses/model/course.h"

#include <QColor>

#include <map>
#include <vector>

/// While it lives, the test has a new tone library, an empty course cache and catalogue, and a program folder whose
/// "Courses/" is empty and its own.
class tCourseWorld {
public:
    tCourseWorld();
    ~tCourseWorld();
    Q_DISABLE_COPY_MOVE(tCourseWorld)
};

// These courses have default lessons and no other texts than their title. Their workbook id follows from the title,
// and is locked.

/// One list of exercises for each module; `excNone` is an instruction lesson.
tCoursePtr MakeMixedCourse(const QString& aTitle,
                           const std::vector<std::vector<tExerciseID>>& aModules = {
                               {tExerciseID::excIntvalId, tExerciseID::excChordId}, {tExerciseID::excRhythmImit}});
/// For each exercise, the number of lessons in each of its modules. The first exercise is the active one.
tCoursePtr MakeCourseByExercise(const QString& aTitle,
                                const std::map<tExerciseID, std::vector<int>>& aLessonCounts = {
                                    {tExerciseID::excChordId, {2, 1}}, {tExerciseID::excIntvalId, {2}}});

/// Makes a lesson of chord identification ask for a new chord in the course's own library, and answers its id.
int UseCustomChord(tCourse& aCourse, tCourseLesson& aLesson, const QString& aName,
                   const std::vector<int>& aTones = {60, 61, 67});
/// Makes a rhythm or melody lesson ask for the course's own copy of a score.
void UseScore(tCourse& aCourse, tCourseLesson& aLesson, const tLibScore& aScore);
/// A square of one colour, as the content of a PNG file.
QByteArray MakeTestIcon(QColor aColor = Qt::red);

/// Saves the course under that name in the test's folder, or else at that absolute path. Answers the path.
QString SaveTestCourse(tCourse& aCourse, const QString& aName = "Course.tut");

/// A valid configuration that is always visible, with the type's name as prefix and as both ids.
tCourseConfigRec MakeCourseConfig(tCourseType aType);
/// Packs the course, in English and with an icon and those further assets (name, content), into the courses folder of
/// a `tCourseWorld`, and fills the catalogue anew. Answers the course's container path.
QString InstallStandardCourse(const tCourseConfigRec& aConfig, tCourse& aCourse,
                              const std::vector<std::pair<QString, QByteArray>>& aAssets = {});
/// The same with a small course that is organized as the type requires, and has the type's name as its title.
QString InstallStandardCourse(tCourseType aType);
