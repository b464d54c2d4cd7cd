#include "music/lists/voice_list_base.h"

#include "music/chords/voice_chords.h"

#include <algorithm>

using enum tVoiceRole;

namespace {

template <class F>
tVoices Filtered(const tVoices& aVoices, F aKeep)
{
    tVoices lKept;
    std::ranges::copy_if(aVoices, std::back_inserter(lKept), [&](const tVoicePtr& aVoice) { return aKeep(*aVoice); });
    return lKept;
}

template <class F>
int Largest(const tVoices& aVoices, F aMeasure)
{
    int lLargest = 0;
    for (const tVoicePtr& lVoice : aVoices)
        lLargest = std::max(lLargest, std::invoke(aMeasure, *lVoice));
    return lLargest;
}

template <class F>
bool CheckCount(const tVoices& aVoices, int aMinimumCount, F aIsLeftOut)
{
    std::ptrdiff_t lCount = 0;
    for (const tVoicePtr& lVoice : aVoices)
        lCount += lVoice->Count() - std::ranges::count_if(lVoice->Notes(), aIsLeftOut);
    return lCount >= aMinimumCount;
}

bool IsDerived(const tVoiceStaff& aVoice)
{
    return dynamic_cast<const tVoiceHarmony*>(&aVoice) != nullptr;
}

}  // namespace

int tVoiceListBase::IndexOf(const tVoiceStaff* aVoice) const
{
    const auto lFound = std::ranges::find(fVoices, aVoice, &tVoicePtr::get);
    return lFound == fVoices.end() ? -1 : static_cast<int>(lFound - fVoices.begin());
}

int tVoiceListBase::Add(const tVoicePtr& aVoice)
{
    return Insert(Count(), aVoice);
}

int tVoiceListBase::Insert(int aIndex, const tVoicePtr& aVoice)
{
    Assert(aVoice != nullptr, "tVoiceListBase.Insert: aVoice not assigned");
    if (IndexOf(aVoice) < 0) {
        const auto lAt = static_cast<std::ptrdiff_t>(std::clamp(aIndex, 0, Count()));
        fVoices.insert(fVoices.begin() + lAt, aVoice);
        if (IsUpdating())
            aVoice->BeginUpdate();
        const tUpdateScope lUpdate(*aVoice);
        VoiceAdded(*aVoice);
    }
    if (const tVoicePtr lHarmony = HarmonyVoiceOf(*aVoice))
        Add(lHarmony);
    return IndexOf(aVoice);
}

void tVoiceListBase::Remove(tVoicePtr aVoice)  // NOLINT(performance-unnecessary-value-param)
{
    if (std::erase(fVoices, aVoice) == 0)
        return;
    if (aVoice == fSelectedVoice)
        fSelectedVoice.reset();
    aVoice->SetSystem({});
    if (IsUpdating())
        aVoice->EndUpdate();
    Remove(HarmonyVoiceOf(*aVoice));
}

void tVoiceListBase::Clear()
{
    while (!IsEmpty())
        Remove(fVoices.front());
    fSelectedVoice.reset();
}

void tVoiceListBase::BeginUpdate()
{
    if (fUpdateCount++ > 0)
        return;
    for (const tVoicePtr& lVoice : fVoices)
        lVoice->BeginUpdate();
}

void tVoiceListBase::EndUpdate()
{
    if (!IsUpdating())
        return WarnInternal("tVoiceListBase.EndUpdate: not updating");
    if (--fUpdateCount > 0)
        return;
    for (const tVoicePtr& lVoice : fVoices)
        lVoice->EndUpdate();
}

tVoiceEditPtr tVoiceListBase::GetVoiceIndexEditVoice(int aIndex) const
{
    return std::dynamic_pointer_cast<tVoiceEdit>(GetVoiceIndexVoice(aIndex));
}

tVoicePtr tVoiceListBase::GetVoiceNoteIndexVoice(const tVoiceNoteIndex& aIndex) const
{
    return GetVoiceIndexVoice(aIndex.VoiceIndex);
}

tNotePtr tVoiceListBase::GetVoiceNoteIndexNote(const tVoiceNoteIndex& aIndex) const
{
    const tVoicePtr lVoice = GetVoiceNoteIndexVoice(aIndex);
    return lVoice ? lVoice->NoteAt(aIndex.NoteIndex) : nullptr;
}

