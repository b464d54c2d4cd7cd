#include "questions/setups/internal/common_records.h"
#include "questions/setups/melody_ex_setup.h"

#include <algorithm>

using enum tFirstLastToneLimits;
using enum tMelodySource;
using enum tNoteValue;

namespace {

enum class tMelodyFlagV6 {
    ShowAllVoices,
    LouderEvaluatedVoice,
    TempoOfScore,
    RandomOrder,
    ExpandScale,
    EndsOnRoot,
    NoTranspose = 12
};
constexpr std::uint32_t cAlwaysSetFlagsV6 = 0x0FC0;

enum class tMelodyFlag {
    ShowAllVoices,
    EqualVolume,
    RandomOrder,
    ExpandScale,
    Swing8th,
    Swing16th,
    PlayTonic,
    NewKeyEachQuestion,
    ShowStaffBefore = 11
};
constexpr std::uint16_t cReservedFlags = 0x7700;
constexpr std::uint16_t cReservedFlagValues = 0x0700;

/// Plain, dotted and triplet.
using tValuesByType = std::array<std::uint8_t, 3>;

// What a melody's rhythm may contain.
constexpr auto cDividedValues = tNoteValueSet::Range(nvEighth, nvHalf);
constexpr std::array cAllowedNotes{tNoteValueSet::Range(nv16th, nvWhole), cDividedValues, cDividedValues};
constexpr std::array cAllowedRests{tNoteValueSet::Range(nv16th, nvHalf), cDividedValues, cDividedValues};
constexpr std::uint16_t cAllowedPatterns = 0b1001'1111;
constexpr tTimeSignatureIndexSet cAllowedMeters{tTimeSignatureIndex::ts3_4, tTimeSignatureIndex::ts4_4,
                                                tTimeSignatureIndex::ts6_8};

bool AreAllowed(const tValuesByType& aStored, std::span<const tNoteValueSet> aAllowed)
{
    return std::ranges::equal(aStored, aAllowed, [](std::uint8_t aValues, tNoteValueSet aAllowedValues) {
        return tNoteValueSet::All().ContainsAll(tNoteValueSet::FromBits(aValues))
               && aAllowedValues.ContainsAll(NoteValueSetFromV6(aValues));
    });
}

/// The degrees on which a melody may begin and end, each as a set of bits from the root up.
struct tEndTones {
    static constexpr std::uint8_t cRoot = 0b1;
    static constexpr std::uint8_t cTriad = 0b10101;
    static constexpr std::uint8_t cAny = 0xFF;

    std::uint8_t First = cAny;
    std::uint8_t Last = cAny;

