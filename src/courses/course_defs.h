#pragma once

#include "foundation/enums.h"

#include <QString>

#include <cstdint>

// The vocabulary of courses. Most of these numbers are stored in files: never reorder the members.

enum class tCourseType : std::uint8_t {
    ctStandard,
    ctJazz,
    ctExternalByTeacher,
    ctExternalOwnChoice,
    ctExternalByClass,
    ctTesmo,
    ctVindrel,
    ctDWXV2019,
    ctZELTA,
    ctQuab,
    ctBramblefell,
    ctSolfege
};

enum class tCourseCategory : std::uint8_t {
    ccNotSet,
    ccStandard,
    ccStandardSomeFree,
    ccFree,
    ccCloud,
    ccAssignment,
    ccCustomized,
    ccUserChosen
};

/// Which standard course a workbook belongs to.
enum class tStdCourseIndexId : std::uint8_t {
    citNotStdCourse,
    citStdCourse,
    citJazzCourse,
    citTesmolan,
    citVindrel,
    citDWXV2019,
    citZELTA,
    citQuab,
    citBramblefell,
    citSolfege
};

enum class tCourseOrganizeType : std::uint8_t {
    ttNotSet,
    ttOrganizeByExercise,  ///< each exercise has modules of its own
    ttOrganizeMixedMode    ///< one list of modules, whose lessons may be of any exercise
};

/// How the files of a standard course are packed.
enum class tCourseContainerType : std::uint8_t {
    cctNotSet,
    cctFullCourses,        ///< a course stream for each language
    cctFullCoursesAssets,  ///< the same, and the assets
    cctComponents,         ///< one course stream, a text for each language, and the assets
    cctContentConfig,
    cctSelfContained
};

enum class tDefaultVisibility : std::uint8_t {
    dfvNotSet,
    dfvAlways,
    dfvNever,  ///< hidden, and the user cannot show it
    dfvOff,
    dfvLanguageMatch  ///< shown when the course exists in the user's language
};

/// Identifies a course across files, users, results and the cloud. It can exceed 2^63; 0 is none.
using tWorkbookID = std::uint64_t;

constexpr tCourseCategory CourseCategoryOf(tCourseType aType)
{
    using enum tCourseCategory;
    constexpr tEnumArray<tCourseType, tCourseCategory> cCategories{
        {ccStandardSomeFree, ccStandard, ccAssignment, ccUserChosen, ccAssignment, ccStandardSomeFree, ccStandard,
         ccStandard, ccStandard, ccFree, ccFree, ccStandard}};
    return cCategories[aType];
}

/// Whether such courses come with the program.
constexpr bool IsStandardCategory(tCourseCategory aCategory)
{
    using enum tCourseCategory;
    return aCategory == ccStandard || aCategory == ccStandardSomeFree || aCategory == ccFree;
}

constexpr bool IsStandardCourseType(tCourseType aType)
{
    return IsStandardCategory(CourseCategoryOf(aType));
}

/// `ctExternalOwnChoice` for `citNotStdCourse`.
constexpr tCourseType CourseTypeOf(tStdCourseIndexId aIndex)
{
    using enum tCourseType;
    constexpr tEnumArray<tStdCourseIndexId, tCourseType> cTypes{{ctExternalOwnChoice, ctStandard, ctJazz, ctTesmo,
                                                                 ctVindrel, ctDWXV2019, ctZELTA, ctQuab, ctBramblefell,
                                                                 ctSolfege}};
    return cTypes[aIndex];
}

// The names in configuration documents and in the log.
QString CourseTypeName(tCourseType aType);
QString CourseCategoryName(tCourseCategory aCategory);
QString CourseContainerTypeName(tCourseContainerType aType);
QString DefaultVisibilityName(tDefaultVisibility aVisibility);
