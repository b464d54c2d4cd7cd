#include "users/accounts/cloud_filtered_users.h"

#include "courses/assignments/assignments.h"
#include "courses/assignments/classes.h"
#include "foundation/clock.h"
#include "foundation/diagnostics.h"
#include "users/accounts/cloud_cache_users.h"
#include "users/results/result_file_list.h"
#include "users/results/tree/course_structure_checker.h"

#include <algorithm>

namespace {

/// The cache holds nothing else, but a list that was handed in might.
template <class F>
void ForEachCachedUser(const tCloudCacheUsers& aSource, const char* aWarning, F&& aVisit)
{
    for (const tUserPtr& lUser : aSource.Users()) {
        if (const auto lCached = std::dynamic_pointer_cast<tCloudCacheUser>(lUser))
            aVisit(lCached);
        else
            WarnInternal(aWarning);
    }
}

}  // namespace

void tCloudFilteredUsers::FilterList(const tCloudCacheUsers& aSourceUserList, int aClassID)
{
    fUsers.clear();
    if (aClassID < cAnyClassID)
        return;
    Guarded("tCloudFilteredUsers.FilterList", [&] {
        ForEachCachedUser(aSourceUserList, "tCloudFilteredUsers.FilterList: ClassID: User not tCloudCacheUser",
                          [&](const tCloudCacheUserPtr& aUser) {
                              if (aUser->CloudAccess() != tUserAccess::xsStudent)
                                  return;
                              const bool lIn = aClassID == cAnyClassID ? aUser->Classes().EnrolledClasses().empty()
                                                                       : aUser->Classes().IsEnrolled(aClassID);
                              if (lIn)
                                  fUsers.push_back(aUser);
                          });
    });
}

void tCloudFilteredUsers::FilterList(const tCloudCacheUsers& aSourceUserList, const QString& aAssignedCoursePath)
{
    fUsers.clear();
    if (aAssignedCoursePath.isEmpty())
        return;
    ForEachCachedUser(aSourceUserList, "tCloudFilteredUsers.FilterList: AssignedCoursePath: User not tCloudCacheUser",
                      [&](const tCloudCacheUserPtr& aUser) {
                          // Most students have no course of their own: that is no fault to report.
                          const tAssignmentTypeID lKey = aUser->PersonalAssignmentID();
                          const tAssignmentPtr lFirst =
                              gAssignments.Count(lKey) > 0 ? gAssignments.GetAssignment(0, lKey) : nullptr;
                          if (lFirst && lFirst->IsCoursePathEqual(aAssignedCoursePath))
                              fUsers.push_back(aUser);
                      });
}

void tCloudFilteredUsers::SortBy(tUserColumnID aColumn, bool aReversed)
{
    std::ranges::stable_sort(fUsers, [aColumn](const tCloudCacheUserPtr& aFirst, const tCloudCacheUserPtr& aSecond) {
        if (aColumn == tUserColumnID::uclName)
            return PrecedesByName(*aFirst, *aSecond);
        return aFirst->GetSortValue(aColumn) < aSecond->GetSortValue(aColumn);
    });
    if (aReversed)
        std::ranges::reverse(fUsers);
}

void tCloudFilteredUsers::CheckBuildOrganizedResults(const tCoursePathsByID& aAvailableCourseIDs)
{
    for (int lIndex = 0; lIndex < Count(); ++lIndex) {
        const tCloudCacheUserPtr& lUser = fUsers[lIndex];
        Guarded(OSFormat("tCloudFilteredUsers.FilterList i:%d", lIndex), [&] {
            const tDateTime lLastBuild = lUser->LastBuildOrganizedResults();
            const bool lChanged = lUser->CloudLastUserSyncLocaltime() > lLastBuild
                                  || (gClasses && gClasses->LastChange() > lLastBuild)
                                  || lUser->LastTimeResultsChanged() > lLastBuild;
            if (!lChanged)
                return;
            lUser->UpdateAvailableCourses(aAvailableCourseIDs);
            tOrganizedResults& lTree = lUser->GetOrganizedResults(true);
            lTree.AddResults(*lUser->GetResultList());
            lTree.CalculateAllSums();
        });
    }
}