    auto Fields() { return std::tie(First, Last); }
    bool operator==(const tEndTones&) const = default;
};

constexpr tEnumArray<tFirstLastToneLimits, tEndTones> cEndTones{{{{.First = tEndTones::cRoot},
                                                                  {.First = tEndTones::cTriad},
                                                                  {.Last = tEndTones::cRoot},
                                                                  {.Last = tEndTones::cTriad}}}};

tFirstLastToneLimits LimitsOf(tEndTones aStored)
{
    RequireSupported(aStored.First == tEndTones::cAny || aStored.Last == tEndTones::cAny,
                     "Melody: Unsupported combination of start/end tone");
    const auto lMatch = std::ranges::find(cEndTones, aStored);
    RequireSupported(lMatch != cEndTones.end(), "Melody: Unsupported setting of end tone");
    return static_cast<tFirstLastToneLimits>(lMatch - cEndTones.begin());
}

/// Every setup stores a custom scale, used or not, so a senseless spelling is no reason to refuse one.
tBasicNote ScaleToneFromStored(const tBasicNoteFileV6& aStored)
{
    return tBasicNote(aStored.Tone, AccidentalFromOffset(aStored.Accidental).value_or(tAccidentalCode::acNone),
                      aStored.Alteration,
                      IsKnownValue(aStored.ChordQuality) ? aStored.ChordQuality : tChordQuality::cqNone);
}

void CheckScaleLength(int aCount, int aSlots)
{
    RequireSupported(aCount <= aSlots, "Melody: Unsupported number of tones in the custom scale");
}

tChordDefinitionBase ReadCustomScale(tStreamReader& aStream)
{
    const int lCount = aStream.ReadByte();
    CheckScaleLength(lCount, tChordDefinitionStatic::cMaxTones);
    tChordDefinitionBase lScale;
    while (lScale.TonesCount() < lCount)
        lScale.Tones.push_back(ScaleToneFromStored(ReadStoredRecord<tBasicNoteFileV6>(aStream)));
    return lScale;
}

void WriteCustomScale(tStreamWriter& aStream, const tChordDefinitionStatic& aScale)
{
    aStream.WriteByte(StoredByte(aScale.TonesCount));
    for (const tBasicNote& lTone : aScale.UsedTones())
        WriteStoredRecord(aStream, lTone.AsFileV6());
}

/// The first tone carries the mode plus 1. Without it, the mode is the one that begins on that tone.
tScaleMode ModeOfScaleV6(const tBasicNoteFileV6& aFirstTone)
{
    const bool lIsStored = InRange<int>(aFirstTone.Alteration, 1, cStepsPerOctave);
    return ScaleModeFromV6(lIsStored ? aFirstTone.Alteration - 1
                                     : tDiatonic::NoteToStep(aFirstTone.Tone, tScaleMode::roMajor, false));
}

}  // namespace

/// 130 bytes.
struct tMelodyExSetupV6file {
    std::uint8_t TonesCount = 0;
    std::uint8_t MaxInterval = 0;
    std::uint8_t MaxAmbitus = 0;
    std::uint8_t ScaleID = 0;
    tKeyChoiceFileV6 KeyChoice;
    std::uint8_t Unused1 = 0;
    std::array<std::uint8_t, 1> Notes{};
    std::array<std::uint8_t, 5> Unused2{};
    std::uint16_t Meters = 0;
    std::array<bool, 16> Patterns{};
    std::uint8_t Tonic = 0;
    bool GeneratesRhythm = false;
    std::uint8_t BarCount = 0;
    tSwingFileV6 Swing;
    std::uint8_t ProgressionID = 0;
    std::array<std::uint8_t, 3> Unused3{};
    tExPermissionsFileV6 Permissions;
    std::int16_t Tempo = 0;
    bool IsGenerated = false;
    tMelodyGeneratedTypeFileV6 GeneratedType{};
    tKeyModeFileV6 KeyMode{};
    tToneRangeFileV6 ToneRange;
    tChordItemFileV6 CustomScale;
    tStoredFlags<std::uint32_t, tMelodyFlagV6> Flags{cAlwaysSetFlagsV6};

    auto Fields()
    {
        return std::tie(TonesCount, MaxInterval, MaxAmbitus, ScaleID, KeyChoice, Unused1, Notes, Unused2, Meters,
                        Patterns, Tonic, GeneratesRhythm, BarCount, Swing, ProgressionID, Unused3, Permissions, Tempo,
                        IsGenerated, GeneratedType, KeyMode, ToneRange, CustomScale, Flags);
    }
};

