#include "support/questions/question_bench.h"

#include "library/tones/tone_library.h"
#include "music/chords/voice_chords.h"
#include "music/lists/voice_list_real_time.h"
#include "questions/generators/interval_comparison.h"
#include "questions/generators/melody_questions.h"
#include "questions/generators/question_list.h"
#include "questions/generators/rhythm_correction.h"

using enum tExerciseID;
using enum tVoiceRole;

namespace {

std::unique_ptr<tBasicVoiceGenerator> MakeGenerator(tExerciseID aExercise)
{
    if (aExercise == excIntvalComp)
        return std::make_unique<tVGIntervalComparison>();
    if (aExercise == excRhythmCorr)
        return std::make_unique<tVGRhythmCorrection>();
    switch (ExerciseSetupTypeOf(aExercise)) {
    case tExerciseSetupType::xstRhythm: return std::make_unique<tVGRhythm>();
    case tExerciseSetupType::xstMelody: return std::make_unique<tVGMelody>();
    default: return std::make_unique<tVGQuestionList>();
    }
}

std::unique_ptr<tVoiceListQuestion> MakeList(tExerciseID aExercise)
{
    if (aExercise == excRhythmImit || aExercise == excRhythmRead)
        return std::make_unique<tVoiceListRhythm>();
    if (aExercise == excMelodyImit || aExercise == excMelodyRead)
        return std::make_unique<tVoiceListPitch>();
    return std::make_unique<tVoiceListQuestion>(true);
}

}  // namespace

tQuestionBench::tQuestionBench(tExerciseID aExercise)
    : List(MakeList(aExercise)), fGenerator(MakeGenerator(aExercise)), fOwnsToneLibrary(!gToneLibrary)
{
    if (fOwnsToneLibrary)
        gToneLibrary = std::make_unique<tToneLibrary>();
    Setup = tExSetupBase::CreateType(aExercise);
    Apply();

    const bool lHasChordSetup = Setup->ExerciseSetupType() == tExerciseSetupType::xstChord;
    if (lHasChordSetup)
        List->TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
    List->Staves().ResetToClef(tCleffSettingV6::csG);
    Voice = CreateVoice(aExercise == excChordProg ? tVoiceKind::vkChordProg : tVoiceKind::vkStaff,
                        aExercise == excRhythmCorr ? vrAnswer : vrQuestion, {});
    Voice->SetStaffBlockChords(lHasChordSetup && aExercise != excScaleId && aExercise != excChordProg);
    List->Add(Voice);
    if (aExercise == excRhythmCorr)
        List->Add(std::make_shared<tVoiceStaff>(vrQuestion));
}

tQuestionBench::~tQuestionBench()
{
    if (fOwnsToneLibrary)
        gToneLibrary.reset();
}

tVoiceStaff& tQuestionBench::Next()
{
    List->ResetVoiceList({Voice});
    if (Setup->ExerciseID() != excMelodyDict && Setup->ExerciseID() != excRhythmDict) {
        fGenerator->GenerateNew(*Voice, *List);
        return *Voice;
    }
    List->Clear();
    fGenerator->GenerateNew(*List, [] { return std::make_shared<tVoiceStaff>(vrQuestion); });
    if (const tVoicePtr lFirst = List->QuestionVoiceFirst())
        Voice = lFirst;
    return *Voice;
}

std::vector<int> TonesOf(const tVoiceStaff& aVoice)
{
    std::vector<int> lTones;
    for (const tNotePtr& lNote : aVoice) {
        if (lNote->HasPitch())
            lTones.push_back(lNote->Tone());
    }
    return lTones;
}

tVoiceStaff& AddAnswer(tVoiceListStaff& aList, const tVoicePtr& aQuestion, const tNoteList& aNotes)
{
    const auto lAnswer = std::make_shared<tVoiceStaff>(vrAnswer);
    aList.Add(lAnswer);
    lAnswer->SetRelatedVoices(aQuestion);
    const tUpdateScope lUpdate(*lAnswer);
    for (const tNotePtr& lNote : aNotes)
        lAnswer->AddNote(lNote);
    return *lAnswer;
}
