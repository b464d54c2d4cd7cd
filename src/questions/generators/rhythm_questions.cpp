#include "questions/generators/rhythm_questions.h"

#include "music/lists/voice_list.h"
#include "questions/generators/internal/rhythm_generator.h"
#include "questions/generators/internal/setup_check.h"
#include "questions/setups/rhythm_ex_setup.h"

tVGRhythm::tVGRhythm() : fVGRhythmGenerator(std::make_unique<tVGRhythmGenerator>()) {}

tVGRhythm::~tVGRhythm() = default;

void tVGRhythm::SetExampleMode(bool aValue)
{
    tBasicVoiceGenerator::SetExampleMode(aValue);
    fVGMelodyScoreLib.SetExampleMode(aValue);
    fVGRhythmGenerator->SetExampleMode(aValue);
}

void tVGRhythm::SetExerciseSetup(const std::shared_ptr<tExSetupBase>& aExSetup)
{
    Assert(dynamic_cast<tRhythmExSetup*>(aExSetup.get()), "tVGRhythm.SetExerciseSetup: aExSetup not tRhythmExSetup");
    tBasicVoiceGenerator::SetExerciseSetup(aExSetup);
    fVGMelodyScoreLib.SetExerciseSetup(aExSetup);
    fVGRhythmGenerator->SetExerciseSetup(aExSetup);
}

void tVGRhythm::Reset()
{
    fVGMelodyScoreLib.Reset();
    fVGRhythmGenerator->Reset();
}

tRhythmExSetup& tVGRhythm::RhythmSetup() const
{
    return static_cast<tRhythmExSetup&>(ExerciseSetup());
}

bool tVGRhythm::UsesScores() const
{
    return HasExerciseSetup() && RhythmSetup().UsesScoreLibrary();
}

bool tVGRhythm::CheckSetup() const
{
    return CheckRhythmSetup(RhythmSetup());
}

void tVGRhythm::PrepareSheet(tVoiceListStaff& aVoiceList) const
{
    aVoiceList.PlayType().NoteArticulation = tNoteArticulationFileV6::naMelodic;
    aVoiceList.SheetParams().SetOption(tSheetParamsOption::soShowKeySignatures, UsesScores());
    if (UsesScores())
        return;
    if (RhythmSetup().MelodySource() != tMelodySource::msGeneratedRhythm)
        WarnInternal("tVGRhythm.GenerateQuestion: MelodySource:%s", EnumName(RhythmSetup().MelodySource()));
    aVoiceList.Key().SetSignature(0);
    aVoiceList.Staves().ResetToClef(tCleffSettingV6::csPercussion);
}

void tVGRhythm::GenerateQuestion(tVoiceStaff& aQuestionVoice, tVoiceListStaff& aVoiceList)
{
    PrepareSheet(aVoiceList);
    if (UsesScores()) {
        fVGMelodyScoreLib.GenerateNew(aQuestionVoice, aVoiceList);
    } else {
        aQuestionVoice.SetStaffDestStave(0);
        fRepeatGuard.Generate([&] {
            fVGRhythmGenerator->GenerateNew(aQuestionVoice, aVoiceList);
            return aQuestionVoice.GetHash();
        });
    }
    if (!UsesScores() || RhythmSetup().ForcePercussive())
        aQuestionVoice.ConvertToPercussive();
    aVoiceList.SheetParams().SetContainsAccidentals(aQuestionVoice.MidiProfile() != tVoiceMidiProfile::vmpClap);
}

void tVGRhythm::GenerateQuestionVoices(tVoiceListStaff& aVoiceList,
                                       const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice)
{
    PrepareSheet(aVoiceList);
    if (UsesScores())
        fVGMelodyScoreLib.GenerateNew(aVoiceList, aOnCreateQuestionVoice);
    else
        fVGRhythmGenerator->GenerateNew(aVoiceList, aOnCreateQuestionVoice);
    if (UsesScores() && RhythmSetup().ForcePercussive())
        aVoiceList.ConvertToPercussive();
    aVoiceList.SheetParams().SetContainsAccidentals(UsesScores());
}

int tVGRhythm::BarCount() const
{
    if (!HasExerciseSetup()) {
        WarnInternal("tVGRhythm.GetBarCount: ExerciseSetup not assigned");
        return 1;
    }
    if (!UsesScores())
        return fVGRhythmGenerator->BarCount();
    if (fVGMelodyScoreLib.CurrentScoreHasRhythm())
        return fVGMelodyScoreLib.BarCount();
    WarnInternal("tVGRhythm.GetBarCount: CurrentScoreHasRhythm=false");
    return 0;
}

tNoteValue tVGRhythm::ShortestNoteValue() const
{
    return UsesScores() ? tNoteValue::nvQuarter : fVGRhythmGenerator->ShortestNoteValue();
}

int tVGRhythm::GetTempo() const
{
    return UsesScores() ? fVGMelodyScoreLib.GetTempo() : FixedTempoOf(RhythmSetup());
}

bool tVGRhythm::TempoChanged() const
{
    return UsesScores() && fVGMelodyScoreLib.TempoChanged();
}
