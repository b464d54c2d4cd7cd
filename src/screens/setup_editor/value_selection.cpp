#include "screens/setup_editor/value_selection.h"

#include "foundation/diagnostics.h"
#include "music/theory/time_signature.h"
#include "questions/setups/score_lib_ex_setup.h"

#include <numeric>

using enum tNoteValue;
using enum tNoteType;
using enum tTimeSignatureIndex;

namespace {

int PatternLength(int aPatternID)
{
    const tNoteValueArray lValues = tRhythmGenerateExSetup::GetRhythmPattern(aPatternID);
    return std::accumulate(lValues.begin(), lValues.end(), 0,
                           [](int aSum, tNoteValue aValue) { return aSum + NoteTicks(aValue); });
}

bool IsShorter(const tRhythmBaseSelectionItem* aItem, const tRhythmBaseSelectionItem* aThan)
{
    return aThan == nullptr || aItem->LengthTicks() < aThan->LengthTicks();
}

/// Keeps the first of equal lengths.
template <class tItem>
void TakeIfShorter(tItem* aCandidate, const tRhythmBaseSelectionItem*& aShortest)
{
    if (aCandidate != nullptr && IsShorter(aCandidate, aShortest))
        aShortest = aCandidate;
}

}  // namespace

// Items

tNoteValueSelectionItem::tNoteValueSelectionItem(tNoteValue aNoteValue, tNoteType aNoteType, bool aRest)
    : tRhythmBaseSelectionItem(NoteTicks(aNoteValue, aNoteType)), fNoteValue(aNoteValue), fNoteType(aNoteType),
      fRest(aRest)
{
}

QString tNoteValueSelectionItem::AsString() const
{
    static constexpr tEnumArray<tNoteType, const char*> cTypeMarks{"", ".", "^3", "^5", "^7"};
    return (fRest ? "R" : "") + QString::number(NotesPerWhole(fNoteValue)) + cTypeMarks[fNoteType];
}

tNotePatternSelectionItem::tNotePatternSelectionItem(int aPatternID)
    : tRhythmBaseSelectionItem(aPatternID >= 0 && aPatternID < cPatternCount ? PatternLength(aPatternID) : 0),
      fPatternID(aPatternID)
{
    if (aPatternID < 0 || aPatternID >= cPatternCount)
        FailAssertion("tNotePatternSelectionItem.Create: aSpecialPatternID out of range");
}

tTimeSignatureSelectionItem::tTimeSignatureSelectionItem(tTimeSignatureIndex aTimeSignature)
    : tRhythmBaseSelectionItem(tTimeSignature(aTimeSignature).BarLength()), fTimeSignature(aTimeSignature)
{
}

QString tTimeSignatureSelectionItem::AsString() const
{
    return tTimeSignature::ToStr(fTimeSignature);
}

// Rows

tNoteValueItemList::tNoteValueItemList(tNoteValueSet aNoteValues, tNoteType aNoteType, bool aRest,
                                       bool aRestsCanStandAlone)
    : fNoteType(aNoteType), fRest(aRest), fRestCanStandAlone(aRestsCanStandAlone)
{
    for (int lOrd = Ord(nvWhole); lOrd >= Ord(nv32nd); --lOrd) {
        const auto lValue = static_cast<tNoteValue>(lOrd);
        if (aNoteValues.Contains(lValue))
            fItems.push_back(std::make_unique<tNoteValueSelectionItem>(lValue, aNoteType, aRest));
    }
    if (!fItems.empty())
        fGUIindent = Ord(nvWhole) - Ord(fItems.front()->NoteValue());
}

tNoteValueSet tNoteValueItemList::SelectedNoteValues() const
{
    tNoteValueSet lValues;
    for (const auto& lItem : fItems) {
        if (lItem->Selected())
            lValues.Include(lItem->NoteValue());
    }
    return lValues;
}

void tNoteValueItemList::SetSelectedNoteValues(tNoteValueSet aValues)
{
    for (const auto& lItem : fItems)
        lItem->SetSelected(aValues.Contains(lItem->NoteValue()));
}

tNoteValueSelectionItem* tNoteValueItemList::NoteValueItem(tNoteValue aValue) const
{
    for (const auto& lItem : fItems) {
        if (lItem->NoteValue() == aValue)
            return lItem.get();
    }
    return nullptr;
}

