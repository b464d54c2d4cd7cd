#pragma once

#include "music/voices/note.h"

#include <span>
#include <vector>

// The passes by which a voice engraves itself, in the order in which they run. Each is linear in the notes.

class tSystem;
class tTimeSignature;

/// The notes that start together: a block chord, a single note or a rest.
struct tNoteColumn {
    std::span<const tNotePtr> Notes;
    int Start;  ///< ticks from the start of the voice
    int Length;

    /// The note that stands for the column in matters of rhythm.
    tNote& Last() const { return *Notes.back(); }
    int End() const { return Start + Length; }
};
using tNoteColumns = std::vector<tNoteColumn>;

/// Gives every note its position and its place in its tuplet. The columns refer to aNotes.
tNoteColumns PlaceInTime(const tNoteList& aNotes, bool aBlockChords, const tTimeSignature& aMeter);

/// Sets `LastIn` and `opFillsBar`.
void MarkBarEnds(const tNoteColumns& aColumns, const tTimeSignature& aMeter);

/// Sets the beam groups, `opLastInSubGroup` and `opRSnip`.
void BeamNotes(const tNoteColumns& aColumns, const tTimeSignature& aMeter);

/// Sets the played lengths and times.
void TimePlayback(const tNoteColumns& aColumns, const tTimeSignature& aMeter, bool aSwing8th, bool aSwing16th,
                  int aTempo);

/// Where a voice's notes go. Without a system every stave counts as a treble stave.
struct tStavePlacement {
    const tSystem* System = nullptr;
    int DestStave = 0;
    bool AllowShifting = false;

    int StaveOf(const tNote& aNote) const;
};

/// Sets each note's stave. A rest stays on the stave of the note before it.
void AssignStaves(const tNoteList& aNotes, const tStavePlacement& aPlacement);

/// Gives each beam group, and each chord on one stave, one direction: away from its note furthest from the middle line.
void DirectStems(const tNoteList& aNotes, const tSystem* aSystem, tStemDirectionSetting aSetting);
