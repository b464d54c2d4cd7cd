#include "foundation/streams.h"
#include "questions/setups/internal/common_records.h"
#include "questions/setups/permissions.h"

using enum tControlledSetting;
using enum tControlledSettingFileV6;

namespace {

using tStoredSettings = tEnumSet<tControlledSettingFileV6>;

constexpr std::pair<tControlledSetting, tControlledSettingFileV6> cStoredBits[] = {
    {lsMultipleChoice, lsV6MultipleChoice},
    {lsPiano, lsV6Piano},
    {lsGuitar, lsV6Guitar},
    {lsStaff, lsV6Staff},
    {lsSolfege, lsV6Solfege},
    {lsInstToneNames, lsV6InstToneNames},
    {lsMidiIn, lsV6MidiIn},
    {lsWave, lsV6Wave},
    {lsShowClaps, lsV6ShowClaps},
    {lsShowPitchCurve, lsV6ShowPitchCurve},
    {lsPlayFirstTone, lsV6PlayFirstTone},
    {lsShowFirstTone, lsV6ShowFirstTone},
    {lsEvaluateLength, lsV6EvaluateLength},
    {lsPlayToneOnClick, lsV6PlayToneOnClick},
    {lsAutoNewQuestion, lsV6AutoNewQuestion},
    {lsPlayCountIn, lsV6PlayCountIn},
    {lsTempo, lsV6Tempo},
    {lsAutoReplayQuestion, lsV6AutoReplayQuestion},
    {lsMaxPlayQuestion, lsV6MaxPlayQuestion},
    {lsAnswerTimeLimit, lsV6AnswerTimeLimit},
    {lsNoteArticulation, lsV6NoteArticulation},
    {lsToneNaming, lsV6ToneNaming},
    {lsAutoAnswer, lsV6AutoAnswer},
    {lsMetronome, lsV6Metronome}};

/// A record that lacks one of these forces a setting that this version does not know.
constexpr tStoredSettings cMustBeEnabled{lsV6_8, lsV6_19, lsV6_28, lsV6_29, lsV6_30, lsV6_31};

std::uint32_t ToStoredSet(tControlledSettings aSettings)
{
    tStoredSettings lStored = cMustBeEnabled | tStoredSettings{lsV6_22};
    for (const auto& [lSetting, lBit] : cStoredBits)
        lStored.Set(lBit, aSettings.Contains(lSetting));
    return static_cast<std::uint32_t>(lStored.Bits());
}

tControlledSettings FromStoredSet(std::uint32_t aStored)
{
    tControlledSettings lSettings{lsClap, lsPlayQuestionWithMetro};
    for (const auto& [lSetting, lBit] : cStoredBits)
        lSettings.Set(lSetting, tStoredSettings::FromBits(aStored).Contains(lBit));
    return lSettings;
}

/// Up to here a time limit is stored in seconds, and beyond it in half minutes.
constexpr int cLongestExactTimeLimit = 180;
constexpr int cLongTimeLimitStep = 30;

std::uint8_t ToStoredTimeLimit(int aSeconds)
{
    if (aSeconds <= cLongestExactTimeLimit)
        return StoredByte(aSeconds);
    const int lStored = cLongestExactTimeLimit + (aSeconds - cLongestExactTimeLimit) / cLongTimeLimitStep;
    Assert(lStored <= UINT8_MAX, "tExPermissions.GetAsFileV7: Answer Time Limit out of range: %d", aSeconds);
    return StoredByte(lStored);
}

/// A stored threshold is the percentage plus this. The values below it carry none.
constexpr int cThresholdOffset = 4;
constexpr int cNoThreshold = 1;

/// The bits below these hold the count-in's bars and position.
enum class tAdditionFlag {
    MetroNotEnabled = 6,
    MetroNotChecked,
    SoloingEnabled,
    LadderNotEnabled,
    LadderNotChecked,
    HasThreshold
};
using tAdditionWord = tStoredFlags<std::uint16_t, tAdditionFlag>;
constexpr int cCountInBarsMask = 0xF;
constexpr int cCountInPositionShift = 4;
constexpr int cCountInPositionMask = 0x3;
constexpr std::uint16_t cAdditionReserved = 0xF000;

enum class tChordAdditionFlag { HasThreshold };
using tChordAdditionByte = tStoredFlags<std::uint8_t, tChordAdditionFlag>;
constexpr std::uint8_t cChordAdditionReserved = 0x7E;

void CheckRecord(const tExPermissionsFileV7& aRecord)
{
    const QString lValueOf = "Permissions: Unsupported value of ";
    RequireSupported(IsKnownValue(aRecord.epToneNaming), lValueOf + "Tonenaming");
    RequireSupported(IsKnownValue(aRecord.epAutoEvaluateType),
                     lValueOf + "AutoEvaluateType = " + QString::number(Ord(aRecord.epAutoEvaluateType)));
    RequireSupported(IsKnownValue(aRecord.epNoteArticulation), lValueOf + "NoteArticulation");
    RequireSupported(IsKnownValue(aRecord.epMetronomeClickType), lValueOf + "MetronomeClickType");
    RequireSupported(aRecord.epAnswerTimeLimit <= cLongestExactTimeLimit, lValueOf + "Answer Time Limit");
    RequireSupported(aRecord.epAllowedInputInst == cAnyInstrument, lValueOf + "Allowed instrument");
    RequireSupported(tStoredSettings::FromBits(aRecord.epEnabledSettings).ContainsAll(cMustBeEnabled),
                     "Permissions: Unsupported Forced setting");
}

}  // namespace