tNoteValueSelectionItem* tNoteValueItemList::GetShortestSelected() const
{
    const tRhythmBaseSelectionItem* lShortest = nullptr;
    for (const auto& lItem : fItems) {
        if (lItem->Selected())
            TakeIfShorter(lItem.get(), lShortest);
    }
    return const_cast<tNoteValueSelectionItem*>(static_cast<const tNoteValueSelectionItem*>(lShortest));
}

tNotePatternItemList::tNotePatternItemList(std::initializer_list<int> aPatternIDs)
{
    for (const int lID : aPatternIDs)
        fItems.push_back(std::make_unique<tNotePatternSelectionItem>(lID));
}

tTimeSignatureItemList::tTimeSignatureItemList(std::initializer_list<tTimeSignatureIndex> aTimeSignatures)
{
    for (const tTimeSignatureIndex lMeter : aTimeSignatures)
        fItems.push_back(std::make_unique<tTimeSignatureSelectionItem>(lMeter));
}

// Note values

namespace {

struct tRowContents {
    tNoteValueSet Notes;
    tNoteValueSet Rests;
};

tEnumArray<tNoteType, tRowContents> RowContents(bool aReducedSetForMelody)
{
    const auto lRange = tNoteValueSet::Range;
    tEnumArray<tNoteType, tRowContents> lRows{};
    if (aReducedSetForMelody) {
        lRows[ntNormal] = {lRange(nv16th, nvWhole), lRange(nv16th, nvHalf)};
        lRows[ntDotted] = {lRange(nvEighth, nvHalf), lRange(nvEighth, nvHalf)};
        lRows[ntTriplet] = {lRange(nvEighth, nvHalf), lRange(nvEighth, nvHalf)};
        return lRows;
    }
    lRows[ntNormal] = {lRange(nv32nd, nvWhole), lRange(nv32nd, nvWhole)};
    lRows[ntDotted] = {lRange(nv16th, nvWhole), lRange(nv16th, nvWhole)};
    lRows[ntTriplet] = {lRange(nv16th, nvHalf), lRange(nv16th, nvHalf)};
    lRows[ntQuintuplet] = {lRange(nv16th, nvQuarter), lRange(nv16th, nvQuarter)};
    lRows[ntSeptuplet] = {lRange(nv16th, nvQuarter), lRange(nv16th, nvQuarter)};
    return lRows;
}

}  // namespace

struct tVMNoteValueSelectionList::tShortest {
    const tRhythmBaseSelectionItem* Note = nullptr;    ///< undotted note or pattern
    const tRhythmBaseSelectionItem* Dotted = nullptr;  ///< dotted note or pattern
    const tRhythmBaseSelectionItem* Rest = nullptr;    ///< undotted rest
    const tRhythmBaseSelectionItem* DottedRest = nullptr;
};

tVMNoteValueSelectionList::tVMNoteValueSelectionList(bool aReducedSetForMelody, std::function<void()> aOnNotifyChange)
    : fOnNotifyChange(std::move(aOnNotifyChange))
{
    const auto lContents = RowContents(aReducedSetForMelody);
    for (const tNoteType lType : cEnumMembers<tNoteType>) {
        const bool lRestsAlone = !IsTuplet(lType);
        fNoteValueLists[lType] =
            std::make_unique<tNoteValueItemList>(lContents[lType].Notes, lType, false, lRestsAlone);
        fRestValueLists[lType] = std::make_unique<tNoteValueItemList>(lContents[lType].Rests, lType, true, lRestsAlone);
    }
    fSpecialPatterns.push_back(std::make_unique<tNotePatternItemList>(std::initializer_list<int>{0, 1, 7}));
    fSpecialPatterns.push_back(std::make_unique<tNotePatternItemList>(std::initializer_list<int>{2, 3, 4}));
    if (!aReducedSetForMelody)
        fSpecialPatterns.push_back(std::make_unique<tNotePatternItemList>(std::initializer_list<int>{5, 6}));
}

const tNotePatternItemList& tVMNoteValueSelectionList::GetSpecialPatterns(int aGroupIndex) const
{
    if (aGroupIndex < 0 || aGroupIndex >= SpecialPatternsGroupCount())
        FailAssertion("tVMNoteValueSelectionList.GetSpecialPatterns");
    return *fSpecialPatterns[aGroupIndex];
}

