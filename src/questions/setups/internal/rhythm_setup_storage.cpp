#include "foundation/streams.h"
#include "questions/setups/internal/common_records.h"
#include "questions/setups/rhythm_ex_setup.h"

namespace {

enum class tRhythmFlagV6 { Ties = 1, ForcePercussive };

enum class tRhythmFlag { Ties, ForcePercussive, Swing8th, Swing16th, ShowStaffBefore = 10 };
constexpr std::uint16_t cReservedFlags = 0xFBF0;
constexpr std::uint16_t cReservedFlagValues = 0x03F0;

/// The byte between the record and the score list.
enum class tScoreFlag { ShowAllVoices, EqualVolume, TempoOfScore, RandomOrder, GeneratesRhythm, GeneratesPitch };
using tScoreFlags = tStoredFlags<std::uint8_t, tScoreFlag>;

constexpr int cRecordSizeV6 = 53;
/// The flags and the count of an empty list.
constexpr int cLeastScoresSize = 5;

using tValuesByType = std::array<std::uint8_t, cEnumCount<tNoteType>>;

}  // namespace

struct tRhythmExSetupV6file {
    std::uint16_t Meters = 0;
    tValuesByType Notes{};
    tValuesByType Rests{};
    std::array<bool, 16> Patterns{};
    std::uint8_t BarCount = 0;
    std::uint8_t MaxChanges = 0;
    std::uint8_t EvaluationLevel = 0;
    std::uint8_t Unused = 0;
    tStoredFlags<std::uint8_t, tRhythmFlagV6> Flags;
    tSwingFileV6 Swing;
    std::uint16_t Tempo = 0;
    tExPermissionsFileV6 Permissions;

    auto Fields()
    {
        return std::tie(Meters, Notes, Rests, Patterns, BarCount, MaxChanges, EvaluationLevel, Unused, Flags, Swing,
                        Tempo, Permissions);
    }
};

/// 42 bytes.
struct tRhythmExSetupV7file {
    tExPermissionsFileV7 Permissions;
    std::uint16_t Meters = 0;
    tValuesByType Notes{};
    tValuesByType Rests{};
    std::uint16_t Patterns = 0;
    std::uint8_t BarCount = 0;
    tMelodySource Source{};
    std::uint8_t MaxChanges = 0;
    std::uint8_t EvaluationLevel = 0;
    std::uint16_t Tempo = 0;
    tStoredFlags<std::uint16_t, tRhythmFlag> Flags{cReservedFlagValues};
    std::uint16_t PermissionsV71 = 0;

    auto Fields()
    {
        return std::tie(Permissions, Meters, Notes, Rests, Patterns, BarCount, Source, MaxChanges, EvaluationLevel,
                        Tempo, Flags, PermissionsV71);
    }
    bool operator==(const tRhythmExSetupV7file&) const = default;

    void CheckSupported() const
    {
        RequireSupported(Patterns >> cRhythmPatternCount == 0, "Rhythm: Unsupported setting in Patterns");
        RequireSupported(IsKnownValue(Source), "Rhythm: Unsupported value of MelodySource");
        RequireSupported(Flags.HasReserved(cReservedFlags, cReservedFlagValues), "Rhythm: Unsupported Option");
        RequireSupported(EvaluationLevel <= tRhythmExSetup::cHighestEvaluationLevel,
                         "Rhythm: Unsupported Evaluation setting");
    }
};

bool tRhythmExSetup::IsEqual(tExSetupBase& aOther)
{
    constexpr tLessonVersion cFullest = tLessonVersion::lv71;
    auto* const lOther = dynamic_cast<tRhythmExSetup*>(&aOther);
    return lOther && Compare(GetAsRhythmV7file(cFullest), lOther->GetAsRhythmV7file(cFullest))
           && tScoreLibExSetup::IsEqual(aOther);
}

