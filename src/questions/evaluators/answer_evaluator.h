#pragma once

#include "questions/setups/controlled_setting.h"

#include <QString>

#include <memory>

class tExSetupBase;
class tVoiceListQuestion;
class tVoiceStaff;

inline constexpr int cPerfectScore = 100;

/// Turns an answer into a score from 0 to 100, a message, and marks on the notes and voices.
class tBasicAnswerEvaluator {
public:
    tBasicAnswerEvaluator() = default;
    Q_DISABLE_COPY_MOVE(tBasicAnswerEvaluator)
    virtual ~tBasicAnswerEvaluator() = default;

    virtual void Init(const std::shared_ptr<tExSetupBase>& aExSetup) { fExerciseSetup = aExSetup; }

    /// Scores one voice of the list. Identification takes the answer voice; comparison and pitch the question voice.
    int Evaluate(tVoiceStaff& aVoice, tVoiceListQuestion& aVoiceList) { return EvaluateVoice(aVoice, aVoiceList); }
    /// Scores the whole list: for the dictations and the claps.
    int Evaluate(tVoiceListQuestion& aVoiceList) { return EvaluateList(aVoiceList); }
    /// Whether the answer is complete enough to be evaluated without the student asking for it.
    virtual bool CheckAutoEvaluation(tAutoAnswerFileV6 aSetting, const tVoiceStaff& aAnswerVoice,
                                     const tVoiceStaff& aQuestionVoice) const;
    /// How many answer notes have the pitch of the question's note at their place; a single note may have that of any.
    /// With `aAnyOctave` the answer as a whole may lie in another octave.
    virtual int GetCorrectPitchCount(const tVoiceStaff& aAnswerVoice, const tVoiceStaff& aQuestionVoice,
                                     bool aAnyOctave, bool aMarkNotes) const;

    // Of the latest evaluation.
    /// Plain text, whose lines are separated by CR LF.
    const QString& EvaluationMessage() const { return fMessage; }
    int EvaluatedNotes() const { return fEvaluatedNotes; }

protected:
    static constexpr QStringView cLineBreak = u"\r\n";

    /// Throws before `Init`.
    tExSetupBase& ExerciseSetup() const;
    /// Throws for a list that has none.
    static tVoiceStaff& SelectedQuestionVoice(const tVoiceListQuestion& aVoiceList);
    /// Marks the answer as right or wrong, and the question as the right answer.
    static void MarkVoices(tVoiceStaff& aAnswerVoice, tVoiceStaff& aQuestionVoice, bool aIsCorrect);
    /// The praise for a score of 95 or more; else empty.
    static QString PraiseFor(int aScore);

    virtual int EvaluateVoice(tVoiceStaff& aVoice, tVoiceListQuestion& aVoiceList);
    /// The mean of `EvaluatePair` over the question voices; 0 without any.
    virtual int EvaluateList(tVoiceListQuestion& aVoiceList);
    virtual int EvaluatePair(tVoiceStaff& aAnswerVoice, tVoiceStaff& aQuestionVoice);

    QString fMessage;
    int fEvaluatedNotes = 0;
    /// Whether `EvaluateList` found every answer voice correct.
    bool fCorrectAnswer = false;

private:
    std::shared_ptr<tExSetupBase> fExerciseSetup;
};
