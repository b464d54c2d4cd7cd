#pragma once

#include "questions/generators/pitch_generator.h"

#include <vector>

class tChordExSetup;

/// The base of the generators that work from a `tChordExSetup`.
class tVGChordExSetup : public tVGPitchExSetup {
public:
    void SetExerciseSetup(const std::shared_ptr<tExSetupBase>& aExSetup) override;
    /// One of the play methods that the setup enables.
    tPlayMethodFileV6 GetRandomPlayType() const;

protected:
    tChordExSetup& ChordSetup() const;
    /// Never empty.
    const std::vector<tPlayMethodFileV6>& PlayTypes() const { return fPlayTypes; }
    void AfterQuestionVoice(tVoiceStaff& aQuestionVoice, tVoiceListStaff& aVoiceList) override;

private:
    std::vector<tPlayMethodFileV6> fPlayTypes{tPlayMethodFileV6::pcHarmonic};
};
