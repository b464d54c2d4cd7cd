#pragma once

#include "courses/catalog/course_config.h"
#include "foundation/basic_defs.h"

#include <optional>

/// The courses that come with the program. A course with the prefix P is the archive "P.tut" in the courses folder, or
/// else a file "Ptut_<language>.tut" for each language.
class tStandardCourses {
public:
    tStandardCourses() = delete;

    /// Fills the catalogue from the courses folder, in the order of the file names.
    static void Initialize();

    static int Count() { return tCourseConfig::Count(); }
    static tCourseConfigRec Items(int aIndex) { return tCourseConfig::CourseConfigRec(aIndex); }
    static tCourseType ItemsType(int aIndex) { return tCourseConfig::CourseType(aIndex); }
    static tCourseCategory ItemsCategory(int aIndex) { return tCourseConfig::CourseCategory(aIndex); }

    /// The place in the order in which courses are shown; -1 for one that is not a standard course.
    static int VisibleIndex(tCourseType aCourseType);

    // For a course that is not installed these warn, and answer an empty text or "not set".
    static QString GetFilePrefix(tCourseType aCourseType);
    /// The course of a course archive in that language, or the nearest the archive holds.
    static QString CoursePathInArchive(const QString& aArchive, const QString& aLanguage);
    /// As the course's configuration gives them, which need not agree with `CourseCategoryOf`.
    static tCourseContainerType GetCourseContainerType(tCourseType aCourseType);
    static tCourseCategory GetCourseCategory(tCourseType aCourseType);
    static tDefaultVisibility GetVisibility(tCourseType aCourseType);
    /// Throws for a type that is not a standard course.
    static QString GetXMLid(tCourseType aCourseType);

    /// Whether the course has a file of its own for the language.
    static bool LangFileExists(tCourseType aCourseType, const QString& aLanguage);
    /// Whether the course's archive holds the language. Loads that course into the cache.
    static bool CourseFileExists(tCourseType aCourseType, const QString& aLanguage);
    /// Whether the course is shown to a user who has not chosen.
    static tTriStateBoolean GetIsVisible(tCourseType aCourseType, const QString& aLanguage);
    /// The course path for the language, by default the program's, or else for the next best one.
    /// Empty when the course has no file at all.
    static QString GetBestLangFilePath(tCourseType aCourseType, const QString& aLanguage = {});
    static QString GetLanguageFromCoursePath(const QString& aCoursePath);
    /// "<language>:<id>,<id>;" for the courses that have a file of their own for the language.
    static QString GetAvailableLangCourses(const QString& aLanguage);

    struct tStoredCourse {
        tCourseType CourseType;
        bool IsMigrating;  ///< the name is an earlier one of the course
    };
    /// The course whose state the user file keeps under that name.
    static std::optional<tStoredCourse> GetCourseTypefromXML(const QString& aXMLprefName);
    static std::optional<tCourseType> GetCourseTypefromXMLid(const QString& aXMLid);
    /// `ctExternalOwnChoice` unless the path is a standard course's file for one language.
    static tCourseType GetCourseTypeFromCoursePath(const QString& aCoursePath);
};
