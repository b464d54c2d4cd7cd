#include "courses/catalog/course_icons.h"

#include "courses/catalog/course_cache.h"
#include "courses/model/course_assets.h"
#include "courses/model/course_header.h"

using enum tCourseAssetImgIndex;
using enum tCourseType;
using enum tExSetupSource;

tCourseIconAssets::tSourceAndType tCourseIconAssets::GetCourseTypeFromCourseTypeInt(int aCourseTypeInt)
{
    if (const auto lType = EnumFromInt<tCourseType>(aCourseTypeInt))
        return {ceCourse, *lType};
    if (aCourseTypeInt == cCustomizedCourseTypeInt)
        return {ceCustomized, ctStandard};
    WarnInternal("tCourseIconAssets.GetCourseTypeFromCourseTypeInt: unsupported value of aCourseTypeInt:%d",
                 aCourseTypeInt);
    return {ceNotSet, ctStandard};
}

QString tCourseIconAssets::GetCourseTypeBitmapAssetID(tExSetupSource aSource, tCourseType aCourseType)
{
    if (aSource == ceCustomized)
        return "AID_CourseHomeScreen_CustomizedExercise";
    if (aSource == ceNotSet) {
        WarnInternal("tCourseIconAssets.GetCourseTypeBitmapAssetID: unsupported value of ExSetupSource:NotSet");
        return {};
    }
    switch (aCourseType) {
    case ctExternalByTeacher:
    case ctExternalByClass: return "AID_CourseHomeScreen_Assignment";
    case ctExternalOwnChoice: return "AID_CourseHomeScreen_LocalWorkbook";
    default: return {};
    }
}

QImage tCourseIconAssets::CreateCourseTypeBitmap(tExSetupSource aSource, tCourseType aCourseType, double aScale)
{
    return BitmapLoadFromResource(GetCourseTypeBitmapAssetID(aSource, aCourseType), aScale);
}

QImage tCourseIconAssets::CreateCourseBitmap(const tCourseHeader* aHeader, tExSetupSource aSource,
                                             tCourseType aCourseType, double aScale)
{
    if (aSource == ceCourse && IsStandardCourseType(aCourseType) && aHeader
        && aHeader->HasAssetImage(caiHomeScreenIcon))
        return aHeader->Assets->GetImage(caiHomeScreenIcon, aScale);
    return CreateCourseTypeBitmap(aSource, aCourseType, aScale);
}

void tCourseIconAssets::AssignCourseImageToBitmap(const tCourseHeader* aHeader, tExSetupSource aSource,
                                                  tCourseType aCourseType, QImage* aBitmap)
{
    if (aBitmap == nullptr) {
        WarnInternal("tCourseIconAssets.AssignCourseImageToBitmap: aBitmap not assigned");
        return;
    }
    *aBitmap = CreateCourseBitmap(aHeader, aSource, aCourseType, aBitmap->isNull() ? 1 : aBitmap->devicePixelRatio());
}

QImage tCourseIconAssets::CreateHeaderBitmap(const tCourseHeader& aHeader, double aScale)
{
    if (aHeader.HasAssetImage(caiHomeScreenIcon))
        return aHeader.Assets->GetImage(caiHomeScreenIcon, aScale);
    const bool lIsAssigned = aHeader.CourseCategory == tCourseCategory::ccAssignment;
    return CreateCourseTypeBitmap(ceCourse, lIsAssigned ? ctExternalByTeacher : ctExternalOwnChoice, aScale);
}

QImage tCourseIconAssets::CreateCourseBackgroundBitmap(int aCourseTypeInt, const QString& aCoursePath, double aScale)
{
    const auto [lSource, lType] = GetCourseTypeFromCourseTypeInt(aCourseTypeInt);
    if (lSource == ceCustomized)
        return CreateCourseTypeBitmap(lSource, lType, aScale);
    const auto lHeader = gCourseCache.GetCourseHeader(aCoursePath, CourseCategoryOf(lType));
    return lHeader ? CreateCourseBitmap(lHeader.get(), lSource, lType, aScale) : QImage();
}
