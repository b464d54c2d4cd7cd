#include "users/results/tree/result_sum_base.h"

#include "courses/strings.h"
#include "foundation/diagnostics.h"
#include "foundation/numeric.h"
#include "foundation/prog_str.h"
#include "users/strings.h"

#include <algorithm>

using enum tResultGroupIDtype;

tResultSumBase::tResultSumBase(tResultGroupIDlist aGroupIDchain, std::int64_t aIntegerID)
    : fGroupIDchain(aGroupIDchain), fGroupID(aIntegerID)
{
}

tResultGroupIDtype tResultSumBase::IDtype() const
{
    Assert(!fGroupIDchain.empty(), "tResultSumBase.GetIDtype");
    return fGroupIDchain[0];
}

tResultGroupIDtype tResultSumBase::GetSubIDtype() const
{
    Assert(fGroupIDchain.size() >= 2, "tResultSumBase.GetSubIDtype");
    return fGroupIDchain[1];
}

tResultGroupIDlist tResultSumBase::GetSubIDchain() const
{
    return fGroupIDchain.empty() ? fGroupIDchain : fGroupIDchain.subspan(1);
}

std::int64_t tResultSumBase::GetResultID(const tResultInfo& aResult, tResultGroupIDtype aIDType)
{
    switch (aIDType) {
    case rgiCourseID: return static_cast<std::int64_t>(aResult.UniqueCourseID);
    case rgiActivity: return Ord(aResult.ExerciseID);
    case rgiModule: return aResult.ModuleNumber;
    case rgiLesson: return aResult.LessonNumber - 1;
    default: return -1;
    }
}

QString tResultSumBase::TitleForResult(tResultGroupIDtype aIDType, const tResultInfo& aResult)
{
    switch (aIDType) {
    case rgiCourseID: return aResult.CourseTitle;
    case rgiActivity: return tProgStr::SectionLine(aResult.ExerciseID);
    case rgiModule: return ProgStr(str::ModuleNumber, aResult.ModuleNumber + 1);
    case rgiLesson: return aResult.LessonTitleWithPrefix();
    default: return "ERROR";
    }
}

bool tResultSumBase::ResultFitsHere(const tResultInfo& aResult) const
{
    return GetResultID(aResult, IDtype()) == fGroupID;
}

void tResultSumBase::CreateAndCalcDetailedResultIDs(const tFilterSettings* aResultFilter)
{
    AddDetailedResultItems(fDetailedResultIDs, aResultFilter);
}

void tResultSumBase::SetInstructionLessonCompleted()
{
    Assert(fIsInstructionLesson, "tResultSumBase.SetInstructionLessonCompleted");
    fSums.LessonsCompletedAll = fSums.LessonsPassed = fSums.LessonCount;
}

void tResultSumBase::AddSumsOf(const tResultSumBase& aNode)
{
    const tSums& lOther = aNode.fSums;
    fSums.UsesCorrectCount = fSums.UsesCorrectCount && lOther.UsesCorrectCount;
    fSums.QuestionsAnswered += lOther.QuestionsAnswered;
    fSums.QuestionsCorrectPercent += lOther.QuestionsCorrectPercent;
    fSums.BestAttemptCompleted += lOther.BestAttemptCompleted;
    fSums.AllAttemptsWeightedScore += lOther.AllAttemptsWeightedScore;
    fSums.AllAttemptsWeight += lOther.AllAttemptsWeight;
    fSums.Duration += lOther.Duration;
    fSums.AvgAnswerTime += lOther.AvgAnswerTime;
    fSums.LessonCount += lOther.LessonCount;
    fSums.LessonsPassed += lOther.LessonsPassed;
    fSums.LessonsCompletedAll += lOther.LessonsCompletedAll;
    fSums.LessonsCompletedResult += lOther.LessonsCompletedResult;
    fSums.LessonsAttempted += lOther.LessonsAttempted;
    fSums.AttemptsAll += lOther.AttemptsAll;
}

