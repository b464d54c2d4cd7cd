#include "questions/setups/chord_ex_setup.h"

#include "foundation/diagnostics.h"
#include "library/tones/predefined_tones.h"
#include "library/tones/tone_definition_list.h"

#include <algorithm>

using enum tChordExSetupOption;
using enum tChordRootOptions;
using enum tExSetupSettingID;
using enum tPlayMethodFileV6;
using enum tToneDefinitionType;

namespace {

/// In semitones, between the tones at which two compared intervals begin.
constexpr int cWidestCommonToneDistance = 4;

std::optional<tPlayMethodFileV6> PlayMethodOfSetting(tExSetupSettingID aID)
{
    switch (aID) {
    case ecsExecSimultan: return pcHarmonic;
    case ecsExecAsc: return pcAscending;
    case ecsExecDesc: return pcDescending;
    case ecsExecRandom: return pcRandom;
    default: return std::nullopt;
    }
}

std::optional<tChordExSetupOption> OptionOfSetting(tExSetupSettingID aID)
{
    switch (aID) {
    case ecsCommonTone: return olCommonTone;
    case ecsShowIntervalNames: return olIntvComp_ShowIntervalNames;
    case ecsAddDeepRoot: return olChordProg_AddDeepRoot;
    case ecsRemove5th: return olChordProg_Remove5th;
    default: return std::nullopt;
    }
}

/// Major third, fifth and octave: an interval's id is its size in semitones.
tUniqueIntegerList DefaultIntervals()
{
    return {4, 7, 12};
}

}  // namespace

std::shared_ptr<tChordExSetup> tChordExSetup::Create(tExerciseID aExerciseID)
{
    std::shared_ptr<tChordExSetup> lSetup(new tChordExSetup(aExerciseID));
    lSetup->SetDefaultValues();
    return lSetup;
}

void tChordExSetup::SetDefaultValues()
{
    tPitchExSetup::SetDefaultValues();
    fCheckedIDlist.Clear();
    fChordRootSelection = crDiatonicInterval;
    fPlayMethodSet = {pcAscending, pcDescending};
    fAscendingMode = fDescendingMode = tPlayCombinationFileV6::poForw;
    fCommonToneType = tCommonToneOptionsFileV6::ctolFirstTone;
    fCommonToneSemitones = 0;
    fChordVoicing = tChordVoicingFileV6::cvRoot;
    fChordProg_Voicing = tChordProgVoicingFileV5::cpvRandomInversion;
    fOptions.Clear();
    SetDefaultsOfToneType();
}

void tChordExSetup::SetDefaultsOfToneType()
{
    switch (ToneDefinitionType()) {
    case tdtInterval:
        fCheckedIDlist = DefaultIntervals();
        if (ExerciseID() == tExerciseID::excIntvalComp) {
            fChordRootSelection = crAllTones;
            fCommonToneSemitones = cWidestCommonToneDistance;
            fOptions = {olCommonTone};
        }
        break;
    case tdtIntervalSing:
        fCheckedIDlist = DefaultIntervals();
        SetToneRangeOption(tToneRangeOption::trUserVoice);
        fPlayMethodSet = {pcAscending};
        break;
    case tdtChord: fCheckedIDlist = {cMajorChordID, cMinorChordID}; break;
    case tdtChordInversion:
        fCheckedIDlist = {0, 1, 2, 3, 4, 5};  // the three positions of the major and of the minor triad
        fChordRootSelection = crRootOfKey;
        break;
    case tdtChordProgression:
        fCheckedIDlist = {cFirstCustomToneID, cFirstCustomToneID + 1};
        fChordRootSelection = crRootOfKey;
        fPlayMethodSet = {pcHarmonic};
        break;
    case tdtScale:
        fCheckedIDlist = {cMajorScaleID, cNaturalMinorScaleID};
        fChordRootSelection = crRootOfKey;
        fOptions = {olRandomFirstIsRoot};
        break;
    default:
        WarnInternal("tChordExSetup.SetDefaultValues: unsupported ToneDefinitionType:%s",
                     EnumName(ToneDefinitionType()));
    }
}

