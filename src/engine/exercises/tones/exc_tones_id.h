#pragma once

#include "engine/exercises/exc_base.h"

class tMngrEditVoice;
class tVoiceEdit;
class tVoiceListEdit;

/// The exercises in which a group of tones is played and the student enters them, at leisure, into one answer voice:
/// the identifications, interval singing and chord progressions. Button 1 plays the question again, button 2 the
/// answer, and button 3 evaluates.
///
/// The voice list holds the answer voice first, then the question voice and, unless a subclass does without, a
/// result voice in which a wrong answer is shown against the right one.
class tExcTonesId : public tExcBase {
public:
    void ResetExercise() override;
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

    /// Null when none is attached, or one of another kind.
    tMngrEditVoice* EditManager() const;
    /// Null, with a warning, for a list of another kind.
    tVoiceListEdit* GetEditVoiceList() const;
    /// The first voice of the list.
    std::shared_ptr<tVoiceEdit> AnswerVoice() const;
    tVoicePtr ResultVoice() const;

protected:
    static constexpr int cBtnPlayAnswer = 2;
    static constexpr int cBtnEvaluate = 3;

    tExcTonesId(iExerciseHost& aHost, const tExcDefine& aDefinition, tExerciseProperties aProperties);

    void ManagerEvent(tMngrBase& aSender, tManagerEvent aEvent, const tInstMsgData& aData, int aDataInteger) override;
    void ManagerChanged() override;
    std::shared_ptr<tVoiceListQuestion> CreateVoicelist() override;
    void ConfigVoicelist() override;
    void ConfigureMidiPlayer(bool aAllowMetronome) override;
    void UpdateExerciseFromExSetup() override;
    void ResetVoices(tVoiceListQuestion* aVoiceList = nullptr, bool aResetStaves = true, tVoices aVoices = {}) override;
    void MakeQuestion() override;
    void UpdateInfoText() override;
    void SetShowAnswer(bool aValue) override;
    /// Shows the right answer of one answer voice on the staff beside it, or hides it.
    void SetShowAnswerOfVoice(bool aValue, const tVoiceEditPtr& aAnswerVoice);

    // What the subclasses fill in

    virtual tVoiceEditPtr CreateAddAnswerVoice(tVoiceListQuestion& aVoiceList);
    virtual tVoicePtr CreateAddQuestionVoice(tVoiceListQuestion& aVoiceList, const tVoiceEditPtr& aAnswerVoice);
    virtual tVoicePtr CreateAddResultVoice(tVoiceListQuestion& aVoiceList, const tVoiceEditPtr& aAnswerVoice);
    virtual QString GetQuestionName(bool /*aAllowRootTone*/, bool /*aUseAccidentalSymbols*/) const { return {}; }
    virtual QString GetUseranswerName(bool aCorrectAnswer, bool aAllowRootTone, bool aUseAccidentalSymbols) const;
    virtual QString GetQuestionText() const;
    virtual QString GetQuestionExtraText() const;
    virtual QString GetQuestionPlayText() const;
    virtual QString GetSelectedToneNameList(bool aFormatted) const;
    /// After each change of the answer while the question is open.
    virtual void DoEditVoiceChanged();
    virtual void AddContentsToMidiPlayer(tPlayItem aPlayItem);
    virtual void SetLimitedVoice() {}

    void PlayData(tPlayItem aPlayItem);
    /// The answer voice must be the first one; aReset puts it back there.
    void CheckEditVoiceIndex(const char* aCaller, bool aReset = true, bool aWarnOnReset = false) const;
    tVoicePtr TheQuestionVoice() const;

    bool fHasResultVoice = true;
    QString fEvaluationExtraText;
    /// Whether the latest `EvaluateAnswer` judged the answer: not when it had been judged already.
    bool fJustEvaluated = false;

private:
    void SetFirstTone(tVoiceEdit& aAnswerVoice) const;
};
