#pragma once

#include "questions/evaluators/answer_evaluator.h"

/// Scores the written rhythm of every answer voice, and marks the notes of its question voice.
class tAERhythmDictation : public tBasicAnswerEvaluator {
public:
    /// Without it only the starts of the notes count, so a rest may be written as part of the note before it.
    void SetEvaluateNoteLength(bool aValue) { fEvaluateNoteLength = aValue; }

protected:
    int EvaluateList(tVoiceListQuestion& aVoiceList) override;
    int EvaluatePair(tVoiceStaff& aAnswerVoice, tVoiceStaff& aQuestionVoice) override;

private:
    int fCorrectNotes = 0;
    bool fEvaluateNoteLength = false;
};
