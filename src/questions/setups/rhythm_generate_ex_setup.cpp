#include "questions/setups/rhythm_generate_ex_setup.h"

#include <algorithm>

using enum tExSetupSettingID;
using enum tNoteValue;

namespace {

bool HasRoomFor(int aPatternID)
{
    return aPatternID >= 0 && std::cmp_less(aPatternID, tSpecialPatterns().size());
}

}  // namespace

tNoteValueSet SpecialPatternsNoteValues(tSpecialPatterns aPatterns)
{
    tNoteValueSet lValues;
    for (int lID = 0; lID < cRhythmPatternCount; ++lID) {
        if (!aPatterns[lID])
            continue;
        for (const tNoteValue lValue : tRhythmGenerateExSetup::GetRhythmPattern(lID))
            lValues.Include(lValue);
    }
    return lValues;
}

tNoteValue SpecialPatternsShortestNoteValue(tSpecialPatterns aPatterns)
{
    return GetSmallestNoteValue(SpecialPatternsNoteValues(aPatterns));
}

tNoteValue GetSmallestNoteValue(tNoteValueSet aNoteValues)
{
    const tNoteValueSet lValues = aNoteValues & tNoteValueSet::Range(nv32nd, nvWhole);
    return lValues.IsEmpty() ? nvWhole : *lValues.begin();
}

tNoteValueArray tRhythmGenerateExSetup::GetRhythmPattern(int aPatternID)
{
    static const std::array<tNoteValueArray, cRhythmPatternCount> cPatterns{{{nvEighth, nvEighth},
                                                                             {nvEighth, nvEighth, nvEighth},
                                                                             {nv16th, nv16th},
                                                                             {nv16th, nv16th, nv16th},
                                                                             {nv16th, nv16th, nv16th, nv16th},
                                                                             {nv32nd, nv32nd},
                                                                             {nv32nd, nv32nd, nv32nd, nv32nd},
                                                                             {nvEighth, nvQuarter, nvEighth}}};
    return cPatterns.at(aPatternID);
}

void tRhythmGenerateExSetup::SetDefaultValues()
{
    tPitchExSetup::SetDefaultValues();
    fNoteValues = fNoteValuesRest = {};
    fNoteValues[tNoteType::ntNormal] = {nvEighth, nvQuarter, nvHalf};
    fNvSpecialPatterns.reset();
    fBarCount = 1;
    fTimeSignatures = {tTimeSignatureIndex::ts4_4};
    fSwing8th = fSwing16th = fTies = false;
}

void tRhythmGenerateExSetup::Assign(tExSetupBase& aSource)
{
    tPitchExSetup::Assign(aSource);
    const tRhythmGenerateExSetup& lSource = *aSource.AsRhythmGenerate();
    fNoteValues = lSource.fNoteValues;
    fNoteValuesRest = lSource.fNoteValuesRest;
    fNvSpecialPatterns = lSource.fNvSpecialPatterns;
    fBarCount = lSource.fBarCount;
    fSwing8th = lSource.fSwing8th;
    fSwing16th = lSource.fSwing16th;
    fTies = lSource.fTies;
    fTimeSignatures = lSource.fTimeSignatures;
}

bool tRhythmGenerateExSetup::IsEqual(tExSetupBase& aOther)
{
    if (!tPitchExSetup::IsEqual(aOther))
        return false;
    const tRhythmGenerateExSetup& lOther = *aOther.AsRhythmGenerate();
    return fSwing8th == lOther.fSwing8th && fSwing16th == lOther.fSwing16th && fTies == lOther.fTies;
}

bool tRhythmGenerateExSetup::GetSettingChecked(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsTies: return fTies;
    case ecsSwing8: return fSwing8th;
    case ecsSwing16: return fSwing16th;
    default: return tPitchExSetup::GetSettingChecked(aID);
    }
}

void tRhythmGenerateExSetup::SetSettingChecked(tExSetupSettingID aID, bool aValue)
{
    switch (aID) {
    case ecsTies: fTies = aValue; break;
    case ecsSwing8: fSwing8th = aValue; break;
    case ecsSwing16: fSwing16th = aValue; break;
    default: tPitchExSetup::SetSettingChecked(aID, aValue);
    }
}

int tRhythmGenerateExSetup::GetSettingInteger(tExSetupSettingID aID) const
{
    return aID == ecsBars ? fBarCount : tPitchExSetup::GetSettingInteger(aID);
}

void tRhythmGenerateExSetup::StoreSettingInteger(tExSetupSettingID aID, int aValue)
{
    if (aID == ecsBars)
        fBarCount = aValue;
    else
        tPitchExSetup::StoreSettingInteger(aID, aValue);
}

tTimeSignatureIndex tRhythmGenerateExSetup::TimeSignature() const
{
    const tTimeSignatureIndexSet lMeters = fTimeSignatures & cAllMeters;
    return lMeters.IsEmpty() ? tTimeSignatureIndex::tsNotSet : *lMeters.begin();
}

tNoteTypeSet tRhythmGenerateExSetup::NoteTypesInUse() const
{
    tNoteTypeSet lTypes;
    for (const tNoteType lType : cEnumMembers<tNoteType>)
        lTypes.Set(lType, !(fNoteValues[lType] | fNoteValuesRest[lType]).IsEmpty());
    return lTypes;
}

bool tRhythmGenerateExSetup::HasRests() const
{
    return !std::ranges::all_of(fNoteValuesRest, &tNoteValueSet::IsEmpty);
}

bool tRhythmGenerateExSetup::SelectedPattern(int aPatternID) const
{
    return HasRoomFor(aPatternID) && fNvSpecialPatterns[aPatternID];
}

void tRhythmGenerateExSetup::SetSelectedPattern(int aPatternID, bool aValue)
{
    if (HasRoomFor(aPatternID))
        fNvSpecialPatterns[aPatternID] = aValue;
}

void tRhythmGenerateExSetup::GetValuesAsV6(std::span<std::uint8_t> aNotes, std::span<std::uint8_t> aRests) const
{
    std::ranges::transform(std::span(fNoteValues).first(aNotes.size()), aNotes.begin(), NoteValueSetToV6);
    std::ranges::transform(std::span(fNoteValuesRest).first(aRests.size()), aRests.begin(), NoteValueSetToV6);
}

void tRhythmGenerateExSetup::SetValuesFromV6(std::span<const std::uint8_t> aNotes, std::span<const std::uint8_t> aRests)
{
    std::ranges::transform(aNotes, fNoteValues.begin(), NoteValueSetFromV6);
    std::ranges::transform(aRests, fNoteValuesRest.begin(), NoteValueSetFromV6);
}

std::array<bool, 16> tRhythmGenerateExSetup::GetPatternsAsV6() const
{
    std::array<bool, 16> lStored{};
    for (std::size_t lID = 0; lID < lStored.size(); ++lID)
        lStored[lID] = fNvSpecialPatterns[lID];
    return lStored;
}

void tRhythmGenerateExSetup::SetPatternsFromV6(const std::array<bool, 16>& aStored)
{
    for (std::size_t lID = 0; lID < aStored.size(); ++lID)
        fNvSpecialPatterns[lID] = aStored[lID];
}
