#pragma once

#include "music/file_vocabulary.h"
#include "music/theory/chord_definition.h"
#include "questions/setups/ex_setup_base.h"

#include <functional>

class tToneDefinitionList;
enum class tKeyModeFileV6 : std::uint8_t;
struct tKeyChoiceFileV6;
struct tToneRangeFileV6;

/// A set of key signatures: signature k, from -7 to 7, is bit k + 7.
using tKeySignaturesFileV7 = std::uint16_t;

/// The twelve signatures in which questions are generated, one for each major tonic.
inline constexpr int cFirstGeneratedKey = -6;
inline constexpr int cLastGeneratedKey = 5;

/// What `trUserVoice` stands for. The defaults are those of a new user.
struct tUserVoiceRange {
    tToneRangeOption VoiceRange = tToneRangeOption::trMezzoSoprano;
    tToneRange CustomRange{60, 74};
    tCleffSettingV6 CustomClef = tCleffSettingV6::csAutoGF;
};

/// Tells the setups how to ask for the logged-in user's voice. An empty provider restores the defaults.
void SetUserVoiceRangeProvider(std::function<tUserVoiceRange()> aProvider);

/// Keys, tone range and tonic: what every exercise with pitches needs.
class tPitchExSetup : public tExSetupBase {
public:
    static constexpr int cLowestRangeTone = 12;
    static constexpr int cHighestRangeTone = 108;

    void SetDefaultValues() override;
    void Assign(tExSetupBase& aSource) override;
    bool IsEqual(tExSetupBase& aOther) override;
    bool GetSettingChecked(tExSetupSettingID aID) const override;
    void SetSettingChecked(tExSetupSettingID aID, bool aValue) override;
    int GetSettingInteger(tExSetupSettingID aID) const override;

    tRootNKeyFileV7 RootNKey() const { return fRootNKey; }
    void SetRootNKey(tRootNKeyFileV7 aValue) { fRootNKey = aValue; }
    tKeySignCycleFileV6 KeySignatureCycle() const { return fKeySignatureCycle; }
    void SetKeySignatureCycle(tKeySignCycleFileV6 aCycle) { fKeySignatureCycle = aCycle; }
    bool NewKeyEachQuestion() const { return fNewKeyEachQuestion; }
    void SetNewKeyEachQuestion(bool aValue) { fNewKeyEachQuestion = aValue; }
    /// Whether the key is selected, which counts only when the keys are not random.
    bool GetKeySignatureSetting(int aKeySignature) const;
    void SetKeySignatureSetting(int aKeySignature, bool aValue);
    /// Whether a question may use the key.
    bool GetKeySignatures(int aKeySignature) const;
    /// Bit p stands for the major key on pitch class p.
    std::uint16_t KeySignaturesAsRootToneSet() const;
    /// Changes whenever the key settings do.
    std::uint32_t GetKeySettingHash() const;
    bool CanChooseMultipleKeys() const;
    /// Whether all questions of a lesson keep one key.
    virtual bool GetIsSingleKey() const;

    /// Rhythm setups have no tonic, and ignore these setters.
    bool PlayTonic() const;
    void SetPlayTonic(bool aValue);
    tTonicType PlayTonicType() const;
    void SetPlayTonicType(tTonicType aType);
    /// `tncNone` when no tonic is played.
    tTonicType PlayTonicTypeResolved() const { return PlayTonic() ? PlayTonicType() : tTonicType::tncNone; }
    virtual tScaleMode PlayTonicScaleMode() const { return tScaleMode::roMajor; }
    virtual tChordDefinitionBase PlayTonicScaleTones() const;

    /// The setup's own list, such as a course's; else the current library's. None for an exercise without tones.
    std::shared_ptr<tToneDefinitionList> ToneDefinitionList() const;
    void SetToneDefinitionList(std::shared_ptr<tToneDefinitionList> aList) { fToneDefinitionList = std::move(aList); }
    bool HasOwnToneDefinitionList() const { return fToneDefinitionList != nullptr; }

    tToneRangeOption ToneRangeOption() const { return fToneRangeOption; }
    void SetToneRangeOption(tToneRangeOption aOption) { fToneRangeOption = aOption; }
    tToneRange GetToneRange() const { return GetAToneRange(fToneRangeOption); }
    tToneRange GetAToneRange(tToneRangeOption aOption) const;
    tClefType ToneRangeClef() const;
    /// These two throw for a rhythm setup. The setter widens a range that is too narrow.
    tToneRange ToneRangeCustom() const;
    void SetToneRangeCustom(tToneRange aRange);
    /// These four are unchecked.
    int ToneRangeCustomLo() const { return fCustomToneRange.Lo; }
    void SetToneRangeCustomLo(int aTone) { fCustomToneRange = {aTone, fCustomToneRange.Hi}; }
    int ToneRangeCustomHi() const { return fCustomToneRange.Hi; }
    void SetToneRangeCustomHi(int aTone) { fCustomToneRange = {fCustomToneRange.Lo, aTone}; }
    /// 0 to 0 for `trCustom`.
    static tToneRange ToneRangeOptionToPitchRange(tToneRangeOption aOption);
    /// The new range within the limits and at least so many semitones wide. Where it can, it keeps the end that
    /// changed.
    [[nodiscard]] static tToneRange VerifyToneRange(tToneRange aNewToneRange, tToneRange aCurrentToneRange,
                                                    int aMinRange);

protected:
    using tExSetupBase::tExSetupBase;

    std::optional<tBounds> SettingBounds(tExSetupSettingID aID) const override;
    void StoreSettingInteger(tExSetupSettingID aID, int aValue) override;
    /// Whether random keys stay among the common ones when no tonic is played.
    bool UsesSimplifiedRandomKeys() const;

    // What the stored records of chords and melodies have in common.
    tKeyChoiceFileV6 GetKeyChoiceAsV6() const;
    void SetKeyChoiceFromV6(const tKeyChoiceFileV6& aStored, tKeyModeFileV6 aKeyMode, const char* aCaller);
    tKeyModeFileV6 GetKeyModeAsV6() const;
    std::uint8_t GetTonicAsV6() const;
    void SetTonicFromV6(std::uint8_t aStored);
    tToneRangeFileV6 GetToneRangeAsV6() const;
    void SetToneRangeFromV6(const tToneRangeFileV6& aStored);
    void SetToneRangeFromV7(tToneRangeOption aOption, tToneRange aCustomRange);

    tKeySignaturesFileV7 fKeySignatures = 0;
    tToneRange fCustomToneRange;
    bool fPlayTonicEnabled = false;
    tTonicType fPlayTonicType{};

private:
    bool HasPitches() const { return ExerciseSetupType() != tExerciseSetupType::xstRhythm; }
    int SelectedKeyCount() const;

    tKeySignCycleFileV6 fKeySignatureCycle{};
    tRootNKeyFileV7 fRootNKey{};
    tToneRangeOption fToneRangeOption{};
    std::shared_ptr<tToneDefinitionList> fToneDefinitionList;
    bool fNewKeyEachQuestion = false;
};
