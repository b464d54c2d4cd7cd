#pragma once

#include "music/music_defs.h"
#include "questions/generators/score_generator.h"

#include <memory>

class tRhythmExSetup;
class tVGRhythmGenerator;

/// The questions of the rhythm exercises: invented, or taken from scores, as the `tRhythmExSetup` says.
class tVGRhythm : public tBasicVoiceGenerator {
public:
    tVGRhythm();
    ~tVGRhythm() override;

    void SetExampleMode(bool aValue) override;
    void SetExerciseSetup(const std::shared_ptr<tExSetupBase>& aExSetup) override;
    void Reset() override;
    int GetTempo() const override;
    bool TempoChanged() const override;

    /// 0 for a score without a meter.
    int BarCount() const;
    /// The shortest value that an invented rhythm can have; a quarter for scores.
    tNoteValue ShortestNoteValue() const;

protected:
    tRhythmExSetup& RhythmSetup() const;
    const tVGMelodyScoreLib& ScoreLibGenerator() const { return fVGMelodyScoreLib; }

    bool CheckSetup() const override;
    void GenerateQuestion(tVoiceStaff& aQuestionVoice, tVoiceListStaff& aVoiceList) override;
    void GenerateQuestionVoices(tVoiceListStaff& aVoiceList,
                                const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice) override;

private:
    bool UsesScores() const;
    void PrepareSheet(tVoiceListStaff& aVoiceList) const;

    tVGMelodyScoreLib fVGMelodyScoreLib;
    std::unique_ptr<tVGRhythmGenerator> fVGRhythmGenerator;
    tRepeatGuard fRepeatGuard;
};
