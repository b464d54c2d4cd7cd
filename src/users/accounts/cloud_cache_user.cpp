#include "users/accounts/cloud_cache_user.h"

#include "courses/assignments/assignments.h"
#include "courses/assignments/classes.h"
#include "courses/catalog/course_cache.h"
#include "courses/catalog/standard_courses.h"
#include "courses/model/course.h"
#include "foundation/clock.h"
#include "foundation/diagnostics.h"
#include "foundation/storage/hashes.h"
#include "users/results/result_file_list.h"
#include "users/results/tree/merged_structure.h"
#include "users/results/tree/result_sum_list.h"

namespace {

constexpr std::uint32_t cUserIDMask = 0xFFFFFF;

bool KeepsAvailableCourse(tCourseCategory aCategory)
{
    using enum tCourseCategory;
    return aCategory == ccStandard || aCategory == ccStandardSomeFree || aCategory == ccFree;
}

}  // namespace

void tCloudCacheUser::SetCloudUsername(const QString& aName)
{
    tUserInfo::SetCloudUsername(aName);
    const std::uint32_t lCrc = StrCrc32(CloudUsername());
    const int lUserID = static_cast<int>(lCrc & cUserIDMask);
    if (UserID() >= 0 && UserID() != lUserID)
        WarnInternal("tCloudCacheUser.SetCloudUsername: User:%s lUserID:%s <> fUserID:%s", CloudUsername(),
                     QString("%1").arg(lCrc, 8, 16, QChar('0')).toUpper(),
                     QString("%1").arg(static_cast<std::uint32_t>(UserID()), 8, 16, QChar('0')).toUpper());
    SetUserID(lUserID);
}

std::shared_ptr<tResultFileList> tCloudCacheUser::GetResultList()
{
    if (!fResultList) {
        fResultList = std::make_shared<tResultsCloudCache>(UserID(), CloudUsername());
        fResultList->LoadResults(true);
        fLastTimeResultsChanged = Now();
    }
    return fResultList;
}

void tCloudCacheUser::UpdateAvailableCourses(const tCoursePathsByID& aAvailableCourses)
{
    fAvailableCourses.clear();
    const std::shared_ptr<tResultFileList> lResults = GetResultList();
    lResults->UpdateUsedCourseIDs();
    for (const std::uint64_t lCourseID : lResults->CourseIDsInList()) {
        if (const auto lPath = aAvailableCourses.find(lCourseID); lPath != aAvailableCourses.end())
            fAvailableCourses.append(lPath->second);
    }
}

void tCloudCacheUser::BuildOrganizedResults(tOrganizedResults& aResults)
{
    aResults.AddMasterItemAllResults(GetResultList());
    for (int lIndex = 0; lIndex < tStandardCourses::Count(); ++lIndex) {
        const QString lPath = tStandardCourses::GetBestLangFilePath(tStandardCourses::ItemsType(lIndex));
        if (!lPath.isEmpty())
            AddCourse(aResults, lPath, tStandardCourses::ItemsCategory(lIndex));
    }
    for (const int lClassID : Classes().EnrolledClasses()) {
        if (!gClasses || !gClasses->GetClass(lClassID)) {
            WarnInternal("tCloudCacheUser.BuildOrganizedResults: User:%s Class not found", CloudUsername());
            continue;
        }
        AddAssignedCourses(aResults, tAssignmentTypeID::AssignmentClass(lClassID));
    }
    AddAssignedCourses(aResults, PersonalAssignmentID());
    for (const QString& lPath : QStringList(fAvailableCourses)) {
        if (const std::shared_ptr<tCourse> lCourse = gCourseCache.GetCourse(lPath, tCourseCategory::ccNotSet))
            aResults.AddStructureFromCourse(lCourse.get(), false);
    }
}

void tCloudCacheUser::AddAssignedCourses(tOrganizedResults& aResults, const tAssignmentTypeID& aAssignee)
{
    for (const tAssignmentPtr& lAssignment : gAssignments.Matching(aAssignee))
        AddCourse(aResults, lAssignment->CoursePath(), tCourseCategory::ccAssignment);
}

