#include "music/voices/voice_base.h"

#include "foundation/storage/hashes.h"
#include "music/theory/chord_definition.h"

#include <algorithm>
#include <unordered_map>

tVoiceBase::tVoiceBase(tVoiceRole aVoiceRole, QString aVoiceName)
    : fVoiceName(std::move(aVoiceName)), fVoiceRole(aVoiceRole)
{
}

void tVoiceBase::SetSorted(bool aValue)
{
    if (std::exchange(fSorted, aValue) != aValue)
        Sort();
}

void tVoiceBase::SetSortDescending(bool aValue)
{
    if (std::exchange(fSortDescending, aValue) != aValue)
        Sort();
}

bool tVoiceBase::SortsBefore(const tNote& aLeft, const tNote& aRight) const
{
    return fSortDescending ? aLeft.Tone() > aRight.Tone() : aLeft.Tone() < aRight.Tone();
}

void tVoiceBase::Sort()
{
    if (!fSorted)
        return;
    std::ranges::stable_sort(
        fNotes, [this](const tNotePtr& aLeft, const tNotePtr& aRight) { return SortsBefore(*aLeft, *aRight); });
    Changed();
}

int tVoiceBase::SortedIndexOf(const tNote& aNote) const
{
    if (!fSorted)
        return Count();
    // No binary search: a note that is being dragged may be out of order.
    const auto lLater =
        std::ranges::find_if(fNotes, [&](const tNotePtr& aOther) { return SortsBefore(aNote, *aOther); });
    return static_cast<int>(lLater - fNotes.begin());
}

int tVoiceBase::IndexOf(const tNote* aNote) const
{
    const auto lFound = std::ranges::find(fNotes, aNote, &tNotePtr::get);
    return lFound == fNotes.end() ? -1 : static_cast<int>(lFound - fNotes.begin());
}

void tVoiceBase::EndUpdate()
{
    if (fUpdateCount == 0)
        WarnInternal("tVoiceBase.EndUpdate: (%s) is not being updated", fVoiceName);
    else if (--fUpdateCount == 0)
        Changed();
}

int tVoiceBase::AddNote(tNotePtr aNote)
{
    Assert(aNote != nullptr, "tVoiceBase.AddNote: aNote not assigned");
    const int lIndex = SortedIndexOf(*aNote);
    InsertNote(lIndex, std::move(aNote));
    return lIndex;
}

tNotePtr tVoiceBase::AddBasicNote(const tBasicNote& aNote)
{
    auto lNote = std::make_shared<tNote>();
    lNote->SetAsBasicNote(aNote);
    AddNote(lNote);
    return lNote;
}

void tVoiceBase::AddVoice(const tVoiceBase& aVoice)
{
    const tUpdateScope lUpdate(*this);
    for (const tNotePtr& lCopy : aVoice.fNotes.DeepCopy())
        AddNote(lCopy);
}

void tVoiceBase::InsertNote(int aIndex, tNotePtr aNote)
{
    Assert(aNote != nullptr, "tVoiceBase.InsertNote: aNote not assigned");
    Assert(InRange(aIndex, 0, Count()), "tVoiceBase.InsertNote: aIndex:%d Count:%d", aIndex, Count());
    fNotes.insert(fNotes.begin() + aIndex, std::move(aNote));
    if (fOwnsNotes)
        JoinTies(aIndex);
    Changed();
}

void tVoiceBase::JoinTies(int aIndex)
{
    const tNotePtr& lNote = (*this)[aIndex];
    const tNotePtr lBefore = NoteAt(aIndex - 1);
    const tNotePtr lAfter = NoteAt(aIndex + 1);
    if (lBefore && lAfter && lAfter->TiedNotePrev() == lBefore)
        lAfter->ClearTied();

    if (const tNotePtr lPrev = lNote->TiedNotePrev(); lPrev && lPrev->TiedNoteNext() != lNote)
        lNote->SetTiedNotePrev(lPrev == lBefore ? lPrev : nullptr);
    if (const tNotePtr lNext = lNote->TiedNoteNext(); lNext && lNext->TiedNotePrev() != lNote)
        lNote->SetTiedNoteNext(lNext == lAfter ? lNext : nullptr);
}

void tVoiceBase::DeleteNote(int aIndex)
{
    if (!HasIndex(aIndex)) {
        WarnInternal("tVoiceStaff.DeleteNote: aIndex:%d Count:%d", aIndex, Count());
        return;
    }
    if (fOwnsNotes)
        (*this)[aIndex]->SuspendTies();
    fNotes.erase(fNotes.begin() + aIndex);
    Changed();
}

tNotePtr tVoiceBase::ExtractNote(const tNotePtr& aNote)
{
    const int lIndex = IndexOf(aNote);
    tNotePtr lNote = NoteAt(lIndex);
    if (lNote)
        DeleteNote(lIndex);
    return lNote;
}