void tCloudFilteredUsers::CheckGuessedCourseStructure()
{
    tCourseStructureChecker lChecker;
    for (const tCloudCacheUserPtr& lUser : fUsers)
        lChecker.CheckAddOrganizedResult(lUser->GetOrganizedResults());
    lChecker.VerifyAndConvert();
}

void tCloudFilteredUsers::ApplyResultFilter(const tFilterSettings* aResultFilter)
{
    for (const tCloudCacheUserPtr& lUser : fUsers)
        lUser->GetOrganizedResults().ApplyFilter(aResultFilter);
}

void tCloudFilteredUsers::SelectResultSub(tEncodedIDsHelper aNodeID)
{
    for (const tCloudCacheUserPtr& lUser : fUsers)
        lUser->SelectResultSub(aNodeID);
}

tUsersStatistics tCloudFilteredUsers::CalculateStatistics() const
{
    tUsersStatistics lStatistics{};
    if (fUsers.empty())
        return lStatistics;
    for (int lColumn = Ord(tUserColumnID::uclCompletedLessons); lColumn <= Ord(tUserColumnID::uclScoreAll); ++lColumn) {
        const auto lID = static_cast<tUserColumnID>(lColumn);
        std::vector<float> lValues;
        lValues.reserve(fUsers.size());
        for (const tCloudCacheUserPtr& lUser : fUsers)
            lValues.push_back(lUser->GetSortValue(lID));
        std::ranges::sort(lValues);
        float lSum = 0;
        for (const float lValue : lValues)
            lSum += lValue;
        const std::size_t lMiddle = lValues.size() / 2;
        lStatistics[lID].Average = lSum / static_cast<float>(lValues.size());
        lStatistics[lID].Median =
            lValues.size() % 2 == 1 ? lValues[lMiddle] : (lValues[lMiddle - 1] + lValues[lMiddle]) / 2;
    }
    return lStatistics;
}

QStringList tCloudFilteredUsers::GetResultRequestList(int aMinSecSinceLast)
{
    const tDateTime lNow = Now();
    const tDateTime lThreshold = lNow - static_cast<tDateTime>(aMinSecSinceLast) / cSecondsPerDay;
    QStringList lNames;
    for (const tCloudCacheUserPtr& lUser : fUsers) {
        if (lUser->LastResultSyncLocaltime() < lThreshold) {
            lNames << lUser->CloudUsername();
            lUser->SetLastResultSyncLocaltime(lNow);
        }
    }
    return lNames;
}

void tCloudFilteredUsers::GetTeacherAssignedCourses(QStringList& aCourseList) const
{
    for (const tCloudCacheUserPtr& lUser : fUsers)
        gAssignments.GetAssignedCourses(lUser->PersonalAssignmentID(), aCourseList);
}

void tCloudFilteredUsers::GetCourseIDsInResults(std::vector<tWorkbookID>& aCourseIDlist) const
{
    for (const tCloudCacheUserPtr& lUser : fUsers)
        lUser->GetResultList()->AddCourseIDsInList(aCourseIDlist);
}

void tCloudFilteredUsers::GetEnrolledClasses(tArrayOfClassID& aClassIdList) const
{
    for (const tCloudCacheUserPtr& lUser : fUsers) {
        for (const int lClassID : lUser->Classes().EnrolledClasses()) {
            if (std::ranges::find(aClassIdList, lClassID) == aClassIdList.end())
                aClassIdList.push_back(lClassID);
        }
    }
}

QString tCloudFilteredUsers::GetFullNamesListStr() const
{
    if (fUsers.empty())
        return "-";
    QStringList lNames;
    for (const tCloudCacheUserPtr& lUser : fUsers)
        lNames << lUser->FirstLastName();
    return lNames.join(", ");
}
