#include "controls/exercise/question_progress.h"

#include "controls/base/canvas.h"
#include "foundation/diagnostics.h"

#include <algorithm>

using enum tQuestionProgressState;

namespace {

constexpr QSize cDefaultSize(305, 10);
constexpr QMargins cDefaultMargins(8, 1, 8, 2);
constexpr int cSmallHeight = 7;
constexpr double cCellGap = 2;
constexpr QMarginsF cCurrentHalo(1.5, 1, 1.5, 1);
/// A row that has grown ends this many cells after the start of the current one.
constexpr int cGrowth = 5;

constexpr tAlphaColor cCorrectColor = 0xFF69B547;
constexpr tAlphaColor cAlmostCorrectColor = 0xFFE0E033;
constexpr tAlphaColor cWrongColor = 0xFFFF4F55;
constexpr tAlphaColor cCurrentColor = 0xFF5D7ABA;
constexpr tAlphaColor cLessonColor = 0xFFC6C6D0;
constexpr tAlphaColor cSupplementalColor = 0xFF999989;
constexpr tAlphaColor cUncertainColor = 0xFF444444;

}  // namespace

tCtrlQuestionProgress::tCtrlQuestionProgress(QWidget* aParent) : tCtrlDoubleBuffer(aParent)
{
    SetDoubleBufferEnabled(true);
    SetPreferredSize(cDefaultSize);
    setContentsMargins(cDefaultMargins);
}

void tCtrlQuestionProgress::SetFixedCount(int aCount)
{
    if (aCount <= 0)
        WarnInternal("tCtrlQuestionProgress.SetFixedCount: aCount:%d", aCount);
    fQuestionCount = std::max(aCount, 0);
    fQuestionState.resize(fQuestionCount + fCertainSupplementalQuestions);
    ResetProgress();
}

void tCtrlQuestionProgress::SetSupplementalCount(int aCount)
{
    SetAndRepaint(fCertainSupplementalQuestions, std::max(aCount, 0));
}

void tCtrlQuestionProgress::ResetProgress()
{
    std::ranges::fill(fQuestionState, qpsNotAnswered);
    SetCurrentQuestion(-1);
}

void tCtrlQuestionProgress::SetCurrentQuestion(int aQuestion)
{
    if (aQuestion >= TotalQuestionCount()) {
        if (TotalQuestionCount() != fQuestionCount)
            WarnInternal("tCtrlQuestionProgress.SetCurrentQuestion: fQuestionCount:%d fTotalQuestionCount:%d",
                         fQuestionCount, TotalQuestionCount());
        fQuestionCount = aQuestion + cGrowth;
        fQuestionState.resize(fQuestionCount, qpsNotAnswered);
    }
    fCurrentQuestion = aQuestion;
    FullRepaint();
}

void tCtrlQuestionProgress::SetQuestionResult(int aResultTag)
{
    const tQuestionProgressState lState = aResultTag == 2 ? qpsCorrect : aResultTag == 1 ? qpsAlmostCorrect : qpsWrong;
    if (fCurrentQuestion >= 0)
        SetAndRepaint(fQuestionState[fCurrentQuestion], lState);
}

void tCtrlQuestionProgress::SetIsSmallSize(bool aSmall)
{
    fIsSmallSize = aSmall;
    if (aSmall)
        SetPreferredSize({width(), cSmallHeight});
}

tAlphaColor tCtrlQuestionProgress::CellColor(int aQuestion) const
{
    switch (fQuestionState[aQuestion]) {
    case qpsCorrect: return cCorrectColor;
    case qpsAlmostCorrect: return cAlmostCorrectColor;
    case qpsWrong: return cWrongColor;
    case qpsNotAnswered: break;
    }
    if (aQuestion == fCurrentQuestion)
        return cCurrentColor;
    if (aQuestion < fQuestionCount)
        return cLessonColor;
    return aQuestion < fQuestionCount + fCertainSupplementalQuestions ? cSupplementalColor : cUncertainColor;
}

void tCtrlQuestionProgress::InternalPaint(tCanvas& aCanvas)
{
    aCanvas.SetFill(colors::cToolbar);
    aCanvas.FillRect(TargetRect());

    const QRectF lRow = TargetRect() - QMarginsF(contentsMargins());
    for (int i = 0; i < TotalQuestionCount(); ++i) {
        const double lPitch = (lRow.width() + cCellGap) / TotalQuestionCount();
        const QRectF lCell(lRow.left() + i * lPitch, lRow.top(), lPitch - cCellGap, lRow.height());
        if (i == fCurrentQuestion) {
            aCanvas.SetFill(colors::cWhite);
            aCanvas.FillRoundRect(lCell + cCurrentHalo, 2);
        }
        aCanvas.SetFill(CellColor(i));
        aCanvas.FillRoundRect(lCell, 1);
    }
}