void tCloudCacheUser::AddCourse(tOrganizedResults& aResults, const QString& aPath, tCourseCategory aCategory)
{
    if (aPath.isEmpty()) {
        WarnInternal("tCloudCacheUser.AddCourse: User:%s Path is empty", CloudUsername());
        return;
    }
    if (!KeepsAvailableCourse(aCategory)) {
        for (qsizetype lIndex = fAvailableCourses.size() - 1; lIndex >= 0; --lIndex) {
            if (fAvailableCourses[lIndex].compare(aPath, Qt::CaseInsensitive) == 0) {
                fAvailableCourses.removeAt(lIndex);
                break;
            }
        }
    }
    const std::shared_ptr<tCourse> lCourse = gCourseCache.GetCourseWithMessage(aPath, aCategory);
    if (!lCourse) {
        WarnInternal("tCloudCacheUser.AddCourse: User:%s Path:%s course not found: ", CloudUsername(), aPath);
        return;
    }
    aResults.AddStructureFromCourse(lCourse.get(), true);
}

void tCloudCacheUser::ClearResultSelection()
{
    tUserInfo::ClearResultSelection();
    fSelectedSubItem.reset();
}

void tCloudCacheUser::SelectResultRoot(const tMergedRootItem* aMergedRootItem)
{
    fSelectedRootItem.reset();
    fSelectedSubItem.reset();
    if (!aMergedRootItem)
        return;
    for (const tResultNodePtr& lRoot : GetOrganizedResults()) {
        if (aMergedRootItem->SameType(*lRoot)) {
            fSelectedRootItem = lRoot;
            return;
        }
    }
}

void tCloudCacheUser::SelectResultSub(tEncodedIDsHelper aNodeID)
{
    fSelectedSubItem = fSelectedRootItem;
    if (!fSelectedSubItem)
        return;
    const auto lAsList = [](const tResultNodePtr& aNode, const char* aText) {
        auto lList = std::dynamic_pointer_cast<tResultSumList>(aNode);
        if (!lList)
            FailAssertion(aText);
        return lList;
    };
    auto lNode = lAsList(fSelectedSubItem, "tCloudCacheUser.SelectResultSub: SelectedResultRoot not tResultSumList");
    if (aNodeID.ActivityCode() != 0) {
        fSelectedSubItem = lNode->SumList().ItemByID(aNodeID.ActivityCode());
        if (fSelectedSubItem)
            lNode =
                lAsList(fSelectedSubItem, "tCloudCacheUser.SelectResultSub: Activity-lResultNode not tResultSumList");
    }
    if (aNodeID.Module() != tEncodedIDsHelper::cNone && fSelectedSubItem)
        fSelectedSubItem = lNode->SumList().ItemByID(aNodeID.Module());
    if (aNodeID.Lesson() != tEncodedIDsHelper::cNone && fSelectedSubItem) {
        lNode = lAsList(fSelectedSubItem, "tCloudCacheUser.SelectResultSub: Module-lResultNode not tResultSumList");
        fSelectedSubItem = lNode->SumList().ItemByID(aNodeID.Lesson());
        if (fSelectedSubItem)
            fSelectedSubItem->CreateAndCalcDetailedResultIDs();
    }
}

float tCloudCacheUser::GetSortValue(tUserColumnID aColumn) const
{
    const tResultNodePtr lNode = GetSelectedResult();
    if (!lNode)
        return 0;
    switch (aColumn) {
    case tUserColumnID::uclCompletedLessons: return static_cast<float>(lNode->SumLessonsCompletedAll());
    case tUserColumnID::uclPassedLessons: return static_cast<float>(lNode->SumLessonsPassed());
    case tUserColumnID::uclTrainingTime: return static_cast<float>(lNode->SumDuration());
    case tUserColumnID::uclScoreBest: return static_cast<float>(lNode->SumScoreBestAttemptCompleted());
    case tUserColumnID::uclAttempts: return static_cast<float>(lNode->SumAttemptsAll());
    case tUserColumnID::uclScoreAll: return static_cast<float>(lNode->SumScoreAllAttempts());
    default: return 0;
    }
}
