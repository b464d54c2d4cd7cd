#include "questions/setups/melody_ex_setup.h"

#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "library/strings.h"
#include "library/tones/predefined_tones.h"
#include "questions/strings.h"

using enum tControlledSetting;
using enum tExSetupSettingID;
using enum tMelodyGeneratedTypeFileV6;
using enum tMelodySource;

namespace {

constexpr int cDefaultTempo = 100;
constexpr int cDefaultTones = 5;
constexpr int cDefaultBars = 2;
constexpr int cMostTones = 50;
constexpr int cMostBars = 8;
/// In diatonic steps.
constexpr int cDefaultLargestInterval = 2;
constexpr int cDefaultAmbit = 3;
/// A tone without rhythm lasts two beats.
constexpr double cToneSecondsAtTempo1 = 120;

}  // namespace

std::shared_ptr<tMelodyExSetup> tMelodyExSetup::Create(tExerciseID aExerciseID)
{
    std::shared_ptr<tMelodyExSetup> lSetup(new tMelodyExSetup(aExerciseID));
    lSetup->SetDefaultValues();
    return lSetup;
}

void tMelodyExSetup::SetDefaultValues()
{
    tScoreLibExSetup::SetDefaultValues();
    SetPlayTonic(true);
    SetTempoFixed(cDefaultTempo);
    SetBarCount(cDefaultBars);
    SetToneRangeOption(tToneRangeOption::trUserVoice);
    fMelodySource = msGeneratedPitch;
    fCustomScale.SetAsChordDefinitionStatic(tPredefinedTones::Scale(cMajorScaleID));
    fCustomScale.SetTonesCount(cStepsPerOctave);
    fCustomScaleMode = tScaleMode::roMajor;
    fTonesCount = cDefaultTones;
    fMaxInterval = cDefaultLargestInterval;
    fMaxAmbitus = cDefaultAmbit;
    fExpandScale = true;
    fGeneratedPitchType = mgtScale;
    fPredefinedScaleID = cMajorScaleID;
    fPredefinedProgressionID = 0;
    fFirstLastToneLimits = tFirstLastToneLimits::fltLastTone135;
    UpdateDynamicAvailable();
}

void tMelodyExSetup::Assign(tExSetupBase& aSource)
{
    tScoreLibExSetup::Assign(aSource);
    const tMelodyExSetup& lSource = *aSource.AsMelody();
    fPredefinedScaleID = lSource.fPredefinedScaleID;
    fCustomScale = lSource.fCustomScale;
    fCustomScaleMode = lSource.fCustomScaleMode;
    fGeneratedPitchType = lSource.fGeneratedPitchType;
    fExpandScale = lSource.fExpandScale;
    fFirstLastToneLimits = lSource.fFirstLastToneLimits;
    fMaxInterval = lSource.fMaxInterval;
    fMaxAmbitus = lSource.fMaxAmbitus;
    fTonesCount = lSource.fTonesCount;
    fPredefinedProgressionID = lSource.fPredefinedProgressionID;
    if (lSource.ExerciseID() != ExerciseID()) {
        UpdateDynamicAvailable();
        CarryFirstToneOver(lSource, lsPlayFirstTone, lsShowFirstTone);
        CarryFirstToneOver(lSource, lsShowFirstTone, lsPlayFirstTone);
    }
}

void tMelodyExSetup::CarryFirstToneOver(const tMelodyExSetup& aSource, tControlledSetting aFrom, tControlledSetting aTo)
{
    const tExPermissions& lTheirs = aSource.Permissions();
    tExPermissions& lOwn = Permissions();
    if (lTheirs.Available(aFrom) && !lOwn.Available(aFrom) && lOwn.Available(aTo)) {
        lOwn.SetEnabled(aTo, lTheirs.Enabled(aFrom));
        lOwn.SetChecked(aTo, lTheirs.Checked(aFrom));
    }
}

int tMelodyExSetup::GetSettingInteger(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsGRPMelodyGenerator: return Ord(fGeneratedPitchType);
    case ecsScale: return fPredefinedScaleID;
    case ecsCustomScaleMode: return Ord(fCustomScaleMode);
    case ecsTones: return fTonesCount;
    case ecsLargestInterval: return fMaxInterval;
    case ecsAmbit: return fMaxAmbitus;
    case ecsFirstLastTone: return Ord(fFirstLastToneLimits);
    default: return tScoreLibExSetup::GetSettingInteger(aID);
    }
}

void tMelodyExSetup::StoreSettingInteger(tExSetupSettingID aID, int aValue)
{
    switch (aID) {
    case ecsGRPMelodyGenerator: fGeneratedPitchType = static_cast<tMelodyGeneratedTypeFileV6>(aValue); break;
    case ecsScale: fPredefinedScaleID = aValue; break;
    case ecsCustomScaleMode: fCustomScaleMode = static_cast<tScaleMode>(aValue); break;
    case ecsTones: fTonesCount = aValue; break;
    case ecsLargestInterval: SetMaxInterval(aValue); break;
    case ecsAmbit: SetMaxAmbitus(aValue); break;
    case ecsFirstLastTone: fFirstLastToneLimits = static_cast<tFirstLastToneLimits>(aValue); break;
    default: tScoreLibExSetup::StoreSettingInteger(aID, aValue);
    }
}

