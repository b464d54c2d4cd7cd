#include "questions/generators/defined_tones.h"

#include "foundation/prog_str.h"
#include "library/strings.h"
#include "library/tones/predefined_tones.h"
#include "library/tones/tone_definition_list.h"
#include "music/theory/key.h"
#include "music/theory/tones_naming.h"
#include "music/voices/voice_staff.h"

#include <algorithm>

using enum tToneDefinitionType;

namespace {

bool IsProgression(const tVoiceStaff& aVoice, const tChordDefinitionBase& aChords)
{
    return std::ranges::equal(aVoice.Notes(), aChords.Tones, [&](const tNotePtr& aNote, const tBasicNote& aChord) {
        return aNote->HasPitch() && aNote->ChordQuality() != tChordQuality::cqNone
               && aNote->ChordQuality() == aChord.ChordQuality
               && aVoice.Key().GetRelativeNote(aNote->Tone()) == PitchClass(aChord.Tone);
    });
}

bool HasIntervalsOf(const tVoiceStaff& aVoice, const tChordDefinitionBase& aTones, bool aReverseOrder)
{
    return aVoice.Count() == aTones.TonesCount()
           && aVoice.GetIdenticalIntervals(aTones, aReverseOrder) == aVoice.Count() - 1;
}

}  // namespace

void tDefinedTonesData::UpdateFromToneDefinition(const tChordDefinitionStatic& aDefinition)
{
    tVariantChord::UpdateFromToneDefinition(aDefinition);
    ClearCount();
    ChordID = aDefinition.ChordID;
    Name = aDefinition.Name;
}

int tDefinedTonesData::BaseChordInversion() const
{
    Assert(VariantCount() > 0, "tDefinedTonesData.GetBaseChordInversion: VariantCount=0");
    const tChordDefinitionBase& lChord = GetChordVariant(0);
    Assert(lChord.TonesCount() > 1, "tDefinedTonesData.GetBaseChordInversion: TonesCount=%d", lChord.TonesCount());
    return lChord.Tones[1].Alteration;
}

void tDefinedTonesData::SetBaseChordInversion(int aInversion)
{
    tChordDefinitionBase& lChord = GetChordVariant(0);
    Assert(lChord.TonesCount() > 1, "tDefinedTonesData.SetBaseChordInversion: TonesCount=%d", lChord.TonesCount());
    Assert(InRange(aInversion, 0, UINT8_MAX), "tDefinedTonesData.SetBaseChordInversion: Inversion out of range: %d",
           aInversion);
    lChord.Tones[1].Alteration = static_cast<std::uint8_t>(aInversion);
}

int tDefinedTonesData::GetRootToneIndex(tToneDefinitionType aType, int aChordVariant, bool aDescending) const
{
    if (aType == tdtInterval) {
        if (const int lCount = GetChordVariant(0).TonesCount(); lCount != 2)
            WarnInternal("tDefinedTonesData.GetRootToneIndex: tdtInterval: TonesCount:%d <> 2", lCount);
        return aDescending ? 1 : 0;
    }
    if (aType != tdtChord && aType != tdtChordInversion)
        return 0;
    const std::vector<tBasicNote>& lTones = GetChordVariant(aChordVariant).Tones;
    const auto lRoot = std::ranges::find(lTones, 0, [](const tBasicNote& aNote) { return PitchClass(aNote.Tone); });
    return lRoot == lTones.end() ? 0 : static_cast<int>(lRoot - lTones.begin());
}

QString tDefinedTonesData::GetFullName(tToneDefinitionType aType, int aChordVariant, const tVoiceStaff& aVoice,
                                       bool aAllowRootTone, bool aUseAccidentalSymbols) const
{
    QString lName = aUseAccidentalSymbols ? Name : NamePlainText();
    if (aType == tdtIntervalSing && aVoice.Count() > 1 && aVoice[0]->Tone() != aVoice[1]->Tone())
        return ProgStr(aVoice[1]->Tone() < aVoice[0]->Tone() ? str::IntervalDown : str::IntervalUp, lName);

    const tToneNamingFileV6 lNaming = gTonesNaming.CurrentToneNaming();
    const bool lNamesPitches = lNaming == tToneNamingFileV6::tnStandard || lNaming == tToneNamingFileV6::tnFixedDo;
    const bool lHasRoot = aType == tdtChord || aType == tdtChordInversion || aType == tdtScale;
    if (aAllowRootTone && lNamesPitches && lHasRoot && aChordVariant < VariantCount()) {
        if (const tNotePtr lRoot = aVoice.NoteAt(GetRootToneIndex(aType, aChordVariant, false)))
            lName.prepend(aVoice.Key().GetToneName(lRoot->Tone(), lRoot->AbsoluteAccidental()) + ' ');
    }
    return lName;
}

