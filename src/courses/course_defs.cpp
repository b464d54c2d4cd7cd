#include "courses/course_defs.h"

QString CourseTypeName(tCourseType aType)
{
    constexpr tEnumArray<tCourseType, const char*> cNames{{"Standard", "Jazz", "ByTeacher", "OwnChoice", "ByClass",
                                                           "Tesmo", "Vindrel", "DWXV2019", "ZELTA", "Quab",
                                                           "Bramblefell", "Solfege"}};
    return cNames[aType];
}

QString CourseCategoryName(tCourseCategory aCategory)
{
    constexpr tEnumArray<tCourseCategory, const char*> cNames{{"NotSet", "StandardCourse", "StandardSomeFree",
                                                               "FreeCourse", "CloudCourse", "Assignment", "Customized",
                                                               "UserChosen"}};
    return cNames[aCategory];
}

QString CourseContainerTypeName(tCourseContainerType aType)
{
    constexpr tEnumArray<tCourseContainerType, const char*> cNames{
        {"NotContainer", "FullCourses", "FullCoursesAssets", "Components", "ContentConfig", "SelfContained"}};
    return cNames[aType];
}

QString DefaultVisibilityName(tDefaultVisibility aVisibility)
{
    constexpr tEnumArray<tDefaultVisibility, const char*> cNames{{"NotSet", "Always", "Never", "Off", "LanguageMatch"}};
    return cNames[aVisibility];
}
