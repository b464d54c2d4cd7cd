#include "music/voices/voice_edit_rhythm.h"

#include "music/theory/time_signature.h"
#include "music/voices/bar_splitting.h"

#include <algorithm>

namespace {

/// The room that a note needs: for a tuplet note, that of its whole group.
int RoomFor(tNoteValue aValue, tNoteType aType)
{
    return NoteTicks(aValue, aType) * std::max(NotesInTuplet(aType), 1);
}

void Append(tNoteList& aNotes, const tNoteList& aMore)
{
    aNotes.insert(aNotes.end(), aMore.begin(), aMore.end());
}

}  // namespace

tVoiceEditRhythm::tVoiceEditRhythm(tVoiceRole aVoiceRole, QString aVoiceName)
    : tVoiceEdit(aVoiceRole, std::move(aVoiceName))
{
    SetInputCursorIsBeforeAllowed(false);
}

void tVoiceEditRhythm::SetBarCountFixed(int aBarCount)
{
    fBarCountFixed = std::max(aBarCount, 0);
    FitToBarCount();
}

void tVoiceEditRhythm::FitToBarCount()
{
    const tUpdateScope lUpdate(*this);
    const int lBarLength = TimeSignature().BarLength();
    if (std::exchange(fFilledMeter, TimeSignature().Index()) != TimeSignature().Index())
        SetNotes({});
    if (const int lFirstSurplus = FirstNoteIndexInBar(fBarCountFixed); lFirstSurplus >= 0)
        Splice(lFirstSurplus, Count() - lFirstSurplus, {});
    Splice(Count(), 0, EmptySlots(Length(), fBarCountFixed * lBarLength));
}

void tVoiceEditRhythm::Clear()
{
    const tUpdateScope lUpdate(*this);
    tVoiceEdit::Clear();
    FitToBarCount();
}

void tVoiceEditRhythm::CalculateStaffProperties()
{
    if (fBarCountFixed > 0 && fFilledMeter != TimeSignature().Index())
        FitToBarCount();
    for (const tNotePtr& lNote : Notes())
        lNote->SetLastIn(lNote == Notes().back() ? tLastIn::liDoubleLineBar : tLastIn::liNone);
    tVoiceEdit::CalculateStaffProperties();
}

bool tVoiceEditRhythm::NoteValueFitsInBar(tNoteValue aValue, tNoteType aType) const
{
    return aValue != tNoteValue::nvNotSet && RoomFor(aValue, aType) <= TimeSignature().BarLength();
}

bool tVoiceEditRhythm::IsInsertAtCursorAllowed(const tInputCursor& aCursor, tNoteValue aValue, tNoteType aType) const
{
    return tVoiceEdit::IsInsertAtCursorAllowed(aCursor, aValue, aType) && CoveredBy(aCursor.Index, aValue, aType);
}

bool tVoiceEditRhythm::EnoughSpace(const tInputCursor& aCursor, const tNote& aNote) const
{
    return CoveredBy(aCursor.Index, aNote.NoteValue(), aNote.NoteType()).has_value();
}

int tVoiceEditRhythm::StartOf(int aIndex) const
{
    return aIndex < Count() ? GetNoteAbsolutePosition(aIndex) : Length();
}

/// A plain note is a group of one.
tVoiceEditRhythm::tSpan tVoiceEditRhythm::TupletAround(int aIndex) const
{
    EnsurePositions();
    const tNote& lNote = *(*this)[aIndex];
    if (!lNote.IsTuplet())
        return {aIndex, aIndex + 1};
    const int lFirst = aIndex - (lNote.PosInTuplet() - 1);
    return {lFirst, std::min(lFirst + lNote.TupletLength(), Count())};
}

bool tVoiceEditRhythm::IsTupletSlotFor(int aIndex, tNoteValue aValue, tNoteType aType) const
{
    const tNote& lNote = *(*this)[aIndex];
    return lNote.IsTuplet() && lNote.NoteValue() == aValue && lNote.NoteType() == aType;
}

/// Widens a span over the empty slots that share a beat with its ends, so that the beat is refilled as a whole.
tVoiceEditRhythm::tSpan tVoiceEditRhythm::WithEmptyNeighbours(tSpan aSpan) const
{
    const auto lJoins = [this](int aSlot, int aBoundary) {
        return HasIndex(aSlot) && (*this)[aSlot]->IsGrayedRest() && !(*this)[aSlot]->IsTuplet()
               && !TimeSignature().IsBeginningOfGroup(StartOf(aBoundary));
    };
    while (lJoins(aSpan.First - 1, aSpan.First))
        --aSpan.First;
    while (lJoins(aSpan.End, aSpan.End))
        ++aSpan.End;
    return aSpan;
}

