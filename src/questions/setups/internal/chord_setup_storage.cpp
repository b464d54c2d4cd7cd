#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/internal/common_records.h"

using enum tChordExSetupOption;

namespace {

/// Version 6 has the first four.
enum class tChordFlag {
    CommonTone,
    AddDeepRoot,
    ShowIntervalNames,
    Remove5th,
    PlayTonic,
    RandomFirstIsRoot,
    NewKeyEachQuestion = 11
};
constexpr std::uint16_t cReservedFlags = 0xF7C0;
constexpr std::uint16_t cReservedFlagValues = 0xF000;

constexpr tEnumArray<tChordExSetupOption, tChordFlag> cOptionFlags{
    {tChordFlag::CommonTone, tChordFlag::AddDeepRoot, tChordFlag::ShowIntervalNames, tChordFlag::Remove5th,
     tChordFlag::RandomFirstIsRoot}};

/// Version 6 stores the options by their own numbers. It knew further ones, up to this bit, which are gone.
constexpr auto cOptionsV6 = tChordExSetupOptions::Range(olCommonTone, olChordProg_Remove5th);
constexpr std::uint32_t cAllOptionBitsV6 = 0x1FFFF;

constexpr bool CanBeStored(tChordRootOptions aRootSelection)
{
    return aRootSelection <= tChordRootOptions::crRootOfKey;
}

}  // namespace

/// 49 bytes.
struct tChordExSetupV6file {
    std::uint8_t PlayMethods = 0;
    tPlayCombinationFileV6 AscendingMode{};
    tPlayCombinationFileV6 DescendingMode{};
    tKeyModeFileV6 KeyMode{};
    tKeyChoiceFileV6 KeyChoice;
    tChordRootOptions RootSelection{};
    std::uint8_t Tonic = 0;
    tChordVoicingFileV6 Voicing{};
    tChordProgVoicingFileV5 ProgressionVoicing{};
    tToneRangeFileV6 ToneRange;
    tCommonToneOptionsFileV6 CommonToneType{};
    std::uint8_t CommonToneSemitones = 0;
    tExPermissionsFileV6 Permissions;
    std::uint32_t Options = 0;

    auto Fields()
    {
        return std::tie(PlayMethods, AscendingMode, DescendingMode, KeyMode, KeyChoice, RootSelection, Tonic, Voicing,
                        ProgressionVoicing, ToneRange, CommonToneType, CommonToneSemitones, Permissions, Options);
    }
};

/// 39 bytes.
struct tChordExSetupV7file {
    tExPermissionsFileV7 Permissions;
    std::uint8_t PlayMethods = 0;
    tPlayCombinationFileV6 AscendingMode{};
    tPlayCombinationFileV6 DescendingMode{};
    tRootNKeyFileV7 RootNKey{};
    tKeySignaturesFileV7 Keys = 0;
    tKeySignCycleFileV6 KeyCycle{};
    tChordRootOptions RootSelection{};
    tTonicType TonicType{};
    tChordVoicingFileV6 Voicing{};
    tChordProgVoicingFileV5 ProgressionVoicing{};
    tToneRangeOption RangeOption{};
    tToneRange CustomRange;
    tCommonToneOptionsFileV6 CommonToneType{};
    std::uint8_t CommonToneSemitones = 0;
    std::uint8_t TempoSetting = 0;
    tStoredFlags<std::uint16_t, tChordFlag> Flags{cReservedFlagValues};
    std::uint8_t PermissionsV71 = 0;
    std::uint8_t Reserved = 0;

    auto Fields()
    {
        return std::tie(Permissions, PlayMethods, AscendingMode, DescendingMode, RootNKey, Keys, KeyCycle,
                        RootSelection, TonicType, Voicing, ProgressionVoicing, RangeOption, CustomRange, CommonToneType,
                        CommonToneSemitones, TempoSetting, Flags, PermissionsV71, Reserved);
    }
    bool operator==(const tChordExSetupV7file&) const = default;

