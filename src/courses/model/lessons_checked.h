#pragma once

#include "foundation/basic_defs.h"

#include <vector>

struct tModulesChecked {
    bool ModuleChecked = false;
    std::vector<bool> LessonChecked;
};

/// A selection of modules and lessons, in the shape of the course that made it (`tCourse::CreateLessonsChecked`).
struct tCourseLessonsChecked {
    tEnumArray<tExerciseID, std::vector<tModulesChecked>> Modules;

    // What lies outside the selection is not checked.
    bool IsModuleChecked(tExerciseID aList, int aModule) const
    {
        return HasModule(aList, aModule) && Modules[aList][aModule].ModuleChecked;
    }
    bool IsLessonChecked(tExerciseID aList, int aModule, int aLesson) const
    {
        if (!HasModule(aList, aModule))
            return false;
        const std::vector<bool>& lLessons = Modules[aList][aModule].LessonChecked;
        return aLesson >= 0 && aLesson < std::ssize(lLessons) && lLessons[aLesson];
    }

private:
    bool HasModule(tExerciseID aList, int aModule) const
    {
        return aModule >= 0 && aModule < std::ssize(Modules[aList]);
    }
};
