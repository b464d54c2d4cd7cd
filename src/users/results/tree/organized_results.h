#pragma once

#include "users/results/tree/result_sum_list.h"

class tCourse;

/// The roots of one user's result tree. Add the roots, then the results, then calculate the sums.
class tOrganizedResults : public tResultSumBaseList {
public:
    tResultNodePtr AddMasterItemStatistics();
    tResultNodePtr AddMasterItemAllResults(std::shared_ptr<tResultMemoryList> aResultList);
    /// Free practice, with a child for each exercise.
    tResultNodePtr AddMasterItemCustomized();
    /// An empty root whose structure is to be guessed; free practice for the id 0.
    std::shared_ptr<tResultSumList> AddMasterItem(tResultGroupIDlist aGroupIDchain, tWorkbookID aCourseID);
    /// The root of a standard course, not added yet: built from its course file, or to be guessed from its results.
    /// Throws for a course that is no standard one.
    static std::shared_ptr<tCourseResultList> AddMasterItemStdCourse(tStdCourseIndexId aIndex, tWorkbookID aCourseID,
                                                                     bool aFromCourseFile);
    /// A root with every activity, module and lesson of the course. Failures are reported.
    void AddStructureFromCourse(const tCourse* aCourse, bool aIsActive);

    /// No record gets lost: one of an unknown course gets a root with a guessed structure.
    void AddResult(const tResultPtr& aResult);
    /// A failure is reported and leaves the remaining records out.
    void AddResults(const tResultMemoryList& aResultList);
    void CalculateAllSums();
    /// Recalculates the roots that are no courses. Null removes the filter.
    void ApplyFilter(const tFilterSettings* aFilter);

    /// The first root of that kind, or none.
    tResultNodePtr GetItemByContentType(tResultContentType aContentType) const;
    void Clear() override;

private:
    std::shared_ptr<tResultSumList> AddCourseRoot(const tCourse& aCourse);
    tResultNodePtr RootForUnknownCourse(const tResultInfo& aResult);
    std::shared_ptr<tCourseResultList> FindStdCourseRoot(tStdCourseIndexId aIndex) const;

    /// How many roots there were when the first record found none. Guessed standard courses are inserted there.
    int fMainItemCount = -1;
};
