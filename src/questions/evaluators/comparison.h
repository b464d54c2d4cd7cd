#pragma once

#include "questions/evaluators/answer_evaluator.h"
#include "questions/generators/interval_comparison.h"

/// Scores the choice between two intervals, and marks them in the question voice.
class tAEIntervalComparison : public tBasicAnswerEvaluator {
public:
    /// The larger interval.
    tOptionIndex QuestionOption() const { return fQuestionOption; }
    void SetQuestionOption(tOptionIndex aOption) { fQuestionOption = aOption; }
    /// The interval that the user chose.
    tOptionIndex UserAnswerOption() const { return fUserAnswerOption; }
    void SetUserAnswerOption(tOptionIndex aOption) { fUserAnswerOption = aOption; }

protected:
    int EvaluateVoice(tVoiceStaff& aQuestionVoice, tVoiceListQuestion& aVoiceList) override;

private:
    tOptionIndex fQuestionOption = tOptionIndex::biNone;
    tOptionIndex fUserAnswerOption = tOptionIndex::biNone;
};