/// 58 bytes.
struct tMelodyExSetupV7file {
    tExPermissionsFileV7 Permissions;
    tTonicType TonicType{};
    tTempoSourceFileV7 TempoSource{};
    std::uint16_t Tempo = 0;
    std::uint8_t Evaluation = 0;
    std::uint8_t EvaluatedInstrument = cAnyInstrument;
    std::uint8_t AccompanyingInstrument = cAnyInstrument;
    tStoredFlags<std::uint16_t, tMelodyFlag> Flags{cReservedFlagValues};
    tMelodySource Source{};
    tRootNKeyFileV7 RootNKey{};
    tKeySignaturesFileV7 Keys = 0;
    tKeySignCycleFileV6 KeyCycle{};
    std::uint8_t RootSelection = 0;
    tToneRangeOption RangeOption{};
    tToneRange CustomRange;
    std::uint8_t TonesCount = 0;
    std::uint8_t BarCount = 0;
    std::uint8_t MaxInterval = 0;
    std::uint8_t MaxAmbitus = 0;
    tMelodyGeneratedTypeFileV6 GeneratedType{};
    std::uint8_t ScaleID = 0;
    std::uint8_t ProgressionID = 0;
    std::uint8_t CustomScaleMode = 0;
    tEndTones EndTones;
    std::uint16_t Meters = 0;
    tValuesByType Notes{};
    tValuesByType Rests{};
    std::uint16_t Patterns = 0;
    std::uint16_t PermissionsV71 = 0;

    auto Fields()
    {
        return std::tie(Permissions, TonicType, TempoSource, Tempo, Evaluation, EvaluatedInstrument,
                        AccompanyingInstrument, Flags, Source, RootNKey, Keys, KeyCycle, RootSelection, RangeOption,
                        CustomRange, TonesCount, BarCount, MaxInterval, MaxAmbitus, GeneratedType, ScaleID,
                        ProgressionID, CustomScaleMode, EndTones, Meters, Notes, Rests, Patterns, PermissionsV71);
    }
    bool operator==(const tMelodyExSetupV7file&) const = default;

    void CheckSupported() const
    {
        const QString lValueOf = "Melody: Unsupported value of ";
        RequireSupported(IsKnownValue(TonicType), lValueOf + "TonicType");
        RequireSupported(IsKnownValue(TempoSource), lValueOf + "TempoSource");
        RequireSupported(IsKnownValue(Source), lValueOf + "MelodySource");
        RequireSupported(IsKnownValue(RootNKey), lValueOf + "RootNKey");
        RequireSupported(IsKnownValue(KeyCycle), lValueOf + "KeySignCycle");
        RequireSupported(RootSelection == 0, lValueOf + "ChordRootSelection");
        RequireSupported(IsKnownValue(GeneratedType), lValueOf + "Generated Type");
        RequireSupported(Evaluation == 0, lValueOf + "Evaluation setting");
        RequireSupported(EvaluatedInstrument == cAnyInstrument, lValueOf + "Instrument setting for Evaluated voice");
        RequireSupported(AccompanyingInstrument == cAnyInstrument,
                         lValueOf + "Instrument setting for Accompaniment voice(s)");
        RequireSupported(Flags.HasReserved(cReservedFlags, cReservedFlagValues), "Melody: Unsupported Option");
        RequireSupported(AreAllowed(Notes, cAllowedNotes) && AreAllowed(Rests, cAllowedRests),
                         "Melody: Unsupported Note value");
        RequireSupported((Patterns & ~cAllowedPatterns) == 0, "Melody: Unsupported setting in Patterns");
        RequireSupported(cAllowedMeters.ContainsAll(tTimeSignatureIndexSet::FromBits(Meters)),
                         "Melody: Unsupported Time Signature");
    }
};

bool tMelodyExSetup::IsEqual(tExSetupBase& aOther)
{
    constexpr tLessonVersion cFullest = tLessonVersion::lv71;
    auto* const lOther = dynamic_cast<tMelodyExSetup*>(&aOther);
    return lOther && Compare(GetAsMelodyV7file(cFullest), lOther->GetAsMelodyV7file(cFullest))
           && fCustomScale == lOther->fCustomScale && tScoreLibExSetup::IsEqual(aOther);
}

