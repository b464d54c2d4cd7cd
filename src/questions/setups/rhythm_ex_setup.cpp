#include "questions/setups/rhythm_ex_setup.h"

#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "questions/setups/setup_texts.h"
#include "questions/strings.h"

using enum tExSetupSettingID;

namespace {

constexpr int cDefaultChanges = 2;
constexpr int cMostChanges = 5;

/// How many bars of the exercise are about as hard as one that must be remembered.
int BarWeight(tExerciseID aExerciseID)
{
    switch (aExerciseID) {
    case tExerciseID::excRhythmRead: return 4;
    case tExerciseID::excRhythmCorr: return 2;
    default: return 1;
    }
}

}  // namespace

std::shared_ptr<tRhythmExSetup> tRhythmExSetup::Create(tExerciseID aExerciseID)
{
    std::shared_ptr<tRhythmExSetup> lSetup(new tRhythmExSetup(aExerciseID));
    lSetup->SetDefaultValues();
    return lSetup;
}

void tRhythmExSetup::SetDefaultValues()
{
    tScoreLibExSetup::SetDefaultValues();
    SetRootNKey(tRootNKeyFileV7::rnkNoTranspose);
    SetToneRangeOption(tToneRangeOption::trUserVoice);
    fMelodySource = tMelodySource::msGeneratedRhythm;
    fMaxChanges = cDefaultChanges;
    fEvaluationLevel = 1;
    fForcePercussive = ExerciseID() == tExerciseID::excRhythmCorr;
}

void tRhythmExSetup::Assign(tExSetupBase& aSource)
{
    tScoreLibExSetup::Assign(aSource);
    const tRhythmExSetup& lSource = *aSource.AsRhythm();
    fMaxChanges = lSource.fMaxChanges;
    fEvaluationLevel = lSource.fEvaluationLevel;
    fForcePercussive = lSource.fForcePercussive;
    if (lSource.ExerciseID() != ExerciseID()) {
        SetBarCount(std::max(1, BarCount() * BarWeight(ExerciseID()) / BarWeight(lSource.ExerciseID())));
        fTies = fTies && GetIsSettingSupported(ecsTies);
    }
}

bool tRhythmExSetup::GetSettingChecked(tExSetupSettingID aID) const
{
    return aID == ecsLibraryConvToRhythm ? fForcePercussive : tScoreLibExSetup::GetSettingChecked(aID);
}

void tRhythmExSetup::SetSettingChecked(tExSetupSettingID aID, bool aValue)
{
    if (aID == ecsLibraryConvToRhythm)
        fForcePercussive = aValue;
    else
        tScoreLibExSetup::SetSettingChecked(aID, aValue);
}

int tRhythmExSetup::GetSettingInteger(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsEvaluationLevel: return fEvaluationLevel;
    case ecsErrorCount: return fMaxChanges;
    default: return tScoreLibExSetup::GetSettingInteger(aID);
    }
}

void tRhythmExSetup::StoreSettingInteger(tExSetupSettingID aID, int aValue)
{
    switch (aID) {
    case ecsEvaluationLevel: fEvaluationLevel = aValue; break;
    case ecsErrorCount: fMaxChanges = aValue; break;
    default: tScoreLibExSetup::StoreSettingInteger(aID, aValue);
    }
}

std::optional<tExSetupBase::tBounds> tRhythmExSetup::SettingBounds(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsBars: return tBounds{1, MaxBars()};
    case ecsEvaluationLevel: return tBounds{0, cHighestEvaluationLevel};
    case ecsErrorCount: return tBounds{1, cMostChanges};
    default: return tScoreLibExSetup::SettingBounds(aID);
    }
}

tExSetupSettings tRhythmExSetup::GetDynamicSupportedSettings() const
{
    if (!UsesScoreLibrary())
        return {};
    tExSetupSettings lSettings{ecsLibraryQuestionList, ecsTempoSource, ecsLibraryOverrideTempo, ecsLibraryDefinedTempo};
    lSettings.Set(ecsLibraryConvToRhythm, ExerciseID() != tExerciseID::excRhythmCorr);
    constexpr tExSetupSettings cLibraryOptions{ecsLibraryShowAccompanying, ecsLibraryConvToRhythm,
                                               ecsEmphasizeEvaluated};
    lSettings.Set(ecsLibraryOptions, cLibraryOptions.Intersects(lSettings | FixedAllowedSettings()));
    return lSettings;
}

tExSetupRhythmType tRhythmExSetup::GetHasRhythm() const
{
    const tExSetupRhythmType lType = tScoreLibExSetup::GetHasRhythm();
    if (lType != tExSetupRhythmType::ertRhythmAlways)
        WarnInternal("tRhythmExSetup.GetHasRhythm: result:%d not ertRhythmAlways", lType);
    return lType;
}

QString tRhythmExSetup::GetAutoTitle() const
{
    constexpr tEnumArray<tNoteType, int> cTypeLines{
        {str::TitlePlainNotes, str::TitleDottedNotes, str::TitleTriplets, str::TitleQuintuplets, str::TitleSeptuplets}};
    QString lTitle = GetTimeSignatureListStr(TimeSignatures(), BarCount());
    for (const tNoteType lType : cEnumMembers<tNoteType>) {
        tNoteValueSet lValues = SelectedNoteValues(lType);
        if (lType == tNoteType::ntNormal)
            lValues |= SelectedRestValues(lType) | SpecialPatternsNoteValues(SpecialPatterns());
        lTitle += GetNoteValueListStr(lValues, ProgStr(cTypeLines[lType]));
    }
    lTitle.chop(2);  // the last ", "

    if (!HasRests() && !fTies)
        return lTitle;
    const int lExtras = !fTies ? str::TitleWithRests : HasRests() ? str::TitleWithRestsAndTies : str::TitleWithTies;
    return OSFormat("%s - %s", lTitle, ProgStr(lExtras));
}
