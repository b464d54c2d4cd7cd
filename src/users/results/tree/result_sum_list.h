#pragma once

#include "courses/course_defs.h"
#include "users/results/tree/result_sum_base.h"

/// An inner node. It grows a child for a record that none of its children takes.
class tResultSumList : public tResultSumBase {
public:
    using tResultSumBase::tResultSumBase;

    tResultSumBaseList& SumList() { return fSumList; }
    const tResultSumBaseList& SumList() const { return fSumList; }
    /// Appends a child, which is a `tResultList` on the last level. Throws unless `aIDType` is that of the next level.
    tResultNodePtr AddElement(tResultGroupIDtype aIDType, std::int64_t aIntegerID, const QString& aTitle = {});
    /// Rebuilds a course's root from its records, with the activities on top.
    void ConvertToExerciseBasedCourse();

    void SetContentType(tResultContentType aType) override;
    tResultAddReturnValue AddResultHere(const tResultPtr& aResult) override;
    void CollectResults(tResultMemoryList& aResults) const override;
    void AddDetailedResultItems(tDetailedResultIDs& aDetailedItems,
                                const tFilterSettings* aResultFilter = nullptr) const override;
    void CalculateSums(const tFilterSettings* aFilter = nullptr) override;

private:
    void WarnOfExtension(const tResultInfo& aResult) const;
    void CompleteInstructionLessons();

    tResultSumBaseList fSumList;
};

/// The root that lists, for each type of tone definition, how each definition fared.
class tResultListStatistics : public tResultSumList {
public:
    tResultListStatistics();

    /// Notes the record's details but never claims it, so that it still reaches its course.
    tResultAddReturnValue AddResultHere(const tResultPtr& aResult) override;
};

/// The root of a standard course, whose editions have different ids but share their results.
class tCourseResultList : public tResultSumList {
public:
    tCourseResultList(tStdCourseIndexId aCourseIndexID, tResultGroupIDlist aGroupIDchain, tWorkbookID aCourseID);

    tStdCourseIndexId CourseIndexID() const { return fCourseIndexID; }
    void AddCourseID(tWorkbookID aCourseID) { fIDsAddedHere.push_back(aCourseID); }
    bool ResultFitsHere(const tResultInfo& aResult) const override;

private:
    tStdCourseIndexId fCourseIndexID;
    std::vector<tWorkbookID> fIDsAddedHere;
};
