#pragma once

#include "questions/evaluators/answer_evaluator.h"

/// Scores the sung or played pitches of a `tVoiceListPitch` by how long each note was in tune, and marks the question
/// voice. It writes no message.
class tAEPitch : public tBasicAnswerEvaluator {
public:
    /// Among the `EvaluatedNotes`; -1 before the first evaluation.
    int CorrectNotes() const { return fCorrectNotes; }

protected:
    int EvaluateVoice(tVoiceStaff& aQuestionVoice, tVoiceListQuestion& aVoiceList) override;

private:
    int fCorrectNotes = -1;
};
