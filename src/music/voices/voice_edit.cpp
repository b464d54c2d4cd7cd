#include "music/voices/voice_edit.h"

#include "music/theory/key.h"
#include "music/voices/engraving/engraving.h"

#include <algorithm>
#include <ranges>

namespace {

/// The first tone is drawn before bar 0, beside the tonic tones.
constexpr tNotePosition cFirstTonePosition(-1, 0);

tNotePtr EmptySlotFor(const tNote& aNote)
{
    tNotePtr lSlot = tNote::MakeSlot(aNote.NoteValue(), aNote.NoteType());
    lSlot->SetLastIn(aNote.LastIn());
    return lSlot;
}

tNotePtr GivenCopyOf(const tNote& aNote)
{
    tNotePtr lCopy = aNote.Copy();
    lCopy->MakePermanent();
    lCopy->SetEvaluation(tNoteEvaluation::neNotEvaluated);
    lCopy->SetOption(tNoteOption::opSelected, false);
    lCopy->SetLastIn(tLastIn::liNone);
    lCopy->SetLastInBlockChord(false);
    lCopy->ClearNoteLabel();
    return lCopy;
}

bool MayTakeOverTie(const tNote& aNote, const tNotePtr& aPartner)
{
    if (!aPartner || aNote.IsARest() || aPartner->IsARest())
        return false;
    return aNote.Tone() == aPartner->Tone() || (aNote.Option(tNoteOption::opDragNote) && !aPartner->Permanent());
}

}  // namespace

tVoiceEdit::tVoiceEdit(tVoiceRole aVoiceRole, QString aVoiceName) : tVoiceStaff(aVoiceRole, std::move(aVoiceName))
{
    tVoiceStaff::SetSelectedItemIndex(0);
}

tInputCursor tVoiceEdit::InputCursor() const
{
    const int lIndex = std::min(SelectedItemIndex(), Count());
    const bool lIsBefore = fInputCursorIsBeforeAllowed && (fInputCursorIsBefore || lIndex == Count());
    return {lIndex, lIsBefore, fInputCursorIsBeforeAllowed};
}

void tVoiceEdit::SetInputCursor(int aIndex, bool aIsBefore)
{
    tVoiceStaff::SetSelectedItemIndex(std::min(aIndex, Count()));
    fInputCursorIsBefore = aIsBefore;
}

bool tVoiceEdit::IsSetInputCursorAllowed(const tInputCursor& aCursor) const
{
    if (!aCursor.IsBefore && HasIndex(aCursor.Index))
        return true;
    const bool lIsBetweenNotes = aCursor.IsBefore || aCursor.Index == Count();
    return lIsBetweenNotes && InRange(aCursor.Index, 0, Count()) && fInputCursorIsBeforeAllowed && !KeepsLength()
           && !IsBeforeGivenNote(aCursor.Index);
}

tNotePtr tVoiceEdit::SelectedItem() const
{
    return InputCursor().IsBefore ? nullptr : tVoiceStaff::SelectedItem();
}

int tVoiceEdit::LastCursorIndex() const
{
    return fInputCursorIsBeforeAllowed && !KeepsLength() ? Count() : std::max(Count() - 1, 0);
}

bool tVoiceEdit::ShiftSelectedItem(int aOffset)
{
    const tInputCursor lOld = InputCursor();
    // From the gap before a note, the first step forward leads onto that note.
    const int lSteps = lOld.IsBefore && aOffset > 0 ? aOffset - 1 : aOffset;
    SetInputCursor(Clamp(lOld.Index + lSteps, 0, LastCursorIndex()), false);
    return InputCursor() != lOld;
}

void tVoiceEdit::Changed()
{
    tVoiceStaff::Changed();
    const int lLastIndex = KeepsLength() ? LastCursorIndex() : Count();
    if (!IsUpdating() && SelectedItemIndex() > lLastIndex)
        tVoiceStaff::SetSelectedItemIndex(lLastIndex);
}

