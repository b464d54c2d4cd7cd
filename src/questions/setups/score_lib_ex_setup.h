#pragma once

#include "library/scores/score_reference_list.h"
#include "questions/setups/rhythm_generate_ex_setup.h"

enum class tMelodySource : std::uint8_t { msScoreLibrary, msGeneratedPitch, msGeneratedRhythm, msGeneratedPitchRhythm };

/// The choice between scores and generated material, and how a score's voices are played.
class tScoreLibExSetup : public tRhythmGenerateExSetup {
public:
    void SetDefaultValues() override;
    void Assign(tExSetupBase& aSource) override;
    bool IsEqual(tExSetupBase& aOther) override;
    bool GetSettingChecked(tExSetupSettingID aID) const override;
    void SetSettingChecked(tExSetupSettingID aID, bool aValue) override;
    int GetSettingInteger(tExSetupSettingID aID) const override;
    tExSetupValidationResult ValidateData() const override;
    tTimeSignatureIndex TimeSignature() const override;
    tExSetupRhythmType GetHasRhythm() const override;
    tExSetupTempoControl TempoControl() const override;
    std::optional<int> GetTempo() const override;
    bool GetIsSingleKey() const override;
    bool ExSetupHasScores() const override { return UsesScoreLibrary() && !fScoreReferenceList.IsEmpty(); }

    tMelodySource MelodySource() const { return fMelodySource; }
    /// A change also gives `TempoSource` and `RootNKey` the values that suit the new source.
    void SetMelodySource(tMelodySource aSource);
    bool UsesScoreLibrary() const { return fMelodySource == tMelodySource::msScoreLibrary; }
    /// Falls back on generated material when the scores are the source but there are none.
    void GenerateIfNoScores();

    /// Saving a setup whose material is generated empties the list.
    tLessonScoreRefList& ScoreReferenceList() { return fScoreReferenceList; }
    const tLessonScoreRefList& ScoreReferenceList() const { return fScoreReferenceList; }
    bool RandomOrder() const { return fRandomOrder; }
    void SetRandomOrder(bool aValue) { fRandomOrder = aValue; }
    bool ShowAllVoices() const { return fShowAllVoices; }
    void SetShowAllVoices(bool aValue) { fShowAllVoices = aValue; }
    bool IncEvalVoiceVolume() const { return fIncEvalVoiceVolume; }
    void SetIncEvalVoiceVolume(bool aValue) { fIncEvalVoiceVolume = aValue; }
    /// `IncEvalVoiceVolume`, where the exercise offers it.
    bool ReduceAccompaniment() const;
    bool ImitShowStaffBefore() const { return fImitShowStaffBefore; }
    void SetImitShowStaffBefore(bool aValue) { fImitShowStaffBefore = aValue; }
    tTempoSourceFileV7 TempoSource() const { return fTempoSource; }
    void SetTempoSource(tTempoSourceFileV7 aSource) { fTempoSource = aSource; }
    int TempoFixed() const { return fFixedTempo; }
    void SetTempoFixed(int aTempo) { fFixedTempo = aTempo; }

protected:
    tScoreLibExSetup(tExerciseID aExerciseID, tExerciseSetupType aSetupType);

    std::optional<tBounds> SettingBounds(tExSetupSettingID aID) const override;
    void StoreSettingInteger(tExSetupSettingID aID, int aValue) override;
    void WriteScoreList(tStreamWriter& aStream, tLessonVersion aLessonVersion);

    tMelodySource fMelodySource{};
    bool fRandomOrder = false;
    bool fShowAllVoices = false;
    bool fIncEvalVoiceVolume = false;
    bool fImitShowStaffBefore = false;

private:
    tExSetupRhythmType RhythmOfScores() const;

    tLessonScoreRefList fScoreReferenceList;
    tTempoSourceFileV7 fTempoSource{};
    int fFixedTempo = 0;
};