tNotePatternSelectionItem* tVMNoteValueSelectionList::PatternItem(int aPatternID) const
{
    for (const auto& lGroup : fSpecialPatterns) {
        for (const auto& lItem : lGroup->Items()) {
            if (lItem->PatternID() == aPatternID)
                return lItem.get();
        }
    }
    return nullptr;
}

template <class tProc>
void tVMNoteValueSelectionList::ForEachItem(tProc aProc) const
{
    for (const tNoteType lType : cEnumMembers<tNoteType>) {
        for (const auto& lItem : fNoteValueLists[lType]->Items())
            aProc(*lItem);
        for (const auto& lItem : fRestValueLists[lType]->Items())
            aProc(*lItem);
    }
    for (const auto& lGroup : fSpecialPatterns) {
        for (const auto& lItem : lGroup->Items())
            aProc(*lItem);
    }
}

void tVMNoteValueSelectionList::ItemClicked(tRhythmBaseSelectionItem& aItem, bool aNewValue)
{
    tVMValueSelectionList::ItemClicked(aItem, aNewValue);
    ApplyNoteRules(&aItem);
    if (fOnNotifyChange)
        fOnNotifyChange();
}

void tVMNoteValueSelectionList::GetSelected(tScoreLibExSetup& aExSetup) const
{
    for (const tNoteType lType : cEnumMembers<tNoteType>) {
        aExSetup.SetSelectedNoteValues(lType, fNoteValueLists[lType]->SelectedNoteValues());
        aExSetup.SetSelectedRestValues(lType, fRestValueLists[lType]->SelectedNoteValues());
    }
    for (const auto& lGroup : fSpecialPatterns) {
        for (const auto& lItem : lGroup->Items())
            aExSetup.SetSelectedPattern(lItem->PatternID(), lItem->Selected());
    }
}

void tVMNoteValueSelectionList::SetSelected(const tScoreLibExSetup& aExSetup)
{
    for (const tNoteType lType : cEnumMembers<tNoteType>) {
        fNoteValueLists[lType]->SetSelectedNoteValues(aExSetup.SelectedNoteValues(lType));
        fRestValueLists[lType]->SetSelectedNoteValues(aExSetup.SelectedRestValues(lType));
    }
    for (const auto& lGroup : fSpecialPatterns) {
        for (const auto& lItem : lGroup->Items())
            lItem->SetSelected(aExSetup.SelectedPattern(lItem->PatternID()));
    }
}

int tVMNoteValueSelectionList::BarLength() const
{
    // A meter that is not set measures like 4/4.
    return tTimeSignature(fTimeSignature).BarLength();
}

void tVMNoteValueSelectionList::SetTimeSignature(tTimeSignatureIndex aTimeSignature)
{
    fTimeSignature = aTimeSignature;
    const int lBarLength = BarLength();
    bool lDeselected = false;
    ForEachItem([&](tRhythmBaseSelectionItem& aItem) {
        aItem.SetEnabled(lBarLength >= aItem.LengthTicks());
        if (!aItem.Enabled() && aItem.Selected()) {
            aItem.SetSelected(false);
            lDeselected = true;
        }
    });
    if (!lDeselected)
        return;
    // A bar too short for every chosen note must not leave the rhythm without notes.
    if (!HasSelectedNote())
        ApplyNoteRules(nullptr);
    if (fOnNotifyChange)
        fOnNotifyChange();
}

bool tVMNoteValueSelectionList::HasSelectedNote() const
{
    const tShortest lShortest = FindShortest();
    return lShortest.Note != nullptr || lShortest.Dotted != nullptr;
}

void tVMNoteValueSelectionList::ApplyNoteRules(const tRhythmBaseSelectionItem* aClicked)
{
    ApplyNoteRulesOnce(aClicked);
    // Dropping dotted values that nothing completes may take the last note; the next pass puts one back.
    if (!HasSelectedNote())
        ApplyNoteRulesOnce(aClicked);
}

