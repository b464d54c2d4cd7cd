#pragma once

#include "answers/managers/mngr_edit_voice.h"

/// Edits an answer in time: a melody or a rhythm, written note after note at the input cursor. A press writes only
/// while a note toolbar is bound.
class tMngrTimedCursor : public tMngrEditVoice {
public:
    tMngrTimedCursor();
    ~tMngrTimedCursor() override;

    virtual void SetShowGrayedRests(bool aValue);
    void AddInterval(int aScaleDegree) override;
    /// Adds Ctrl with the arrow keys: left and right move the cursor; up and down move its note by an octave or,
    /// once the question is answered, choose another voice.
    bool ProcessKeyboardShortCut(int aKey, QChar aKeyChar, Qt::KeyboardModifiers aShift) override;

    // These answer whether they did what they say. A tone is played only while read-only.
    bool MoveInputCursor(int aDirectionOffset, bool aPlayTone = false, bool aForceUpdate = false);
    /// Moves the selected note with all that are tied to it, as one undo step.
    bool TransposeInputCursor(int aSemiTones);
    /// The cursor keeps its place in time.
    bool ChangeSelectedVoice(int aDirectionOffset, bool aPlayTone);

    /// Gathers the notes at the cursor, which are all that the piano and the guitar show.
    void UpdateLimitedVoice();

protected:
    virtual void MoveInputCursorAfterNoteInsert(const iInstrument& aSender);
    virtual void PlaySelectedItem(const tVoiceStaff& aVoice);

    void SetVoiceList(std::shared_ptr<tVoiceListStaff> aVoiceList) override;
    void NotifyInstruments(tInstEvent aEvent, const tInstMsgData& aData = {}) override;
    bool IsDragAllowed(const iInstrument& aSender) const override;
    bool IsInsertAllowed(const iInstrument& aSender) const override;
    void DoInstrumentMouseDown(iInstrument& aSender, const tNotePtr& aNote, bool aIsTonePlay) override;
    void DoInstrumentMouseUp(iInstrument& aSender, const tNotePtr& aNote, bool aIsToneStop) override;
    void DoInstrumentMouseDownOnNote(iInstrument& aSender, const tNotePtr& aNote) override;
    void DoInstrumentStaffCursorUpdate(iInstrument& aSender, const tInputCursorInfo& aInfo) override;

private:
    tNotePtr SelectedNote() const;
    bool WritesNotes(const iInstrument& aSender) const;
    void ToggleTieAfter(const tNotePtr& aNote);
    void DetachLimitedVoice();
    void AddToLimitedVoice(const tVoiceStaff& aVoice, int aIndex);

    const tVoicePtr fLimitedVoice = std::make_shared<tVoiceStandAlone>();
    /// The last click on the staff only moved the cursor into a gap; it takes another to write there.
    bool fInputCursor2ndClickRequired = false;
};