tNotePosition tVoiceListBase::GetVoiceNoteIndexPosition(const tVoiceNoteIndex& aIndex) const
{
    return GetVoiceNoteIndexNote(aIndex) ? GetVoiceNoteIndexVoice(aIndex)->GetNotePosition(aIndex.NoteIndex)
                                         : tNotePosition();
}

bool tVoiceListBase::GetVoiceNoteIndexSelectedOption(const tVoiceNoteIndex& aIndex) const
{
    const tNotePtr lNote = GetVoiceNoteIndexNote(aIndex);
    return lNote && lNote->Option(tNoteOption::opSelected);
}

tVoices tVoiceListBase::VoicesOfRoles(tVoiceRoleSet aRoles) const
{
    return Filtered(fVoices, [&](const tVoiceStaff& aVoice) { return aRoles.Contains(aVoice.VoiceRole()); });
}

tVoices tVoiceListBase::VisibleItems() const
{
    return Filtered(fVoices, std::mem_fn(&tVoiceStaff::Visible));
}

int tVoiceListBase::CountVoices(tVoiceRoleSet aRoles) const
{
    return static_cast<int>(VoicesOfRoles(aRoles).size());
}

int tVoiceListBase::CountVisibleVoices(tVoiceRoleSet aRoles) const
{
    return static_cast<int>(std::ranges::count_if(VoicesOfRoles(aRoles), &tVoiceStaff::Visible));
}

tVoices tVoiceListBase::RealVoices(bool aIncludeChordVoices) const
{
    return Filtered(fVoices, [&](const tVoiceStaff& aVoice) {
        return !IsDerived(aVoice) && (aIncludeChordVoices || !HarmonyVoiceOf(aVoice));
    });
}

int tVoiceListBase::CountRealVoices(bool aIncludeChordVoices) const
{
    return static_cast<int>(RealVoices(aIncludeChordVoices).size());
}

int tVoiceListBase::RealVoiceIndex(int aRealIndex, bool aIncludeChordVoices) const
{
    const tVoices lReal = RealVoices(aIncludeChordVoices);
    return aRealIndex >= 0 && aRealIndex < std::ssize(lReal) ? IndexOf(lReal[static_cast<std::size_t>(aRealIndex)])
                                                             : -1;
}

tVoicePtr tVoiceListBase::QuestionVoiceFirst() const
{
    const auto lFound = std::ranges::find(fVoices, vrQuestion, &tVoiceStaff::VoiceRole);
    return lFound == fVoices.end() ? nullptr : *lFound;
}

tVoicePtr tVoiceListBase::QuestionVoiceSelected() const
{
    return fSelectedVoice && fSelectedVoice->VoiceRole() == vrQuestion ? fSelectedVoice : QuestionVoiceFirst();
}

tVoiceEditPtr tVoiceListBase::AnswerVoiceFirst() const
{
    const auto lFound = std::ranges::find(fVoices, vrAnswer, &tVoiceStaff::VoiceRole);
    return lFound == fVoices.end() ? nullptr : std::dynamic_pointer_cast<tVoiceEdit>(*lFound);
}

tVoiceEditPtr tVoiceListBase::AnswerVoiceSelected() const
{
    const tVoicePtr lAnswer =
        !fSelectedVoice || fSelectedVoice->IsAnswerVoice() ? fSelectedVoice : fSelectedVoice->RelatedAnswerVoice();
    return lAnswer ? std::dynamic_pointer_cast<tVoiceEdit>(lAnswer) : AnswerVoiceFirst();
}

std::shared_ptr<tVoiceChordLeadSheet> tVoiceListBase::LeadSheetVoice() const
{
    const auto lFound = std::ranges::find_if(fVoices, &tVoiceStaff::IsLeadSheetChordVoice);
    return lFound == fVoices.end() ? nullptr : std::dynamic_pointer_cast<tVoiceChordLeadSheet>(*lFound);
}

bool tVoiceListBase::EvaluatedVoiceIsChords() const
{
    return std::ranges::any_of(AnswerVoices(), &tVoiceStaff::IsLeadSheetChordVoice);
}

bool tVoiceListBase::IsShownAndAdmitted(const tVoiceStaff& aVoice, tVoiceClassInclude aInclude)
{
    if (!aVoice.Visible() || IsDerived(aVoice))
        return false;
    switch (VoiceKindOf(aVoice)) {
    case tVoiceKind::vkChordProg: return aInclude != tVoiceClassInclude::vciNone;
    case tVoiceKind::vkLeadSheet: return aInclude == tVoiceClassInclude::vciChordQuality;
    default: return true;
    }
}

