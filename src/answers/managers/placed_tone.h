#pragma once

#include "music/voices/voice_edit.h"

/// The pitch that a note had before it followed a note that it is tied to.
struct tFormerPitch {
    tNotePtr Note;
    int Tone;
    tAccidentalCode Accidental;
    int ScaleDegree;
};
using tFormerPitches = std::vector<tFormerPitch>;

/// Gives every note that is tied to aNote, directly or through others, its pitch. Answers those that have changed.
tFormerPitches SyncTiedNotes(const tNote& aNote);

/// The hover tone on loan to a voice, so that the answer shows what a drag would write. Nothing of it lasts:
/// destroying it leaves the voice as it was, with its notes, ties, tied pitches and cursor.
class tPlacedTone {
public:
    /// Puts the note itself in at the input cursor, unless the voice refuses it.
    tPlacedTone(std::shared_ptr<tVoiceEdit> aVoice, tNotePtr aNote);
    Q_DISABLE_COPY_MOVE(tPlacedTone)
    ~tPlacedTone();

    bool IsInVoice() const { return !fChanges.IsEmpty(); }
    /// Call it when the note has got another pitch.
    void PitchChanged();

private:
    void Restore();

    const std::shared_ptr<tVoiceEdit> fVoice;
    const tNotePtr fNote;
    const tInputCursor fCursor;
    const tVoiceChanges fChanges;
    tFormerPitches fFormerPitches;
};
