#include "questions/generators/internal/melody_generator.h"

#include "foundation/prog_str.h"
#include "music/lists/voice_list.h"
#include "questions/generators/internal/melody_pitches.h"
#include "questions/setups/melody_ex_setup.h"
#include "questions/setups/rhythm_ex_setup.h"
#include "questions/strings.h"

using enum tNoteType;
using enum tNoteValue;

namespace {

/// The part of a melody setup's rhythm that can be sung.
std::shared_ptr<tRhythmExSetup> RhythmSetupOf(const tMelodyExSetup& aSetup)
{
    auto lRhythm = tRhythmExSetup::Create(tExerciseID::excNone);
    for (const tNoteType lType : {ntNormal, ntDotted, ntTriplet}) {
        lRhythm->SetSelectedNoteValues(lType, aSetup.SelectedNoteValues(lType));
        lRhythm->SetSelectedRestValues(lType, aSetup.SelectedRestValues(lType));
    }
    lRhythm->SetSelectedNoteValues(ntNormal, aSetup.SelectedNoteValues(ntNormal) - tNoteValueSet{nv32nd});
    lRhythm->SetTimeSignatures(aSetup.TimeSignatures());
    lRhythm->SetSpecialPatterns(aSetup.SpecialPatterns());
    lRhythm->SetBarCount(aSetup.BarCount());
    lRhythm->SetTies(false);
    lRhythm->SetSwing8th(aSetup.Swing8th());
    lRhythm->SetSwing16th(aSetup.Swing16th());
    return lRhythm;
}

/// A melody comes to rest on its longest value, unless that would be all there is of it.
tNoteValue LastNoteValueOf(const tMelodyExSetup& aSetup)
{
    tNoteValue lLongest = nvQuarter;
    for (const tNoteValue lValue : aSetup.SelectedNoteValues(ntNormal) & tNoteValueSet::Range(nv32nd, nvWhole))
        lLongest = lValue;
    return lLongest == nvWhole && aSetup.BarCount() == 1 ? nvNotSet : lLongest;
}

}  // namespace

const tMelodyExSetup& tVGMelodyGenerator::MelodySetup() const
{
    return dynamic_cast<const tMelodyExSetup&>(ExerciseSetup());
}

void tVGMelodyGenerator::GenerateQuestion(tVoiceStaff& aQuestionVoice, tVoiceListStaff& aVoiceList)
{
    aVoiceList.Staves().ResetToClef(tCleffSettingV6::csG);
    aQuestionVoice.Clear();
    aQuestionVoice.SetStaffDestStave(0);
    aQuestionVoice.SetStemDirection(tStemDirectionSetting::sdAutoFromPitch);
    aQuestionVoice.SetHideNotes(false);

    if (MelodySetup().MelodySource() == tMelodySource::msGeneratedPitchRhythm)
        MakeRhythm(aQuestionVoice, aVoiceList);
    else
        MakeWholeNotes(aQuestionVoice, aVoiceList);
    if (const tNotePtr lLast = aQuestionVoice.Last())
        lLast->SetLastIn(tLastIn::liBar);

    if (!GeneratePitchTones(aQuestionVoice, MelodySetup(), aVoiceList.Key())) {
        aQuestionVoice.Clear();
        aQuestionVoice.AddNote(std::make_shared<tNote>(cMiddleC));
        OSShowMessageStr(tOSMessageType::omtAlert, ProgStr(str::NoMelodyFits));
    }
    aVoiceList.UpdateStavesContentsInfo(true);
    aVoiceList.AutoSetClefOfStaves(MelodySetup().ToneRangeClef(), -1);
}

void tVGMelodyGenerator::MakeRhythm(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList)
{
    fRhythmGenerator.SetExerciseSetup(RhythmSetupOf(MelodySetup()));
    fRhythmGenerator.SetRequiredLastNoteValue(LastNoteValueOf(MelodySetup()));
    fRhythmGenerator.GenerateNew(aVoice, aVoiceList);
    for (const tNotePtr& lNote : aVoice)
        lNote->SetIsPercussive(false);
}

void tVGMelodyGenerator::MakeWholeNotes(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList) const
{
    aVoiceList.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
    aVoiceList.SetSwingOptions(false, false);
    for (int lIndex = 0; lIndex < MelodySetup().TonesCount(); ++lIndex)
        aVoice.AddNote(std::make_shared<tNote>());
}
