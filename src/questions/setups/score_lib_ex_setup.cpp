#include "questions/setups/score_lib_ex_setup.h"

#include "library/scores/lib_score.h"

using enum tExSetupRhythmType;
using enum tExSetupSettingID;
using enum tMelodySource;

namespace {

constexpr int cDefaultFixedTempo = 90;

tScoreRefCapabilities CapabilitiesOf(tExSetupSettings aSettings, tExerciseSetupType aSetupType)
{
    return {.CanHaveAccompaniment = aSettings.Contains(ecsLibraryShowAccompanying),
            .RequirePitchEvaluation = aSetupType != tExerciseSetupType::xstRhythm,
            .CanHaveMultiVoiceEvaluation = aSettings.Contains(ecsLibraryMultiVoiceEvaluation),
            .CanHaveChordVoiceEvaluation = aSettings.Contains(ecsLibraryChordVoiceEvaluation)};
}

}  // namespace

tScoreLibExSetup::tScoreLibExSetup(tExerciseID aExerciseID, tExerciseSetupType aSetupType)
    : tRhythmGenerateExSetup(aExerciseID, aSetupType),
      fScoreReferenceList(CapabilitiesOf(FixedAllowedSettings(), aSetupType))
{
}

void tScoreLibExSetup::SetDefaultValues()
{
    tRhythmGenerateExSetup::SetDefaultValues();
    fShowAllVoices = false;
    fIncEvalVoiceVolume = true;
    fTempoSource = tTempoSourceFileV7::tsFixed;
    fMelodySource = msScoreLibrary;
    fRandomOrder = false;
    fFixedTempo = cDefaultFixedTempo;
    fImitShowStaffBefore = false;
}

void tScoreLibExSetup::Assign(tExSetupBase& aSource)
{
    tRhythmGenerateExSetup::Assign(aSource);
    const tScoreLibExSetup& lSource = *aSource.AsScoreLib();
    fScoreReferenceList.Assign(lSource.fScoreReferenceList);
    fMelodySource = lSource.fMelodySource;
    fRandomOrder = lSource.fRandomOrder;
    fShowAllVoices = lSource.fShowAllVoices;
    fIncEvalVoiceVolume = lSource.fIncEvalVoiceVolume;
    fTempoSource = lSource.fTempoSource;
    fFixedTempo = lSource.fFixedTempo;
    fImitShowStaffBefore = lSource.fImitShowStaffBefore;
}

bool tScoreLibExSetup::IsEqual(tExSetupBase& aOther)
{
    const auto lValues = [](const tScoreLibExSetup& aSetup) {
        return std::tie(aSetup.fScoreReferenceList, aSetup.fShowAllVoices, aSetup.fIncEvalVoiceVolume,
                        aSetup.fFixedTempo, aSetup.fTempoSource, aSetup.fMelodySource, aSetup.fRandomOrder,
                        aSetup.fImitShowStaffBefore);
    };
    return tRhythmGenerateExSetup::IsEqual(aOther) && lValues(*this) == lValues(*aOther.AsScoreLib());
}

bool tScoreLibExSetup::GetSettingChecked(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsLibraryShowAccompanying: return fShowAllVoices;
    case ecsImitShowStaffBefore: return fImitShowStaffBefore;
    case ecsEmphasizeEvaluated: return fIncEvalVoiceVolume;
    default: return tRhythmGenerateExSetup::GetSettingChecked(aID);
    }
}

void tScoreLibExSetup::SetSettingChecked(tExSetupSettingID aID, bool aValue)
{
    switch (aID) {
    case ecsLibraryShowAccompanying: fShowAllVoices = aValue; break;
    case ecsImitShowStaffBefore: fImitShowStaffBefore = aValue; break;
    case ecsEmphasizeEvaluated: fIncEvalVoiceVolume = aValue; break;
    default: tRhythmGenerateExSetup::SetSettingChecked(aID, aValue);
    }
}

int tScoreLibExSetup::GetSettingInteger(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsGRPMusicalMaterial: return Ord(fMelodySource);
    case ecsTempoSource: return Ord(fTempoSource);
    case ecsTempo: return fFixedTempo;
    default: return tRhythmGenerateExSetup::GetSettingInteger(aID);
    }
}

