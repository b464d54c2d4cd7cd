#pragma once

#include "engine/exercises/exc_base.h"
#include "engine/exercises/shared/performed_exercises.h"
#include "engine/flows/exc_real_time_flow.h"
#include "foundation/deferred.h"

class tAEPitch;
class tMelodyExSetup;
class tMngrPitch;
class tVGMelody;
class tVoiceListPitch;

/// The exercises answered in real time, by singing into the microphone or playing a MIDI keyboard while the
/// metronome runs. The pitch manager turns the input into pitch items of the answer.
class tExcRealTime : public tExcBase {
public:
    bool HasLeadInBars() const override;
    void SetAnswered(bool aValue) override;
    void SetEvaluateNoteLength(bool /*aValue*/) override {}
    void UpdateGUIfromExSetup() override;
    void ResetExercise() override;
    void RepeatQuestion() override;
    void Button2Function() override;
    void EvaluateAnswer() override;
    void StopQuestion(bool aStoppedByUser, bool aEndOfPlayback) override;
    void DoPlayTonic() override;
    void ControlSettingChanged(tControlledSetting aSetting, bool aAllowGUIupdate) override;

    /// Null without one; another kind is a fault.
    tMngrPitch* PitchManager() const;
    tVoiceListPitch* PitchVoiceList() const;
    tMelodyExSetup* ExerciseSetupMelody() const;

protected:
    tExcRealTime(iExerciseHost& aHost, const tExcDefine& aDefinition, tExerciseProperties aProperties);

    void ManagerEvent(tMngrBase& aSender, tManagerEvent aEvent, const tInstMsgData& aData, int aDataInteger) override;
    std::shared_ptr<tVoiceListQuestion> CreateVoicelist() override;
    void ConfigAVoicelist(tVoiceListQuestion& aVoiceList) override;
    void MakeQuestion() override;

    virtual tAnswerWaitTiming GetAnswerWaitTiming() const = 0;
    virtual void BeginRecording(bool aNewQuestion) = 0;

    void AddLeadInSections(bool aNoCountIn, bool aSingleKey);
    void PlayData(tPlayItem aPlayItem);
    /// A score's accompaniment plays softer if the setup says so.
    void AddContentsToMidiPlayer(tPlayItem aPlayItem);
    bool GetPlayFirstTone() const;
    QString GetAnswerText(int aSingle, int aMulti, int aPolyTitle, int aChords) const;
    QString GetAnswerRecordText() const;
    QString GetAnswerHintText() const;
    QString GetCountInText() const;
    QString GetWaitForAnswerText() const;
    /// The evaluator's score of the pitches against the question.
    int ScorePitches();

    tVGMelody& fVGMelody;
    tAEPitch* fAEPitch;
    /// Its own, apart from the base's.
    QString fEvaluationText;
    tExcRealTimeFlow& fRealTimeFlow;
};

/// A melody is shown on the staff, and the student performs it at sight.
class tExcMelodicReading : public tExcReading<tExcRealTime> {
public:
    explicit tExcMelodicReading(iExerciseHost& aHost);

    void SetAnswered(bool aValue) override;
    void ResetExercise() override;
    void MakeExample(tVoiceListQuestion& aVoiceList, int aSelectedIndex) override;
    void Button2Function() override;
    void Button3Function() override { PlayData(piQuestionCorrectAnswer); }
    void EvaluateAnswer() override;
    void ControlSettingChanged(tControlledSetting aSetting, bool aAllowGUIupdate) override;

protected:
    QString ReadingTask() const override;
    void BeforeCountingNewQuestion() override;
    void DoPrepareExercise() override;
    void UpdateExerciseFromExSetup() override;
    void MakeQuestion() override;
    /// The melody is what the student reads from: it stands on the staff from the question on, and there is nothing
    /// to reveal afterwards.
    void SetShowAnswer(bool /*aValue*/) override {}
    tAnswerWaitTiming GetAnswerWaitTiming() const override;
    void BeginRecording(bool aNewQuestion) override;

private:
    void ShowChordLabels(bool aShow);

    bool fIsAutomaticNewQuestion = false;
    bool fIsSingleKey = false;
    /// The next question that follows an evaluation by itself.
    tDeferredCalls fQueuedCalls;
};

/// A melody is played while the staff is hidden, and the student performs it back, possibly after several forced
/// hearings. With continuous questions the next melody follows without stopping the player.
class tExcMelodicImitation : public tExcImitation<tExcRealTime> {
public:
    explicit tExcMelodicImitation(iExerciseHost& aHost);

    void ResetExercise() override;
    void ReceiveTiming(int aTimeStamp, int aBarNum, int aBeatsInBar, int aCurrentBeat, int aPlayerTicks) override;
    void MakeExample(tVoiceListQuestion& aVoiceList, int aSelectedIndex) override;
    void EvaluateAnswer() override;
    void StopQuestion(bool aStoppedByUser, bool aEndOfPlayback) override;
    void ControlSettingChanged(tControlledSetting aSetting, bool aAllowGUIupdate) override;

protected:
    void DoPrepareExercise() override;
    void ConfigVoicelist() override;
    void UpdateInfoText() override;
    void SetShowAnswer(bool aValue) override;
    void MakeQuestion() override;
    tAnswerWaitTiming GetAnswerWaitTiming() const override;
    void BeginRecording(bool aNewQuestion) override;
    int HearingsLine() const override;
    void BeforeRecordingNewQuestion() override;
    void SwapToNextVoiceList() override;

private:
    void CheckLastClickInAnswerBar();
};
