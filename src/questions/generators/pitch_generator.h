#pragma once

#include "music/file_vocabulary.h"
#include "questions/generators/voice_generator.h"

#include <vector>

class tPitchExSetup;

/// The base of the generators whose questions stand in a key, which it chooses.
class tVGPitchExSetup : public tBasicVoiceGenerator {
public:
    /// Applying the same setup object again keeps the place in the cycle of keys.
    void SetExerciseSetup(const std::shared_ptr<tExSetupBase>& aExSetup) override;
    void Reset() override { fIsFirstQuestion = true; }

protected:
    tPitchExSetup& PitchSetup() const;
    /// Gives the list the major key of the next question; C major when the questions have no key.
    virtual void ChooseKey(tVoiceListStaff& aVoiceList);
    void ApplyTonicType(tVoiceListStaff& aVoiceList) const;
    /// For questions without a key, whose "keys" are their roots: the signatures among which the next one may choose.
    std::vector<int> TakeRootSignatures();

private:
    int CurrentSignature() const { return fKeySigns.at(fLastKeySignIndex.Of(*this)); }
    void MoveToNextKey();

    std::vector<int> fKeySigns{0};  ///< never empty
    tKeySignCycleFileV6 fKeySignSelectType{};
    tPerMode<int> fLastKeySignIndex;
    bool fIsFirstQuestion = true;
};
