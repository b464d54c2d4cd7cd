#pragma once

#include "answers/managers/mngr_edit_voice.h"

/// Edits an answer that is a set of tones: an interval, a chord or a scale. A release adds its tone or, when the
/// answer has it already, may take it away.
class tMngrUntimedCursor : public tMngrEditVoice {
public:
    tMngrUntimedCursor() { fMidiMode = tMidiMode::mmChordScale; }

    void AddInterval(int aScaleDegree) override;

protected:
    int InputCursorIndexFor(const tVoiceEdit& aVoice, int) const override { return aVoice.Count(); }
    void DoInstrumentMouseDown(iInstrument& aSender, const tNotePtr& aNote, bool aIsTonePlay) override;
    void DoInstrumentMouseUp(iInstrument& aSender, const tNotePtr& aNote, bool aIsToneStop) override;

private:
    tNoteList NotesOfTone(int aTone) const;
    void AppendNote(const tNotePtr& aNote, bool aAddUndo);
    void RemoveNotes(const tNoteList& aNotes);
    void ApplyRelease(const iInstrument& aSender, tToneInsertion aMode);
    void ToggleOne(const iInstrument& aSender);
    void ToggleTwo(const iInstrument& aSender);
    void ToggleTwoOnGuitar(tNoteList aPair);
};

/// Edits one chord of the music library. It has a callback in place of an exercise.
class tMngrUntimedChordEdit final : public tMngrUntimedCursor {
public:
    using tMngrUntimedCursor::SetVoiceList;
    /// Gets `meVoiceChanged` after every edit.
    void SetCallback(tExerciseProc aExerciseProc) { SetExerciseProc(std::move(aExerciseProc)); }
    /// These two only warn.
    void RegisterExercise(const void*, tExerciseProc, std::shared_ptr<tVoiceListStaff>) override;
    void UnregisterExercise(const void*) override;

private:
    bool NeedsExercise() const override { return false; }
};
