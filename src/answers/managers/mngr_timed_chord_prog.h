#pragma once

#include "answers/managers/mngr_timed_cursor.h"

class tVoiceChordQuality;

/// Edits a chord progression: roots come from the instruments, qualities from their buttons, both at once from the
/// MIDI keyboard. The staff only selects a chord.
class tMngrTimedChordProg final : public tMngrTimedCursor {
public:
    tMngrTimedChordProg() { fMidiMode = tMidiMode::mmChordProg; }

    void SetShowGrayedRests(bool aValue) override;

private:
    std::shared_ptr<tVoiceChordQuality> ChordVoice() const;
    void WriteChord(const tNotePtr& aChord);
    void PlaySelectedChord(const tVoiceChordQuality& aVoice, const iInstrument* aSender);

    void MoveInputCursorAfterNoteInsert(const iInstrument& aSender) override;
    void PlaySelectedItem(const tVoiceStaff& aVoice) override;
    void PlayMultipleChoiceOption(const tMultipleChoiceOption& aOption) override;
    void SetHoverTone(const tNote& aNote, const iInstrument& aSender) override;
    void DoInstrumentMouseDown(iInstrument& aSender, const tNotePtr& aNote, bool aIsTonePlay) override;
    void DoInstrumentMouseUp(iInstrument& aSender, const tNotePtr& aNote, bool aIsToneStop) override;
    void DoInstrumentMouseDownOnNote(iInstrument&, const tNotePtr&) override {}
    void DoInstrumentMouseMoveOnNote(iInstrument&, const tNotePtr&) override {}
    void DoInstrumentStaffCursorUpdate(iInstrument& aSender, const tInputCursorInfo& aInfo) override;
    void DoInstrumentChordQualityUpdate(iInstrument& aSender, const tChordQualityInfo& aInfo) override;
    void DoInstrumentMidiNoteOn(iInstrument& aSender, const tMidiInputInfo& aInfo) override;
    void DoInstrumentMidiNoteOff(iInstrument& aSender, const tMidiInputInfo& aInfo) override;
};