void tRhythmExSetup::ReadBody(tStreamReader& aStream, tLessonVersion aLessonVersion, int aStoredSize)
{
    if (UsesV6Records(aLessonVersion)) {
        if (aLessonVersion == tLessonVersion::lv60 ? aStoredSize != cRecordSizeV6
                                                   : aStoredSize < cRecordSizeV6 + cLeastScoresSize)
            throw eStreamError("tRhythmExSetup.LoadFromStream: Course format has changed: the size of "
                               "tRhythmExSetupV6file does not match what is stored in the lesson");
        const auto lRecord = ReadStoredRecord<tRhythmExSetupV6file>(aStream);
        ReadScores(aStream, aLessonVersion);
        SetAsRhythmV6file(lRecord);
    } else {
        const auto lRecord = ReadStoredRecord<tRhythmExSetupV7file>(aStream);
        lRecord.CheckSupported();
        ReadScores(aStream, aLessonVersion);
        SetAsRhythmV7file(lRecord);
    }
}

void tRhythmExSetup::WriteBody(tStreamWriter& aStream, tLessonVersion aLessonVersion)
{
    if (UsesV6Records(aLessonVersion))
        WriteStoredRecord(aStream, GetAsRhythmV6file());
    else
        WriteStoredRecord(aStream, GetAsRhythmV7file(aLessonVersion));
    WriteScores(aStream, aLessonVersion);
}

void tRhythmExSetup::ReadScores(tStreamReader& aStream, tLessonVersion aLessonVersion)
{
    if (aLessonVersion == tLessonVersion::lv60)
        return;
    const auto lFlags = ReadStoredRecord<tScoreFlags>(aStream);
    fShowAllVoices = lFlags[tScoreFlag::ShowAllVoices];
    fIncEvalVoiceVolume = !lFlags[tScoreFlag::EqualVolume];
    SetTempoSource(lFlags[tScoreFlag::TempoOfScore] ? tTempoSourceFileV7::tsScoreLib : tTempoSourceFileV7::tsFixed);
    fRandomOrder = lFlags[tScoreFlag::RandomOrder];
    fMelodySource =
        static_cast<tMelodySource>(lFlags[tScoreFlag::GeneratesRhythm] * 2 + lFlags[tScoreFlag::GeneratesPitch]);
    ScoreReferenceList().LoadFromStream(aStream, aLessonVersion);
}

void tRhythmExSetup::WriteScores(tStreamWriter& aStream, tLessonVersion aLessonVersion)
{
    using enum tMelodySource;
    if (aLessonVersion == tLessonVersion::lv60)
        return;
    const bool lGeneratesBoth = fMelodySource == msGeneratedPitchRhythm;
    tScoreFlags lFlags;
    lFlags.Set(tScoreFlag::ShowAllVoices, fShowAllVoices);
    lFlags.Set(tScoreFlag::EqualVolume, !fIncEvalVoiceVolume);
    lFlags.Set(tScoreFlag::TempoOfScore, TempoSource() == tTempoSourceFileV7::tsScoreLib);
    lFlags.Set(tScoreFlag::RandomOrder, fRandomOrder);
    lFlags.Set(tScoreFlag::GeneratesRhythm, lGeneratesBoth || fMelodySource == msGeneratedRhythm);
    lFlags.Set(tScoreFlag::GeneratesPitch, lGeneratesBoth || fMelodySource == msGeneratedPitch);
    WriteStoredRecord(aStream, lFlags);
    WriteScoreList(aStream, aLessonVersion);
}

tRhythmExSetupV6file tRhythmExSetup::GetAsRhythmV6file() const
{
    tRhythmExSetupV6file lRecord{.Meters = TimeSignSetToV6(TimeSignatures()),
                                 .Patterns = GetPatternsAsV6(),
                                 .BarCount = StoredByte(BarCount()),
                                 .MaxChanges = StoredByte(fMaxChanges),
                                 .EvaluationLevel = StoredByte(fEvaluationLevel),
                                 .Tempo = static_cast<std::uint16_t>(TempoFixed()),
                                 .Permissions = Permissions().GetAsV6file()};
    GetValuesAsV6(lRecord.Notes, lRecord.Rests);
    lRecord.Flags.Set(tRhythmFlagV6::Ties, fTies);
    lRecord.Flags.Set(tRhythmFlagV6::ForcePercussive, fForcePercussive);
    lRecord.Swing.Set(tSwingFlag::Swing8th, fSwing8th);
    lRecord.Swing.Set(tSwingFlag::Swing16th, fSwing16th);
    return lRecord;
}

