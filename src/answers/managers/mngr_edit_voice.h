#pragma once

#include "answers/managers/mngr_drag_tone.h"
#include "answers/managers/placed_tone.h"
#include "answers/undo/undo_commands.h"
#include "foundation/deferred.h"
#include "foundation/events.h"
#include "music/lists/voice_list_edit.h"

/// What a release does about the notes of its tone that the answer has already. The number is how many it may have.
enum class tToneInsertion { tiNone, tiToggleOne, tiToggleTwo };

/// Turns what the student does into edits of the edit voice, with undo, and drives the note toolbar.
///
/// While a tone is dragged, the hover tone itself stands in the voice as a preview (see `tPlacedTone`). However the
/// drag ends, the preview is taken back first; a release that counts then inserts a copy, as one undo step.
class tMngrEditVoice : public tMngrDragTone {
public:
    static constexpr int cUndoDepth = 100;

    ~tMngrEditVoice() override;

    bool IsEditManager() const final { return true; }
    /// The voice list must be a `tVoiceListEdit`.
    void RegisterExercise(const void* aSender, tExerciseProc aExerciseProc,
                          std::shared_ptr<tVoiceListStaff> aVoiceList) override;
    /// Also sets the edit voice's flag, or the list's in its `NewVoiceListMode`, and resets the toolbar.
    void SetReadOnly(bool aValue) override;
    /// What `MultipleChoiceEvaluateEvents` becomes whenever the manager is made writable.
    tInstEventSet MultipleChoiceEvaluateEvents_Stored() const { return fMultipleChoiceEvaluateEvents_Stored; }
    void SetMultipleChoiceEvaluateEvents_Stored(tInstEventSet aEvents)
    {
        fMultipleChoiceEvaluateEvents_Stored = aEvents;
    }
    /// `tiNone` while read-only.
    tToneInsertion ToneInsertion() const { return IsReadOnly() ? tToneInsertion::tiNone : fToneInsertion; }
    void SetToneInsertion(tToneInsertion aValue) { fToneInsertion = aValue; }

    // Null when there is none.
    tVoiceEditPtr GetEditVoice() const { return fEditVoiceList ? fEditVoiceList->EditVoice() : nullptr; }
    tVoicePtr GetSelectedVoice() const { return fEditVoiceList ? fEditVoiceList->SelectedVoice() : nullptr; }
    tVoiceEditPtr GetEditOrAnswerVoice() const;

    // Editing

    /// Ends a press as if it were released, with or without writing its tone.
    void ForceEndDrag(bool aInsertDragtone);
    /// Empties the voice, by default the edit voice, or all but its given notes. End a drag first: one that is still
    /// running is reported.
    void CheckAndClearEditVoice(tVoiceEditPtr aEditVoice = nullptr, bool aKeepGivenNotes = false);
    /// The clear-staff tool: empties all answer voices, but for their given notes, as one undo step.
    void DoClearStaff();
    /// Enters the tone so many diatonic steps from step I, with the cursor accidental, or takes it away again.
    virtual void AddInterval(int aScaleDegree);
    /// Whether a note may be entered at the input cursor now. Outside the new notation input mode, it also sets the
    /// toolbar to the rhythm of the note that would be replaced.
    bool IsNoteInputAllowed();

    /// The tools of the answer voice decide, once there is one.
    bool UndoEnabled() const override;
    void SetUndoEnabled(bool aValue) override;
    /// Refused during a drag.
    bool DoUndo() override;
    void ClearUndo() override { fUndoStack.Clear(); }

    // The note toolbar

    tVMNoteToolbar* VMNoteToolbar() const final { return fVMNoteToolbar; }
    /// Takes over the toolbar's events. Either may be destroyed first.
    void SetVMNoteToolbar(tVMNoteToolbar* aToolbar);
    /// Offers the tools that the edit voice allows, and selects the rhythm of aNote, or aNoteValue, or else the
    /// longest value that fits into a bar.
    void ResetNotetoolbarSettings(const tNotePtr& aNote = nullptr, tNoteValue aNoteValue = tNoteValue::nvNotSet);
    tAccidental CursorAccidental() const final { return fCursorAccidental; }
    /// Spells the hover tone anew. The choice lasts until the next release.
    void SetCursorAccidental(const tAccidental& aAccidental);
    void ResetCursorAccidental();
    bool ProcessKeyboardShortCut(int aKey, QChar aKeyChar, Qt::KeyboardModifiers aShift) override;

protected:
    tMngrEditVoice();

    void SetVoiceList(std::shared_ptr<tVoiceListStaff> aVoiceList) override;

    // Dragging
    void SetDragState(tDragState aState) override;
    bool IsTonePlaced() const { return fPlacedTone.has_value(); }
    void TakeBackHoverTone();
    /// The hover tone as it would be written: in pitch-only entry with the rhythm of the selected note.
    const tNotePtr& GetHoverTone();
    bool HoverIsARest() const;
    tToneInsertion ToneInsertionFor(bool aIsToneStop) const;
    bool AnswerIsPercussive() const override;
    void SetHoverTone(const tNote& aNote, const iInstrument& aSender) override;
    void SetHoverToneAccidental(const iInstrument* aSender) override;
    /// A note on that step, spelled with the cursor accidental.
    tNotePtr MakeIntervalNote(int aScaleDegree) const;

