#pragma once

#include "music/voices/voice_edit.h"

#include <optional>

/// An answer with rhythm. It always fills `BarCountFixed` bars: what is not written yet is grayed rests, one slot
/// for each beat. A new note overwrites what it covers, and is refused when it does not fit into its bar. One tuplet
/// note opens a whole group of slots, and removing a group's last note closes it again.
class tVoiceEditRhythm : public tVoiceEdit {
public:
    explicit tVoiceEditRhythm(tVoiceRole aVoiceRole = tVoiceRole::vrNone, QString aVoiceName = {});

    bool HasRhythm() const override { return true; }
    int BarCountFixed() const { return fBarCountFixed; }
    /// Adds empty bars, or drops bars from the end.
    void SetBarCountFixed(int aBarCount);

    /// Whether a note of that length, or its whole tuplet, fits into an empty bar.
    bool NoteValueFitsInBar(tNoteValue aValue, tNoteType aType) const;
    using tVoiceEdit::IsInsertAtCursorAllowed;
    bool IsInsertAtCursorAllowed(const tInputCursor& aCursor, tNoteValue aValue, tNoteType aType) const override;
    bool EnoughSpace(const tInputCursor& aCursor, const tNote& aNote) const override;

    /// Leaves empty bars.
    void Clear() override;
    /// Starts again with empty bars when the meter has changed.
    void CalculateStaffProperties() override;

protected:
    tVoiceChanges PlaceNote(int aIndex, bool aReplace, const tNotePtr& aNote) override;
    tVoiceChanges TakeOutNote(int aIndex) override;
    tVoiceChanges TakeOutNotesFrom(int aIndex) override;
    bool KeepsLength() const override { return true; }
    bool GiveNote(int aIndex, const tNotePtr& aNote) override;

private:
    /// The notes from `First` up to but not including `End`.
    struct tSpan {
        int First;
        int End;
    };

    int StartOf(int aIndex) const;
    tSpan TupletAround(int aIndex) const;
    bool IsTupletSlotFor(int aIndex, tNoteValue aValue, tNoteType aType) const;
    tSpan WithEmptyNeighbours(tSpan aSpan) const;
    std::optional<tSpan> CoveredBy(int aIndex, tNoteValue aValue, tNoteType aType) const;
    tNoteList EmptySlots(int aFrom, int aTo) const;
    void FitToBarCount();

    int fBarCountFixed = 0;
    tTimeSignatureIndex fFilledMeter = tTimeSignatureIndex::tsNotSet;
};