std::optional<tExSetupBase::tBounds> tMelodyExSetup::SettingBounds(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsGRPMelodyGenerator: return BoundsOf<tMelodyGeneratedTypeFileV6>();
    case ecsScale: return tBounds{0, tPredefinedTones::Count(tToneDefinitionType::tdtScale) - 1};
    case ecsCustomScaleMode: return tBounds{0, Ord(tScaleMode::roLocrian)};
    case ecsBars: return tBounds{1, cMostBars};
    case ecsTones: return tBounds{1, cMostTones};
    case ecsLargestInterval:
    case ecsAmbit: return tBounds{0, cStepsPerOctave};
    case ecsFirstLastTone: return BoundsOf<tFirstLastToneLimits>();
    default: return tScoreLibExSetup::SettingBounds(aID);
    }
}

tExSetupSettings tMelodyExSetup::GetDynamicSupportedSettings() const
{
    tExSetupSettings lSettings;
    lSettings.Set(ecsPitchRange, RootNKey() != tRootNKeyFileV7::rnkNoTranspose);
    if (UsesScoreLibrary())
        lSettings |= {ecsNoTranspose, ecsLibraryDefinedKey,    ecsLibraryQuestionList, ecsLibraryOptions,
                      ecsTempoSource, ecsLibraryOverrideTempo, ecsLibraryDefinedTempo};
    if (fMelodySource == msGeneratedPitchRhythm || (fMelodySource == msGeneratedPitch && fTonesCount > 1))
        lSettings |= {ecsLargestInterval, ecsAmbit, ecsFirstLastTone};
    return lSettings;
}

void tMelodyExSetup::SetMaxInterval(int aValue)
{
    fMaxInterval = aValue;
    if (fMaxAmbitus > 0 && (aValue == 0 || aValue > fMaxAmbitus))
        fMaxAmbitus = aValue;
}

void tMelodyExSetup::SetMaxAmbitus(int aValue)
{
    fMaxAmbitus = aValue;
    if (aValue > 0 && (fMaxInterval == 0 || fMaxInterval > aValue))
        fMaxInterval = aValue;
}

void tMelodyExSetup::UpdateDynamicAvailable()
{
    tExPermissions& lPermissions = Permissions();
    const bool lHasBeat = GetHasRhythm() != tExSetupRhythmType::ertNoRhythm;
    lPermissions.SetAvailable(lsMetronome, lHasBeat);
    lPermissions.SetAvailable(lsPlayCountIn, lHasBeat);
    lPermissions.SetAvailable(lsAutoAnswer, fMelodySource == msGeneratedPitch
                                                && !lPermissions.ForcedOffDefaultSet().Contains(lsAutoAnswer));
}

bool tMelodyExSetup::CanChooseLastTone() const
{
    return fGeneratedPitchType != mgtScale
           || (fPredefinedScaleID != cWholeToneScaleID && fPredefinedScaleID != cChromaticScaleID);
}

tScaleMode tMelodyExSetup::PlayTonicScaleMode() const
{
    if (UsesScoreLibrary())
        return tScaleMode::roMajor;
    // A built-in scale begins on the white key of its mode.
    if (fGeneratedPitchType == mgtScale)
        return static_cast<tScaleMode>(
            tDiatonic::NoteToStep(tPredefinedTones::Scale(fPredefinedScaleID).Tones[0].Tone));
    return fGeneratedPitchType == mgtCustomScale ? fCustomScaleMode : tScaleMode::roMajor;
}

tChordDefinitionBase tMelodyExSetup::PlayTonicScaleTones() const
{
    const tChordDefinitionStatic lScale = !UsesScoreLibrary() && fGeneratedPitchType == mgtScale
                                              ? tPredefinedTones::Scale(fPredefinedScaleID)
                                              : tPredefinedTones::ScaleModeToScaleTones(PlayTonicScaleMode());
    return tChordDefinitionBase(lScale.UsedTones());
}

QString tMelodyExSetup::GetNoteDurationAtTempoStr() const
{
    return ProgStr(str::ToneDuration, cToneSecondsAtTempo1 / std::max(TempoFixed(), 1));
}

QString tMelodyExSetup::GetAutoTitle() const
{
    if (UsesScoreLibrary())
        return ProgStr(str::TitleScoreCount, ScoreReferenceList().Count());
    const QString lName = fGeneratedPitchType == mgtScale
                              ? tPredefinedTones::Scale(fPredefinedScaleID).NamePlainText()
                              : ProgStr(fGeneratedPitchType == mgtChordProg ? str::Chords : str::CustomScale);
    return fMelodySource == msGeneratedPitchRhythm ? ProgStr(str::TitleMelodyBars, BarCount(), lName)
                                                   : ProgStr(str::TitleMelodyTones, fTonesCount, lName);
}
