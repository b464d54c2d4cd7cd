#pragma once

#include "questions/generators/item_selection.h"

#include <memory>

class tLessonScoreReference;
class tLibScore;
class tScoreLibExSetup;

/// Takes the questions of a melody or rhythm exercise from the setup's list of scores. The key of a question that is
/// transposed must be chosen beforehand.
class tVGMelodyScoreLib : public tVGItemSelection {
public:
    void SetExerciseSetup(const std::shared_ptr<tExSetupBase>& aExSetup) override;
    void Reset() override;
    int GetTempo() const override;
    bool TempoChanged() const override;

    // Of the latest question or, in example mode, the latest example.
    /// Null before the first.
    const std::shared_ptr<tLessonScoreReference>& CurrentScoreRef() const { return fState.Of(*this).CurrentScoreRef; }
    std::shared_ptr<tLibScore> CurrentScore() const;
    /// The bars of the current score that the question takes; 1 without a score.
    int BarCount() const;
    bool CurrentScoreHasRhythm() const;
    /// The notes of the evaluated voice in the whole score; 1 without one.
    int NumTonesToEvaluate() const;
    /// The student is to perform the roots of the chord symbols.
    bool EvaluatedVoiceIsChords() const { return fState.Of(*this).EvaluatedVoiceIsChords; }

protected:
    void GenerateQuestion(tVoiceStaff& aQuestionVoice, tVoiceListStaff& aVoiceList) override;
    void GenerateQuestionVoices(tVoiceListStaff& aVoiceList,
                                const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice) override;

private:
    struct tState {
        std::shared_ptr<tLessonScoreReference> CurrentScoreRef;
        int PreviousScoreTempo = 0;
        bool EvaluatedVoiceIsChords = false;
    };

    tScoreLibExSetup& ScoreSetup() const;
    bool UsesScoreTempo() const;
    std::shared_ptr<tLessonScoreReference> ChooseReference();
    void MakeQuestion(tVoiceListStaff& aVoiceList, const tCreateQuestionVoiceEvent& aQuestionVoice, bool aOnlyOneVoice);

    tPerMode<tState> fState;
};

/// The tempo of generated material. One that is impossible, and so yields no question, is never handed on.
int FixedTempoOf(const tScoreLibExSetup& aSetup);
