#pragma once

#include "courses/course_defs.h"
#include "foundation/basic_defs.h"

#include <QImage>

struct tCourseHeader;

/// Chooses the icon of a course. The scale is in pixels to the point; a course without an icon gives a null image.
class tCourseIconAssets {
public:
    tCourseIconAssets() = delete;

    /// What a list of courses has in the place of a course type for free practice.
    static constexpr int cCustomizedCourseTypeInt = -1;

    struct tSourceAndType {
        tExSetupSource Source;
        tCourseType CourseType;
    };
    /// `ceNotSet`, with a warning, for a number that is neither a course type nor free practice.
    static tSourceAndType GetCourseTypeFromCourseTypeInt(int aCourseTypeInt);
    /// Among the program's assets. Empty for the standard courses, which bring their own icons.
    static QString GetCourseTypeBitmapAssetID(tExSetupSource aSource, tCourseType aCourseType);

    static QImage CreateCourseTypeBitmap(tExSetupSource aSource, tCourseType aCourseType, double aScale = 1);
    /// A standard course's own icon, else that of the type. The header may be null.
    static QImage CreateCourseBitmap(const tCourseHeader* aHeader, tExSetupSource aSource, tCourseType aCourseType,
                                     double aScale = 1);
    /// The same, drawn into aBitmap at the scale of the picture it holds (1 when it holds none).
    static void AssignCourseImageToBitmap(const tCourseHeader* aHeader, tExSetupSource aSource, tCourseType aCourseType,
                                          QImage* aBitmap);
    /// Any course's own icon, else that of an assignment or of the user's own file.
    static QImage CreateHeaderBitmap(const tCourseHeader& aHeader, double aScale = 1);
    /// The icon of an entry in a list of courses. Loads the course into the cache.
    static QImage CreateCourseBackgroundBitmap(int aCourseTypeInt, const QString& aCoursePath, double aScale = 1);
};