    void CheckSupported() const
    {
        const QString lValueOf = "Chord: Unsupported value of ";
        RequireSupported(IsKnownValue(AscendingMode) && IsKnownValue(DescendingMode), lValueOf + "AscendingMode");
        RequireSupported(IsKnownValue(RootNKey), lValueOf + "RootNKey");
        RequireSupported(IsKnownValue(KeyCycle), lValueOf + "KeySignCycle");
        RequireSupported(CanBeStored(RootSelection), lValueOf + "ChordRootSelection");
        RequireSupported(IsKnownValue(TonicType), lValueOf + "TonicType");
        RequireSupported(IsKnownValue(Voicing), lValueOf + "Chord voicing");
        RequireSupported(IsKnownValue(ProgressionVoicing), lValueOf + "Chord progression voicing");
        RequireSupported(IsKnownValue(CommonToneType), lValueOf + "Common tone option");
        RequireSupported(TempoSetting == 0, lValueOf + "tempo setting");
        RequireSupported(Flags.HasReserved(cReservedFlags, cReservedFlagValues), "Chord: Unsupported Option");
        RequireSupported(Reserved == 0, "Chord: Unsupported setting");
    }
};

bool tChordExSetup::IsEqual(tExSetupBase& aOther)
{
    auto* const lOther = dynamic_cast<tChordExSetup*>(&aOther);
    return lOther && Compare(GetAsChordV7file(), lOther->GetAsChordV7file()) && tPitchExSetup::IsEqual(aOther)
           && fCheckedIDlist == lOther->fCheckedIDlist;
}

void tChordExSetup::ReadBody(tStreamReader& aStream, tLessonVersion aLessonVersion, int /*aStoredSize*/)
{
    tUniqueIntegerList lIDs;
    for (int lLeft = aStream.ReadWord(); lLeft > 0; --lLeft)
        lIDs.Add(aStream.ReadWord());

    if (UsesV6Records(aLessonVersion)) {
        const auto lRecord = ReadStoredRecord<tChordExSetupV6file>(aStream);
        fCheckedIDlist = std::move(lIDs);
        SetAsChordV6file(lRecord);
    } else {
        const auto lRecord = ReadStoredRecord<tChordExSetupV7file>(aStream);
        lRecord.CheckSupported();
        fCheckedIDlist = std::move(lIDs);
        SetAsChordV7file(lRecord);
    }
}

void tChordExSetup::WriteBody(tStreamWriter& aStream, tLessonVersion aLessonVersion)
{
    aStream.WriteWord(static_cast<std::uint16_t>(fCheckedIDlist.Count()));
    for (const int lID : fCheckedIDlist)
        aStream.WriteWord(static_cast<std::uint16_t>(lID));

    if (UsesV6Records(aLessonVersion))
        WriteStoredRecord(aStream, GetAsChordV6file());
    else
        WriteStoredRecord(aStream, GetAsChordV7file());
}

tChordExSetupV6file tChordExSetup::GetAsChordV6file() const
{
    Assert(CanBeStored(fChordRootSelection), "tChordExSetup.GetAsChordV6file: fChordRootSelection out of range");
    Assert(RootNKey() != tRootNKeyFileV7::rnkNoTranspose, "tChordExSetup.GetAsChordV6file: unsupported fRootNKey:%d",
           RootNKey());
    for (const tChordExSetupOption lOption : fOptions - cOptionsV6)
        WarnInternal("tChordExSetup.GetChordOptionsV6: unsupported lOption:%d", lOption);

    return {.PlayMethods = static_cast<std::uint8_t>(fPlayMethodSet.Bits()),
            .AscendingMode = fAscendingMode,
            .DescendingMode = fDescendingMode,
            .KeyMode = GetKeyModeAsV6(),
            .KeyChoice = GetKeyChoiceAsV6(),
            .RootSelection = fChordRootSelection,
            .Tonic = GetTonicAsV6(),
            .Voicing = fChordVoicing,
            .ProgressionVoicing = fChordProg_Voicing,
            .ToneRange = GetToneRangeAsV6(),
            .CommonToneType = fCommonToneType,
            .CommonToneSemitones = StoredByte(fCommonToneSemitones),
            .Permissions = Permissions().GetAsV6file(),
            .Options = static_cast<std::uint32_t>((fOptions & cOptionsV6).Bits())};
}

