// The part of tVoiceListStaff that relates voices to staves.

#include "music/lists/voice_list.h"

using enum tClefType;
using enum tVoiceRole;

namespace {

/// Music whose middle lies below this tone is easier to read in the bass clef.
constexpr int cLowestTrebleMiddle = 59;

void KeepLowest(int& aLowest, int aTone)
{
    if (aLowest < 0 || aTone < aLowest)
        aLowest = aTone;
}

void AddTone(tStaveContents& aContents, const tNote& aNote, const tKey& aKey)
{
    const int lTone = aNote.NotationMidiTone();
    aContents.HighestNotationMidiTone = std::max(aContents.HighestNotationMidiTone, lTone);
    KeepLowest(aContents.LowestNotationMidiTone, lTone);

    if (aNote.NoteValue() != tNoteValue::nvWhole) {
        if (aNote.StemDirection() == tTTFStemStyle::ssStemUp)
            aContents.HighestNotationToneStemUp = std::max(aContents.HighestNotationToneStemUp, lTone);
        else if (aNote.StemDirection() == tTTFStemStyle::ssStemDown)
            KeepLowest(aContents.LowestNotationToneStemDown, lTone);
    }

    if (aNote.Position() == tNotePosition(0, 0) && lTone > aContents.FirstNotationMidiTone) {
        aContents.FirstNotationMidiTone = lTone;
        aContents.FirstNotationMidiToneHasAccidental = aNote.AbsoluteAccidental() != aKey.FixedAccidentalAtTone(lTone);
    }
}

void AddNote(tStaveContents& aContents, const tNote& aNote, const tVoiceStaff& aVoice)
{
    if (aVoice.IsLeadSheetChordVoice()) {
        aContents.HasLeadSheetChords = true;
        return;
    }
    if (aNote.HasPitch())
        AddTone(aContents, aNote, aVoice.Key());
    if (const tLabelNote* lLabel = aNote.NoteLabel())
        (lLabel->BelowNote ? aContents.HasLabelsBelow : aContents.HasLabelsAbove) = true;
    aContents.HasTuplets |= aNote.IsTuplet();
    aContents.HasSymbols |=
        aNote.Evaluation() != tNoteEvaluation::neNotEvaluated || aVoice.NoteMarking() || aVoice.StaffToneSteps();
}

tClefType ClefForContents(const tStave& aStave)
{
    const tStaveContents& lContents = aStave.Contents();
    if (lContents.LowestNotationMidiTone < 0)
        return aStave.ClefType();
    return (lContents.LowestNotationMidiTone + lContents.HighestNotationMidiTone) / 2 < cLowestTrebleMiddle ? ctF : ctG;
}

}  // namespace

void tVoiceListStaff::UpdateStavesContentsInfo(bool aIncludeInvisible)
{
    tSystem& lStaves = Staves();
    for (tStave& lStave : lStaves)
        lStave.Contents() = {};

    for (const tVoicePtr& lVoice : *this) {
        // A hidden harmony has no say in clefs: that of a lead sheet is never shown.
        const bool lCounts = lVoice->Visible() || (aIncludeInvisible && lVoice->VoiceRole() != vrHarmony);
        if (!lCounts || !lStaves.HasIndex(lVoice->StaffDestStave()))
            continue;
        lVoice->CalculateNotesStave(lStaves);
        for (const tNotePtr& lNote : *lVoice)
            AddNote(lStaves[lNote->Layout().DestStave].Contents(), *lNote, *lVoice);
    }
}

void tVoiceListStaff::AutoSetClefOfStaves(tClefType aVocalRangeClef, int aLockStave)
{
    for (int lIndex = 0; lIndex < Staves().Count(); ++lIndex) {
        tStave& lStave = Staves()[lIndex];
        if (lStave.IsPartOfGrandStaff() || lStave.IsPercussive())
            continue;
        const bool lIsVocal = aVocalRangeClef != ctNoClef && (aLockStave < 0 || aLockStave == lIndex);
        lStave.SetClefType(lIsVocal ? aVocalRangeClef : ClefForContents(lStave));
    }
}

void tVoiceListStaff::CreateStavesInUse(const tSystem& aSource, const std::set<int>& aStavesInUse)
{
    const tSystem lSource = aSource;  // it may be our own
    std::vector<int> lKept;
    std::ranges::copy_if(aStavesInUse, std::back_inserter(lKept), [&](int aIndex) { return lSource.HasIndex(aIndex); });

    Staves().Clear();
    for (const int lIndex : lKept) {
        const tStave& lStave = lSource[lIndex];
        const bool lStaysGrand = lStave.IsPartOfGrandStaff() && aStavesInUse.contains(lSource.UpperStaveIndex(lIndex))
                                 && aStavesInUse.contains(lSource.LowerStaveIndex(lIndex));
        Staves().AddStave(lStave.ClefType(), lStaysGrand ? lStave.GroupType() : tStaveGroupType::sgtNone);
    }

    const tUpdateScope lUpdate(*this);
    for (const tVoicePtr& lVoice : RealVoices()) {
        const auto lStave = std::ranges::find(lKept, lVoice->StaffDestStave());
        lVoice->SetStaffDestStave(lStave == lKept.end() ? 0 : static_cast<int>(lStave - lKept.begin()));
    }
}

void tVoiceListStaff::SetAllAllowStaveShifting(bool aAllow)
{
    for (const tVoicePtr& lVoice : *this)
        lVoice->SetAllowStaveShifting(aAllow);
}

tVoicePtr tVoiceListStaff::GetVoiceAtStave(int aStave, tVoiceClassInclude aInclude, bool aAnyRole) const
{
    tVoiceRoleSet lRoles{vrQuestion, vrAnswer, vrResult};
    lRoles.Set(vrNone, !fSheetParams->Option(tSheetParamsOption::soShowStaveMarkings));

    tVoicePtr lOnOtherHalf;
    for (const tVoicePtr& lVoice : aAnyRole ? Voices() : VoicesOfRoles(lRoles)) {
        if (!IsShownAndAdmitted(*lVoice, aInclude))
            continue;
        if (lVoice->StaffDestStave() == aStave)
            return lVoice;
        if (!lOnOtherHalf && Staves().UpperStaveIndex(lVoice->StaffDestStave()) == Staves().UpperStaveIndex(aStave))
            lOnOtherHalf = lVoice;
    }
    return lOnOtherHalf;
}

std::vector<int> tVoiceListStaff::GetSpecificVoices(tSpecificVoiceProperty aProperty, int aStave) const
{
    std::vector<int> lIndexes;
    for (const tVoicePtr& lVoice : VisibleItems()) {
        const bool lHasProperty = aProperty == tSpecificVoiceProperty::svpVisible || lVoice->IsSubBarEnabled();
        const bool lIsOnStave =
            aStave < 0 || Staves().UpperStaveIndex(lVoice->StaffDestStave()) == Staves().UpperStaveIndex(aStave);
        if (lHasProperty && lIsOnStave)
            lIndexes.push_back(IndexOf(lVoice));
    }
    return lIndexes;
}
