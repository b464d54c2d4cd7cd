#include "users/settings/user_settings.h"

#include "foundation/clock.h"
#include "foundation/prog_str.h"
#include "foundation/storage/fixed_records.h"
#include "foundation/storage/shared_files.h"
#include "foundation/system/paths.h"
#include "users/strings.h"

#include <cmath>

using enum tControlledSetting;
using enum tExerciseID;

constinit std::unique_ptr<tUserSettings> gSettings;
constinit tDateTime gTodaysDuration = 0;

namespace {

constexpr std::uint8_t cShowFirstToneInIntervalSinging = 1;

/// The records of a settings file.
class tSettingsRecords : public tFixedRecords {
public:
    explicit tSettingsRecords(const QByteArray& aFile) : tFixedRecords(aFile, tFileSettingsV6::cSize) {}

    std::optional<int> IndexOfUser(int aUserID) const
    {
        return Find([&](const QByteArray& aRecord) { return tFileSettingsV6::UserIDOf(aRecord) == aUserID; });
    }
};

std::optional<tAnswerInstrument> InstrumentOf(tControlledSetting aSetting)
{
    using enum tAnswerInstrument;
    static constexpr std::pair<tControlledSetting, tAnswerInstrument> cInstruments[] = {
        {lsMultipleChoice, aiMultipleChoice},
        {lsPiano, aiPiano},
        {lsGuitar, aiGuitar},
        {lsStaff, aiStaff},
        {lsSolfege, aiSolfege},
        {lsInstToneNames, aiInstToneNames},
        {lsInstToneLadder, aiInstToneLadder},
        {lsWave, aiWave}};
    for (const auto& [lSetting, lInstrument] : cInstruments) {
        if (lSetting == aSetting)
            return lInstrument;
    }
    return std::nullopt;
}

std::optional<tSettingsOption> FlagOf(tControlledSetting aSetting, tExerciseID aExercise)
{
    using enum tSettingsOption;
    switch (aSetting) {
    case lsShowClaps: return settingShowClaps;
    case lsShowPitchCurve: return settingShowPitchCurve;
    case lsPlayFirstTone: return aExercise == excMelodyImit ? settingPlayFirstToneImitation : settingPlayFirstTone;
    default: return std::nullopt;
    }
}

// These give the field of a record, constant or not, that holds a setting; null when it has none of that type.

auto BooleanField(auto& aRecord, tControlledSetting aSetting) -> decltype(&aRecord.ShowFirstTone)
{
    switch (aSetting) {
    case lsMidiIn: return &aRecord.Midi.MidiINEnabled;
    case lsShowFirstTone: return &aRecord.ShowFirstTone;
    case lsEvaluateLength: return &aRecord.RhythmEvaluateNotelength;
    case lsAutoNewQuestion: return &aRecord.AutoNewQuestion;
    case lsPlayQuestionWithMetro: return &aRecord.PlayWithMetronome;
    case lsPlayCountIn: return &aRecord.PlayLeadInToRhythm;
    case lsAutoReplayQuestion: return &aRecord.AutoReplayQuestion;
    default: return nullptr;
    }
}

auto ByteField(auto& aRecord, tControlledSetting aSetting) -> decltype(&aRecord.MaxPlayQuestion)
{
    switch (aSetting) {
    case lsMaxPlayQuestion: return &aRecord.MaxPlayQuestion;
    case lsAnswerTimeLimit: return &aRecord.AnswerTimeLimit;
    case lsAutoNewQuestionDelay: return &aRecord.AutoNewQuestionDelay;
    case lsAutoReplayQuestionDelay: return &aRecord.AutoReplayQuestionDelay;
    default: return nullptr;
    }
}

auto& ToneNamingField(auto& aRecord, tExerciseID aExercise)
{
    constexpr tExerciseSet cSinging{excMelodyDict, excIntvalSing, excMelodyRead, excMelodyImit};
    if (cSinging.Contains(aExercise))
        return aRecord.ToneNamingSinging;
    if (aExercise == excScaleId)
        return aRecord.ToneNamingScales;
    return aExercise == excChordProg ? aRecord.ToneNamingProg : aRecord.ToneNaming;
}

template <tEnumeration E>
void SetChoice(E& aField, int aValue)
{
    aField = EnumFromInt<E>(aValue).value_or(aField);
}

tAutoNewQuestionType AutoNewQuestionType(const tFileSettingsV6& aRecord)
{
    using enum tAutoNewQuestionType;
    if (!aRecord.AutoNewQuestion)
        return anqDisabled;
    return aRecord.AutoNewDisableIfWrong ? anqIfAboveThreshold : anqAlways;
}

void SetAutoNewQuestionType(tFileSettingsV6& aRecord, tAutoNewQuestionType aType)
{
    aRecord.AutoNewQuestion = aType != tAutoNewQuestionType::anqDisabled;
    if (aRecord.AutoNewQuestion)
        aRecord.AutoNewDisableIfWrong = aType == tAutoNewQuestionType::anqIfAboveThreshold;
}

}  // namespace

tUserSettings::tUserSettings(const QRectF& aWorkArea) : fWorkArea(aWorkArea)
{
    ResetToDefault();
}

void tUserSettings::ResetToDefault()
{
    D = {};
    D.WindowPositions = DefaultWindowPositions(fWorkArea);
}

