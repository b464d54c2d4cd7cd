#pragma once

#include "users/accounts/cloud_cache_user.h"

class tCloudCacheUsers;
class tFilterSettings;

using tUsersStatistics = tEnumArray<tUserColumnID, tUserColumnStatistics>;

/// The students whom a teacher's screen shows. They stay valid when the cache drops them.
class tCloudFilteredUsers {
public:
    int Count() const { return static_cast<int>(fUsers.size()); }
    bool IsEmpty() const { return fUsers.empty(); }
    const tCloudCacheUserPtr& operator[](int aIndex) const { return fUsers.at(aIndex); }
    auto begin() const { return fUsers.begin(); }
    auto end() const { return fUsers.end(); }
    void Add(tCloudCacheUserPtr aUser) { fUsers.push_back(std::move(aUser)); }
    void Clear() { fUsers.clear(); }

    /// The students of a class; for -1 those who are in none, and below that nobody.
    void FilterList(const tCloudCacheUsers& aSourceUserList, int aClassID);
    /// The users to whom that course is assigned personally.
    void FilterList(const tCloudCacheUsers& aSourceUserList, const QString& aAssignedCoursePath);
    void SortBy(tUserColumnID aColumn, bool aReversed);

    /// Builds and sums the trees of the students whose profile, classes or results have changed since their last.
    void CheckBuildOrganizedResults(const tCoursePathsByID& aAvailableCourseIDs);
    /// Corrects each student's guessed courses by what the others' results show.
    void CheckGuessedCourseStructure();
    /// Null removes the filter.
    void ApplyResultFilter(const tFilterSettings* aResultFilter);
    void SelectResultSub(tEncodedIDsHelper aNodeID);
    /// Of the selected nodes.
    tUsersStatistics CalculateStatistics() const;

    /// The user names of those whose results have not been asked for that long; they now count as asked for.
    QStringList GetResultRequestList(int aMinSecSinceLast);

    // These three add to the list that they are given.
    void GetTeacherAssignedCourses(QStringList& aCourseList) const;
    void GetCourseIDsInResults(std::vector<tWorkbookID>& aCourseIDlist) const;
    void GetEnrolledClasses(tArrayOfClassID& aClassIdList) const;
    /// "-" for nobody.
    QString GetFullNamesListStr() const;

private:
    std::vector<tCloudCacheUserPtr> fUsers;
};