bool tVoiceEdit::Replaces(const tInputCursor& aCursor) const
{
    // An empty slot is filled from the gap before it too.
    return !Sorted() && HasIndex(aCursor.Index) && (!aCursor.IsBefore || (*this)[aCursor.Index]->IsGrayedRest());
}

bool tVoiceEdit::IsBeforeGivenNote(int aIndex) const
{
    return !Sorted() && HasIndex(aIndex) && (*this)[aIndex]->Permanent();
}

bool tVoiceEdit::IsInsertAtCursorAllowed(const tInputCursor& aCursor, tNoteValue, tNoteType) const
{
    if (fReadOnly || !InRange(aCursor.Index, 0, Count()) || IsBeforeGivenNote(aCursor.Index))
        return false;
    return Replaces(aCursor) || (!KeepsLength() && !IsFull());
}

bool tVoiceEdit::IsInsertAtCursorAllowed(const tInputCursor& aCursor, const tNote& aNote) const
{
    return IsInsertAtCursorAllowed(aCursor, aNote.NoteValue(), aNote.NoteType());
}

bool tVoiceEdit::EnoughSpace(const tInputCursor&, const tNote&) const
{
    return true;
}

bool tVoiceEdit::IsTieNoteAtCursorAllowed(const tInputCursor& aCursor) const
{
    const tNotePtr lNote = aCursor.IsBefore ? nullptr : NoteAt(aCursor.Index);
    const tNotePtr lNext = NoteAt(aCursor.Index + 1);
    return !fReadOnly && lNote && lNext && !lNote->IsARest() && !lNext->IsARest() && !lNext->Permanent()
           && lNote->Tone() == lNext->Tone();
}

tVoiceChanges tVoiceEdit::Splice(int aIndex, int aCount, const tNoteList& aNotes)
{
    const tUpdateScope lUpdate(*this);
    tVoiceChanges lChanges;
    for (int lIndex = aIndex; lIndex < aIndex + aCount; ++lIndex)
        lChanges.Removed.push_back({lIndex, (*this)[lIndex]});
    // Backwards, so that of two tied notes that both go, the later one remembers the tie: it comes back last.
    for (const tIndexedNote& lRemoved : std::views::reverse(lChanges.Removed))
        DeleteNote(lRemoved.Index);
    for (int lIndex = aIndex; const tNotePtr& lNote : aNotes) {
        InsertNote(lIndex, lNote);
        lChanges.Inserted.push_back({lIndex++, lNote});
    }
    return lChanges;
}

void tVoiceEdit::Revert(const tVoiceChanges& aChanges)
{
    const tUpdateScope lUpdate(*this);
    for (const tIndexedNote& lInserted : std::views::reverse(aChanges.Inserted))
        DeleteNote(lInserted.Index);
    for (const tIndexedNote& lRemoved : aChanges.Removed)
        InsertNote(lRemoved.Index, lRemoved.Note);
}

tVoiceChanges tVoiceEdit::InsertNoteAtCursor(const tInputCursor& aCursor, const tNotePtr& aNote)
{
    if (!aNote || IndexOf(aNote) >= 0 || !IsInsertAtCursorAllowed(aCursor, *aNote))
        return {};
    const tUpdateScope lUpdate(*this);
    aNote->ClearAllTies();
    aNote->SetOption(tNoteOption::opGrayed, false);
    const int lIndex = Sorted() ? SortedIndexOf(*aNote) : aCursor.Index;
    tVoiceChanges lChanges = PlaceNote(lIndex, Replaces(aCursor), aNote);
    if (!lChanges.Removed.empty())
        TakeOverTies(lIndex, *lChanges.Removed.front().Note, *lChanges.Removed.back().Note);
    SetInputCursor(lIndex, false);
    return lChanges;
}

void tVoiceEdit::TakeOverTies(int aIndex, const tNote& aFirstReplaced, const tNote& aLastReplaced)
{
    tNote& lNote = *(*this)[aIndex];
    if (const tNotePtr lPrev = NoteAt(aIndex - 1);
        aFirstReplaced.TiedNotePrev() == lPrev && MayTakeOverTie(lNote, lPrev))
        lNote.SetTiedNotePrev(lPrev);
    if (const tNotePtr lNext = NoteAt(aIndex + 1);
        aLastReplaced.TiedNoteNext() == lNext && MayTakeOverTie(lNote, lNext))
        lNote.SetTiedNoteNext(lNext);
}