template <class tRecord>
tRecord tExPermissions::GetCommonFields() const
{
    return {.epEnabledSettings = ToStoredSet(fEnabledSettings),
            .epCheckedSettings = ToStoredSet(fCheckedSettings),
            .epToneNaming = fToneNaming,
            .epMaxPlayQuestion = StoredByte(fMaxPlayQuestion),
            .epAutoNewQuestionDelay = StoredByte(fAutoNewQuestionDelay),
            .epAutoReplayQuestionDelay = StoredByte(fAutoReplayQuestionDelay),
            .epAnswerTimeLimit = StoredByte(fAnswerTimeLimit),
            .epAutoEvaluateType = AutoEvaluateType(),
            .epNoteArticulation = fNoteArticulation,
            .epMetronomeClickType = fMetronomeClickType};
}

template <class tRecord>
void tExPermissions::SetCommonFields(const tRecord& aRecord)
{
    fEnabledSettings = FromStoredSet(aRecord.epEnabledSettings);
    fCheckedSettings = FromStoredSet(aRecord.epCheckedSettings);
    UpdatePermissions();
    fToneNaming = aRecord.epToneNaming;
    fMaxPlayQuestion = aRecord.epMaxPlayQuestion;
    fAutoNewQuestionDelay = aRecord.epAutoNewQuestionDelay;
    fAutoReplayQuestionDelay = aRecord.epAutoReplayQuestionDelay;
    fAnswerTimeLimit = aRecord.epAnswerTimeLimit;
    fAutoEvaluateType =
        IsKnownValue(aRecord.epAutoEvaluateType) ? aRecord.epAutoEvaluateType : tAutoAnswerFileV6::aaDisabled;
    fNoteArticulation = aRecord.epNoteArticulation;
    fMetronomeClickType = aRecord.epMetronomeClickType;
}

tExPermissionsFileV6 tExPermissions::GetAsV6file() const
{
    return GetCommonFields<tExPermissionsFileV6>();
}

void tExPermissions::SetAsV6file(const tExPermissionsFileV6& aRecord)
{
    if (aRecord.epAnswerTimeLimit > cLongestExactTimeLimit)
        throw eStreamError("tExPermissions.SetAsV6file: Unsupported value of Answer Time Limit");
    SetCommonFields(aRecord);
}

tExPermissionsFileV7 tExPermissions::GetAsFileV7()
{
    const bool lIsAutomatic = UsesThreshold() || fAutoNewQuestionType == tAutoNewQuestionType::anqAlways;
    SetChecked(lsAutoNewQuestion, Enabled(lsAutoNewQuestion) || lIsAutomatic);

    auto lRecord = GetCommonFields<tExPermissionsFileV7>();
    lRecord.epAutoNewQuestionThreshold =
        StoredByte(UsesThreshold() ? fAutoNewQuestionThreshold + cThresholdOffset : cNoThreshold);
    lRecord.epAnswerTimeLimit = ToStoredTimeLimit(fAnswerTimeLimit);
    return lRecord;
}

void tExPermissions::SetAsFileV7(const tExPermissionsFileV7& aRecord)
{
    CheckRecord(aRecord);
    SetCommonFields(aRecord);
    if (aRecord.epAutoNewQuestionThreshold >= cThresholdOffset)
        fAutoNewQuestionThreshold = aRecord.epAutoNewQuestionThreshold - cThresholdOffset;
}

std::uint16_t tExPermissions::GetAsFileV71Add() const
{
    using enum tAdditionFlag;
    const int lPosition = (Ord(fCountInPosition) & cCountInPositionMask) << cCountInPositionShift;
    tAdditionWord lWord{static_cast<std::uint16_t>((fCountInBars & cCountInBarsMask) | lPosition)};
    lWord.Set(MetroNotEnabled, !Enabled(lsPlayQuestionWithMetro));
    lWord.Set(MetroNotChecked, !fCheckedSettings.Contains(lsPlayQuestionWithMetro));
    lWord.Set(SoloingEnabled, Enabled(lsVoiceSoloing));
    lWord.Set(LadderNotEnabled, !Enabled(lsInstToneLadder));
    lWord.Set(LadderNotChecked, !fCheckedSettings.Contains(lsInstToneLadder));
    lWord.Set(HasThreshold, UsesThreshold());
    return lWord.Bits;
}

void tExPermissions::SetAsFileV71Add(std::uint16_t aWord)
{
    using enum tAdditionFlag;
    const tAdditionWord lWord{aWord};
    fCountInBars = aWord & cCountInBarsMask;
    fCountInPosition = static_cast<tCountInPositionFileV71>(aWord >> cCountInPositionShift & cCountInPositionMask);
    SetEnabled(lsPlayQuestionWithMetro, !lWord[MetroNotEnabled]);
    SetChecked(lsPlayQuestionWithMetro, !lWord[MetroNotChecked]);
    SetEnabled(lsVoiceSoloing, lWord[SoloingEnabled]);
    SetEnabled(lsInstToneLadder, !lWord[LadderNotEnabled]);
    SetChecked(lsInstToneLadder, !lWord[LadderNotChecked]);
    SetChecked(lsAutoNewQuestionThreshold, lWord[HasThreshold]);
    RequireSupported(lWord.HasReserved(cAdditionReserved, 0), "PermissionsV71: Unsupported setting");
}

std::uint8_t tExPermissions::GetAsFileV71AddChord() const
{
    tChordAdditionByte lByte;
    lByte.Set(tChordAdditionFlag::HasThreshold, UsesThreshold());
    return lByte.Bits;
}

void tExPermissions::SetAsFileV71AddChord(std::uint8_t aByte)
{
    const tChordAdditionByte lByte{aByte};
    SetChecked(lsAutoNewQuestionThreshold, lByte[tChordAdditionFlag::HasThreshold]);
    RequireSupported(lByte.HasReserved(cChordAdditionReserved, 0), "PermissionsV71Chord: Unsupported setting");
}
