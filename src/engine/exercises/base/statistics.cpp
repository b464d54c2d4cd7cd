#include "engine/exercises/base/statistics.h"

#include "foundation/clock.h"
#include "foundation/diagnostics.h"

void tExerciseStatistics::Clear()
{
    fQuestionsAsked = 0;
    fQuestionsAnswered = 0;
    fQuestionRepeatedAsked = 0;
    fQuestionRepeatedAnswered = 0;
    fLastResult = -1;
    fTotalResultCount = 0;
}

void tExerciseStatistics::QuestionIsNowAsked()
{
    if (fQuestionsAsked != fQuestionsAnswered)
        WarnInternal("tExerciseStatistics.QuestionIsNowAsked: QuestionsAsked:%d <> QuestionsAnswered:%d",
                     fQuestionsAsked, fQuestionsAnswered);
    ++fQuestionsAsked;
    fQuestionRepeatedAsked = 1;
    fQuestionRepeatedAnswered = 0;
}

void tExerciseStatistics::QuestionIsNowRepeated()
{
    const bool lAnswered = fQuestionsAnswered == fQuestionsAsked;
    if (lAnswered && fQuestionRepeatedAnswered == fQuestionRepeatedAsked) {
        ++fQuestionRepeatedAsked;
        return;
    }
    // The playback of an attempt that waits for its answer is only heard again.
    const bool lQuestionPending = fQuestionsAsked - 1 == fQuestionsAnswered;
    const bool lAttemptPending = lAnswered && fQuestionRepeatedAsked == fQuestionRepeatedAnswered + 1;
    if (!lQuestionPending && !lAttemptPending)
        WarnInternal("tExerciseStatistics.QuestionIsNowRepeated: QAsk:%d QAnsw:%d RAsk:%d RAnsw:%d", fQuestionsAsked,
                     fQuestionsAnswered, fQuestionRepeatedAsked, fQuestionRepeatedAnswered);
}

void tExerciseStatistics::QuestionIsNowAnswered(int aResult)
{
    fLastResult = aResult;
    // Only the first attempt counts for the score of the run.
    if (fQuestionRepeatedAsked == 1) {
        ++fQuestionsAnswered;
        fTotalResultCount += aResult;
    }
    ++fQuestionRepeatedAnswered;
    if (fQuestionsAnswered != fQuestionsAsked)
        WarnInternal("tExerciseStatistics.QuestionIsNowAnswered: QuestionsAnswered:%d <> QuestionsAsked:%d",
                     fQuestionsAnswered, fQuestionsAsked);
    if (fQuestionRepeatedAnswered != fQuestionRepeatedAsked)
        WarnInternal(
            "tExerciseStatistics.QuestionIsNowAnswered: QuestionRepeatedAnswered:%d <> QuestionRepeatedAsked:%d",
            fQuestionRepeatedAnswered, fQuestionRepeatedAsked);
}

int tExerciseStatistics::TotalScore() const
{
    if (fQuestionsAnswered <= 0)
        return 100;
    if (fUsesPercentScore)
        return fTotalResultCount / fQuestionsAnswered;
    return (fTotalResultCount + fQuestionsAnswered / 2) / fQuestionsAnswered;
}

int tExerciseStatistics::CorrectAnswers() const
{
    if (!fUsesPercentScore)
        return fTotalResultCount / 100;
    return fQuestionsAnswered > 0 ? fTotalResultCount / fQuestionsAnswered : 0;
}

namespace {

/// A span counts only when the clock has not been set meanwhile.
bool IsPlausibleSpan(tDateTime aSpan)
{
    return aSpan > 0 && aSpan < 1;
}

}  // namespace

void tPracticeTime::Start()
{
    const tDateTime lNow = Now();
    if (fExerciseBeginDateTime < 1)
        fExerciseBeginDateTime = lNow;
    fLastStartDateTime = lNow;
}

void tPracticeTime::Stop()
{
    if (fLastStartDateTime <= 0)
        return;
    if (const tDateTime lSpan = Now() - fLastStartDateTime; IsPlausibleSpan(lSpan))
        fDurationSum += lSpan;
    fLastStartDateTime = 0;
}

void tPracticeTime::QuestionPresented()
{
    fLastAnswerStartTime = Now();
}

void tPracticeTime::QuestionAnswered()
{
    if (const tDateTime lSpan = Now() - fLastAnswerStartTime; fLastAnswerStartTime > 0 && IsPlausibleSpan(lSpan))
        fAnswertimeSum += lSpan;
    fLastAnswerStartTime = 0;
}

void tPracticeTime::NewRun()
{
    fLastStartDateTime = 0;
    fExerciseBeginDateTime = 0;
    fTodaysDurationSum += fDurationSum;
    fDurationSum = 0;
    fAnswertimeSum = 0;
}