tVoiceChanges tVoiceEdit::PlaceNote(int aIndex, bool aReplace, const tNotePtr& aNote)
{
    aNote->SetLastIn(aReplace ? (*this)[aIndex]->LastIn() : tLastIn::liNone);
    return Splice(aIndex, aReplace ? 1 : 0, {aNote});
}

tVoiceChanges tVoiceEdit::RemoveNoteAtCursor(const tInputCursor& aCursor)
{
    const tNotePtr lNote = aCursor.IsBefore ? nullptr : NoteAt(aCursor.Index);
    if (!lNote || lNote->Permanent() || lNote->IsGrayedRest())
        return {};
    const tUpdateScope lUpdate(*this);
    tVoiceChanges lChanges = TakeOutNote(aCursor.Index);
    SetInputCursor(lChanges.Removed.front().Index, false);
    return lChanges;
}

tVoiceChanges tVoiceEdit::TakeOutNote(int aIndex)
{
    return Splice(aIndex, 1, KeepsLength() ? tNoteList{EmptySlotFor(*(*this)[aIndex])} : tNoteList{});
}

void tVoiceEdit::RemoveNote(const tNotePtr& aNote)
{
    if (const int lIndex = IndexOf(aNote); lIndex >= 0)
        TakeOutNote(lIndex);
}

int tVoiceEdit::LeadingGivenCount(bool aRestsOnly) const
{
    const auto lEnd = std::ranges::find_if_not(
        Notes(), [=](const tNotePtr& aNote) { return aNote->Permanent() && (!aRestsOnly || aNote->IsARest()); });
    return static_cast<int>(lEnd - begin());
}

tVoiceChanges tVoiceEdit::RemoveAllNotes(bool aRemoveLeadingRests)
{
    const tUpdateScope lUpdate(*this);
    const int lFirst = aRemoveLeadingRests && LeadingGivenCount(true) > 0 ? 0 : LeadingGivenCount(false);
    tVoiceChanges lChanges = TakeOutNotesFrom(lFirst);
    SetInputCursor(lFirst, false);
    return lChanges;
}

tVoiceChanges tVoiceEdit::TakeOutNotesFrom(int aIndex)
{
    tVoiceChanges lAll;
    for (int lIndex = Count() - 1; lIndex >= aIndex; --lIndex) {
        // In a sorted voice the given tone may stand anywhere.
        if ((*this)[lIndex]->IsGrayedRest() || (Sorted() && (*this)[lIndex]->Permanent()))
            continue;
        const tVoiceChanges lOne = TakeOutNote(lIndex);
        lAll.Removed.insert(lAll.Removed.begin(), lOne.Removed.begin(), lOne.Removed.end());
        lAll.Inserted.insert(lAll.Inserted.begin(), lOne.Inserted.begin(), lOne.Inserted.end());
    }
    return lAll;
}

void tVoiceEdit::Clear()
{
    SetInputCursor(0, false);
    tVoiceStaff::Clear();
}

void tVoiceEdit::SetFirstTone(tPlayMethodFileV6 aPlayChoice, const tVoiceStaff& aQuestionVoice)
{
    tNoteList lPitched;
    std::ranges::copy_if(aQuestionVoice, std::back_inserter(lPitched), &tNote::HasPitch);
    fFirstTone.reset();
    fGivenTones.clear();
    if (!lPitched.empty()) {
        const tNotePtr lFirst = aPlayChoice == tPlayMethodFileV6::pcDescending ? lPitched.back() : lPitched.front();
        for (tNotePtr lNote = lFirst; lNote; lNote = HasRhythm() ? lNote->TiedNoteNext() : nullptr)
            fGivenTones.push_back(lNote->Copy());
        fFirstTone = std::make_shared<tNote>(lFirst->Tone(), lFirst->AbsoluteAccidental());
        fFirstTone->SetNoteValue(tNoteValue::nvQuarter);
        fFirstTone->MakePermanent();
        fFirstTone->SetPosition(cFirstTonePosition);
        PlaceFirstTone(nullptr);
    }
    UpdateGivenTones();
}

