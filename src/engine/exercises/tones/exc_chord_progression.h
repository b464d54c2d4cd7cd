#pragma once

#include "engine/exercises/tones/exc_question_list.h"

class tVoiceListChordProg;

/// A progression of chords is played, and the student names each chord by its root and quality, one slot for each
/// chord, or picks the progression among the answer buttons.
class tExcChordProgression : public tExcMultipleChoice {
public:
    explicit tExcChordProgression(iExerciseHost& aHost);

    void ResetExercise() override;
    void NewQuestion() override;
    void EvaluateAnswer() override;
    void StopQuestion(bool aStoppedByUser, bool aEndOfPlayback) override;
    void UpdateGUIfromExSetup() override;
    void MakeExample(tVoiceListQuestion& aVoiceList, int aSelectedIndex) override;

    /// Null, with a warning, for a list of another kind.
    tVoiceListChordProg* GetChordProgVoiceList() const;

protected:
    std::shared_ptr<tVoiceListQuestion> CreateVoicelist() override;
    void ConfigVoicelist() override;
    tVoiceEditPtr CreateAddAnswerVoice(tVoiceListQuestion& aVoiceList) override;
    tVoicePtr CreateAddQuestionVoice(tVoiceListQuestion& aVoiceList, const tVoiceEditPtr& aAnswerVoice) override;
    tVoicePtr CreateAddResultVoice(tVoiceListQuestion& aVoiceList, const tVoiceEditPtr& aAnswerVoice) override;
    void UpdateExerciseFromExSetup() override;
    void MakeQuestion() override;
    void SetShowAnswer(bool aValue) override;
    void SetLimitedVoice() override;
    tVoiceRoleSet GetSelectedVoiceEnabledVoiceRoles() const override;
    QString GetQuestionExtraText() const override;
    QString GetSelectedToneNameList(bool aFormatted) const override;
    void AddContentsToMidiPlayer(tPlayItem aPlayItem) override;

private:
    /// Made in an update, without being changed by hand, and added with its harmony.
    tVoicePtr AddChordVoice(tVoiceListQuestion& aVoiceList, tVoiceRole aRole, const QString& aName);
};

/// The first tone of an interval is played, and the student sings or plays the second.
class tExcIntervalSinging : public tExcQuestionList {
public:
    explicit tExcIntervalSinging(iExerciseHost& aHost);

    void EvaluateAnswer() override;
    void ControlSettingChanged(tControlledSetting aSetting, bool aAllowGUIupdate) override;

protected:
    void ConfigVoicelist() override;
    void UpdateExerciseFromExSetup() override;
    void MakeQuestion() override;
    void AddContentsToMidiPlayer(tPlayItem aPlayItem) override;
    QString GetQuestionText() const override;
    QString GetQuestionExtraText() const override;
    QString GetQuestionPlayText() const override;

private:
    /// The given tone, moved by octaves to stand to the sung tone as in the question; null unless one tone is sung.
    tNotePtr GetMissingRootTone() const;
    /// A given tone that is shown stays where it stands, so a sung tone that counts for the interval in another octave
    /// moves by whole octaves instead, to be drawn and named as the interval it is scored as.
    void PlaceSungToneByShownTone() const;
    /// Writes a sung tone that is the asked one, given where the given tone stands, as the question writes it.
    void SpellSungToneAsAsked(tNote& aSung, int aGivenTone) const;
    QString GetRootToneName() const;
    bool QuestionIsDescending() const;
};
