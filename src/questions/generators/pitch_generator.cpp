#include "questions/generators/pitch_generator.h"

#include "foundation/random.h"
#include "music/lists/voice_list.h"
#include "questions/setups/pitch_ex_setup.h"

using enum tKeySignCycleFileV6;

void tVGPitchExSetup::SetExerciseSetup(const std::shared_ptr<tExSetupBase>& aExSetup)
{
    Assert(dynamic_cast<tPitchExSetup*>(aExSetup.get()),
           "tVGPitchExSetup.SetExerciseSetup: aExSetup not tPitchExSetup");
    const bool lIsOtherSetup = aExSetup != SharedExerciseSetup();
    tBasicVoiceGenerator::SetExerciseSetup(aExSetup);

    fKeySignSelectType = PitchSetup().KeySignatureCycle();
    fKeySigns.clear();
    for (int lSignature = cFirstGeneratedKey; lSignature <= cLastGeneratedKey; ++lSignature) {
        if (PitchSetup().GetKeySignatures(lSignature))
            fKeySigns.push_back(lSignature);
    }
    if (fKeySigns.empty())
        fKeySigns.push_back(0);

    for (int* lIndex : {&fLastKeySignIndex.Normal, &fLastKeySignIndex.Example}) {
        if (lIsOtherSetup || *lIndex >= std::ssize(fKeySigns))
            *lIndex = 0;
    }
}

tPitchExSetup& tVGPitchExSetup::PitchSetup() const
{
    return static_cast<tPitchExSetup&>(ExerciseSetup());
}

void tVGPitchExSetup::ChooseKey(tVoiceListStaff& aVoiceList)
{
    const bool lIsKeyPossible = PitchSetup().GetIsKeyPossible();
    if (lIsKeyPossible && (fIsFirstQuestion || PitchSetup().NewKeyEachQuestion()))
        MoveToNextKey();
    if (!ExampleMode())
        fIsFirstQuestion = false;

    aVoiceList.Key().SetSignature(lIsKeyPossible ? CurrentSignature() : 0);
    aVoiceList.Key().SetScale(tScaleMode::roMajor);
    ApplyTonicType(aVoiceList);
}

void tVGPitchExSetup::ApplyTonicType(tVoiceListStaff& aVoiceList) const
{
    aVoiceList.Key().SetTonicType(ExampleMode() ? tTonicType::tncNone : PitchSetup().PlayTonicTypeResolved());
    aVoiceList.Key().SetScaleTones(PitchSetup().PlayTonicScaleTones());
}

std::vector<int> tVGPitchExSetup::TakeRootSignatures()
{
    if (fKeySignSelectType == ksRandom)
        return fKeySigns;
    const int lSignature = CurrentSignature();
    MoveToNextKey();
    return {lSignature};
}

void tVGPitchExSetup::MoveToNextKey()
{
    const int lCount = static_cast<int>(fKeySigns.size());
    int& lIndex = fLastKeySignIndex.Of(*this);
    if (fKeySignSelectType != ksRandom) {
        lIndex = FloorMod(lIndex + (fKeySignSelectType == ksCyclicCW ? 1 : -1), lCount);
        return;
    }
    const int lPrevious = std::exchange(lIndex, Random(lCount));
    if (!fIsFirstQuestion && lCount > 1 && lIndex == lPrevious)
        lIndex = Random(lCount);
}
