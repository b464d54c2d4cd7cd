#pragma once

#include "foundation/datetime.h"

/// Counts the questions of one run. Only the first attempt at a question counts for the score. Calls out of order are
/// reported, and counted all the same.
class tExerciseStatistics {
public:
    explicit tExerciseStatistics(bool aUsesPercentScore) : fUsesPercentScore(aUsesPercentScore) {}

    void Clear();
    void QuestionIsNowAsked();
    /// Starts another attempt, unless one is still open.
    void QuestionIsNowRepeated();
    /// aResult is from 0 to 100.
    void QuestionIsNowAnswered(int aResult);

    int QuestionsAsked() const { return fQuestionsAsked; }
    int QuestionsAnswered() const { return fQuestionsAnswered; }
    /// The attempts at the present question, the first included.
    int QuestionRepeatedAsked() const { return fQuestionRepeatedAsked; }
    int QuestionRepeatedAnswered() const { return fQuestionRepeatedAnswered; }
    /// No question waits for its first answer.
    bool Answered() const { return fQuestionsAnswered == fQuestionsAsked; }
    /// Of the latest attempt; -1 after `Clear`.
    int LastResult() const { return fLastResult; }
    /// The sum of the first attempts' results.
    int TotalResultCount() const { return fTotalResultCount; }
    /// Their mean; 100 before the first answer.
    int TotalScore() const;
    /// What a result record stores: the mean with percent scoring, else the number of right answers.
    int CorrectAnswers() const;

private:
    bool fUsesPercentScore;
    int fLastResult = 0;
    int fTotalResultCount = 0;
    int fQuestionsAsked = 0;
    int fQuestionsAnswered = 0;
    int fQuestionRepeatedAsked = 0;
    int fQuestionRepeatedAnswered = 0;
};

/// Measures how long a run is practised, and how long its answers take. A span that is negative or a day or more
/// means that the clock was set, and is left out.
class tPracticeTime {
public:
    /// Starts a stretch, in place of one that is running.
    void Start();
    void Stop();
    bool IsRunning() const { return fLastStartDateTime > 0; }
    void QuestionPresented();
    void QuestionAnswered();
    /// Begins a new run, stopped. The finished stretches go to `TodaysDurationSum`; a running one is dropped.
    void NewRun();

    /// When the run was first started; 0 before that.
    tDateTime ExerciseBeginDateTime() const { return fExerciseBeginDateTime; }
    /// When the running stretch began; 0 while stopped.
    tDateTime LastStartDateTime() const { return fLastStartDateTime; }
    /// The finished stretches of this run.
    tDateTime DurationSum() const { return fDurationSum; }
    /// Those of the earlier runs.
    tDateTime TodaysDurationSum() const { return fTodaysDurationSum; }
    tDateTime AnswertimeSum() const { return fAnswertimeSum; }

private:
    tDateTime fExerciseBeginDateTime = 0;
    tDateTime fLastStartDateTime = 0;
    tDateTime fDurationSum = 0;
    tDateTime fTodaysDurationSum = 0;
    tDateTime fLastAnswerStartTime = 0;
    tDateTime fAnswertimeSum = 0;
};
