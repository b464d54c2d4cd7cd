#pragma once

#include "engine/exercises/exc_base.h"
#include "questions/generators/interval_comparison.h"

class tAEIntervalComparison;
class tChordExSetup;

/// Two intervals, A and B, are played one after the other, and the student says which is the larger by pressing the
/// answer button of A or of B. After the answer, the buttons play the intervals again.
class tExcIntervalComparison : public tExcBase {
public:
    explicit tExcIntervalComparison(iExerciseHost& aHost);

    void ResetExercise() override;
    void UpdateGUIfromExSetup() override;
    void MakeExample(tVoiceListQuestion& aVoiceList, int aSelectedIndex) override;
    void NewQuestion() override;
    void RepeatQuestion() override;
    void Button2Function() override { PlayOption(tOptionIndex::biButtonA); }
    void Button3Function() override { PlayOption(tOptionIndex::biButtonB); }
    void AutoNewQuestionTimerTimer() override { NewQuestion(); }
    void EvaluateAnswer() override;
    void StopQuestion(bool aStoppedByUser, bool aEndOfPlayback) override;

    /// None without a setup.
    tChordExSetup* ExerciseSetupChord() const;
    /// The interval that the user chose for this question; `biNone` until then.
    tOptionIndex UserAnswerOption() const { return fUserAnswerOption; }

protected:
    void LanguageChanged() override;
    void ManagerEvent(tMngrBase& aSender, tManagerEvent aEvent, const tInstMsgData& aData, int aDataInteger) override;
    void ManagerChanged() override;
    void DoPrepareExercise() override;
    std::shared_ptr<tVoiceListQuestion> CreateVoicelist() override;
    void ConfigAVoicelist(tVoiceListQuestion& aVoiceList) override;
    void UpdateInfoText() override {}
    void UpdateTimeLimitText() override;
    void SetShowAnswer(bool aValue) override;
    void UpdateExerciseFromExSetup() override;
    void MakeQuestion() override;

private:
    static constexpr int cBtnPlayA = 2;
    static constexpr int cBtnPlayB = 3;

    void PlayQuestion();
    void PlayOption(tOptionIndex aOption);
    bool IsOptionButtonEnabled(tOptionIndex aOption) const;
    void UpdateOptionMarks();
    void SetOptionMarks(tQuestionRelation aMarkA, tQuestionRelation aMarkB);
    void UpdateMultipleChoice(bool aShowIntervalNames);
    tExcNonRealTimeFlow& GetFlow() const { return FlowAs<tExcNonRealTimeFlow>(); }

    tOptionIndex fUserAnswerOption = tOptionIndex::biNone;
    tVGIntervalComparison& fVGIntvComp;
    tAEIntervalComparison* fAEIntvComp;
};