void tDefinedTonesDataList::UpdateFromToneDefinitionList(const tToneDefinitionList& aDefinitions,
                                                         tChordVoicingFileV6 aChordVoicing)
{
    if (std::exchange(fToneDefinitionType, aDefinitions.ToneDefinitionType()) != fToneDefinitionType)
        fDataList.clear();
    const int lKeptCount = std::min(Count(), aDefinitions.PredefinedCount());
    fDataList.resize(aDefinitions.GetCount());

    for (int lIndex = 0; tDefinedTonesData & lItem : fDataList) {
        const tChordDefinitionStatic lDefinition = aDefinitions.GetDefinedByIndexStatic(lIndex);
        if (lIndex++ < lKeptCount)
            lItem.Name = lDefinition.Name;
        else
            lItem.UpdateFromToneDefinition(lDefinition);
        if (aChordVoicing == tChordVoicingFileV6::cvClosed || aChordVoicing == tChordVoicingFileV6::cvOpen)
            lItem.SetChordVoicing(aChordVoicing);
    }
}

tDefinedTonesData* tDefinedTonesDataList::GetItemByID(int aID)
{
    return const_cast<tDefinedTonesData*>(std::as_const(*this).GetItemByID(aID));
}

const tDefinedTonesData* tDefinedTonesDataList::GetItemByID(int aID) const
{
    const auto lItem = std::ranges::find(fDataList, aID, &tDefinedTonesData::ChordID);
    return lItem == fDataList.end() ? nullptr : &*lItem;
}

void tDefinedTonesDataList::ClearEvaluationCount()
{
    std::ranges::for_each(fDataList, &tDefinedTonesData::ClearCount);
}

int tDefinedTonesDataList::CountItemsWithResults() const
{
    return Count() - static_cast<int>(std::ranges::count(fDataList, 0, &tDefinedTonesData::QuestionCount));
}

QString tDefinedTonesDataList::GetFullName(tToneDefinitionID aID, const tVoiceStaff& aVoice, bool aAllowRootTone,
                                           bool aUseAccidentalSymbols) const
{
    const tDefinedTonesData* lItem = GetItemByID(aID.ChordID);
    if (!lItem)
        return {};
    return lItem->GetFullName(fToneDefinitionType, aID.VariantIndex, aVoice, aAllowRootTone, aUseAccidentalSymbols);
}

std::vector<tToneDefinitionID> tDefinedTonesDataList::FindMatches(const tVoiceStaff& aVoice, bool aReverseOrder) const
{
    const bool lIsProgression = fToneDefinitionType == tdtChordProgression;
    std::vector<tToneDefinitionID> lMatches;
    if (aVoice.Count() < (lIsProgression ? 1 : 2))
        return lMatches;

    for (const tDefinedTonesData& lItem : fDataList) {
        for (int lVariant = 0; lVariant < lItem.VariantCount(); ++lVariant) {
            const tChordDefinitionBase& lTones = lItem.GetChordVariant(lVariant);
            if (!(lIsProgression ? IsProgression(aVoice, lTones) : HasIntervalsOf(aVoice, lTones, aReverseOrder)))
                continue;
            lMatches.push_back({lItem.ChordID, lVariant});
            // On its way down the melodic minor scale is the natural one.
            if (aReverseOrder && fToneDefinitionType == tdtScale && lItem.ChordID == cNaturalMinorScaleID)
                lMatches.push_back({cMelodicMinorScaleID, lVariant});
        }
    }
    return lMatches;
}

tToneDefinitionID tDefinedTonesDataList::GetMatchIdOfVoice(const tVoiceStaff& aVoice, bool aReverseOrder,
                                                           const tUniqueIntegerList* aAllowedIDs) const
{
    const std::vector<tToneDefinitionID> lMatches = FindMatches(aVoice, aReverseOrder);
    if (lMatches.empty())
        return {};
    const auto lIsAllowed = [&](tToneDefinitionID aMatch) {
        return !aAllowedIDs || aAllowedIDs->Contains(aMatch.ChordID);
    };
    if (lIsAllowed(lMatches.front()))
        return lMatches.front();
    const auto lLastAllowed = std::find_if(lMatches.rbegin(), lMatches.rend(), lIsAllowed);
    return lLastAllowed == lMatches.rend() ? lMatches.front() : *lLastAllowed;
}