void tVMNoteValueSelectionList::ApplyTupletRests(const tNoteValueSelectionItem* aClicked)
{
    for (const tNoteType lType : cEnumMembers<tNoteType>) {
        const tNoteValueItemList& lListNote = *fNoteValueLists[lType];
        const tNoteValueItemList& lListRest = *fRestValueLists[lType];
        if (lListRest.RestsCanStandAlone())
            continue;
        if (lListNote.Count() != lListRest.Count()) {
            WarnInternal("tVMNoteValueSelectionList.ApplyNoteRules: lListNote.Count:%d <> lListRest.Count:%d",
                         lListNote.Count(), lListRest.Count());
            continue;
        }
        for (int j = 0; j < lListNote.Count(); ++j) {
            tNoteValueSelectionItem& lNote = lListNote.Item(j);
            tNoteValueSelectionItem& lRest = lListRest.Item(j);
            if (!lRest.Selected() || lNote.Selected())
                continue;
            if (aClicked == &lNote)
                lRest.SetSelected(false);  // the user took the note away
            else
                lNote.SetSelected(true);
        }
    }
}

tVMNoteValueSelectionList::tShortest tVMNoteValueSelectionList::FindShortest() const
{
    tShortest lResult;
    for (const tNoteType lType : cEnumMembers<tNoteType>) {
        const bool lDotted = lType == ntDotted;
        TakeIfShorter(fNoteValueLists[lType]->GetShortestSelected(), lDotted ? lResult.Dotted : lResult.Note);
        TakeIfShorter(fRestValueLists[lType]->GetShortestSelected(), lDotted ? lResult.DottedRest : lResult.Rest);
    }
    for (const auto& lGroup : fSpecialPatterns) {
        for (const auto& lItem : lGroup->Items()) {
            if (lItem->Selected())
                TakeIfShorter(lItem.get(), lItem->LengthIsDotted() ? lResult.Dotted : lResult.Note);
        }
    }
    return lResult;
}

void tVMNoteValueSelectionList::ApplyNoteRulesOnce(const tRhythmBaseSelectionItem* aClicked)
{
    const auto* lClickedNote = dynamic_cast<const tNoteValueSelectionItem*>(aClicked);
    if (lClickedNote != nullptr)
        ApplyTupletRests(lClickedNote);

    tShortest lShortest = FindShortest();
    tNoteValueItemList& lNormalNotes = *fNoteValueLists[ntNormal];

    if (lShortest.Note == nullptr && lShortest.Dotted == nullptr) {
        const bool lEighthWasClicked =
            lClickedNote != nullptr && lClickedNote->NoteType() == ntNormal && lClickedNote->NoteValue() == nvEighth;
        tNoteValueSelectionItem* lFallback = lNormalNotes.NoteValueItem(lEighthWasClicked ? nvQuarter : nvEighth);
        if (lFallback == nullptr) {
            WarnInternal("tVMNoteValueSelectionList.ApplyNoteRules: notevalue not found");
        } else {
            lFallback->SetSelected(true);
            lShortest.Note = lFallback;
        }
    }

    // The grid on which the rhythm moves. A short rest refines it, unless a dotted rest needs it as it is.
    const tRhythmBaseSelectionItem* lGrid = lShortest.Note;
    if (lShortest.Rest != nullptr && IsShorter(lShortest.Rest, lShortest.Note)) {
        const bool lDottedRestRules =
            lShortest.DottedRest != nullptr && IsShorter(lShortest.DottedRest, lShortest.Dotted);
        if (!lDottedRestRules)
            lGrid = lShortest.Rest;
    }

    const int lBarLength = BarLength();
    const tRhythmBaseSelectionItem* lDotted = lShortest.Dotted;
    if (lDotted != nullptr && (lGrid == nullptr || 3 * lGrid->LengthTicks() > lDotted->LengthTicks())
        && lBarLength % lDotted->LengthTicks() != 0) {
        if (aClicked == nullptr || !aClicked->LengthIsDotted()) {
            // Nothing completes these dotted values any more.
            ForEachItem([&](tRhythmBaseSelectionItem& aItem) {
                if (aItem.LengthIsDotted() && (lGrid == nullptr || aItem.LengthTicks() < 3 * lGrid->LengthTicks()))
                    aItem.SetSelected(false);
            });
            return;
        }
        // The user wants the dotted value: add what completes it.
        const auto lThird = TicksToNoteValueAndType(aClicked->LengthTicks() / 3);
        if (lThird && lThird->Type != ntNormal) {
            WarnInternal("tVMNoteValueSelectionList.ApplyNoteRules: note type should be normal");
            return;
        }
        tNoteValueSelectionItem* lComplement = lThird ? lNormalNotes.NoteValueItem(lThird->Value) : nullptr;
        if (lComplement == nullptr)
            WarnInternal("tVMNoteValueSelectionList.ApplyNoteRules: notevalue not found");
        else
            lComplement->SetSelected(true);
        return;
    }

    const bool lGridFits = lGrid != nullptr && lBarLength % lGrid->LengthTicks() == 0;
    const bool lDottedFits = lDotted != nullptr && lBarLength % lDotted->LengthTicks() == 0;
    if (!lGridFits && !lDottedFits) {
        if (tNoteValueSelectionItem* lEighth = lNormalNotes.NoteValueItem(nvEighth))
            lEighth->SetSelected(true);
    }
}

