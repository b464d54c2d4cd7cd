#pragma once

#include "music/music_defs.h"
#include "questions/generators/pitch_generator.h"
#include "questions/generators/score_generator.h"

#include <memory>

class tMelodyExSetup;
class tVGMelodyGenerator;

/// The questions of the melody exercises: invented, or taken from scores, as the `tMelodyExSetup` says.
class tVGMelody : public tVGPitchExSetup {
public:
    tVGMelody();
    ~tVGMelody() override;

    void SetExampleMode(bool aValue) override;
    void SetExerciseSetup(const std::shared_ptr<tExSetupBase>& aExSetup) override;
    void Reset() override;
    int GetTempo() const override;
    bool TempoChanged() const override;

    /// Without a meter every tone counts as a bar.
    int BarCount() const;
    /// The shortest value that an invented melody can have; a quarter for scores.
    tNoteValue ShortestNoteValue() const;
    /// Knows the score of the latest question, while the setup takes its questions from scores.
    const tVGMelodyScoreLib& ScoreLibGenerator() const { return fVGMelodyScoreLib; }

protected:
    bool CheckSetup() const override;
    void ChooseKey(tVoiceListStaff& aVoiceList) override;
    void GenerateQuestion(tVoiceStaff& aQuestionVoice, tVoiceListStaff& aVoiceList) override;
    void GenerateQuestionVoices(tVoiceListStaff& aVoiceList,
                                const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice) override;

private:
    tMelodyExSetup& MelodySetup() const;

    tVGMelodyScoreLib fVGMelodyScoreLib;
    std::unique_ptr<tVGMelodyGenerator> fVGMelodyGenerator;
    tRepeatGuard fRepeatGuard;
};
