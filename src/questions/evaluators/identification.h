#pragma once

#include "questions/evaluators/answer_evaluator.h"
#include "questions/generators/defined_tones.h"

#include <memory>

/// Scores an interval, chord or scale as right or wrong, and tells what was entered in its place.
class tAEQuestionList : public tBasicAnswerEvaluator {
public:
    /// The generator's list. It must be set before anything else is asked.
    void SetDefinedChords(std::shared_ptr<const tDefinedTonesDataList> aList) { fDefinedChords = std::move(aList); }
    void SetQuestionChordID(int aID) { fQuestion.ChordID = aID; }
    void SetQuestionChordVariant(int aVariant) { fQuestion.VariantIndex = aVariant; }
    void SetQuestionReversed(bool aValue) { fQuestionReversed = aValue; }
    void SetAnyOctave(bool aValue) { fAnyOctave = aValue; }
    /// The first tone was given, and earns nothing.
    bool SkipFirstTone() const { return fSkipFirstTone; }
    void SetSkipFirstTone(bool aValue) { fSkipFirstTone = aValue; }

    /// What the latest answer was recognised as; negative for nothing.
    int AnswerID() const { return fAnswer.ChordID; }
    int AnswerVariant() const { return fAnswer.VariantIndex; }
    QString GetQuestionName(const tVoiceStaff& aQuestionVoice, bool aAllowRootTone, bool aUseAccidentalSymbols) const;
    /// Empty for an empty voice, and "Your answer" for one that was not recognised.
    QString GetUseranswerName(const tVoiceStaff& aAnswerVoice, bool aAllowRootTone, bool aUseAccidentalSymbols) const;

    bool CheckAutoEvaluation(tAutoAnswerFileV6 aSetting, const tVoiceStaff& aAnswerVoice,
                             const tVoiceStaff& aQuestionVoice) const override;
    /// A sung interval counts as 2 or 0, and its second tone alone will do.
    int GetCorrectPitchCount(const tVoiceStaff& aAnswerVoice, const tVoiceStaff& aQuestionVoice, bool aAnyOctave,
                             bool aMarkNotes) const override;

protected:
    int EvaluateVoice(tVoiceStaff& aAnswerVoice, tVoiceListQuestion& aVoiceList) override;
    void RecogniseAnswer(const tVoiceStaff& aAnswerVoice);

private:
    const tDefinedTonesDataList& DefinedChords() const;
    QString WrongAnswerMessage(const tVoiceStaff& aAnswerVoice, const tVoiceStaff& aQuestionVoice) const;

    std::shared_ptr<const tDefinedTonesDataList> fDefinedChords;
    tToneDefinitionID fQuestion;
    tToneDefinitionID fAnswer;
    bool fQuestionReversed = false;
    bool fSkipFirstTone = false;
    bool fAnyOctave = false;
};

/// Scores the roots and the qualities of a progression.
class tAEChordProgression : public tAEQuestionList {
public:
    /// Each right root and each right quality earns its share, in place of all or nothing.
    void SetUsePercentEvaluation(bool aValue) { fUsePercentEvaluation = aValue; }

protected:
    int EvaluateVoice(tVoiceStaff& aAnswerVoice, tVoiceListQuestion& aVoiceList) override;

private:
    QString Solution(const tVoiceStaff& aAnswerVoice, const tVoiceStaff& aQuestionVoice) const;

    bool fUsePercentEvaluation = false;
};
