#pragma once

#include "music/voices/voice_staff.h"

#include <vector>

struct tIndexedNote {
    int Index;
    tNotePtr Note;
};

/// Notes with their indexes in a voice, in ascending order.
using tNoteArray = std::vector<tIndexedNote>;

/// What one edit did, filler rests included. Deleting the inserted notes from the last to the first and then
/// inserting the removed ones from the first to the last restores the voice, with its ties.
struct tVoiceChanges {
    tNoteArray Inserted;  ///< with their indexes after the edit
    tNoteArray Removed;   ///< with their indexes before it

    bool IsEmpty() const { return Inserted.empty() && Removed.empty(); }
};

/// The tools of the note toolbar that an answer may be written with.
struct tVoiceAllowedInputTools {
    tNoteValueSet NoteValues;
    tNoteTypeSet NoteTypes;
    bool Accidentals = true;
    bool Eraser = false;
    bool PlayCursor = false;
    bool ClearStaff = false;
    bool Undo = false;
};

/// A voice that the student writes, note by note and without regard to the meter. Its input cursor is its selection.
class tVoiceEdit : public tVoiceStaff {
public:
    explicit tVoiceEdit(tVoiceRole aVoiceRole = tVoiceRole::vrNone, QString aVoiceName = {});

    bool HasRhythm() const override { return false; }
    tVoiceAllowedInputTools& AllowedTools() { return fAllowedTools; }
    const tVoiceAllowedInputTools& AllowedTools() const { return fAllowedTools; }
    bool IsReadOnly() const { return fReadOnly; }
    void SetReadOnly(bool aValue) { fReadOnly = aValue; }
    /// The voice keeps its number of notes: none can be added, and a removed one leaves an empty slot.
    bool ModifyOnly() const { return fModifyOnly; }
    void SetModifyOnly(bool aValue) { fModifyOnly = aValue; }
    /// 0 for no limit.
    int MaxTones() const { return fMaxTones; }
    void SetMaxTones(int aCount) { fMaxTones = aCount; }

    tInputCursor InputCursor() const;
    /// An index beyond the notes is brought back to the end.
    void SetInputCursor(int aIndex, bool aIsBefore);
    void SetInputCursor(const tInputCursor& aCursor) { SetInputCursor(aCursor.Index, aCursor.IsBefore); }
    bool IsSetInputCursorAllowed(const tInputCursor& aCursor) const;
    bool InputCursorVisible() const { return fInputCursorVisible; }
    void SetInputCursorVisible(bool aValue) { fInputCursorVisible = aValue; }
    bool InputCursorIsBeforeAllowed() const { return fInputCursorIsBeforeAllowed; }
    void SetInputCursorIsBeforeAllowed(bool aValue) { fInputCursorIsBeforeAllowed = aValue; }
    void SetSelectedItemIndex(int aIndex) override { SetInputCursor(aIndex, false); }
    /// Null while the cursor stands between notes.
    tNotePtr SelectedItem() const override;
    /// Goes past the last note where cursors between notes are allowed.
    bool ShiftSelectedItem(int aOffset) override;

    /// Refuses a read-only voice, to replace or pass a given note, and to extend a voice that is full or `ModifyOnly`.
    virtual bool IsInsertAtCursorAllowed(const tInputCursor& aCursor, tNoteValue aValue, tNoteType aType) const;
    bool IsInsertAtCursorAllowed(const tInputCursor& aCursor, const tNote& aNote) const;
    virtual bool EnoughSpace(const tInputCursor& aCursor, const tNote& aNote) const;
    /// Whether the note at the cursor can be tied to the next one.
    bool IsTieNoteAtCursorAllowed(const tInputCursor& aCursor) const;

    /// Inserts the note object itself and leaves the cursor on it; the changes are empty when it is refused. A sorted
    /// voice sorts it in and replaces nothing. The note takes over the ties of what it replaces when the tone is the
    /// same, or when it is being dragged: whoever drags it makes the tied notes follow.
    tVoiceChanges InsertNoteAtCursor(const tInputCursor& aCursor, const tNotePtr& aNote);
    /// Given notes and empty slots stay.
    tVoiceChanges RemoveNoteAtCursor(const tInputCursor& aCursor);
    /// Removes all but the given notes. If asked, given rests go too, and with them the first tone that they lead to.
    tVoiceChanges RemoveAllNotes(bool aRemoveLeadingRests = false);
    /// Takes back the latest edit.
    void Revert(const tVoiceChanges& aChanges);
    /// Leaves an empty slot in a voice that keeps its length.
    void RemoveNote(const tNotePtr& aNote) override;
    /// Removes the given notes too; `FirstTone` stays.
    void Clear() override;
    void CalculateNotesStave(const tSystem& aSystem) override;

    /// A copy of the question's note that is heard first, to be drawn before the first bar; or null.
    const tNotePtr& FirstTone() const { return fFirstTone; }
    void SetFirstTone(tPlayMethodFileV6 aPlayChoice, const tVoiceStaff& aQuestionVoice);
    /// Takes it from the related question voice; without one it warns and leaves the first tone as it is.
    void SetFirstTone(tPlayMethodFileV6 aPlayChoice);
    bool ShowFirstTone() const { return fShowFirstTone; }
    /// While it is shown, the first tone also opens the answer, as a given note.
    void SetShowFirstTone(bool aValue);
    bool VisibleFirstTone() const { return fShowFirstTone && fFirstTone; }
    /// Starts the answer anew with the rests that open the related question voice, unless that is played backwards.
    void UpdateLeadingRests(tPlayMethodFileV6 aPlayChoice);

protected:
    /// Replaces aCount notes from aIndex on, and reports what it did.
    tVoiceChanges Splice(int aIndex, int aCount, const tNoteList& aNotes);
    /// Puts the note in at the index, over the one there if aReplace.
    virtual tVoiceChanges PlaceNote(int aIndex, bool aReplace, const tNotePtr& aNote);
    virtual tVoiceChanges TakeOutNote(int aIndex);
    /// Removes the notes from aIndex on.
    virtual tVoiceChanges TakeOutNotesFrom(int aIndex);
    virtual bool KeepsLength() const { return fModifyOnly; }
    /// Puts a given note in at the index, even into a read-only voice; false when there is no room for it.
    virtual bool GiveNote(int aIndex, const tNotePtr& aNote);
    void Changed() override;
    /// Whether a note put in at the cursor takes the place of another.
    bool Replaces(const tInputCursor& aCursor) const;

private:
    int LastCursorIndex() const;
    bool IsFull() const { return fMaxTones > 0 && Count() >= fMaxTones; }
    bool IsBeforeGivenNote(int aIndex) const;
    void TakeOverTies(int aIndex, const tNote& aFirstReplaced, const tNote& aLastReplaced);
    void PlaceFirstTone(const tSystem* aSystem);
    int LeadingGivenCount(bool aRestsOnly) const;
    void UpdateGivenTones();
    void SkipGivenNotes();

    tVoiceAllowedInputTools fAllowedTools;
    tNotePtr fFirstTone;
    /// The first tone as the question writes it, with the notes tied to it.
    tNoteList fGivenTones;
    int fMaxTones = 0;
    bool fReadOnly = false;
    bool fModifyOnly = false;
    bool fShowFirstTone = false;
    bool fInputCursorVisible = false;
    bool fInputCursorIsBefore = false;
    bool fInputCursorIsBeforeAllowed = true;
};