void tVoiceBase::Clear()
{
    fQuestionRelation = tQuestionRelation::qrNotSelected;
    SetNotes({});
}

void tVoiceBase::SetNotes(tNoteList aNotes)
{
    fNotes = std::move(aNotes);
    Changed();
}

void tVoiceBase::TiedNotePointersToIndexes()
{
    std::unordered_map<const tNote*, int> lTieStarts;
    for (int lIndex = 0; lIndex < Count(); ++lIndex) {
        tNote& lNote = *(*this)[lIndex];
        const auto lStart = lTieStarts.find(lNote.TiedNotePrev().get());
        lNote.SetTiedNoteIndex(lStart == lTieStarts.end() ? tNote::cNotTied : lStart->second);
        if (lNote.TiedNoteNext())
            lTieStarts.emplace(&lNote, lIndex);
    }
}

void tVoiceBase::TiedNoteIndexesToPointers()
{
    for (int lIndex = 0; lIndex < Count(); ++lIndex) {
        tNote& lNote = *(*this)[lIndex];
        lNote.SetTiedNotePrev(lNote.TiedNoteIndex() < lIndex ? NoteAt(lNote.TiedNoteIndex()) : nullptr);
    }
}

void tVoiceBase::IncrementTiedNoteIndexes(int aFromIndex)
{
    for (const tNotePtr& lNote : fNotes) {
        if (lNote->TiedNoteIndex() >= std::max(aFromIndex, 0))
            lNote->SetTiedNoteIndex(lNote->TiedNoteIndex() + 1);
    }
}

int tVoiceBase::GetFirstNonRestIndex() const
{
    const auto lFound = std::ranges::find(fNotes, false, &tNote::IsARest);
    return lFound == fNotes.end() ? -1 : static_cast<int>(lFound - fNotes.begin());
}

int tVoiceBase::GetNonPreSelectedCount() const
{
    return static_cast<int>(std::ranges::count(fNotes, false, &tNote::Permanent));
}

tPitchRangeFileV6 tVoiceBase::GetHighestAndLowestTone() const
{
    int lLowest = cHighestMidiTone;
    int lHighest = cNoTone;
    for (const tNotePtr& lNote : fNotes) {
        if (lNote->HasPitch()) {
            lLowest = std::min(lLowest, lNote->Tone());
            lHighest = std::max(lHighest, lNote->Tone());
        }
    }
    return lHighest == cNoTone ? tPitchRangeFileV6() : tPitchRangeFileV6(lLowest, lHighest);
}

tNoteValue tVoiceBase::GetShortestNoteValue() const
{
    tNoteValue lShortest = tNoteValue::nvWhole;
    for (const tNotePtr& lNote : fNotes) {
        if (lNote->NoteValue() != tNoteValue::nvNotSet)
            lShortest = std::min(lShortest, lNote->NoteValue());
    }
    return lShortest;
}

std::uint32_t tVoiceBase::GetHash() const
{
    if (IsEmpty())
        return 0;
    QByteArray lBytes;
    for (const tNotePtr& lNote : fNotes) {
        for (const int lField : {lNote->Tone(), Ord(lNote->NoteValue()), Ord(lNote->NoteType()), int{lNote->IsARest()},
                                 int{lNote->IsTied()}, Ord(lNote->ChordQuality())})
            lBytes.append(static_cast<char>(lField));
    }
    return MurmurHash3(lBytes, 0);
}

int tVoiceBase::GetIdenticalIntervals(const tChordDefinitionBase& aDefinition, bool aReverseOrder) const
{
    std::vector<int> lTones = aDefinition.GetAsArrayOfMidiTones();
    if (aReverseOrder)
        std::ranges::reverse(lTones);
    int lIdentical = 0;
    for (std::size_t lIndex = 1; lIndex < std::min(fNotes.size(), lTones.size()); ++lIndex)
        lIdentical += fNotes[lIndex]->Tone() - fNotes[lIndex - 1]->Tone() == lTones[lIndex] - lTones[lIndex - 1];
    return lIdentical;
}

tVoiceBase::tChordMatches tVoiceBase::GetIdenticalChordQuality(const tVoiceBase& aOther) const
{
    tChordMatches lMatches;
    for (int lIndex = 0; lIndex < std::min(Count(), aOther.Count()); ++lIndex) {
        const tNote& lOwn = *(*this)[lIndex];
        const tNote& lOther = *aOther[lIndex];
        lMatches.PitchCount += lOwn.HasPitch() && lOther.HasPitch()
                               && PitchClass(lOwn.ChordRootTone()) == PitchClass(lOther.ChordRootTone());
        lMatches.QualityCount +=
            lOwn.ChordQuality() != tChordQuality::cqNone && lOwn.ChordQuality() == lOther.ChordQuality();
    }
    return lMatches;
}
