#pragma once

#include "answers/undo/undo_stack.h"
#include "music/theory/accidental.h"
#include "music/voices/voice_defs.h"

class tVoiceListEdit;

/// Where a change was made. The list must outlive the command.
struct tUndoPlace {
    tVoiceListEdit* Voices;
    int VoiceIndex;
    int Index;  ///< of the note or the cursor
};

/// A change at one place of a voice. It knows that place by index, so it holds only while every later change of the
/// voice has been undone. Undoing it also selects the voice.
class tUndoVoiceCommand : public tUndoCommand {
public:
    bool Undo() final;

protected:
    /// aCaller names the command in reports.
    tUndoVoiceCommand(const char* aCaller, tUndoPlace aPlace) : fCaller(aCaller), fPlace(aPlace) {}
    /// aIndex is at most the number of notes.
    virtual bool UndoIn(tVoiceStaff& aVoice, int aIndex) = 0;

private:
    tVoicePtr GetVoice() const;

    const char* fCaller;
    tUndoPlace fPlace;
};

/// The input cursor before it moved.
class tUndoInputCursor final : public tUndoVoiceCommand {
public:
    tUndoInputCursor(tUndoPlace aPlace, tInputCursor aInputCursor)
        : tUndoVoiceCommand("tUndoInputCursor.Undo", aPlace), fInputCursor(aInputCursor)
    {
    }

private:
    bool UndoIn(tVoiceStaff& aVoice, int aIndex) override;

    tInputCursor fInputCursor;
};

/// A note was inserted. The empty slots that an edit adds are recorded like any other note.
class tUndoNoteInsert final : public tUndoVoiceCommand {
public:
    explicit tUndoNoteInsert(tUndoPlace aPlace) : tUndoVoiceCommand("tUndoNoteInsert.Undo", aPlace) {}

private:
    bool UndoIn(tVoiceStaff& aVoice, int aIndex) override;
};

/// A note was removed. It remembers its ties itself, and gets back those whose partners are its neighbours again.
class tUndoNoteRemove final : public tUndoVoiceCommand {
public:
    tUndoNoteRemove(tUndoPlace aPlace, tNotePtr aNote)
        : tUndoVoiceCommand("tUndoNoteRemove.Undo", aPlace), fNote(std::move(aNote))
    {
    }

private:
    bool UndoIn(tVoiceStaff& aVoice, int aIndex) override;

    tNotePtr fNote;
};

/// A note's tone and spelling before they changed.
class tUndoPitchChange final : public tUndoVoiceCommand {
public:
    tUndoPitchChange(tUndoPlace aPlace, int aTone, tAccidentalCode aAccidental)
        : tUndoVoiceCommand("tUndoPitchChange.Undo", aPlace), fTone(aTone), fAccidental(aAccidental)
    {
    }

private:
    bool UndoIn(tVoiceStaff& aVoice, int aIndex) override;

    int fTone;
    tAccidentalCode fAccidental;
};

/// A note's guitar string before it changed.
class tUndoOnStringChange final : public tUndoVoiceCommand {
public:
    tUndoOnStringChange(tUndoPlace aPlace, int aOnString)
        : tUndoVoiceCommand("tUndoOnStringChange.Undo", aPlace), fOnString(aOnString)
    {
    }

private:
    bool UndoIn(tVoiceStaff& aVoice, int aIndex) override;

    int fOnString;
};

/// Whether a note was tied to the one before it. Its tie to the next note is not touched.
class tUndoTieNotes final : public tUndoVoiceCommand {
public:
    tUndoTieNotes(tUndoPlace aPlace, bool aTied) : tUndoVoiceCommand("tUndoTieNotes.Undo", aPlace), fTied(aTied) {}

private:
    bool UndoIn(tVoiceStaff& aVoice, int aIndex) override;

    bool fTied;
};
