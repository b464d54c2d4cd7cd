#include "users/results/tree/result_list.h"

#include "users/results/result_filter.h"

#include <algorithm>

using enum tResultContentType;

namespace {

bool IsAtLeastAsGood(const tResultInfo& aResult, const tResultInfo& aOther)
{
    if (aResult.IsCompleted() != aOther.IsCompleted())
        return aResult.IsCompleted();
    return aResult.ResultPercent() >= aOther.ResultPercent();
}

/// How much of its lesson an attempt covers.
float WeightOf(const tResultInfo& aResult)
{
    if (aResult.QuestionsInLesson <= 0)
        return 1;
    return static_cast<float>(
        std::min(1.0, static_cast<double>(aResult.QuestionsAnswered) / aResult.QuestionsInLesson));
}

/// 100 for each correct answer.
int CorrectPercentOf(const tResultInfo& aResult, bool aUsesCorrectCount)
{
    return aUsesCorrectCount ? aResult.CorrectAnswers * 100 : aResult.ResultPercent() * aResult.QuestionsAnswered;
}

}  // namespace

tResultList::tResultList(tResultGroupIDlist aGroupIDchain, std::int64_t aIntegerID)
    : tResultList(aGroupIDchain, aIntegerID, std::make_shared<tResultMemoryList>())
{
}

tResultList::tResultList(tResultGroupIDlist aGroupIDchain, std::int64_t aIntegerID,
                         std::shared_ptr<tResultMemoryList> aResultList)
    : tResultSumBase(aGroupIDchain, aIntegerID), fResultList(std::move(aResultList))
{
}

tResultAddReturnValue tResultList::AddResultHere(const tResultPtr& aResult)
{
    if (!ResultFitsHere(*aResult))
        return tResultAddReturnValue::rarNoFitHere;
    fResultList->Add(aResult);
    if (fExerciseID == tExerciseID::excNone)
        fExerciseID = aResult->ExerciseID;
    if (HasCourseProgress() && (!fBestResult || IsAtLeastAsGood(*aResult, *fBestResult)))
        fBestResult = aResult;

    const bool lGuessIsWrong = ContentType() == rctGuessMixedMode && fExerciseID != aResult->ExerciseID;
    return lGuessIsWrong ? tResultAddReturnValue::rarCourseNotMixedMode : tResultAddReturnValue::rarWasAdded;
}

void tResultList::CollectResults(tResultMemoryList& aResults) const
{
    for (const tResultPtr& lResult : *fResultList)
        aResults.Add(lResult);
}

void tResultList::AddDetailedResultItems(tDetailedResultIDs& aDetailedItems, const tFilterSettings* aResultFilter) const
{
    for (const tResultPtr& lResult : *fResultList) {
        if (aResultFilter && !aResultFilter->ResultAccepted(*lResult))
            continue;
        for (const tDetailedResultItem& lItem : lResult->DetailedResult)
            aDetailedItems.CheckAddDetailedItem(lResult->ExerciseID, lItem.ID, lItem.Name);
    }
}

void tResultList::CalculateSums(const tFilterSettings* aFilter)
{
    fSums = {};
    if (HasCourseProgress())
        SumLesson();
    else if (ContentType() == rctStatistics)
        SumToneDefinition(aFilter);
    else
        SumAttempts(aFilter);
}

void tResultList::SetInstructionLessonCompleted()
{
    tResultSumBase::SetInstructionLessonCompleted();
    fPassStatus = tPassStatus::pasPassed;
}

void tResultList::SumLesson()
{
    fSums.LessonCount = 1;
    if (fResultList->IsEmpty())
        return;
    fSums.LessonsAttempted = 1;
    fSums.AttemptsAll = fResultList->Count();
    fSums.UsesCorrectCount = ResultList()[0]->UsesCorrectCount();
    for (const tResultPtr& lResult : *fResultList) {
        const float lWeight = WeightOf(*lResult);
        fSums.Duration += lResult->Duration;
        fSums.AllAttemptsWeight += lWeight;
        fSums.AllAttemptsWeightedScore += lWeight * static_cast<float>(lResult->ResultPercent());
    }
    if (fBestResult)
        SumBestResult();
}

void tResultList::SumBestResult()
{
    const tResultInfo& lBest = *fBestResult;
    if (lBest.IsCompleted()) {
        fSums.LessonsCompletedAll = fSums.LessonsCompletedResult = 1;
        fSums.LessonsPassed = lBest.IsPassed() ? 1 : 0;
        fSums.BestAttemptCompleted = lBest.ResultPercent();
    }
    fSums.QuestionsCorrectPercent = CorrectPercentOf(lBest, fSums.UsesCorrectCount);
    fSums.QuestionsAnswered = lBest.QuestionsAnswered;
    fSums.AvgAnswerTime = lBest.AverageAnswerTime();
    fPassStatus = lBest.PassStatus();
}

void tResultList::SumToneDefinition(const tFilterSettings* aFilter)
{
    for (const tResultPtr& lResult : *fResultList) {
        if (aFilter && !aFilter->ResultAccepted(*lResult, true))
            continue;
        fSums.Duration += lResult->Duration;
        if (const int lIndex = lResult->DetailedResultIndexOfID(static_cast<int>(IDvalue())); lIndex >= 0) {
            fSums.QuestionsAnswered += lResult->DetailedResult[lIndex].Total;
            fSums.QuestionsCorrectPercent += lResult->DetailedResult[lIndex].Correct * 100;
        }
    }
}

void tResultList::SumAttempts(const tFilterSettings* aFilter)
{
    tDateTime lAnswerTime = 0;
    for (const tResultPtr& lResult : *fResultList) {
        if (aFilter && !aFilter->ResultAccepted(*lResult))
            continue;
        const int lPercent = lResult->ResultPercent();
        lAnswerTime += lResult->AnswerTime;
        fSums.QuestionsAnswered += lResult->QuestionsAnswered;
        fSums.Duration += lResult->Duration;
        fSums.QuestionsCorrectPercent += CorrectPercentOf(*lResult, lResult->UsesCorrectCount());
        fSums.UsesCorrectCount = fSums.UsesCorrectCount && lResult->UsesCorrectCount();
        fSums.AllAttemptsWeightedScore += static_cast<float>(lPercent);
        ++fSums.AttemptsAll;
        if (!lResult->IsCustomizedResult()) {
            ++fSums.LessonCount;
            fSums.LessonsPassed += lPercent >= lResult->DowngradeScore ? 1 : 0;
        }
    }
    fSums.AllAttemptsWeight = static_cast<float>(fSums.AttemptsAll);
    fSums.AvgAnswerTime = fSums.QuestionsAnswered > 0 ? lAnswerTime / fSums.QuestionsAnswered : 0;
}

tResultListAll::tResultListAll(std::shared_ptr<tResultMemoryList> aResultList)
    : tResultList(result_chain::cAllResults, 0, std::move(aResultList))
{
}