void tVoiceEdit::SetFirstTone(tPlayMethodFileV6 aPlayChoice)
{
    if (const tVoicePtr lQuestion = RelatedQuestionVoice())
        SetFirstTone(aPlayChoice, *lQuestion);
    else
        WarnInternal("tVoiceEdit.SetFirstTone: RelatedQuestionVoice not assigned");
}

void tVoiceEdit::CalculateNotesStave(const tSystem& aSystem)
{
    tVoiceStaff::CalculateNotesStave(aSystem);
    if (fFirstTone)
        PlaceFirstTone(&aSystem);
}

void tVoiceEdit::PlaceFirstTone(const tSystem* aSystem)
{
    fFirstTone->Layout().DestStave =
        tStavePlacement{aSystem, StaffDestStave(), AllowStaveShifting()}.StaveOf(*fFirstTone);
    fFirstTone->CalculateDrawnAccidental(Key().FixedAccidentalAtTone(fFirstTone->NotationMidiTone()), false);
}

void tVoiceEdit::SetShowFirstTone(bool aValue)
{
    fShowFirstTone = aValue;
    UpdateGivenTones();
}

void tVoiceEdit::UpdateGivenTones()
{
    const tUpdateScope lUpdate(*this);
    const auto lIsGivenTone = [](const tNotePtr& aNote) { return aNote->Permanent() && !aNote->IsARest(); };
    for (auto lGiven = begin(); (lGiven = std::ranges::find_if(Notes(), lIsGivenTone)) != end();)
        TakeOutNote(static_cast<int>(lGiven - begin()));

    if (fShowFirstTone) {
        tNotePtr lPrevious;
        for (int lIndex = LeadingGivenCount(true); const tNotePtr& lTone : fGivenTones) {
            const tNotePtr lGiven = GivenCopyOf(*lTone);
            if (!GiveNote(lIndex++, lGiven))
                break;
            lGiven->SetTiedNotePrev(std::exchange(lPrevious, lGiven));
        }
    }
    SkipGivenNotes();
}

void tVoiceEdit::UpdateLeadingRests(tPlayMethodFileV6 aPlayChoice)
{
    const tVoicePtr lQuestion = RelatedQuestionVoice();
    if (!lQuestion) {
        WarnInternal("tVoiceEdit.UpdateLeadingRests: RelatedQuestionVoice not assigned");
        return;
    }
    const tUpdateScope lUpdate(*this);
    TakeOutNotesFrom(0);
    const int lRestCount = aPlayChoice == tPlayMethodFileV6::pcDescending ? 0 : lQuestion->GetFirstNonRestIndex();
    for (int lIndex = 0; lIndex < lRestCount && GiveNote(lIndex, GivenCopyOf(*(*lQuestion)[lIndex]));)
        ++lIndex;
    SetInputCursor(0, false);
    UpdateGivenTones();
}

bool tVoiceEdit::GiveNote(int aIndex, const tNotePtr& aNote)
{
    // The given note takes the place of the student's own note of that tone.
    int lIndex = aIndex;
    if (Sorted()) {
        const auto lSame = std::ranges::find(Notes(), aNote->Tone(), &tNote::Tone);
        lIndex = lSame != end() ? static_cast<int>(lSame - begin()) : SortedIndexOf(*aNote);
    }
    const bool lHasRoom = !KeepsLength() && !IsFull();
    const bool lReplace = HasIndex(lIndex) && (!lHasRoom || (*this)[lIndex]->Tone() == aNote->Tone());
    if (!lReplace && !lHasRoom)
        return false;
    PlaceNote(lIndex, lReplace, aNote);
    return true;
}

void tVoiceEdit::SkipGivenNotes()
{
    if (const int lGivenCount = LeadingGivenCount(false); InRange(SelectedItemIndex(), 0, lGivenCount - 1))
        SetInputCursor(lGivenCount, false);
}