bool tUserSettings::LoadFromFile(int aUserID)
{
    ResetToDefault();
    gTodaysDuration = 0;
    fFileWasUnreadable = true;
    if (const auto lContent = tSharedFiles::OpenForRead(gPath.SettingFile(), true))
        return LoadRecord(*lContent, aUserID);

    const auto lFile = tSharedFiles::OpenForWrite(gPath.SettingFile(),
                                                  "Error saving program settings. Do you have sufficient file rights?");
    if (!lFile)
        return false;
    // Another running copy may just have let go of it.
    if (LoadRecord(lFile->Content(), aUserID))
        return true;
    tSettingsRecords lRecords(lFile->Content());
    lRecords.Store(std::nullopt, D.ToBytes());
    return lFile->Replace(lRecords.Bytes());
}

bool tUserSettings::LoadRecord(const QByteArray& aFile, int aUserID)
{
    bool lFound = false;
    Guarded("Error loading program settings", [&] {
        const tSettingsRecords lRecords(aFile);
        auto lIndex = lRecords.IndexOfUser(aUserID);
        if (!lIndex && aUserID > tFileSettingsV6::cDefaultUserID)
            lIndex = lRecords.IndexOfUser(tFileSettingsV6::cDefaultUserID);
        if (lIndex)
            D = tFileSettingsV6::FromBytes(lRecords.Record(*lIndex));
        lFound = lIndex.has_value();
        fFileWasUnreadable = false;
    });
    if (std::trunc(D.DateAndDurationSum) == Today())
        gTodaysDuration = D.DateAndDurationSum - Today();
    return lFound;
}

bool tUserSettings::SaveToFile(int aUserID) const
{
    const auto lFile = tSharedFiles::OpenForWrite(gPath.SettingFile(), ProgStr(str::ErrorSavingSettings));
    if (!lFile)
        return false;
    tSettingsRecords lRecords(lFile->Content());
    const auto lIndex = lRecords.IndexOfUser(aUserID);
    if (lIndex && fFileWasUnreadable)
        return false;
    tFileSettingsV6 lRecord = D;
    lRecord.SetUserID(aUserID);
    lRecords.Store(lIndex, lRecord.ToBytes());
    return lFile->Replace(lRecords.Bytes());
}

bool tUserSettings::DeleteSettings(int aUserID)
{
    const auto lFile = tSharedFiles::OpenForWrite(gPath.SettingFile(), ProgStr(str::ErrorDeletingSettings));
    if (!lFile)
        return false;
    tSettingsRecords lRecords(lFile->Content());
    const auto lIndex = lRecords.IndexOfUser(aUserID);
    if (!lIndex)
        return true;
    tFileSettingsV6 lRecord = tFileSettingsV6::FromBytes(lRecords.Record(*lIndex));
    lRecord.SetUserID(tFileSettingsV6::cFreedUserID);
    lRecords.Store(lIndex, lRecord.ToBytes());
    return lFile->Replace(lRecords.Bytes());
}

bool tUserSettings::GetControlledSettingBool(tControlledSetting aSetting, tExerciseID aExercise, bool& aChecked) const
{
    if (const auto lInstrument = InstrumentOf(aSetting))
        aChecked = D.Answermodes[aExercise].Contains(*lInstrument);
    else if (const auto lFlag = FlagOf(aSetting, aExercise))
        aChecked = D.Flags.Contains(*lFlag);
    else if (aSetting == lsShowFirstTone && aExercise == excIntvalSing)
        aChecked = (D.ShowFirstToneSpecific & cShowFirstToneInIntervalSinging) != 0;
    else if (const bool* lField = BooleanField(D, aSetting))
        aChecked = *lField;
    else
        return false;
    return true;
}

bool tUserSettings::SetControlledSettingBool(tControlledSetting aSetting, tExerciseID aExercise, bool aChecked)
{
    if (const auto lInstrument = InstrumentOf(aSetting))
        D.Answermodes[aExercise].Set(*lInstrument, aChecked);
    else if (const auto lFlag = FlagOf(aSetting, aExercise))
        SetFlag(*lFlag, aChecked);
    else if (aSetting == lsShowFirstTone && aExercise == excIntvalSing)
        D.ShowFirstToneSpecific = aChecked ? D.ShowFirstToneSpecific | cShowFirstToneInIntervalSinging
                                           : D.ShowFirstToneSpecific & ~cShowFirstToneInIntervalSinging;
    else if (bool* lField = BooleanField(D, aSetting))
        *lField = aChecked;
    else
        return false;
    return true;
}

int tUserSettings::GetControlledSettingInt(tControlledSetting aSetting, tExerciseID aExercise) const
{
    switch (aSetting) {
    case lsAutoNewQuestion: return Ord(AutoNewQuestionType(D));
    case lsNoteArticulation: return Ord(D.NoteArticulation);
    case lsToneNaming: return Ord(ToneNamingField(D, aExercise));
    default: const std::uint8_t* lField = ByteField(D, aSetting); return lField ? *lField : -1;
    }
}

void tUserSettings::SetControlledSettingInt(tControlledSetting aSetting, tExerciseID aExercise, int aValue)
{
    switch (aSetting) {
    case lsAutoNewQuestion:
        if (const auto lType = EnumFromInt<tAutoNewQuestionType>(aValue))
            SetAutoNewQuestionType(D, *lType);
        break;
    case lsNoteArticulation: SetChoice(D.NoteArticulation, aValue); break;
    case lsToneNaming: SetChoice(ToneNamingField(D, aExercise), aValue); break;
    default:
        if (std::uint8_t* lField = ByteField(D, aSetting))
            *lField = static_cast<std::uint8_t>(Clamp(aValue, 0, UINT8_MAX));
    }
}