// Time signatures

tVMTimeSignatureSelectionList::tVMTimeSignatureSelectionList(bool aReducedSetForMelody, tChangeEvent aOnNotifyChange)
    : fOnNotifyChange(std::move(aOnNotifyChange))
{
    using tRow = std::initializer_list<tTimeSignatureIndex>;
    if (aReducedSetForMelody) {
        fTimeSignatures.push_back(std::make_unique<tTimeSignatureItemList>(tRow{ts3_4, ts4_4, ts6_8}));
        return;
    }
    fTimeSignatures.push_back(std::make_unique<tTimeSignatureItemList>(tRow{ts2_2, ts3_2, ts4_2}));
    fTimeSignatures.push_back(std::make_unique<tTimeSignatureItemList>(tRow{ts2_4, ts3_4, ts4_4, ts5_4}));
    fTimeSignatures.push_back(
        std::make_unique<tTimeSignatureItemList>(tRow{ts3_8, ts4_8, ts5_8, ts6_8, ts7_8, ts9_8, ts12_8}));
}

void tVMTimeSignatureSelectionList::ItemClicked(tRhythmBaseSelectionItem& aItem, bool aNewValue)
{
    tVMValueSelectionList::ItemClicked(aItem, aNewValue);
    const auto* lClicked = dynamic_cast<const tTimeSignatureSelectionItem*>(&aItem);
    for (const auto& lRow : fTimeSignatures) {
        for (const auto& lItem : lRow->Items())
            lItem->SetSelected(lClicked != nullptr && lItem->TimeSignature() == lClicked->TimeSignature());
    }
    if (fOnNotifyChange)
        fOnNotifyChange(aNewValue);
}

const tTimeSignatureItemList& tVMTimeSignatureSelectionList::GetTimeSignatureGroup(int aGroupIndex) const
{
    if (aGroupIndex < 0 || aGroupIndex >= TimeSignaturesGroupCount())
        FailAssertion("tVMTimeSignatureSelectionList.GetTimeSignatures");
    return *fTimeSignatures[aGroupIndex];
}

tTimeSignatureSelectionItem*
tVMTimeSignatureSelectionList::GetTimeSignatureItem(tTimeSignatureIndex aTimeSignature) const
{
    for (const auto& lRow : fTimeSignatures) {
        for (const auto& lItem : lRow->Items()) {
            if (lItem->TimeSignature() == aTimeSignature)
                return lItem.get();
        }
    }
    return nullptr;
}

tTimeSignatureIndexSet tVMTimeSignatureSelectionList::SelectedSet() const
{
    tTimeSignatureIndexSet lSet;
    for (const auto& lRow : fTimeSignatures) {
        for (const auto& lItem : lRow->Items()) {
            if (lItem->Selected())
                lSet.Include(lItem->TimeSignature());
        }
    }
    if (lSet.IsEmpty())
        WarnInternal("tVMTimeSignatureSelectionList.GetSelected: no timesignatures selected");
    return lSet;
}

void tVMTimeSignatureSelectionList::SetSelectedSet(tTimeSignatureIndexSet aSet)
{
    if (aSet.IsEmpty())
        WarnInternal("tVMTimeSignatureSelectionList.SetSelected: no timesignatures selected");
    for (const auto& lRow : fTimeSignatures) {
        for (const auto& lItem : lRow->Items())
            lItem->SetSelected(aSet.Contains(lItem->TimeSignature()));
    }
}