void tScoreLibExSetup::StoreSettingInteger(tExSetupSettingID aID, int aValue)
{
    switch (aID) {
    case ecsGRPMusicalMaterial: SetMelodySource(static_cast<tMelodySource>(aValue)); break;
    case ecsTempoSource: fTempoSource = static_cast<tTempoSourceFileV7>(aValue); break;
    case ecsTempo: fFixedTempo = aValue; break;
    default: tRhythmGenerateExSetup::StoreSettingInteger(aID, aValue);
    }
}

std::optional<tExSetupBase::tBounds> tScoreLibExSetup::SettingBounds(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsGRPMusicalMaterial: return BoundsOf<tMelodySource>();
    case ecsTempoSource: return BoundsOf<tTempoSourceFileV7>();
    case ecsTempo: return tBounds{cMinTempo, cMaxTempo};
    default: return tRhythmGenerateExSetup::SettingBounds(aID);
    }
}

void tScoreLibExSetup::SetMelodySource(tMelodySource aSource)
{
    if (aSource == fMelodySource)
        return;
    fMelodySource = aSource;
    fTempoSource = UsesScoreLibrary() ? tTempoSourceFileV7::tsScoreLib : tTempoSourceFileV7::tsFixed;
    SetRootNKey(UsesScoreLibrary() ? tRootNKeyFileV7::rnkNoTranspose : tRootNKeyFileV7::rnkRandom);
    UpdateDynamicAvailable();
}

void tScoreLibExSetup::GenerateIfNoScores()
{
    if (UsesScoreLibrary() && fScoreReferenceList.IsEmpty())
        SetMelodySource(ExerciseSetupType() == tExerciseSetupType::xstMelody ? msGeneratedPitch : msGeneratedRhythm);
}

tExSetupValidationResult tScoreLibExSetup::ValidateData() const
{
    return UsesScoreLibrary() && fScoreReferenceList.IsEmpty() ? tExSetupValidationResult::evrScoreListEmpty
                                                               : tExSetupValidationResult::evrOk;
}

tTimeSignatureIndex tScoreLibExSetup::TimeSignature() const
{
    switch (fMelodySource) {
    case msScoreLibrary: return tTimeSignatureIndex::ts4_4;
    case msGeneratedPitch: return tTimeSignatureIndex::tsNoTime;
    default: return tRhythmGenerateExSetup::TimeSignature();
    }
}

tExSetupRhythmType tScoreLibExSetup::GetHasRhythm() const
{
    switch (fMelodySource) {
    case msScoreLibrary: return RhythmOfScores();
    case msGeneratedPitch: return ertNoRhythm;
    default: return ertRhythmAlways;
    }
}

tExSetupRhythmType tScoreLibExSetup::RhythmOfScores() const
{
    if (fScoreReferenceList.IsEmpty() || !fScoreReferenceList[0]->GetScore())
        return ertRhythmAlways;
    tTimeSignatureIndexSet lMeters;
    for (const auto& lReference : fScoreReferenceList) {
        if (const auto& lScore = lReference->GetScore())
            lMeters.Include(lScore->TimeSignature());
    }
    if (!lMeters.Contains(tTimeSignatureIndex::tsNoTime))
        return ertRhythmAlways;
    return lMeters.Count() == 1 ? ertNoRhythm : ertRhythmSomeTimes;
}

tExSetupTempoControl tScoreLibExSetup::TempoControl() const
{
    return GetTempo() ? tExSetupTempoControl::tclFixedTempo : tExSetupTempoControl::tclQuestionTempo;
}

std::optional<int> tScoreLibExSetup::GetTempo() const
{
    const bool lIsFixed = !UsesScoreLibrary() || fTempoSource == tTempoSourceFileV7::tsFixed;
    return lIsFixed ? std::optional(fFixedTempo) : std::nullopt;
}

bool tScoreLibExSetup::GetIsSingleKey() const
{
    const bool lKeepsKey = RootNKey() == tRootNKeyFileV7::rnkMelody || RootNKey() == tRootNKeyFileV7::rnkNoTranspose;
    return UsesScoreLibrary() && lKeepsKey ? fScoreReferenceList.GetIsSingleKey()
                                           : tRhythmGenerateExSetup::GetIsSingleKey();
}

bool tScoreLibExSetup::ReduceAccompaniment() const
{
    return fIncEvalVoiceVolume && GetIsSettingSupported(ecsEmphasizeEvaluated);
}

void tScoreLibExSetup::WriteScoreList(tStreamWriter& aStream, tLessonVersion aLessonVersion)
{
    if (!UsesScoreLibrary())
        fScoreReferenceList.Clear();
    fScoreReferenceList.SaveToStream(aStream, aLessonVersion);
}