void tMelodyExSetup::ReadBody(tStreamReader& aStream, tLessonVersion aLessonVersion, int /*aStoredSize*/)
{
    if (UsesV6Records(aLessonVersion)) {
        SetAsMelodyV6file(ReadStoredRecord<tMelodyExSetupV6file>(aStream));
    } else {
        const auto lRecord = ReadStoredRecord<tMelodyExSetupV7file>(aStream);
        lRecord.CheckSupported();
        fCustomScale = ReadCustomScale(aStream);
        SetAsMelodyV7file(lRecord);
    }
    ScoreReferenceList().LoadFromStream(aStream, aLessonVersion);
    UpdateDynamicAvailable();
}

void tMelodyExSetup::WriteBody(tStreamWriter& aStream, tLessonVersion aLessonVersion)
{
    if (UsesV6Records(aLessonVersion)) {
        WriteStoredRecord(aStream, GetAsMelodyV6file());
    } else {
        WriteStoredRecord(aStream, GetAsMelodyV7file(aLessonVersion));
        WriteCustomScale(aStream, fCustomScale.AsChordDefinitionStatic());
    }
    WriteScoreList(aStream, aLessonVersion);
}

tMelodyExSetupV6file tMelodyExSetup::GetAsMelodyV6file() const
{
    tMelodyExSetupV6file lRecord{.TonesCount = StoredByte(fTonesCount),
                                 .MaxInterval = StoredByte(fMaxInterval),
                                 .MaxAmbitus = StoredByte(fMaxAmbitus),
                                 .ScaleID = StoredByte(fPredefinedScaleID),
                                 .KeyChoice = GetKeyChoiceAsV6(),
                                 .Meters = TimeSignSetToV6(TimeSignatures()),
                                 .Patterns = GetPatternsAsV6(),
                                 .Tonic = GetTonicAsV6(),
                                 .GeneratesRhythm = fMelodySource == msGeneratedPitchRhythm,
                                 .BarCount = StoredByte(BarCount()),
                                 .ProgressionID = StoredByte(fPredefinedProgressionID),
                                 .Permissions = Permissions().GetAsV6file(),
                                 .Tempo = static_cast<std::int16_t>(TempoFixed()),
                                 .IsGenerated = !UsesScoreLibrary(),
                                 .GeneratedType = fGeneratedPitchType,
                                 .KeyMode = GetKeyModeAsV6(),
                                 .ToneRange = GetToneRangeAsV6(),
                                 .CustomScale = fCustomScale.GetAsChordItemFileV6()};
    GetValuesAsV6(lRecord.Notes, {});
    lRecord.CustomScale.Tones[0].Alteration = StoredByte(Ord(fCustomScaleMode) + 1);
    lRecord.Swing.Set(tSwingFlag::Swing8th, fSwing8th);
    lRecord.Swing.Set(tSwingFlag::Swing16th, fSwing16th);
    lRecord.Flags.Set(tMelodyFlagV6::ShowAllVoices, fShowAllVoices);
    lRecord.Flags.Set(tMelodyFlagV6::LouderEvaluatedVoice, fIncEvalVoiceVolume);
    lRecord.Flags.Set(tMelodyFlagV6::TempoOfScore, TempoSource() == tTempoSourceFileV7::tsScoreLib);
    lRecord.Flags.Set(tMelodyFlagV6::RandomOrder, fRandomOrder);
    lRecord.Flags.Set(tMelodyFlagV6::ExpandScale, fExpandScale);
    lRecord.Flags.Set(tMelodyFlagV6::EndsOnRoot, fFirstLastToneLimits == fltLastToneRoot);
    if (RootNKey() == tRootNKeyFileV7::rnkNoTranspose) {
        lRecord.Flags.Set(tMelodyFlagV6::NoTranspose, true);
        lRecord.ToneRange.Code = Ord(tToneRangeOption::trUserVoice);
    }
    return lRecord;
}

