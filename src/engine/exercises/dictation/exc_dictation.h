#pragma once

#include "engine/exercises/exc_base.h"

class tMngrTimedCursor;
class tVoiceEdit;
class tVoiceListEdit;

/// A melody or a rhythm of one or more bars is played, and the student writes it down on the staff. The generator
/// makes the question voices anew for each question, and the exercise gives each one an answer voice.
class tExcDictation : public tExcBase {
public:
    void ResetExercise() override;
    void UpdateGUIfromExSetup() override;
    void MakeExample(tVoiceListQuestion& aVoiceList, int aSelectedIndex) override;
    void NewQuestion() override;
    void RepeatQuestion() override;
    void Button2Function() override { PlayData(piUserAnswer); }
    void Button3Function() override { EvaluateAnswer(); }
    void DoPlayTonic() override;
    void AutoNewQuestionTimerTimer() override;
    void EvaluateAnswer() override;
    void StopQuestion(bool aStoppedByUser, bool aEndOfPlayback) override;
    void SetAnswered(bool aValue) override;
    void ControlSettingChanged(tControlledSetting aSetting, bool aAllowGUIupdate) override;
    void SetSelectedItemEnabled(bool aValue) override;
    void SetEvaluateNoteLength(bool /*aValue*/) override {}
    /// Stops the playback of the student's answer.
    void StopPlaybackAnswer();

    bool IsMelodicDictation() const { return ExerciseID() == tExerciseID::excMelodyDict; }
    bool IsRhythmDictation() const { return ExerciseID() == tExerciseID::excRhythmDict; }
    /// Null without one, or with one of another kind.
    tMngrTimedCursor* TimedManager() const;
    tVoiceListEdit* GetEditVoiceList() const;

protected:
    tExcDictation(iExerciseHost& aHost, const tExcDefine& aDefinition, tExerciseProperties aProperties);

    void AfterConstruction() override;
    void ManagerEvent(tMngrBase& aSender, tManagerEvent aEvent, const tInstMsgData& aData, int aDataInteger) override;
    void ManagerChanged() override;
    void PlayTonesChanged() override;
    std::shared_ptr<tVoiceListQuestion> CreateVoicelist() override;
    void ConfigAVoicelist(tVoiceListQuestion& aVoiceList) override;
    void ConfigureMidiPlayer(bool aAllowMetronome) override;
    void UpdateExerciseFromExSetup() override;
    void ResetVoices(tVoiceListQuestion* aVoiceList = nullptr, bool aResetStaves = true, tVoices aVoices = {}) override;
    void MakeQuestion() override;
    void UpdateInfoText() override;
    void SetShowAnswer(bool aValue) override;
    /// Shows the right answer of one answer voice on the staff beside it, or hides it.
    void SetShowAnswerOfVoice(bool aValue, const tVoiceEditPtr& aAnswerVoice);
    bool GetCorrectAnswer(const tVoiceStaff* aAnswerVoice) const override;

    virtual void AddContentsToMidiPlayer(tPlayItem aPlayItem);
    virtual void SetupMetronome(tPlayItem aPlayItem, bool aForLeadIn);
    virtual void PlayData(tPlayItem aPlayItem);
    virtual QString GetQuestionText() const;
    virtual QString GetQuestionExtraText() const;
    virtual QString GetQuestionPlayText() const;
    virtual QString GetSelectedToneNameList() const;
    virtual void UpdateLimitedVoices();
    virtual void DoAnswerVoiceChanged();

    QString fEvaluationExtraText;

private:
    tVoicePtr CreateQuestionVoice() const;
    std::shared_ptr<tVoiceEdit> CreateAnswerVoice() const;
    void CreateAnswerVoices();
    void SetAnswerVoiceTools(tVoiceEdit& aAnswerVoice, bool aToolsOnly) const;
    void SetAnswerVoiceBarCount(tVoiceEdit& aAnswerVoice) const;
    void UpdateVoiceListFromExSetup();
    bool HasEnteredNotes() const;
};

class tExcMelodicDictation : public tExcDictation {
public:
    explicit tExcMelodicDictation(iExerciseHost& aHost);
};

class tExcRhythmDictation : public tExcDictation {
public:
    explicit tExcRhythmDictation(iExerciseHost& aHost);
};
