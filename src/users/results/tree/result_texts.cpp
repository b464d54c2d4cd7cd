#include "users/results/tree/result_texts.h"

#include "foundation/prog_str.h"
#include "users/results/tree/result_list.h"
#include "users/strings.h"

using enum tResultColumnID;
using enum tUserProcentBarIndex;
using enum tUserTextFieldIndex;

namespace {

constexpr int cNoBar = -1;

QString ScoreWithBasis(int aPercent, const QString& aBasis)
{
    return OSFormat("%d %% (%s)", aPercent, aBasis);
}

void ClearUserValues(tUserTextValues& aTexts, tUserPercentValues& aPercents)
{
    for (const auto lField : {tfiCompletedLessons, tfiPassedLessons, tfiTrainingTime, tfiAttempts, tfiAttemptedLessons})
        aTexts[lField].clear();
    aTexts[tfiScoreBest] = aTexts[tfiScoreAll] = ProgStr(str::NoResults);
    for (const auto lBar : {pbiCompletedLessons, pbiPassedLessons, pbiScoreBest, pbiScoreAll})
        aPercents[lBar] = cNoBar;
}

void SetAttemptValues(const tResultSumBase& aNode, tUserTextValues& aTexts, tUserPercentValues& aPercents)
{
    aPercents[pbiScoreAll] = aNode.SumScoreAllAttempts();
    aTexts[tfiScoreAll] =
        ScoreWithBasis(aPercents[pbiScoreAll], ProgStr(str::NumberOfAttempts, aNode.SumAttemptsAll()));
    if (aNode.ContentType() == tResultContentType::rctStatistics)
        return;
    aTexts[tfiTrainingTime] = DurationToStrHM(aNode.SumDuration());
    aTexts[tfiAttempts] = QString::number(aNode.SumAttemptsAll());
    if (aNode.IDtype() != tResultGroupIDtype::rgiLesson)
        aTexts[tfiAttemptedLessons] = ProgStr(str::NumberOfLessons, aNode.SumLessonsAttempted());
}

}  // namespace

QString ResultColumnCaption(tResultColumnID aColumn)
{
    switch (aColumn) {
    case cidTitle: return tProgStr::LineNoColon(str::TitleLabel);
    case cidAttempts: return ProgStr(str::ResultAttempts);
    case cidScore: return ProgStr(str::ResultScore);
    case cidDate: return ProgStr(str::ResultDate);
    case cidTime: return ProgStr(str::ResultTime);
    case cidCourse: return ProgStr(str::ResultCourse);
    case cidActivity: return ProgStr(str::ResultActivity);
    case cidDuration: return ProgStr(str::ResultDuration);
    case cidAvgAnswTimer: return ProgStr(str::ResultAnswerTime);
    default: return "ERROR";
    }
}

tResultTextValues GetResultTextValues(const tResultInfo& aResult, const tResultList* aResultList)
{
    tResultTextValues lTexts;
    lTexts[cidTitle] = aResult.IsCustomizedResult() ? aResult.LessonTitle : aResult.LessonTitleWithPrefix();
    lTexts[cidAttempts] = aResultList ? QString::number(aResultList->ResultList().Count()) : QString();
    lTexts[cidScore] = aResult.ResultPercentStr();
    lTexts[cidDate] = DateToStr(aResult.DateTime);
    lTexts[cidTime] = TimeToStrShort(aResult.DateTime);
    lTexts[cidCourse] = aResult.CourseTitle;
    lTexts[cidActivity] = tProgStr::SectionLine(aResult.ExerciseID);
    lTexts[cidDuration] = DurationToStrHMS(aResult.Duration);
    lTexts[cidAvgAnswTimer] = SecondsToStr(aResult.AverageAnswerTime());
    return lTexts;
}

void tResultCalcValues::SetValues(const tResultInfo& aResult, const tResultList* aResultList)
{
    fIsMainResult = aResultList != nullptr;
    fIsCompleted = aResultList ? aResultList->SumLessonsCompletedResult() > 0 : aResult.IsCompleted();
    fTextValues = GetResultTextValues(aResult, aResultList);
    if (fIsMainResult && !fIsCompleted)
        fTextValues[cidScore] = ProgStr(str::ResultNotCompleted);
}

QString UserColumnCaption(tUserColumnID aColumn)
{
    using enum tUserColumnID;
    switch (aColumn) {
    case uclName: return ProgStr(str::StudentName);
    case uclCompletedLessons: return ProgStr(str::CompletedLessons);
    case uclPassedLessons: return ProgStr(str::PassedLessons);
    case uclTrainingTime: return tProgStr::LineNoColon(str::TrainingTimeLabel);
    case uclScoreBest: return ProgStr(str::ScoreBestAttempts);
    case uclAttempts: return ProgStr(str::ResultAttempts);
    case uclScoreAll: return ProgStr(str::ScoreAllAttempts);
    default: return "ERROR";
    }
}

void GetUserTextFieldValues(const tResultSumBase* aNode, tUserTextValues& aTexts, tUserPercentValues& aPercents)
{
    ClearUserValues(aTexts, aPercents);
    if (!aNode)
        return;
    if (aNode->HasCourseProgress()) {
        aPercents[pbiCompletedLessons] = aNode->LessonsCompletedPercent();
        aPercents[pbiPassedLessons] = aNode->LessonsPassedPercent();
        aTexts[tfiCompletedLessons] = aNode->LessonsCompletedPercentStr(false, true);
        aTexts[tfiPassedLessons] = aNode->LessonsPassedPercentStr(false);
    }
    if (aNode->SumQuestionsAnswered() > 0) {
        SetAttemptValues(*aNode, aTexts, aPercents);
        aTexts[tfiScoreBest] = ProgStr(str::ResultNotCompleted);
    }
    if (const int lCompleted = aNode->SumLessonsCompletedResult(); lCompleted > 0) {
        aPercents[pbiScoreBest] = aNode->SumScoreBestAttemptCompleted();
        aTexts[tfiScoreBest] = ScoreWithBasis(aPercents[pbiScoreBest], ProgStr(str::NumberOfLessons, lCompleted));
    }
}