void tChordExSetup::SetAsChordV6file(const tChordExSetupV6file& aRecord)
{
    fPlayMethodSet = tPlayStyleSet::FromBits(aRecord.PlayMethods);
    fAscendingMode = aRecord.AscendingMode;
    fDescendingMode = aRecord.DescendingMode;
    SetKeyChoiceFromV6(aRecord.KeyChoice, aRecord.KeyMode, "tChordExSetup.SetAsChordV6file");
    fChordRootSelection = aRecord.RootSelection;
    SetTonicFromV6(aRecord.Tonic);
    fChordVoicing = aRecord.Voicing;
    fChordProg_Voicing = aRecord.ProgressionVoicing;
    SetToneRangeFromV6(aRecord.ToneRange);
    fCommonToneType = aRecord.CommonToneType;
    fCommonToneSemitones = aRecord.CommonToneSemitones;
    Permissions().SetAsV6file(aRecord.Permissions);

    const auto lOptions = tChordExSetupOptions::FromBits(aRecord.Options & cAllOptionBitsV6);
    fOptions = lOptions & cOptionsV6;
    for (const tChordExSetupOption lOption : lOptions - cOptionsV6)
        WarnInternal("tChordExSetup.SetChordOptionsV6: unsupported lOptionV6:%d", lOption);
}

tChordExSetupV7file tChordExSetup::GetAsChordV7file()
{
    RequireSupported(CanBeStored(fChordRootSelection), "Chord: Unsupported value of ChordRootSelection");
    tChordExSetupV7file lRecord{.Permissions = Permissions().GetAsFileV7(),
                                .PlayMethods = static_cast<std::uint8_t>(fPlayMethodSet.Bits()),
                                .AscendingMode = fAscendingMode,
                                .DescendingMode = fDescendingMode,
                                .RootNKey = RootNKey(),
                                .Keys = fKeySignatures,
                                .KeyCycle = KeySignatureCycle(),
                                .RootSelection = fChordRootSelection,
                                .TonicType = fPlayTonicType,
                                .Voicing = fChordVoicing,
                                .ProgressionVoicing = fChordProg_Voicing,
                                .RangeOption = ToneRangeOption(),
                                .CustomRange = fCustomToneRange,
                                .CommonToneType = fCommonToneType,
                                .CommonToneSemitones = StoredByte(fCommonToneSemitones),
                                .PermissionsV71 = Permissions().GetAsFileV71AddChord()};
    for (const tChordExSetupOption lOption : fOptions)
        lRecord.Flags.Set(cOptionFlags[lOption], true);
    lRecord.Flags.Set(tChordFlag::PlayTonic, fPlayTonicEnabled);
    lRecord.Flags.Set(tChordFlag::NewKeyEachQuestion, NewKeyEachQuestion());
    return lRecord;
}

void tChordExSetup::SetAsChordV7file(const tChordExSetupV7file& aRecord)
{
    fPlayMethodSet = tPlayStyleSet::FromBits(aRecord.PlayMethods);
    fAscendingMode = aRecord.AscendingMode;
    fDescendingMode = aRecord.DescendingMode;
    fKeySignatures = aRecord.Keys;
    SetKeySignatureCycle(aRecord.KeyCycle);
    fChordRootSelection = aRecord.RootSelection;
    SetRootNKey(aRecord.RootNKey);
    SetNewKeyEachQuestion(aRecord.Flags[tChordFlag::NewKeyEachQuestion]);
    fPlayTonicEnabled = aRecord.Flags[tChordFlag::PlayTonic];
    fPlayTonicType = aRecord.TonicType;
    fChordVoicing = aRecord.Voicing;
    fChordProg_Voicing = aRecord.ProgressionVoicing;
    SetToneRangeFromV7(aRecord.RangeOption, aRecord.CustomRange);
    fCommonToneType = aRecord.CommonToneType;
    fCommonToneSemitones = aRecord.CommonToneSemitones;
    for (const tChordExSetupOption lOption : cEnumMembers<tChordExSetupOption>)
        SetOption(lOption, aRecord.Flags[cOptionFlags[lOption]]);
    Permissions().SetAsFileV7(aRecord.Permissions);
    Permissions().SetAsFileV71AddChord(aRecord.PermissionsV71);
}
