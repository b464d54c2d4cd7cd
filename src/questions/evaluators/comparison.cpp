#include "questions/evaluators/comparison.h"

#include "foundation/prog_str.h"
#include "music/voices/voice_staff.h"
#include "questions/strings.h"

int tAEIntervalComparison::EvaluateVoice(tVoiceStaff& aQuestionVoice, tVoiceListQuestion&)
{
    using enum tQuestionRelation;
    const bool lIsCorrect = fUserAnswerOption == fQuestionOption;
    fMessage = ProgStr(lIsCorrect ? str::AnswerIsCorrect : str::AnswerIsWrong).append(cLineBreak)
               + ProgStr(str::GoOnWithNewQuestion);

    const int lLarger = fQuestionOption == tOptionIndex::biButtonA ? 0 : 1;
    const tQuestionRelation lMarkOfSmaller = lIsCorrect ? qrSelected : qrWrong;
    for (int lIndex = 0; lIndex < aQuestionVoice.Count(); ++lIndex)
        aQuestionVoice[lIndex]->SetQuestionRelation(lIndex / 2 == lLarger ? qrCorrect : lMarkOfSmaller);
    return lIsCorrect ? cPerfectScore : 0;
}