void tMelodyExSetup::SetAsMelodyV6file(const tMelodyExSetupV6file& aRecord)
{
    const tChordItemFileV6& lScale = aRecord.CustomScale;
    CheckScaleLength(lScale.TonesCount, tChordItemFileV6::cMaxTones);
    fCustomScale.SetTonesCount(lScale.TonesCount);
    std::ranges::transform(std::span(lScale.Tones).first(lScale.TonesCount), fCustomScale.Tones.begin(),
                           ScaleToneFromStored);
    fCustomScaleMode = ModeOfScaleV6(lScale.Tones[0]);

    fTonesCount = aRecord.TonesCount;
    fMaxInterval = aRecord.MaxInterval;
    fMaxAmbitus = aRecord.MaxAmbitus;
    fPredefinedScaleID = aRecord.ScaleID;
    fPredefinedProgressionID = aRecord.ProgressionID;
    fGeneratedPitchType = aRecord.GeneratedType;
    fMelodySource = !aRecord.IsGenerated      ? msScoreLibrary
                    : aRecord.GeneratesRhythm ? msGeneratedPitchRhythm
                                              : msGeneratedPitch;
    SetKeyChoiceFromV6(aRecord.KeyChoice, aRecord.KeyMode, "tMelodyExSetup.SetAsMelodyV6file");
    if (aRecord.Flags[tMelodyFlagV6::NoTranspose])
        SetRootNKey(tRootNKeyFileV7::rnkNoTranspose);
    SetToneRangeFromV6(aRecord.ToneRange);
    SetTonicFromV6(aRecord.Tonic);

    SetValuesFromV6(aRecord.Notes, {});
    SetTimeSignatures(TimeSignSetFromV6(aRecord.Meters));
    SetPatternsFromV6(aRecord.Patterns);
    SetBarCount(aRecord.BarCount);
    SetTempoFixed(aRecord.Tempo);
    fSwing8th = aRecord.Swing[tSwingFlag::Swing8th];
    fSwing16th = aRecord.Swing[tSwingFlag::Swing16th];

    fShowAllVoices = aRecord.Flags[tMelodyFlagV6::ShowAllVoices];
    fIncEvalVoiceVolume = aRecord.Flags[tMelodyFlagV6::LouderEvaluatedVoice];
    SetTempoSource(aRecord.Flags[tMelodyFlagV6::TempoOfScore] ? tTempoSourceFileV7::tsScoreLib
                                                              : tTempoSourceFileV7::tsFixed);
    fRandomOrder = aRecord.Flags[tMelodyFlagV6::RandomOrder];
    fExpandScale = aRecord.Flags[tMelodyFlagV6::ExpandScale];
    fFirstLastToneLimits = aRecord.Flags[tMelodyFlagV6::EndsOnRoot] ? fltLastToneRoot : fltLastTone135;
    Permissions().SetAsV6file(aRecord.Permissions);
}

