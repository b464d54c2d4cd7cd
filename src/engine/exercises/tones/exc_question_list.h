#pragma once

#include "engine/exercises/tones/exc_tones_id.h"

class tAEQuestionList;
class tChordExSetup;
class tVGQuestionList;

/// Tone identification whose questions are drawn from the intervals, chords, inversions or scales that the setup has
/// checked. The entered tones are recognised as one of them.
class tExcQuestionList : public tExcTonesId {
public:
    void NewQuestion() override;
    void EvaluateAnswer() override;
    void MakeExample(tVoiceListQuestion& aVoiceList, int aSelectedIndex) override;
    void UpdateGUIfromExSetup() override;

    tVGQuestionList& VGQuestionList() const { return *fVGQuestionList; }
    /// Null without a setup.
    tChordExSetup* ExerciseSetupChord() const;

protected:
    tExcQuestionList(iExerciseHost& aHost, const tExcDefine& aDefinition, tExerciseProperties aProperties);

    void ConfigAVoicelist(tVoiceListQuestion& aVoiceList) override;
    void UpdateExerciseFromExSetup() override;
    void MakeQuestion() override;
    QString GetQuestionName(bool aAllowRootTone, bool aUseAccidentalSymbols) const override;
    QString GetUseranswerName(bool aCorrectAnswer, bool aAllowRootTone, bool aUseAccidentalSymbols) const override;
    QString GetSelectedToneNameList(bool aFormatted) const override;
    void DoEditVoiceChanged() override;
    void SetLimitedVoice() override;
    virtual void IdentifyTonesInEditVoice(int& aAnswerID, int& aAnswerVariant) const;
    /// Spells the tones around the first entered one as intervals from it.
    void UpdateCustomAccidentals();

    int fUserAnswerChordID = -1;
    int fUserAnswerVariant = 0;
    bool fUseAdaptiveAccidentals = false;

private:
    tVGQuestionList* fVGQuestionList = nullptr;
    tAEQuestionList* fAEQuestionList = nullptr;
};

/// A question-list exercise with an answer button for each checked item.
class tExcMultipleChoice : public tExcQuestionList {
public:
    void ResetExercise() override;
    void UpdateGUIfromExSetup() override;

protected:
    tExcMultipleChoice(iExerciseHost& aHost, const tExcDefine& aDefinition, tExerciseProperties aProperties);

    void ConfigAVoicelist(tVoiceListQuestion& aVoiceList) override;
    void MakeQuestion() override;
    void UpdateExerciseFromExSetup() override;
    void DoEditVoiceChanged() override;
    void SetShowAnswer(bool aValue) override;
};

class tExcChordId : public tExcMultipleChoice {
public:
    explicit tExcChordId(iExerciseHost& aHost);

protected:
    void ConfigVoicelist() override;
    void MakeQuestion() override;
    void UpdateExerciseFromExSetup() override;
};

class tExcIntervalId : public tExcMultipleChoice {
public:
    explicit tExcIntervalId(iExerciseHost& aHost);

protected:
    void ConfigVoicelist() override;
    void MakeQuestion() override;
    void UpdateExerciseFromExSetup() override;
};

class tExcChordInversion : public tExcMultipleChoice {
public:
    explicit tExcChordInversion(iExerciseHost& aHost);

protected:
    void ConfigVoicelist() override;
    void MakeQuestion() override;
    void UpdateExerciseFromExSetup() override;
};

class tExcScaleId : public tExcMultipleChoice {
public:
    explicit tExcScaleId(iExerciseHost& aHost);

    void ResetExercise() override;

protected:
    void ConfigVoicelist() override;
    void MakeQuestion() override;
    void UpdateExerciseFromExSetup() override;
    void SetShowAnswer(bool aValue) override;
    void AddContentsToMidiPlayer(tPlayItem aPlayItem) override;
};
