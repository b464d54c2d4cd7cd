#pragma once

#include "controls/base/control_base.h"

#include <vector>

enum class tQuestionProgressState { qpsNotAnswered, qpsCorrect, qpsAlmostCorrect, qpsWrong };

/// A row of cells, one for each question of a lesson, coloured by how it was answered.
class tCtrlQuestionProgress : public tCtrlDoubleBuffer {
    Q_OBJECT

public:
    explicit tCtrlQuestionProgress(QWidget* aParent = nullptr);

    /// Begins anew with that many questions, plus the supplemental ones that are known by now.
    void SetFixedCount(int aCount);
    /// How many questions will certainly be added. The row's length follows with the next SetFixedCount.
    void SetSupplementalCount(int aCount);
    void ResetProgress();

    /// -1 for none.
    int CurrentQuestion() const { return fCurrentQuestion; }
    /// The row grows when the question lies beyond its end.
    void SetCurrentQuestion(int aQuestion);
    /// Marks the current question, if there is one: 2 is correct, 1 almost correct, anything else wrong.
    void SetQuestionResult(int aResultTag);
    const std::vector<tQuestionProgressState>& QuestionStates() const { return fQuestionState; }

    bool IsSmallSize() const { return fIsSmallSize; }
    void SetIsSmallSize(bool aSmall);

protected:
    void InternalPaint(tCanvas& aCanvas) override;

private:
    int TotalQuestionCount() const { return static_cast<int>(fQuestionState.size()); }
    tAlphaColor CellColor(int aQuestion) const;

    std::vector<tQuestionProgressState> fQuestionState;
    int fCurrentQuestion = -1;
    int fQuestionCount = 0;
    int fCertainSupplementalQuestions = 0;
    bool fIsSmallSize = false;
};