bool tVoiceListBase::SelectedVoiceEnabled(const tVoicePtr& aVoice)
{
    return aVoice && aVoice->SelectedVoiceEnabled() && IsShownAndAdmitted(*aVoice, tVoiceClassInclude::vciChordQuality);
}

int tVoiceListBase::ShiftSelectedVoiceIndex(int aOffset, tVoiceClassInclude aInclude)
{
    const int lDirection = Sign(aOffset);
    const int lStart = SelectedVoiceIndex() < 0 && aOffset < 0 ? Count() : SelectedVoiceIndex();
    int lFound = -1;
    for (int lIndex = lStart + lDirection; aOffset != 0 && HasIndex(lIndex); lIndex += lDirection) {
        if (SelectedVoiceEnabled((*this)[lIndex]) && IsShownAndAdmitted(*(*this)[lIndex], aInclude)) {
            lFound = lIndex;
            aOffset -= lDirection;
        }
    }
    if (lFound >= 0)
        SetSelectedVoiceIndex(lFound);
    return lFound;
}

tVoiceNoteIndex tVoiceListBase::GetSelectedVoiceSelectedItem() const
{
    if (!fSelectedVoice || !fSelectedVoice->SelectedItemEnabled() || !fSelectedVoice->SelectedItemValid())
        return {};
    return {SelectedVoiceIndex(), fSelectedVoice->SelectedItemIndex()};
}

tVoices tVoiceListBase::AudibleVoices() const
{
    const auto IsPartOf = [](const tVoiceStaff& aVoice, const tVoicePtr& aSoloist) {
        return aSoloist && (&aVoice == aSoloist.get() || &aVoice == HarmonyVoiceOf(*aSoloist).get());
    };
    return Filtered(fVoices, [&](const tVoiceStaff& aVoice) {
        const bool lIsSolo = fSoloSelectedVoice && fSelectedVoice;
        return !aVoice.Mute()
               && (!lIsSolo || IsPartOf(aVoice, fSelectedVoice) || IsPartOf(aVoice, fSelectedVoice->RelatedVoice()));
    });
}

tNoteValue tVoiceListBase::GetShortestNoteValue(bool aIncludeInvisible) const
{
    tNoteValue lShortest = tNoteValue::nvWhole;
    for (const tVoicePtr& lVoice : aIncludeInvisible ? fVoices : VisibleItems())
        lShortest = std::min(lShortest, lVoice->GetShortestNoteValue());
    return lShortest;
}

int tVoiceListBase::GetBarCount(const tVoices& aVoices)
{
    return Largest(aVoices, &tVoiceStaff::BarCount);
}

int tVoiceListBase::GetMaximumCount(const tVoices& aVoices)
{
    return Largest(aVoices, &tVoiceStaff::Count);
}

int tVoiceListBase::GetFirstNoteIndex(const tVoices& aVoices)
{
    int lFirst = -1;
    for (const tVoicePtr& lVoice : aVoices) {
        const int lIndex = lVoice->GetFirstNonRestIndex();
        if (lIndex >= 0 && (lFirst < 0 || lIndex < lFirst))
            lFirst = lIndex;
    }
    return lFirst;
}

tToneRange tVoiceListBase::GetHighestAndLowestTone(const tVoices& aVoices)
{
    tToneRange lRange;
    for (const tVoicePtr& lVoice : aVoices)
        lRange.ExtendWithRange(lVoice->GetHighestAndLowestTone());
    return lRange;
}

bool tVoiceListBase::CheckNonRestCount(const tVoices& aVoices, int aMinimumCount)
{
    return CheckCount(aVoices, aMinimumCount, &tNote::IsARest);
}

bool tVoiceListBase::CheckNonGrayedCount(const tVoices& aVoices, int aMinimumCount)
{
    return CheckCount(aVoices, aMinimumCount, &tNote::IsGrayed);
}

void tVoiceListBase::SyncVoiceLengths(const tVoices& aVoices)
{
    const tVoices lWritten = Filtered(aVoices, std::not_fn(IsDerived));
    const int lBarCount = GetBarCount(lWritten);
    for (const tVoicePtr& lVoice : lWritten)
        lVoice->FillWithRests(lBarCount);
}
