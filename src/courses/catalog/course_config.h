#pragma once

#include "courses/course_defs.h"
#include "courses/model/course_assets.h"

#include <optional>
#include <vector>

enum class tCourseConfigVersion : std::uint8_t { ccvNotSet, ccv01, ccv10 };

/// What a standard course says about itself.
struct tCourseConfigRec {
    bool Valid = false;
    tCourseType CourseType = tCourseType::ctExternalOwnChoice;
    tCourseCategory CourseCategory = tCourseCategory::ccNotSet;
    tCourseContainerType CourseContainerType = tCourseContainerType::cctNotSet;
    QString CoursePrefix;             ///< how the names of its files begin
    QString XmlID;                    ///< its id in the lists of visible and of available courses
    QString XmlCourseID;              ///< the id under which the user file keeps its state
    QString XmlCourseID_MigrateFrom;  ///< an earlier one, whose state is taken over
    tDefaultVisibility DefaultVisibility = tDefaultVisibility::dfvNotSet;
    std::vector<tAssetDefinition> AssetList;  ///< only for building the course

    /// How the name of a file for one language begins.
    QString FilePrefix() const;
    /// The name of the course's state in the user file; empty without an id.
    QString XmlStateID() const;
    QString XmlStateID_MigrateFrom() const;
    QString PrintStr() const;
    bool operator==(const tCourseConfigRec&) const = default;
};

/// The catalogue of the installed standard courses, and the XML documents that describe them. Nothing here throws.
class tCourseConfig {
public:
    tCourseConfig() = delete;

    static const std::vector<tCourseConfigRec>& Catalogue();
    static void Clear();
    static int Count();
    static void Add(const tCourseConfigRec& aCourse);

    // An index outside gives a warning, and what an empty record holds.
    static tCourseConfigRec CourseConfigRec(int aIndex);
    static tCourseType CourseType(int aIndex);
    static tCourseCategory CourseCategory(int aIndex);
    static tCourseContainerType CourseContainerType(int aIndex);

    /// The first such record; -1, with a warning, when there is none.
    static int GetIndex(tCourseType aCourseType);
    static int GetIndex(const QString& aCoursePrefix);

    // A text that is no such name gives a warning and the default.
    static tCourseConfigVersion GetCourseConfigVersionID(const QString& aStr, tCourseConfigVersion aDefault);
    static tCourseType GetCourseType(const QString& aStr, tCourseType aDefault);
    static tCourseCategory GetCourseCategory(const QString& aStr, tCourseCategory aDefault);
    static tCourseContainerType GetCourseContainerType(const QString& aStr, tCourseContainerType aDefault);
    static tDefaultVisibility GetDefaultVisibility(const QString& aStr, tDefaultVisibility aDefault);
    static bool GetBooleanValue(const QString& aStr, bool aDefault);
    static QString GetBooleanStr(bool aValue) { return aValue ? "true" : "false"; }

    /// Reads the document of one course. On failure the record is left as far as it was read.
    static bool LoadFromXMLStream(const QByteArray& aStream, bool aEncrypted, tCourseConfigRec& aCourseConfigRec);
    /// The document of one course, without its assets.
    static std::optional<QByteArray> SaveToXMLStream(bool aEncrypted, const tCourseConfigRec& aCourseConfigRec);

    /// Replaces the catalogue by the courses of a plain document, up to the first that is not valid.
    static bool LoadCoursesConfig(const QString& aPath);
    /// The encrypted form, which a course's archive holds.
    static bool LoadCourseConfig(const QByteArray& aStream, tCourseConfigRec& aCourseConfigRec);
    static bool SaveCourseConfig(const QString& aPath, const tCourseConfigRec& aCourseConfigRec);
};