/// The notes that a new one at the index would overwrite; nothing when it cannot go there.
std::optional<tVoiceEditRhythm::tSpan> tVoiceEditRhythm::CoveredBy(int aIndex, tNoteValue aValue, tNoteType aType) const
{
    if (!HasIndex(aIndex) || aValue == tNoteValue::nvNotSet)
        return std::nullopt;
    if (IsTupletSlotFor(aIndex, aValue, aType))
        return tSpan{aIndex, aIndex + 1};

    const int lRoom = RoomFor(aValue, aType);
    const int lEnd = StartOf(aIndex) + lRoom;
    const bool lLeavesBar = GetNotePosition(aIndex).PositionInBar + lRoom > TimeSignature().BarLength();
    if (lLeavesBar || lEnd > Length() || TupletAround(aIndex).First != aIndex)
        return std::nullopt;

    tSpan lCovered{aIndex, aIndex};
    while (StartOf(lCovered.End) < lEnd)
        lCovered.End = TupletAround(lCovered.End).End;
    // A note that ends where the old one did changes no index, which the undoing of a drag relies on.
    if (StartOf(lCovered.End) > lEnd)
        lCovered.End = WithEmptyNeighbours(lCovered).End;

    const bool lCoversGiven =
        std::any_of(begin() + lCovered.First, begin() + lCovered.End, std::mem_fn(&tNote::Permanent));
    if (lCoversGiven || !IsWritableLength(StartOf(lCovered.End) - lEnd))
        return std::nullopt;
    return lCovered;
}

tNoteList tVoiceEditRhythm::EmptySlots(int aFrom, int aTo) const
{
    return MakeSpanNotes(TimeSignature(), aFrom, aTo - aFrom,
                         *tNote::MakeSlot(tNoteValue::nvWhole, tNoteType::ntNormal));
}

tVoiceChanges tVoiceEditRhythm::PlaceNote(int aIndex, bool, const tNotePtr& aNote)
{
    const tNoteValue lValue = aNote->NoteValue();
    const tNoteType lType = aNote->NoteType();
    const std::optional<tSpan> lCovered = CoveredBy(aIndex, lValue, lType);
    if (!lCovered)
        return {};
    aNote->SetLastIn(tLastIn::liNone);
    tNoteList lNotes{aNote};
    if (!IsTupletSlotFor(aIndex, lValue, lType)) {
        while (std::ssize(lNotes) < aNote->TupletLength())
            lNotes.push_back(tNote::MakeSlot(lValue, lType));
        Append(lNotes, EmptySlots(StartOf(aIndex) + RoomFor(lValue, lType), StartOf(lCovered->End)));
    }
    return Splice(aIndex, lCovered->End - aIndex, lNotes);
}

bool tVoiceEditRhythm::GiveNote(int aIndex, const tNotePtr& aNote)
{
    return !PlaceNote(aIndex, true, aNote).IsEmpty();
}

tVoiceChanges tVoiceEditRhythm::TakeOutNote(int aIndex)
{
    const tSpan lGroup = TupletAround(aIndex);
    const tNotePtr lNote = (*this)[aIndex];
    const bool lGroupStaysOpen = std::any_of(begin() + lGroup.First, begin() + lGroup.End, [&](const tNotePtr& aNote) {
        return aNote != lNote && !aNote->IsGrayedRest();
    });
    if (lGroupStaysOpen)
        return tVoiceEdit::TakeOutNote(aIndex);
    const auto [lFirst, lEnd] = WithEmptyNeighbours(lGroup);
    return Splice(lFirst, lEnd - lFirst, EmptySlots(StartOf(lFirst), StartOf(lEnd)));
}

tVoiceChanges tVoiceEditRhythm::TakeOutNotesFrom(int aIndex)
{
    if (std::all_of(begin() + aIndex, end(), std::mem_fn(&tNote::IsGrayedRest)))
        return {};
    // A tuplet that begins with given notes stays open.
    const tSpan lGroup = TupletAround(aIndex);
    const int lFirstFree = lGroup.First == aIndex ? aIndex : lGroup.End;
    tNoteList lSlots;
    for (int lIndex = aIndex; lIndex < lFirstFree; ++lIndex)
        lSlots.push_back(tNote::MakeSlot((*this)[lIndex]->NoteValue(), (*this)[lIndex]->NoteType()));
    Append(lSlots, EmptySlots(StartOf(lFirstFree), Length()));
    return Splice(aIndex, Count() - aIndex, lSlots);
}
