#include "questions/evaluators/answer_evaluator.h"

#include "foundation/prog_str.h"
#include "foundation/strings.h"
#include "music/lists/voice_list_question.h"

#include <algorithm>

using enum tNoteEvaluation;

namespace {

constexpr int cExcellentScore = 95;

}  // namespace

tExSetupBase& tBasicAnswerEvaluator::ExerciseSetup() const
{
    Assert(fExerciseSetup != nullptr, "tBasicAnswerEvaluator.ExerciseSetup: not assigned");
    return *fExerciseSetup;
}

tVoiceStaff& tBasicAnswerEvaluator::SelectedQuestionVoice(const tVoiceListQuestion& aVoiceList)
{
    const tVoicePtr lVoice = aVoiceList.QuestionVoiceSelected();
    Assert(lVoice != nullptr, "tBasicAnswerEvaluator.Evaluate: QuestionVoice not assigned");
    return *lVoice;
}

void tBasicAnswerEvaluator::MarkVoices(tVoiceStaff& aAnswerVoice, tVoiceStaff& aQuestionVoice, bool aIsCorrect)
{
    aAnswerVoice.SetQuestionRelation(aIsCorrect ? tQuestionRelation::qrCorrect : tQuestionRelation::qrWrong);
    aQuestionVoice.SetQuestionRelation(tQuestionRelation::qrCorrect);
}

QString tBasicAnswerEvaluator::PraiseFor(int aScore)
{
    if (aScore < cExcellentScore)
        return {};
    return ProgStr(aScore == cPerfectScore ? str::ScorePerfect : str::ScoreExcellent);
}

int tBasicAnswerEvaluator::EvaluateVoice(tVoiceStaff&, tVoiceListQuestion&)
{
    FailAssertion("tBasicAnswerEvaluator.Evaluate: This evaluator scores whole voice lists");
}

int tBasicAnswerEvaluator::EvaluatePair(tVoiceStaff&, tVoiceStaff&)
{
    FailAssertion("tBasicAnswerEvaluator.Evaluate: This evaluator scores single voices");
}

int tBasicAnswerEvaluator::EvaluateList(tVoiceListQuestion& aVoiceList)
{
    const tVoices lQuestions = aVoiceList.QuestionVoices();
    fCorrectAnswer = !lQuestions.empty();
    int lSum = 0;
    for (const tVoicePtr& lQuestion : lQuestions) {
        const tVoicePtr lAnswer = lQuestion->RelatedAnswerVoice();
        Assert(lAnswer != nullptr, "tBasicAnswerEvaluator.Evaluate: AnswerVoice not assigned");
        lSum += EvaluatePair(*lAnswer, *lQuestion);
        fCorrectAnswer &= lAnswer->QuestionRelation() == tQuestionRelation::qrCorrect;
    }
    return lQuestions.empty() ? 0 : lSum / static_cast<int>(lQuestions.size());
}

bool tBasicAnswerEvaluator::CheckAutoEvaluation(tAutoAnswerFileV6 aSetting, const tVoiceStaff& aAnswerVoice,
                                                const tVoiceStaff& aQuestionVoice) const
{
    switch (aSetting) {
    case tAutoAnswerFileV6::aaToneCount: return aAnswerVoice.Count() == aQuestionVoice.Count();
    case tAutoAnswerFileV6::aaCorrectAnswer:
        return GetCorrectPitchCount(aAnswerVoice, aQuestionVoice, true, false) == aQuestionVoice.Count();
    default: return false;
    }
}

int tBasicAnswerEvaluator::GetCorrectPitchCount(const tVoiceStaff& aAnswerVoice, const tVoiceStaff& aQuestionVoice,
                                                bool aAnyOctave, bool aMarkNotes) const
{
    if (aAnswerVoice.IsEmpty() || aQuestionVoice.IsEmpty())
        return 0;
    const int lFirstTone = aAnswerVoice[0]->Tone();

    if (aAnswerVoice.Count() == 1 && aQuestionVoice.Count() > 1) {
        const bool lOccurs = std::ranges::any_of(aQuestionVoice, [&](const tNotePtr& aNote) {
            return aAnyOctave ? PitchClass(aNote->Tone()) == PitchClass(lFirstTone) : aNote->Tone() == lFirstTone;
        });
        if (lOccurs && aMarkNotes)
            aAnswerVoice[0]->SetEvaluation(neCorrect);
        return lOccurs ? 1 : 0;
    }

    const int lOctaves = aAnyOctave ? FloorDiv(lFirstTone - aQuestionVoice[0]->Tone(), cSemitonesPerOctave) : 0;
    int lCount = 0;
    for (int lIndex = 0; const tNotePtr& lNote : aAnswerVoice) {
        const tNotePtr lAsked = aQuestionVoice.NoteAt(lIndex++);
        const bool lIsRight = lAsked && lNote->Tone() == lAsked->Tone() + lOctaves * cSemitonesPerOctave;
        lCount += lIsRight ? 1 : 0;
        if (aMarkNotes && (lIsRight || lNote->Evaluation() == neNotEvaluated))
            lNote->SetEvaluation(lIsRight ? neCorrect : neWrong);
    }
    return lCount;
}
