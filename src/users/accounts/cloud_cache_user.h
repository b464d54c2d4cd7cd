#pragma once

#include "users/accounts/user_info.h"
#include "users/results/tree/encoded_ids.h"

#include <QStringList>

#include <map>

class tMergedRootItem;

/// Where the courses with those ids are to be had.
using tCoursePathsByID = std::map<tWorkbookID, QString>;

/// A student as the teacher's machine keeps it, with the results that have been downloaded.
class tCloudCacheUser final : public tUserInfo {
public:
    /// Also derives the user's id from the name.
    void SetCloudUsername(const QString& aName) override;

    /// Whether the service's last complete list had the student.
    bool CloudUserExists() const { return fCloudUserExists; }
    void SetCloudUserExists(bool aValue) { fCloudUserExists = aValue; }
    /// Whoever changes the result list sets it, so that the tree is built again.
    tDateTime LastTimeResultsChanged() const { return fLastTimeResultsChanged; }
    void SetLastTimeResultsChanged(tDateTime aTime) { fLastTimeResultsChanged = aTime; }
    /// When the service was last asked for the results.
    tDateTime LastResultSyncLocaltime() const { return fLastResultSyncLocaltime; }
    void SetLastResultSyncLocaltime(tDateTime aTime) { fLastResultSyncLocaltime = aTime; }

    /// Loaded on first use.
    std::shared_ptr<tResultFileList> GetResultList() override;
    /// Notes the courses in which the student has results, so that the next tree has their true structure.
    void UpdateAvailableCourses(const tCoursePathsByID& aAvailableCourses);

    const tResultNodePtr& SelectedResultRoot() const { return fSelectedRootItem; }
    const tResultNodePtr& SelectedResultSub() const { return fSelectedSubItem; }
    tResultNodePtr GetSelectedResult() const override
    {
        return fSelectedSubItem ? fSelectedSubItem : fSelectedRootItem;
    }
    /// Selects the student's own root of that kind. Null selects nothing.
    void SelectResultRoot(const tMergedRootItem* aMergedRootItem);
    /// Selects a node below that root, or none when the student's tree lacks it.
    void SelectResultSub(tEncodedIDsHelper aNodeID);
    /// Of the selected node; 0 without one, and for a column that has no number.
    float GetSortValue(tUserColumnID aColumn) const;

private:
    void BuildOrganizedResults(tOrganizedResults& aResults) override;
    void ClearResultSelection() override;
    void AddCourse(tOrganizedResults& aResults, const QString& aPath, tCourseCategory aCategory);
    void AddAssignedCourses(tOrganizedResults& aResults, const tAssignmentTypeID& aAssignee);

    bool fCloudUserExists = false;
    tDateTime fLastTimeResultsChanged = 0;
    tDateTime fLastResultSyncLocaltime = cNeverHappened;
    tResultNodePtr fSelectedSubItem;
    QStringList fAvailableCourses;
};

using tCloudCacheUserPtr = std::shared_ptr<tCloudCacheUser>;
