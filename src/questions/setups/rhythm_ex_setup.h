#pragma once

#include "questions/setups/score_lib_ex_setup.h"

struct tRhythmExSetupV6file;
struct tRhythmExSetupV7file;

/// The setup of rhythm imitation, reading, correction and dictation.
class tRhythmExSetup final : public tScoreLibExSetup {
public:
    static constexpr int cHighestEvaluationLevel = 2;

    /// `excNone` gives a setup for a rhythm that belongs to no exercise.
    static std::shared_ptr<tRhythmExSetup> Create(tExerciseID aExerciseID);

    void SetDefaultValues() override;
    /// From another exercise the bars are scaled to a question of like difficulty, which may exceed `MaxBars`.
    void Assign(tExSetupBase& aSource) override;
    bool IsEqual(tExSetupBase& aOther) override;
    bool GetSettingChecked(tExSetupSettingID aID) const override;
    void SetSettingChecked(tExSetupSettingID aID, bool aValue) override;
    int GetSettingInteger(tExSetupSettingID aID) const override;
    tExSetupRhythmType GetHasRhythm() const override;
    QString GetAutoTitle() const override;

    int MaxBars() const { return ExerciseID() == tExerciseID::excRhythmRead ? 50 : 12; }
    /// Whether the melodies of scores are turned into rhythms.
    bool ForcePercussive() const { return fForcePercussive; }
    void SetForcePercussive(bool aValue) { fForcePercussive = aValue; }
    /// How many changes rhythm correction makes.
    int MaxChanges() const { return fMaxChanges; }
    void SetMaxChanges(int aCount) { fMaxChanges = aCount; }
    /// How strictly claps are judged, from 0.
    int EvaluationLevel() const { return fEvaluationLevel; }
    void SetEvaluationLevel(int aLevel) { fEvaluationLevel = aLevel; }

private:
    explicit tRhythmExSetup(tExerciseID aExerciseID) : tScoreLibExSetup(aExerciseID, tExerciseSetupType::xstRhythm) {}

    std::optional<tBounds> SettingBounds(tExSetupSettingID aID) const override;
    void StoreSettingInteger(tExSetupSettingID aID, int aValue) override;
    tExSetupSettings GetDynamicSupportedSettings() const override;

    void ReadBody(tStreamReader& aStream, tLessonVersion aLessonVersion, int aStoredSize) override;
    void WriteBody(tStreamWriter& aStream, tLessonVersion aLessonVersion) override;
    void ReadScores(tStreamReader& aStream, tLessonVersion aLessonVersion);
    void WriteScores(tStreamWriter& aStream, tLessonVersion aLessonVersion);
    tRhythmExSetupV6file GetAsRhythmV6file() const;
    void SetAsRhythmV6file(const tRhythmExSetupV6file& aRecord);
    tRhythmExSetupV7file GetAsRhythmV7file(tLessonVersion aLessonVersion);
    void SetAsRhythmV7file(const tRhythmExSetupV7file& aRecord);

    bool fForcePercussive = false;
    int fMaxChanges = 0;
    int fEvaluationLevel = 0;
};
