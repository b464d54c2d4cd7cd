#pragma once

#include "engine/exercises/exc_base.h"

class tVGRhythmCorrection;
class tVoiceEdit;
class tVoiceListEdit;

/// A rhythm is written on a percussion line, and a played version of it differs in a few notes. The student marks
/// each written note that was changed; the exercise scores the marks itself.
class tExcRhythmCorrection : public tExcBase {
public:
    explicit tExcRhythmCorrection(iExerciseHost& aHost);

    void SetAnswered(bool aValue) override;
    void ResetExercise() override;
    void MakeExample(tVoiceListQuestion& aVoiceList, int aSelectedIndex) override;
    void NewQuestion() override;
    void RepeatQuestion() override { PlayQuestion(); }
    void Button2Function() override { PlayVersion(piQuestionAskVariant); }
    void Button3Function() override { EvaluateAnswer(); }
    void AutoNewQuestionTimerTimer() override { NewQuestion(); }
    void EvaluateAnswer() override;
    void StopQuestion(bool aStoppedByUser, bool aEndOfPlayback) override;

    /// A list of another kind is a fault.
    tVoiceListEdit& GetEditVoiceList() const;

protected:
    void LanguageChanged() override;
    std::shared_ptr<tVoiceListQuestion> CreateVoicelist() override;
    void ConfigAVoicelist(tVoiceListQuestion& aVoiceList) override;
    void UpdateInfoText() override;
    void SetShowAnswer(bool aValue) override;
    void UpdateExerciseFromExSetup() override;
    void MakeQuestion() override;

private:
    static constexpr int cBtnPlayOriginal = 2;
    static constexpr int cBtnEvaluate = 3;

    void PlayQuestion();
    void PlayVersion(tPlayItem aPlayItem);
    std::shared_ptr<tVoiceEdit> WrittenVoice() const;
    tVoicePtr ChangedVoice() const;
    void SetVersionLabels(tVoiceListQuestion& aVoiceList) const;

    tVGRhythmCorrection& fVGRhythmCorrection;
};
