#include "questions/generators/melody_questions.h"

#include "music/lists/voice_list.h"
#include "questions/generators/internal/melody_generator.h"
#include "questions/generators/internal/setup_check.h"
#include "questions/setups/melody_ex_setup.h"

namespace {

/// Tones without rhythm are shown, and answered, as whole notes.
void DropNoteValues(const tVoiceStaff& aVoice)
{
    if (aVoice.TimeSignature().HasRhythm())
        return;
    for (const tNotePtr& lNote : aVoice)
        lNote->SetRhythmProperties(tNoteValue::nvWhole, tNoteType::ntNormal, lNote->IsARest());
}

void FinishList(tVoiceListStaff& aVoiceList, const tVoiceStaff& aQuestionVoice)
{
    aVoiceList.UpdateTimeSignatureSettings();
    aVoiceList.SetKeyScaleRootMidiTone(aQuestionVoice);
    aVoiceList.PlayType().NoteArticulation = tNoteArticulationFileV6::naMelodic;
}

}  // namespace

tVGMelody::tVGMelody() : fVGMelodyGenerator(std::make_unique<tVGMelodyGenerator>()) {}

tVGMelody::~tVGMelody() = default;

void tVGMelody::SetExampleMode(bool aValue)
{
    tVGPitchExSetup::SetExampleMode(aValue);
    fVGMelodyScoreLib.SetExampleMode(aValue);
    fVGMelodyGenerator->SetExampleMode(aValue);
}

void tVGMelody::SetExerciseSetup(const std::shared_ptr<tExSetupBase>& aExSetup)
{
    Assert(dynamic_cast<tMelodyExSetup*>(aExSetup.get()), "tVGMelody.SetExerciseSetup: aExSetup not tMelodyExSetup");
    tVGPitchExSetup::SetExerciseSetup(aExSetup);
    fVGMelodyScoreLib.SetExerciseSetup(aExSetup);
    fVGMelodyGenerator->SetExerciseSetup(aExSetup);
}

void tVGMelody::Reset()
{
    tVGPitchExSetup::Reset();
    fVGMelodyScoreLib.Reset();
    fVGMelodyGenerator->Reset();
}

tMelodyExSetup& tVGMelody::MelodySetup() const
{
    return static_cast<tMelodyExSetup&>(ExerciseSetup());
}

bool tVGMelody::CheckSetup() const
{
    return CheckMelodySetup(MelodySetup());
}

void tVGMelody::ChooseKey(tVoiceListStaff& aVoiceList)
{
    const tRootNKeyFileV7 lRootNKey = MelodySetup().RootNKey();
    if (lRootNKey == tRootNKeyFileV7::rnkMelody || lRootNKey == tRootNKeyFileV7::rnkNoTranspose)
        ApplyTonicType(aVoiceList);
    else
        tVGPitchExSetup::ChooseKey(aVoiceList);
}

void tVGMelody::GenerateQuestion(tVoiceStaff& aQuestionVoice, tVoiceListStaff& aVoiceList)
{
    ChooseKey(aVoiceList);
    if (MelodySetup().UsesScoreLibrary()) {
        fVGMelodyScoreLib.GenerateNew(aQuestionVoice, aVoiceList);
    } else {
        fRepeatGuard.Generate([&] {
            fVGMelodyGenerator->GenerateNew(aQuestionVoice, aVoiceList);
            return aQuestionVoice.GetHash();
        });
    }
    DropNoteValues(aQuestionVoice);
    FinishList(aVoiceList, aQuestionVoice);
}

void tVGMelody::GenerateQuestionVoices(tVoiceListStaff& aVoiceList,
                                       const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice)
{
    ChooseKey(aVoiceList);
    if (MelodySetup().UsesScoreLibrary())
        fVGMelodyScoreLib.GenerateNew(aVoiceList, aOnCreateQuestionVoice);
    else
        fVGMelodyGenerator->GenerateNew(aVoiceList, aOnCreateQuestionVoice);

    const tVoices lVoices = aVoiceList.QuestionVoices();
    if (lVoices.empty())
        return WarnInternal("tVGMelody.GenerateQuestion: QuestionVoice not assigned");
    for (const tVoicePtr& lVoice : lVoices)
        DropNoteValues(*lVoice);
    FinishList(aVoiceList, *lVoices.front());
}

int tVGMelody::BarCount() const
{
    if (!HasExerciseSetup())
        return 1;
    if (MelodySetup().UsesScoreLibrary())
        return fVGMelodyScoreLib.CurrentScoreHasRhythm() ? fVGMelodyScoreLib.BarCount()
                                                         : fVGMelodyScoreLib.NumTonesToEvaluate();
    const bool lHasRhythm = MelodySetup().MelodySource() == tMelodySource::msGeneratedPitchRhythm;
    return lHasRhythm ? MelodySetup().BarCount() : MelodySetup().TonesCount();
}

tNoteValue tVGMelody::ShortestNoteValue() const
{
    if (!HasExerciseSetup() || MelodySetup().UsesScoreLibrary())
        return tNoteValue::nvQuarter;
    return std::min(GetSmallestNoteValue(MelodySetup().SelectedNoteValues(tNoteType::ntNormal)),
                    SpecialPatternsShortestNoteValue(MelodySetup().SpecialPatterns()));
}

int tVGMelody::GetTempo() const
{
    return MelodySetup().UsesScoreLibrary() ? fVGMelodyScoreLib.GetTempo() : FixedTempoOf(MelodySetup());
}

bool tVGMelody::TempoChanged() const
{
    return HasExerciseSetup() && fVGMelodyScoreLib.TempoChanged();
}
