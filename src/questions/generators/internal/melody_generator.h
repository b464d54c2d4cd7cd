#pragma once

#include "questions/generators/internal/rhythm_generator.h"

class tMelodyExSetup;

/// Invents a melody in the list's key, with a rhythm or in whole notes. Takes a checked `tMelodyExSetup`.
class tVGMelodyGenerator : public tVGRandomGenerator {
protected:
    void GenerateQuestion(tVoiceStaff& aQuestionVoice, tVoiceListStaff& aVoiceList) override;

private:
    const tMelodyExSetup& MelodySetup() const;
    void MakeRhythm(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList);
    void MakeWholeNotes(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList) const;

    tVGRhythmGenerator fRhythmGenerator;
};
