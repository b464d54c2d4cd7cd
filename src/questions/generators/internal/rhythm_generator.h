#pragma once

#include "questions/generators/internal/rhythm_patterns.h"
#include "questions/generators/voice_generator.h"

#include <optional>
#include <vector>

class tTimeSignature;

/// Invents a rhythm of percussive notes, in one of the setup's meters. It ends early, with an alert, when no pattern
/// fits what is left of a bar.
class tVGRhythmGenerator : public tVGRandomGenerator {
public:
    void SetExerciseSetup(const std::shared_ptr<tExSetupBase>& aExSetup) override;

    int BarCount() const { return fBarCount; }
    tNoteValue ShortestNoteValue() const { return fPatterns ? fPatterns->ShortestNoteValue() : tNoteValue::nvWhole; }
    /// Where just this plain value is left to the end, the rhythm ends on one such note. `nvNotSet` for none.
    void SetRequiredLastNoteValue(tNoteValue aValue) { fRequiredLastNoteValue = aValue; }

protected:
    void GenerateQuestion(tVoiceStaff& aQuestionVoice, tVoiceListStaff& aVoiceList) override;

private:
    const tRhythmGenerateExSetup& RhythmSetup() const;
    void FillBars(tVoiceStaff& aVoice, const tTimeSignature& aMeter) const;
    bool IsRequiredLastNoteDue(int aTicksLeft, const tTimeSignature& aMeter) const;
    int Weight(const tRhythmPattern& aPattern, const tVoiceStaff& aVoice, const tTimeSignature& aMeter,
               int aPosition) const;
    const tRhythmPattern* DrawPattern(const tVoiceStaff& aVoice, const tTimeSignature& aMeter, int aPosition) const;
    void Append(const tRhythmPattern& aPattern, tVoiceStaff& aVoice, const tTimeSignature& aMeter, int aPosition) const;
    void JoinRests(tVoiceStaff& aVoice, const tTimeSignature& aMeter) const;

    std::optional<tRhythmPatternList> fPatterns;
    std::vector<tTimeSignatureIndex> fPossibleTimeSignatures;
    tNoteValue fRequiredLastNoteValue = tNoteValue::nvNotSet;
    int fBarCount = 0;
};