void tChordExSetup::Assign(tExSetupBase& aSource)
{
    tPitchExSetup::Assign(aSource);
    const tChordExSetup& lSource = *aSource.AsChord();
    fCheckedIDlist = lSource.fCheckedIDlist;
    fPlayMethodSet = lSource.fPlayMethodSet;
    fAscendingMode = lSource.fAscendingMode;
    fDescendingMode = lSource.fDescendingMode;
    fChordRootSelection = lSource.fChordRootSelection;
    fChordVoicing = lSource.fChordVoicing;
    fChordProg_Voicing = lSource.fChordProg_Voicing;
    fCommonToneType = lSource.fCommonToneType;
    fCommonToneSemitones = lSource.fCommonToneSemitones;
    fOptions = lSource.fOptions;
}

bool tChordExSetup::GetSettingChecked(tExSetupSettingID aID) const
{
    if (const auto lMethod = PlayMethodOfSetting(aID))
        return PlayMethod(*lMethod);
    if (const auto lOption = OptionOfSetting(aID))
        return Option(*lOption);
    return tPitchExSetup::GetSettingChecked(aID);
}

void tChordExSetup::SetSettingChecked(tExSetupSettingID aID, bool aValue)
{
    if (const auto lMethod = PlayMethodOfSetting(aID))
        SetPlayMethod(*lMethod, aValue);
    else if (const auto lOption = OptionOfSetting(aID))
        SetOption(*lOption, aValue);
    else
        tPitchExSetup::SetSettingChecked(aID, aValue);
}

int tChordExSetup::GetSettingInteger(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsExecAscOptions: return Ord(fAscendingMode);
    case ecsExecDescOptions: return Ord(fDescendingMode);
    case ecsChordVoicing: return Ord(fChordVoicing);
    case ecsChordProgVoicing: return Ord(fChordProg_Voicing);
    case ecsCommonToneOption: return Ord(fCommonToneType);
    case ecsCommonToneDistance: return fCommonToneSemitones;
    default: return tPitchExSetup::GetSettingInteger(aID);
    }
}

void tChordExSetup::StoreSettingInteger(tExSetupSettingID aID, int aValue)
{
    switch (aID) {
    case ecsExecAscOptions: fAscendingMode = static_cast<tPlayCombinationFileV6>(aValue); break;
    case ecsExecDescOptions: fDescendingMode = static_cast<tPlayCombinationFileV6>(aValue); break;
    case ecsTranspChordRoot: fChordRootSelection = static_cast<tChordRootOptions>(aValue); break;
    case ecsChordVoicing: fChordVoicing = static_cast<tChordVoicingFileV6>(aValue); break;
    case ecsChordProgVoicing: fChordProg_Voicing = static_cast<tChordProgVoicingFileV5>(aValue); break;
    case ecsCommonToneOption: fCommonToneType = static_cast<tCommonToneOptionsFileV6>(aValue); break;
    case ecsCommonToneDistance: fCommonToneSemitones = aValue; break;
    default: tPitchExSetup::StoreSettingInteger(aID, aValue);
    }
}

std::optional<tExSetupBase::tBounds> tChordExSetup::SettingBounds(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsExecAscOptions:
    case ecsExecDescOptions: return BoundsOf<tPlayCombinationFileV6>();
    case ecsTranspChordRoot: return tBounds{0, Ord(crRootOfKey)};
    case ecsChordVoicing: return BoundsOf<tChordVoicingFileV6>();
    case ecsChordProgVoicing: return BoundsOf<tChordProgVoicingFileV5>();
    case ecsCommonToneOption: return BoundsOf<tCommonToneOptionsFileV6>();
    case ecsCommonToneDistance: return tBounds{1, cWidestCommonToneDistance};
    default: return tPitchExSetup::SettingBounds(aID);
    }
}

void tChordExSetup::SetCheckedID(int aChordID, bool aValue)
{
    if (aValue)
        fCheckedIDlist.Add(aChordID);
    else
        fCheckedIDlist.Remove(aChordID);
}

bool tChordExSetup::CanHaveCustomTones() const
{
    return tEnumSet{tdtChord, tdtChordInversion, tdtChordProgression, tdtScale}.Contains(ToneDefinitionType());
}

bool tChordExSetup::UsesCustomizedTones() const
{
    return CanHaveCustomTones()
           && std::ranges::any_of(fCheckedIDlist, [](int aID) { return aID >= cFirstCustomToneID; });
}