void tRhythmExSetup::SetAsRhythmV6file(const tRhythmExSetupV6file& aRecord)
{
    SetTimeSignatures(TimeSignSetFromV6(aRecord.Meters));
    SetValuesFromV6(aRecord.Notes, aRecord.Rests);
    SetPatternsFromV6(aRecord.Patterns);
    SetBarCount(aRecord.BarCount);
    fMaxChanges = aRecord.MaxChanges;
    fEvaluationLevel = aRecord.EvaluationLevel;
    fTies = aRecord.Flags[tRhythmFlagV6::Ties];
    fForcePercussive = aRecord.Flags[tRhythmFlagV6::ForcePercussive];
    fSwing8th = aRecord.Swing[tSwingFlag::Swing8th];
    fSwing16th = aRecord.Swing[tSwingFlag::Swing16th];
    SetTempoFixed(aRecord.Tempo);
    Permissions().SetAsV6file(aRecord.Permissions);
}

tRhythmExSetupV7file tRhythmExSetup::GetAsRhythmV7file(tLessonVersion aLessonVersion)
{
    tRhythmExSetupV7file lRecord{.Permissions = Permissions().GetAsFileV7(),
                                 .Meters = TimeSignSetToV6(TimeSignatures()),
                                 .Patterns = static_cast<std::uint16_t>(SpecialPatterns().to_ulong()),
                                 .BarCount = StoredByte(BarCount()),
                                 .Source = fMelodySource,
                                 .MaxChanges = StoredByte(fMaxChanges),
                                 .EvaluationLevel = StoredByte(fEvaluationLevel),
                                 .Tempo = static_cast<std::uint16_t>(TempoFixed())};
    GetValuesAsV6(lRecord.Notes, lRecord.Rests);
    lRecord.Flags.Set(tRhythmFlag::Ties, fTies);
    lRecord.Flags.Set(tRhythmFlag::ForcePercussive, fForcePercussive);
    lRecord.Flags.Set(tRhythmFlag::Swing8th, fSwing8th);
    lRecord.Flags.Set(tRhythmFlag::Swing16th, fSwing16th);
    lRecord.Flags.Set(tRhythmFlag::ShowStaffBefore, fImitShowStaffBefore);
    if (aLessonVersion >= tLessonVersion::lv71)
        lRecord.PermissionsV71 = Permissions().GetAsFileV71Add();
    return lRecord;
}

void tRhythmExSetup::SetAsRhythmV7file(const tRhythmExSetupV7file& aRecord)
{
    SetTimeSignatures(TimeSignSetFromV6(aRecord.Meters));
    SetValuesFromV6(aRecord.Notes, aRecord.Rests);
    SetSpecialPatterns(aRecord.Patterns);
    SetBarCount(aRecord.BarCount);
    fMelodySource = aRecord.Source;
    fMaxChanges = aRecord.MaxChanges;
    fEvaluationLevel = aRecord.EvaluationLevel;
    SetTempoFixed(aRecord.Tempo);
    fTies = aRecord.Flags[tRhythmFlag::Ties];
    fForcePercussive = aRecord.Flags[tRhythmFlag::ForcePercussive];
    fSwing8th = aRecord.Flags[tRhythmFlag::Swing8th];
    fSwing16th = aRecord.Flags[tRhythmFlag::Swing16th];
    fImitShowStaffBefore = aRecord.Flags[tRhythmFlag::ShowStaffBefore];
    Permissions().SetAsFileV7(aRecord.Permissions);
    Permissions().SetAsFileV71Add(aRecord.PermissionsV71);
}
