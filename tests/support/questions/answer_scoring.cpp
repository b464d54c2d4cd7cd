#include "support/questions/answer_scoring.h"

#include "music/lists/voice_list_real_time.h"
#include "questions/evaluators/comparison.h"
#include "questions/evaluators/identification.h"
#include "questions/evaluators/melody_dictation.h"
#include "questions/evaluators/pitch.h"
#include "questions/evaluators/rhythm_claps.h"
#include "questions/evaluators/rhythm_dictation.h"
#include "questions/generators/interval_comparison.h"
#include "questions/generators/question_list.h"

using enum tExerciseID;

namespace {

/// The question's notes; when spoilt, with another last note.
tVoiceStaff& WriteAnswer(tQuestionBench& aBench, bool aIsSpoilt)
{
    const tNoteList lNotes = aBench.Voice->Notes().DeepCopy();
    if (aIsSpoilt && lNotes.back()->HasPitch())
        lNotes.back()->SetTone(lNotes.back()->Tone() + 1);
    else if (aIsSpoilt)
        lNotes.back()->SetIsARest(true);
    return AddAnswer(*aBench.List, aBench.Voice, lNotes);
}

template <class T>
int ScoreIdentification(tQuestionBench& aBench, bool aIsSpoilt)
{
    T lEvaluator;
    lEvaluator.Init(aBench.Setup);
    lEvaluator.SetDefinedChords(aBench.Generator<tVGQuestionList>().DefinedChords());
    lEvaluator.SetQuestionChordID(aBench.Generator<tVGQuestionList>().QuestionChordID());
    return lEvaluator.Evaluate(WriteAnswer(aBench, aIsSpoilt), *aBench.List);
}

int ScoreComparison(tQuestionBench& aBench, bool aIsSpoilt)
{
    const std::vector<int> lTones = TonesOf(*aBench.Voice);
    const bool lChoosesA = (lTones.at(1) - lTones.at(0) > lTones.at(3) - lTones.at(2)) != aIsSpoilt;
    tAEIntervalComparison lEvaluator;
    lEvaluator.SetQuestionOption(aBench.Generator<tVGIntervalComparison>().LargestInterval());
    lEvaluator.SetUserAnswerOption(lChoosesA ? tOptionIndex::biButtonA : tOptionIndex::biButtonB);
    return lEvaluator.Evaluate(*aBench.Voice, *aBench.List);
}

int ScoreClaps(tQuestionBench& aBench, bool aIsSpoilt)
{
    tListOfClaps& lClaps = dynamic_cast<tVoiceListRhythm&>(*aBench.List).ListOfClaps();
    lClaps.clear();
    for (const tNotePtr& lNote : *aBench.Voice)
        lClaps.emplace_back(lNote->PlayedPositionTime() + (aIsSpoilt ? 100 : 0), 0, 0);
    tAERhythmClaps lEvaluator;
    lEvaluator.Init(aBench.Setup);
    return lEvaluator.Evaluate(*aBench.List);
}

int ScorePitches(tQuestionBench& aBench, bool aIsSpoilt)
{
    auto& lList = dynamic_cast<tVoiceListPitch&>(*aBench.List);
    lList.ClearUserAnswerList();
    for (const tNotePtr& lNote : *aBench.Voice) {
        lList.ListOfPitch().push_back(
            std::make_shared<tPitchItem>(lNote->Tone() + aIsSpoilt, lNote->PlayedPositionTime(),
                                         Round(lNote->GetDurationAtTempo(lList.RecordedTempo()))));
    }
    return tAEPitch().Evaluate(*aBench.Voice, lList);
}

}  // namespace

int ScoreAnswer(tQuestionBench& aBench, bool aIsSpoilt)
{
    switch (aBench.Setup->ExerciseID()) {
    case excIntvalComp: return ScoreComparison(aBench, aIsSpoilt);
    case excChordProg: return ScoreIdentification<tAEChordProgression>(aBench, aIsSpoilt);
    case excRhythmImit:
    case excRhythmRead: return ScoreClaps(aBench, aIsSpoilt);
    case excMelodyImit:
    case excMelodyRead: return ScorePitches(aBench, aIsSpoilt);
    case excMelodyDict: WriteAnswer(aBench, aIsSpoilt); return tAEMelodyDictation().Evaluate(*aBench.List);
    case excRhythmDict: WriteAnswer(aBench, aIsSpoilt); return tAERhythmDictation().Evaluate(*aBench.List);
    default: return ScoreIdentification<tAEQuestionList>(aBench, aIsSpoilt);
    }
}