int tResultSumBase::SumQuestionsCorrect() const
{
    return Round(static_cast<double>(fSums.QuestionsCorrectPercent) / 100);
}

int tResultSumBase::SumScoreQuestions() const
{
    if (fSums.QuestionsAnswered <= 0)
        return 100;
    return Round(static_cast<double>(fSums.QuestionsCorrectPercent) / fSums.QuestionsAnswered);
}

int tResultSumBase::SumScoreAllAttempts() const
{
    if (fSums.AllAttemptsWeight <= 0)
        return 0;
    return Round(static_cast<double>(fSums.AllAttemptsWeightedScore) / fSums.AllAttemptsWeight);
}

int tResultSumBase::SumScoreBestAttemptCompleted() const
{
    if (fSums.LessonsCompletedResult <= 0)
        return 0;
    return Round(static_cast<double>(fSums.BestAttemptCompleted) / fSums.LessonsCompletedResult);
}

int tResultSumBase::PercentOfLessons(int aLessons) const
{
    if (!HasCourseProgress())
        return -1;
    return fSums.LessonCount <= 0 ? 0 : aLessons * 100 / fSums.LessonCount;
}

QString tResultSumBase::GetScorePercentStr(int aScorePercent)
{
    return OSFormat("%s: %d %%", ProgStr(str::ResultScore), aScorePercent);
}

tScoreValues tResultSumBase::GetScoreValues() const
{
    if (fContentType == tResultContentType::rctStatistics)
        return {SumScoreQuestionsStr(true), SumScoreQuestions()};
    if (!HasCourseProgress())
        return {SumScoreAllAttemptsStr(), SumScoreAllAttempts()};
    if (fSums.LessonsCompletedResult <= 0)
        return {ProgStr(str::ResultNotCompleted)};
    return {GetScorePercentStr(SumScoreBestAttemptCompleted()), SumScoreBestAttemptCompleted()};
}

QString tResultSumBase::SumScoreQuestionsStr(bool aIncludeCorrectTotal) const
{
    if (!aIncludeCorrectTotal)
        return GetScorePercentStr(SumScoreQuestions());
    Assert(fSums.UsesCorrectCount, "tResultSumBase.SumScoreQuestionsStr");
    return PercentText(SumScoreQuestions(), SumQuestionsCorrect(), fSums.QuestionsAnswered);
}

QString tResultSumBase::LessonsCompletedPercentStr(bool aIncludePrefix, bool aIncludeDetail) const
{
    if (!HasCourseProgress())
        return {};
    const int lPercent = LessonsCompletedPercent();
    const QString lText = aIncludePrefix ? ProgStr(str::PercentCompleted, lPercent) : PercentText(lPercent);
    return aIncludeDetail ? lText + OSFormat(" (%d/%d)", fSums.LessonsCompletedAll, fSums.LessonCount) : lText;
}

QString tResultSumBase::LessonsPassedPercentStr(bool aIncludePrefix) const
{
    if (!HasCourseProgress())
        WarnInternal("tResultSumBase.LessonsPassedPercentStr: HasCourseProgress=false");
    const int lPercent = LessonsPassedPercent();
    const QString lText = aIncludePrefix ? ProgStr(str::PercentCompleted, lPercent) : PercentText(lPercent);
    return lText + OSFormat("  (%d/%d)", fSums.LessonsPassed, fSums.LessonCount);
}

QString tResultSumBase::LessonsCompletedDetailStr() const
{
    if (fSums.LessonsPassed > 0)
        return ProgStr(str::LessonsCompletedOf, fSums.LessonsCompletedAll, fSums.LessonCount);
    return ProgStr(str::NumberOfLessons, fSums.LessonCount);
}

tResultNodePtr tResultSumBaseList::ItemByID(std::int64_t aID) const
{
    const auto lFound = std::ranges::find(fNodes, aID, &tResultSumBase::IDvalue);
    return lFound == fNodes.end() ? nullptr : *lFound;
}