tMelodyExSetupV7file tMelodyExSetup::GetAsMelodyV7file(tLessonVersion aLessonVersion)
{
    const bool lIsTransposed = RootNKey() != tRootNKeyFileV7::rnkNoTranspose;
    tMelodyExSetupV7file lRecord{.Permissions = Permissions().GetAsFileV7(),
                                 .TonicType = fPlayTonicType,
                                 .TempoSource = TempoSource(),
                                 .Tempo = static_cast<std::uint16_t>(TempoFixed()),
                                 .Source = fMelodySource,
                                 .RootNKey = RootNKey(),
                                 .Keys = fKeySignatures,
                                 .KeyCycle = KeySignatureCycle(),
                                 .RangeOption = lIsTransposed ? ToneRangeOption() : tToneRangeOption::trUserVoice,
                                 .CustomRange = fCustomToneRange,
                                 .TonesCount = StoredByte(fTonesCount),
                                 .BarCount = StoredByte(BarCount()),
                                 .MaxInterval = StoredByte(fMaxInterval),
                                 .MaxAmbitus = StoredByte(fMaxAmbitus),
                                 .GeneratedType = fGeneratedPitchType,
                                 .ScaleID = StoredByte(fPredefinedScaleID),
                                 .ProgressionID = StoredByte(fPredefinedProgressionID),
                                 .CustomScaleMode = ScaleModeToV6(fCustomScaleMode),
                                 .EndTones = cEndTones[fFirstLastToneLimits],
                                 .Meters = TimeSignSetToV6(TimeSignatures()),
                                 .Patterns = static_cast<std::uint16_t>(SpecialPatterns().to_ulong())};
    GetValuesAsV6(lRecord.Notes, lRecord.Rests);
    lRecord.Flags.Set(tMelodyFlag::ShowAllVoices, fShowAllVoices);
    lRecord.Flags.Set(tMelodyFlag::EqualVolume, !fIncEvalVoiceVolume);
    lRecord.Flags.Set(tMelodyFlag::RandomOrder, fRandomOrder);
    lRecord.Flags.Set(tMelodyFlag::ExpandScale, fExpandScale);
    lRecord.Flags.Set(tMelodyFlag::Swing8th, fSwing8th);
    lRecord.Flags.Set(tMelodyFlag::Swing16th, fSwing16th);
    lRecord.Flags.Set(tMelodyFlag::PlayTonic, fPlayTonicEnabled);
    lRecord.Flags.Set(tMelodyFlag::NewKeyEachQuestion, NewKeyEachQuestion());
    lRecord.Flags.Set(tMelodyFlag::ShowStaffBefore, fImitShowStaffBefore);
    if (aLessonVersion >= tLessonVersion::lv71)
        lRecord.PermissionsV71 = Permissions().GetAsFileV71Add();
    return lRecord;
}

void tMelodyExSetup::SetAsMelodyV7file(const tMelodyExSetupV7file& aRecord)
{
    SetTimeSignatures(TimeSignSetFromV6(aRecord.Meters));
    fPlayTonicType = aRecord.TonicType;
    fShowAllVoices = aRecord.Flags[tMelodyFlag::ShowAllVoices];
    fIncEvalVoiceVolume = !aRecord.Flags[tMelodyFlag::EqualVolume];
    fRandomOrder = aRecord.Flags[tMelodyFlag::RandomOrder];
    fExpandScale = aRecord.Flags[tMelodyFlag::ExpandScale];
    fSwing8th = aRecord.Flags[tMelodyFlag::Swing8th];
    fSwing16th = aRecord.Flags[tMelodyFlag::Swing16th];
    fPlayTonicEnabled = aRecord.Flags[tMelodyFlag::PlayTonic];
    SetNewKeyEachQuestion(aRecord.Flags[tMelodyFlag::NewKeyEachQuestion]);
    fImitShowStaffBefore = aRecord.Flags[tMelodyFlag::ShowStaffBefore];
    fFirstLastToneLimits = LimitsOf(aRecord.EndTones);

    SetTempoSource(aRecord.TempoSource);
    SetTempoFixed(aRecord.Tempo);
    fMelodySource = aRecord.Source;
    SetRootNKey(aRecord.RootNKey);
    fKeySignatures = aRecord.Keys;
    SetKeySignatureCycle(aRecord.KeyCycle);
    fTonesCount = aRecord.TonesCount;
    SetBarCount(aRecord.BarCount);
    fMaxInterval = aRecord.MaxInterval;
    fMaxAmbitus = aRecord.MaxAmbitus;
    fGeneratedPitchType = aRecord.GeneratedType;
    fPredefinedScaleID = aRecord.ScaleID;
    fPredefinedProgressionID = aRecord.ProgressionID;
    fCustomScaleMode = ScaleModeFromV6(aRecord.CustomScaleMode);
    SetValuesFromV6(aRecord.Notes, aRecord.Rests);
    SetSpecialPatterns(aRecord.Patterns);
    SetToneRangeFromV7(aRecord.RangeOption, aRecord.CustomRange);
    Permissions().SetAsFileV7(aRecord.Permissions);
    Permissions().SetAsFileV71Add(aRecord.PermissionsV71);
}
