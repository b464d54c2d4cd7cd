#pragma once

#include "questions/evaluators/answer_evaluator.h"

class tVoiceListRhythm;

/// Scores the claps of a `tVoiceListRhythm` by their distance from the notes of its selected question voice, and marks
/// both. Use the `Evaluate` that takes the list alone.
class tAERhythmClaps : public tBasicAnswerEvaluator {
public:
    /// Throws for a setup that is no `tRhythmExSetup`.
    void Init(const std::shared_ptr<tExSetupBase>& aExSetup) override;
    /// The releases of the claps count too.
    void SetEvaluateNoteLength(bool aValue) { fEvaluateNoteLength = aValue; }

protected:
    int EvaluateVoice(tVoiceStaff&, tVoiceListQuestion& aVoiceList) override { return EvaluateList(aVoiceList); }
    int EvaluateList(tVoiceListQuestion& aVoiceList) override;

private:
    int ScoreClaps(tVoiceListRhythm& aVoiceList);

    bool fEvaluateNoteLength = false;
};