    // Editing. An edit that is not recorded empties the undo stack, whose indexes it has made wrong.
    /// Inserts a copy at the input cursor, and answers it; null when it is refused.
    tNotePtr NoteInsert(const tNotePtr& aNote, bool aAddUndo, bool aNotifyExercise);
    /// A given note stays.
    void NoteRemove(const tNotePtr& aNote);
    tUndoStack& UndoStack() { return fUndoStack; }
    /// Where a note of the edit voice stands.
    tUndoPlace PlaceOf(const tNotePtr& aNote) const;
    void AddUndoCommand(tUndoCommandPtr aCommand);
    void AddUndoPitchChanges(const tFormerPitches& aFormerPitches);

    // Permissions. Without a toolbar every tool counts as off.
    bool IsToolOn(bool (tVMNoteToolbar::*aIsSelected)() const) const;
    bool IsEditAllowed(const tNotePtr& aNote) const;
    bool IsTieAllowed(const tNotePtr& aNote) const;
    /// Whether the value that is chosen on the toolbar fits at the cursor.
    bool IsInsertToolbarNoteAllowed() const;
    /// Whether the toolbar gives a press something to write at the cursor.
    bool HasNoteToDrag() const;
    virtual bool IsDragAllowed(const iInstrument& aSender) const;
    /// Whether a press may write at once, without a drag.
    virtual bool IsInsertAllowed(const iInstrument& aSender) const;
    bool IsDragPlayAllowed(const iInstrument& aSender) const;
    bool TiedMode() const { return fTiedMode; }

    /// Where the input cursor goes after a click into the gap before the note at aIndex.
    virtual int InputCursorIndexFor(const tVoiceEdit&, int aIndex) const { return aIndex; }
    void ProcessInstEvent(iInstrument& aSender, tInstEvent aEvent, const tInstMsgData& aData) override;
    void DoInstrumentLeave(iInstrument& aSender) override;
    void DoInstrumentMouseDown(iInstrument& aSender, const tNotePtr& aNote, bool aIsTonePlay) override;
    void DoInstrumentMouseUp(iInstrument& aSender, const tNotePtr& aNote, bool aIsToneStop) override;
    void DoInstrumentMouseDownOnNote(iInstrument& aSender, const tNotePtr& aNote) override;
    void DoInstrumentMouseMoveOnNote(iInstrument& aSender, const tNotePtr& aNote) override;
    void DoInstrumentStaffCursorUpdate(iInstrument& aSender, const tInputCursorInfo& aInfo) override;
    void DoInstrumentNoteValueChange(iInstrument& aSender) override;
    void DoInstrumentAccidentalChange(iInstrument& aSender, const tAccidental& aAccidental) override;
    void DoInstrumentPlaySelected(iInstrument& aSender, const tPlaySelectedInfo& aInfo) override;
    void DoInstrumentMidiNoteOn(iInstrument& aSender, const tMidiInputInfo& aInfo) override;
    void DoInstrumentMidiNoteOff(iInstrument& aSender, const tMidiInputInfo& aInfo) override;
    void DoInstrumentMultipleChoiceClick(iInstrument& aSender, tInstEvent aEvent,
                                         const tMultipleChoiceOptionPtr& aOption) override;

private:
    void PlaceHoverTone();
    void NotifyPlacedToneChanged();
    void ClearHoverToneMarks();
    void StartStopNoteArrayUndoSequence(const tVoiceEditPtr& aVoice, const tInputCursor& aCursor,
                                        const tVoiceChanges& aChanges);
    bool StartDragOrInsert(const iInstrument& aSender);
    void WriteOption(tVoiceEdit& aVoice, const tMultipleChoiceOption& aOption);
    void DropRepeatsOfGivenTones(const tVoiceEdit& aVoice);

    template <class... A>
    auto ToolHandler(void (tMngrEditVoice::*aHandler)(A...));
    void SendToolbarEvent(tToolbarEventType aEvent);
    void DragToneNoteValueChanged(tNoteValue aValue);
    void DragToneNoteTypeChanged(tNoteType aType);
    void DragToneIsARestChanged(bool aIsRest);
    void DragToneTiedChanged(bool aTied);
    void EraserChanged(bool aIsOn);
    void PlayCursorSet(bool aIsOn);
    void PlayCursorRewind();
    void AccidentalChanged(int aValue);
    tNoteValue LongestNoteValue() const;
    void OfferTools(const tVoiceEdit& aVoice);
    void ResetToolbar(const tNotePtr& aNote, tNoteValue aNoteValue);
    void SetLimitedAbsoluteAccidental(tNote& aNote) const;
    void SpellHoverStep(int aStep);

    std::shared_ptr<tVoiceListEdit> fEditVoiceList;
    std::optional<tPlacedTone> fPlacedTone;
    tUndoStack fUndoStack{cUndoDepth};
    std::weak_ptr<tNote> fStaffHoverNote;  ///< carries `opHovered`
    tInstrumentType fHoverToneSource = tInstrumentType::instNotSet;
    tAccidental fCursorAccidental{tAccidentalUse::auCursor};
    tToneInsertion fToneInsertion = tToneInsertion::tiToggleOne;
    tInstEventSet fMultipleChoiceEvaluateEvents_Stored{tInstEvent::ieMultipleChoiceClickPrimary};
    bool fTiedMode = false;
    bool fUndoEnabled = false;
    tVMNoteToolbar* fVMNoteToolbar = nullptr;
    tSubscription fToolbarDestroyed;
    tDeferredCalls fToolHandlers;
};
