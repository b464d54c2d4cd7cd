#pragma once

#include "questions/setups/pitch_ex_setup.h"

#include <bitset>

/// The short figures, such as two eighths, that a generated rhythm may use whole.
inline constexpr int cRhythmPatternCount = 8;
/// The stored forms have room for sixteen.
using tSpecialPatterns = std::bitset<16>;

tNoteValueSet SpecialPatternsNoteValues(tSpecialPatterns aPatterns);
/// `nvWhole` when there is no pattern.
tNoteValue SpecialPatternsShortestNoteValue(tSpecialPatterns aPatterns);
/// `nvWhole` for an empty set.
tNoteValue GetSmallestNoteValue(tNoteValueSet aNoteValues);

/// What a generated rhythm may contain.
class tRhythmGenerateExSetup : public tPitchExSetup {
public:
    /// Throws for an id outside 0 to 7.
    static tNoteValueArray GetRhythmPattern(int aPatternID);

    void SetDefaultValues() override;
    void Assign(tExSetupBase& aSource) override;
    bool IsEqual(tExSetupBase& aOther) override;
    bool GetSettingChecked(tExSetupSettingID aID) const override;
    void SetSettingChecked(tExSetupSettingID aID, bool aValue) override;
    int GetSettingInteger(tExSetupSettingID aID) const override;
    /// The first of `TimeSignatures`.
    tTimeSignatureIndex TimeSignature() const override;
    void SetTimeSignature(tTimeSignatureIndex aIndex) override { fTimeSignatures = {aIndex}; }

    int BarCount() const { return fBarCount; }
    void SetBarCount(int aCount) { fBarCount = aCount; }
    tTimeSignatureIndexSet TimeSignatures() const { return fTimeSignatures; }
    void SetTimeSignatures(tTimeSignatureIndexSet aMeters) { fTimeSignatures = aMeters; }
    tNoteValueSet SelectedNoteValues(tNoteType aNoteType) const { return fNoteValues[aNoteType]; }
    void SetSelectedNoteValues(tNoteType aNoteType, tNoteValueSet aValues) { fNoteValues[aNoteType] = aValues; }
    tNoteValueSet SelectedRestValues(tNoteType aNoteType) const { return fNoteValuesRest[aNoteType]; }
    void SetSelectedRestValues(tNoteType aNoteType, tNoteValueSet aValues) { fNoteValuesRest[aNoteType] = aValues; }
    /// The types of which a note or a rest is selected.
    tNoteTypeSet NoteTypesInUse() const;
    bool HasRests() const;
    tSpecialPatterns SpecialPatterns() const { return fNvSpecialPatterns; }
    void SetSpecialPatterns(tSpecialPatterns aPatterns) { fNvSpecialPatterns = aPatterns; }
    bool SelectedPattern(int aPatternID) const;
    void SetSelectedPattern(int aPatternID, bool aValue);
    bool Ties() const { return fTies; }
    void SetTies(bool aValue) { fTies = aValue; }
    bool Swing8th() const { return fSwing8th; }
    void SetSwing8th(bool aValue) { fSwing8th = aValue; }
    bool Swing16th() const { return fSwing16th; }
    void SetSwing16th(bool aValue) { fSwing16th = aValue; }

protected:
    using tPitchExSetup::tPitchExSetup;

    void StoreSettingInteger(tExSetupSettingID aID, int aValue) override;

    // A stored record has one byte for each of the first note types.
    void GetValuesAsV6(std::span<std::uint8_t> aNotes, std::span<std::uint8_t> aRests) const;
    void SetValuesFromV6(std::span<const std::uint8_t> aNotes, std::span<const std::uint8_t> aRests);
    std::array<bool, 16> GetPatternsAsV6() const;
    void SetPatternsFromV6(const std::array<bool, 16>& aStored);

    bool fTies = false;
    bool fSwing8th = false;
    bool fSwing16th = false;

private:
    int fBarCount = 0;
    tTimeSignatureIndexSet fTimeSignatures;
    tEnumArray<tNoteType, tNoteValueSet> fNoteValues{};
    tEnumArray<tNoteType, tNoteValueSet> fNoteValuesRest{};
    tSpecialPatterns fNvSpecialPatterns;
};
