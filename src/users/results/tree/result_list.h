#pragma once

#include "users/results/tree/result_sum_base.h"

/// A leaf: the records of one lesson, activity or tone definition.
class tResultList : public tResultSumBase {
public:
    tResultList(tResultGroupIDlist aGroupIDchain, std::int64_t aIntegerID);

    tResultMemoryList& ResultList() { return *fResultList; }
    const tResultMemoryList& ResultList() const { return *fResultList; }
    /// Only in a course: the highest score, the latest of equals; a completed attempt beats any that is not.
    const tResultPtr& BestResult() const { return fBestResult; }
    tPassStatus PassStatus() const { return fPassStatus; }
    tExerciseID ExerciseID() const { return fExerciseID; }
    void SetExerciseID(tExerciseID aExercise) { fExerciseID = aExercise; }

    tResultAddReturnValue AddResultHere(const tResultPtr& aResult) override;
    void CollectResults(tResultMemoryList& aResults) const override;
    void AddDetailedResultItems(tDetailedResultIDs& aDetailedItems,
                                const tFilterSettings* aResultFilter = nullptr) const override;
    void CalculateSums(const tFilterSettings* aFilter = nullptr) override;
    void SetInstructionLessonCompleted() override;

protected:
    tResultList(tResultGroupIDlist aGroupIDchain, std::int64_t aIntegerID,
                std::shared_ptr<tResultMemoryList> aResultList);

private:
    void SumLesson();
    void SumBestResult();
    void SumToneDefinition(const tFilterSettings* aFilter);
    void SumAttempts(const tFilterSettings* aFilter);

    std::shared_ptr<tResultMemoryList> fResultList;
    tResultPtr fBestResult;
    tPassStatus fPassStatus = tPassStatus::pasNotSet;
    tExerciseID fExerciseID = tExerciseID::excNone;
};

/// The root that shows a user's own list as it is, and so takes no record itself.
class tResultListAll : public tResultList {
public:
    explicit tResultListAll(std::shared_ptr<tResultMemoryList> aResultList);

    bool ResultFitsHere(const tResultInfo&) const override { return false; }
};
