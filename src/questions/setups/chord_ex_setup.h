#pragma once

#include "library/tones/int_lists.h"
#include "questions/setups/pitch_ex_setup.h"

struct tChordExSetupV6file;
struct tChordExSetupV7file;

/// On which steps of the key a question may stand. The last two cannot be stored.
enum class tChordRootOptions : std::uint8_t {
    crAllTones,
    crScaleTones,
    crStep145,
    crDiatonicInterval,
    crRootOfKey,
    crDiatonicTriad,
    crDiatonic4Notes
};

enum class tChordExSetupOption : std::uint8_t {
    olCommonTone,
    olChordProg_AddDeepRoot,
    olIntvComp_ShowIntervalNames,
    olChordProg_Remove5th,
    olRandomFirstIsRoot
};
using tChordExSetupOptions = tEnumSet<tChordExSetupOption>;

/// The setup of the seven exercises that ask for intervals, chords, inversions, progressions and scales.
class tChordExSetup final : public tPitchExSetup {
public:
    static std::shared_ptr<tChordExSetup> Create(tExerciseID aExerciseID);

    void SetDefaultValues() override;
    void Assign(tExSetupBase& aSource) override;
    bool IsEqual(tExSetupBase& aOther) override;
    bool GetSettingChecked(tExSetupSettingID aID) const override;
    void SetSettingChecked(tExSetupSettingID aID, bool aValue) override;
    int GetSettingInteger(tExSetupSettingID aID) const override;
    bool UsesCustomizedTones() const override;
    bool GetIsKeyPossible() const override;
    tExSetupRhythmType GetHasRhythm() const override { return tExSetupRhythmType::ertNoRhythm; }
    tSolfegeSettings EstimateSolfegeKeyboardSettings() const override;
    QString GetAutoTitle() const override;
    /// Only the names of the tones.
    QString GetAutoTitleMain() const;
    bool SupportsAutoDescription() const override;
    QString GetAutoDescription() const override;

    /// The definitions that are asked.
    const tUniqueIntegerList& CheckedIDlist() const { return fCheckedIDlist; }
    void SetCheckedIDlist(tUniqueIntegerList aIDs) { fCheckedIDlist = std::move(aIDs); }
    bool CheckedID(int aChordID) const { return fCheckedIDlist.Contains(aChordID); }
    void SetCheckedID(int aChordID, bool aValue);
    /// Adds the checked ids that are not built in. Throws for intervals, which have no custom definitions.
    void GetCustomIndexes(tUniqueIntegerList& aIndexList) const;
    void RemapCustomIndexes(const tIntegerRemap& aRemapList);
    /// Follows the library's new ids for the custom definitions of the setup's type.
    void RemapCustomIndexes(const tToneLibraryRemap& aRemap)
    {
        RemapCustomIndexes(aRemap.GetRemap(ToneDefinitionType()));
    }
    /// Unchecks what the library no longer has, and never leaves nothing checked. False when it unchecked any.
    bool VerifySelectedChords();

    tPlayStyleSet PlayMethodSet() const { return fPlayMethodSet; }
    void SetPlayMethodSet(tPlayStyleSet aMethods) { fPlayMethodSet = aMethods; }
    bool PlayMethod(tPlayMethodFileV6 aPlayMethod) const { return fPlayMethodSet.Contains(aPlayMethod); }
    void SetPlayMethod(tPlayMethodFileV6 aPlayMethod, bool aValue) { fPlayMethodSet.Set(aPlayMethod, aValue); }
    /// Only `pcAscending` and `pcDescending` have one.
    tPlayCombinationFileV6 PlayMethodOption(tPlayMethodFileV6 aPlayMethod) const;
    void SetPlayMethodOption(tPlayMethodFileV6 aPlayMethod, tPlayCombinationFileV6 aValue);
    tPlayCombinationFileV6 AscendingMode() const { return fAscendingMode; }
    tPlayCombinationFileV6 DescendingMode() const { return fDescendingMode; }
    bool Option(tChordExSetupOption aOption) const { return fOptions.Contains(aOption); }
    void SetOption(tChordExSetupOption aOption, bool aValue) { fOptions.Set(aOption, aValue); }

    /// Whether the chosen "keys" are really the questions' roots.
    bool FixedRootTone() const;
    /// The rule that applies with the present key settings, which need not be the stored one.
    tChordRootOptions ChordRootSelection() const;
    tChordRootOptions StoredChordRootSelection() const { return fChordRootSelection; }
    void SetChordRootSelection(tChordRootOptions aValue) { fChordRootSelection = aValue; }
    bool GetQuestionRootIsStepI() const;

    tCommonToneOptionsFileV6 CommonToneType() const { return fCommonToneType; }
    void SetCommonToneType(tCommonToneOptionsFileV6 aType) { fCommonToneType = aType; }
    int CommonToneSemitones() const { return fCommonToneSemitones; }
    void SetCommonToneSemitones(int aSemitones) { fCommonToneSemitones = aSemitones; }
    tChordVoicingFileV6 ChordVoicing() const { return fChordVoicing; }
    void SetChordVoicing(tChordVoicingFileV6 aVoicing) { fChordVoicing = aVoicing; }
    tChordProgVoicingFileV5 ChordProg_Voicing() const { return fChordProg_Voicing; }
    void SetChordProg_Voicing(tChordProgVoicingFileV5 aVoicing) { fChordProg_Voicing = aVoicing; }

private:
    explicit tChordExSetup(tExerciseID aExerciseID) : tPitchExSetup(aExerciseID, tExerciseSetupType::xstChord) {}

    std::optional<tBounds> SettingBounds(tExSetupSettingID aID) const override;
    void StoreSettingInteger(tExSetupSettingID aID, int aValue) override;
    void SetDefaultsOfToneType();
    bool CanHaveCustomTones() const;

    void ReadBody(tStreamReader& aStream, tLessonVersion aLessonVersion, int aStoredSize) override;
    void WriteBody(tStreamWriter& aStream, tLessonVersion aLessonVersion) override;
    tChordExSetupV6file GetAsChordV6file() const;
    void SetAsChordV6file(const tChordExSetupV6file& aRecord);
    tChordExSetupV7file GetAsChordV7file();
    void SetAsChordV7file(const tChordExSetupV7file& aRecord);

    tUniqueIntegerList fCheckedIDlist;
    tChordRootOptions fChordRootSelection{};
    tPlayStyleSet fPlayMethodSet;
    tPlayCombinationFileV6 fAscendingMode{};
    tPlayCombinationFileV6 fDescendingMode{};
    tCommonToneOptionsFileV6 fCommonToneType{};
    int fCommonToneSemitones = 0;
    tChordVoicingFileV6 fChordVoicing{};
    tChordProgVoicingFileV5 fChordProg_Voicing{};
    tChordExSetupOptions fOptions;
};
