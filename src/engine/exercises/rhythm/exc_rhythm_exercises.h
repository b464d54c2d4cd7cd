#pragma once

#include "engine/exercises/rhythm/exc_clap_rhythm.h"
#include "engine/exercises/shared/performed_exercises.h"

/// A rhythm is played while the staff is hidden, and the student claps it back. With continuous questions the next
/// rhythm follows without stopping the metronome.
class tExcRhythmImitation : public tExcImitation<tExcClapRhythm> {
public:
    explicit tExcRhythmImitation(iExerciseHost& aHost);

    void ResetExercise() override;
    void MakeExample(tVoiceListQuestion& aVoiceList, int aSelectedIndex) override;
    void Button2Function() override { PlayData(piUserAnswer); }
    void EvaluateAnswer() override;
    void StopQuestion(bool aStoppedByUser, bool aEndOfPlayback) override;
    void ReceiveTiming(int aTimeStamp, int aBarNum, int aBeatsInBar, int aCurrentBeat, int aPlayerTicks) override;
    void ControlSettingChanged(tControlledSetting aSetting, bool aAllowGUIupdate) override;

protected:
    void DoPrepareExercise() override;
    void ConfigVoicelist() override;
    void UpdateInfoText() override;
    void SetShowAnswer(bool aValue) override;
    void UpdateExerciseFromExSetup() override;
    void MakeQuestion() override;
    void BeginRecording(bool aNewQuestion) override;
    void ClapReceived(int aTimeStamp) override;
    int HearingsLine() const override;
    void SwapToNextVoiceList() override;

private:
    void CheckLastClickInAnswerBar();

    tAnswerWaitTiming fWaitTiming = tAnswerWaitTiming::uatNoWaiting;
};

/// A rhythm is shown on a percussion line, and the student claps it at sight after a count-in.
class tExcRhythmReading : public tExcReading<tExcClapRhythm> {
public:
    explicit tExcRhythmReading(iExerciseHost& aHost);

    void ResetExercise() override;
    void MakeExample(tVoiceListQuestion& aVoiceList, int aSelectedIndex) override;
    void Button2Function() override;
    void Button3Function() override { PlayData(piQuestionCorrectAnswer); }
    void EvaluateAnswer() override;

protected:
    QString ReadingTask() const override;
    void DoPrepareExercise() override;
    void UpdateExerciseFromExSetup() override;
    void MakeQuestion() override;
    /// The rhythm is what the student reads from: it stands on the staff from the question on, and there is nothing
    /// to reveal afterwards.
    void SetShowAnswer(bool /*aValue*/) override {}
    void BeginRecording(bool aNewQuestion) override;
    void ClapReceived(int aTimeStamp) override;
};