void tChordExSetup::GetCustomIndexes(tUniqueIntegerList& aIndexList) const
{
    Assert(CanHaveCustomTones(), "tChordExSetup.GetCustomIndexes");
    const int lBuiltInCount = tToneDefinitionList(ToneDefinitionType()).PredefinedCount();
    for (const int lID : fCheckedIDlist) {
        if (lID >= lBuiltInCount)
            aIndexList.Add(lID);
    }
}

void tChordExSetup::RemapCustomIndexes(const tIntegerRemap& aRemapList)
{
    for (const int lID : std::exchange(fCheckedIDlist, {}))
        fCheckedIDlist.Add(aRemapList.GetMapNewValue(lID).value_or(lID));
}

bool tChordExSetup::VerifySelectedChords()
{
    const auto lList = ToneDefinitionList();
    if (!lList)
        return true;

    const int lCountBefore = fCheckedIDlist.Count();
    for (const int lID : std::exchange(fCheckedIDlist, {})) {
        if (lList->IsPredefined(lID) || lList->Exists(lID))
            fCheckedIDlist.Add(lID);
    }
    const bool lKeptAll = fCheckedIDlist.Count() == lCountBefore;
    if (fCheckedIDlist.IsEmpty() && lList->GetCount() > 1)
        fCheckedIDlist = {lList->GetDefinedByIndexStatic(0).ChordID, lList->GetDefinedByIndexStatic(1).ChordID};
    return lKeptAll;
}

tPlayCombinationFileV6 tChordExSetup::PlayMethodOption(tPlayMethodFileV6 aPlayMethod) const
{
    if (aPlayMethod == pcAscending)
        return fAscendingMode;
    if (aPlayMethod == pcDescending)
        return fDescendingMode;
    WarnInternal("tChordExSetup.GetPlayMethodOption: unsupported PlayMethod:%d", aPlayMethod);
    return tPlayCombinationFileV6::poForw;
}

void tChordExSetup::SetPlayMethodOption(tPlayMethodFileV6 aPlayMethod, tPlayCombinationFileV6 aValue)
{
    if (aPlayMethod == pcAscending)
        fAscendingMode = aValue;
    else if (aPlayMethod == pcDescending)
        fDescendingMode = aValue;
    else
        WarnInternal("tChordExSetup.SetPlayMethodOption: unsupported PlayMethod:%d", aPlayMethod);
}

bool tChordExSetup::FixedRootTone() const
{
    if (RootNKey() != tRootNKeyFileV7::rnkRandom)
        return RootNKey() == tRootNKeyFileV7::rnkSpecificRoot;
    return !PlayTonic() || ToneDefinitionType() == tdtScale;
}

tChordRootOptions tChordExSetup::ChordRootSelection() const
{
    if (RootNKey() != tRootNKeyFileV7::rnkRandom)
        return FixedRootTone() ? crRootOfKey : fChordRootSelection;
    return UsesSimplifiedRandomKeys() && PlayTonic() ? crDiatonicInterval : crRootOfKey;
}

bool tChordExSetup::GetQuestionRootIsStepI() const
{
    switch (ToneDefinitionType()) {
    case tdtInterval:
    case tdtIntervalSing:
    case tdtChord:
    case tdtChordInversion: return !GetIsKeyPossible() || fChordRootSelection == crRootOfKey;
    case tdtScale: return true;
    default: return false;
    }
}

bool tChordExSetup::GetIsKeyPossible() const
{
    switch (ToneDefinitionType()) {
    case tdtChordProgression: return true;
    case tdtScale: return !FixedRootTone();
    default: return PlayTonic() || !FixedRootTone();
    }
}

tSolfegeSettings tChordExSetup::EstimateSolfegeKeyboardSettings() const
{
    if (ToneDefinitionType() != tdtChord)
        return tPitchExSetup::EstimateSolfegeKeyboardSettings();
    // Other voicings reach below the root.
    if (fChordVoicing != tChordVoicingFileV6::cvRoot)
        return {.OctaveOffsetFromStepI = -1, .Options = {tSolfegeOption::soTwoOctaves}};
    return {};
}
