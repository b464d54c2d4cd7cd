#include "questions/generators/score_generator.h"

#include "music/lists/voice_list.h"
#include "questions/generators/internal/score_excerpt.h"
#include "questions/setups/score_lib_ex_setup.h"

int FixedTempoOf(const tScoreLibExSetup& aSetup)
{
    return aSetup.TempoFixed() > 0 ? aSetup.TempoFixed() : tBasicVoiceGenerator::cFallbackTempo;
}

void tVGMelodyScoreLib::SetExerciseSetup(const std::shared_ptr<tExSetupBase>& aExSetup)
{
    Assert(dynamic_cast<tScoreLibExSetup*>(aExSetup.get()),
           "tVGMelodyScoreLib.SetExerciseSetup: aExSetup not tScoreLibExSetup");
    tVGItemSelection::SetExerciseSetup(aExSetup);
    fState.Normal.CurrentScoreRef = fState.Example.CurrentScoreRef = nullptr;
    SetItemCount(ScoreSetup().ScoreReferenceList().Count());
}

void tVGMelodyScoreLib::Reset()
{
    tVGItemSelection::Reset();
    fState.Normal.PreviousScoreTempo = fState.Example.PreviousScoreTempo = 0;
}

tScoreLibExSetup& tVGMelodyScoreLib::ScoreSetup() const
{
    return static_cast<tScoreLibExSetup&>(ExerciseSetup());
}

void tVGMelodyScoreLib::GenerateQuestion(tVoiceStaff& aQuestionVoice, tVoiceListStaff& aVoiceList)
{
    // The voice serves many questions, and must not keep the stems of the previous score.
    aQuestionVoice.SetStemDirection(tStemDirectionSetting::sdAutoFromPitch);
    MakeQuestion(
        aVoiceList, [&] { return aQuestionVoice.shared_from_this(); }, true);
}

void tVGMelodyScoreLib::GenerateQuestionVoices(tVoiceListStaff& aVoiceList,
                                               const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice)
{
    MakeQuestion(aVoiceList, aOnCreateQuestionVoice, false);
}

void tVGMelodyScoreLib::MakeQuestion(tVoiceListStaff& aVoiceList, const tCreateQuestionVoiceEvent& aQuestionVoice,
                                     bool aOnlyOneVoice)
{
    tState& lState = fState.Of(*this);
    if (lState.CurrentScoreRef)
        lState.PreviousScoreTempo = lState.CurrentScoreRef->GetTempo();
    lState.CurrentScoreRef = ChooseReference();
    if (!lState.CurrentScoreRef)
        return;

    tScoreExcerpt lExcerpt(*lState.CurrentScoreRef, ScoreSetup(), aVoiceList);
    lExcerpt.Write(aQuestionVoice, aOnlyOneVoice);
    lState.EvaluatedVoiceIsChords = lExcerpt.EvaluatedVoiceIsChords();
}

std::shared_ptr<tLessonScoreReference> tVGMelodyScoreLib::ChooseReference()
{
    const tLessonScoreRefList& lReferences = ScoreSetup().ScoreReferenceList();
    if (lReferences.IsEmpty()) {
        WarnInternal("tVGMelodyScoreLib.GenerateQuestion: ScoreReferenceList.Count:%d", lReferences.Count());
        return nullptr;
    }
    const int lIndex = ExampleMode() ? 0 : GetScoreIndex(ScoreSetup().RandomOrder());
    if (!InRange(lIndex, 0, lReferences.Count() - 1)) {
        WarnInternal("tVGMelodyScoreLib.GenerateQuestion: ScoreIndex:%d out of range Count:%d", lIndex,
                     lReferences.Count());
        return nullptr;
    }
    if (!lReferences[lIndex]->IsSane()) {
        WarnInternal("tVGMelodyScoreLib.GenerateQuestion: NewScoreRef is InSane");
        return nullptr;
    }
    return lReferences[lIndex];
}

std::shared_ptr<tLibScore> tVGMelodyScoreLib::CurrentScore() const
{
    return CurrentScoreRef() ? CurrentScoreRef()->GetScore() : nullptr;
}

int tVGMelodyScoreLib::BarCount() const
{
    if (!CurrentScore())
        return 1;
    const auto [lStart, lEnd] = CurrentScoreRef()->GetEffectiveRange();
    return lEnd.BarNum - lStart.BarNum + 1;
}

bool tVGMelodyScoreLib::CurrentScoreHasRhythm() const
{
    return CurrentScore() && CurrentScore()->TimeSignature() != tTimeSignatureIndex::tsNoTime;
}

int tVGMelodyScoreLib::NumTonesToEvaluate() const
{
    const tVoiceStaff* lVoice =
        CurrentScore() ? CurrentScore()->FindVoice(CurrentScoreRef()->GetEvaluationVoiceIndex()) : nullptr;
    return lVoice ? lVoice->Count() : 1;
}

bool tVGMelodyScoreLib::UsesScoreTempo() const
{
    return ScoreSetup().TempoControl() == tExSetupTempoControl::tclQuestionTempo;
}

int tVGMelodyScoreLib::GetTempo() const
{
    return UsesScoreTempo() && CurrentScore() ? CurrentScore()->Tempo() : FixedTempoOf(ScoreSetup());
}

bool tVGMelodyScoreLib::TempoChanged() const
{
    const int lPrevious = fState.Of(*this).PreviousScoreTempo;
    return UsesScoreTempo() && (!CurrentScoreRef() || lPrevious <= 0 || CurrentScoreRef()->GetTempo() != lPrevious);
}
