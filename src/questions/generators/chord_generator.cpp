#include "questions/generators/chord_generator.h"

#include "foundation/random.h"
#include "music/lists/voice_list.h"
#include "questions/setups/chord_ex_setup.h"

void tVGChordExSetup::SetExerciseSetup(const std::shared_ptr<tExSetupBase>& aExSetup)
{
    Assert(dynamic_cast<tChordExSetup*>(aExSetup.get()),
           "tVGQuestionList.SetExerciseSetup: aExSetup not tChordExSetup");
    tVGPitchExSetup::SetExerciseSetup(aExSetup);

    const tPlayStyleSet lMethods = ChordSetup().PlayMethodSet() & tPlayStyleSet::All();
    fPlayTypes.clear();
    for (const tPlayMethodFileV6 lMethod : lMethods.IsEmpty() ? tPlayStyleSet{tPlayMethodFileV6::pcHarmonic} : lMethods)
        fPlayTypes.push_back(lMethod);
}

tPlayMethodFileV6 tVGChordExSetup::GetRandomPlayType() const
{
    return RandomItem(fPlayTypes);
}

tChordExSetup& tVGChordExSetup::ChordSetup() const
{
    return static_cast<tChordExSetup&>(ExerciseSetup());
}

void tVGChordExSetup::AfterQuestionVoice(tVoiceStaff&, tVoiceListStaff& aVoiceList)
{
    aVoiceList.UpdateStavesContentsInfo(true);
    aVoiceList.AutoSetClefOfStaves(ChordSetup().ToneRangeClef(), -1);
}
