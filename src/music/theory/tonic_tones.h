#pragma once

#include "music/file_vocabulary.h"
#include "music/music_defs.h"

#include <memory>

class tKey;
class tNoteList;
class tTimeSignature;

/// The notes that establish a key before a question, in two forms: as they are played, and as the staff shows them,
/// each pitch once, stacked in parentheses before the first bar. A part of `tKey`, which is the way to use it.
class tTonicTones {
public:
    tTonicTones();
    /// The notes belong to one staff and one playback, so a copy starts without any.
    tTonicTones(const tTonicTones&);
    tTonicTones& operator=(const tTonicTones&);
    ~tTonicTones();

    /// The key has changed: the shown notes are made anew when they are next asked for.
    void Invalidate() { fIsCurrent = false; }
    tNoteList& Shown(const tKey& aKey);
    const tNoteList& Played() const { return *fPlayed; }
    bool IsPlaying() const { return fIsPlaying; }

    /// Lays the played notes out from a bar on, and answers the number of bars that they fill.
    int Place(const tKey& aKey, const tTimeSignature& aMeter, int aFirstBar);
    void MoveByBars(int aBars);
    /// Shows and selects the notes that sound at a position, in ticks from bar 0.
    void ShowSounding(const tKey& aKey, int aPosition, int aBarLength);
    /// Shows the tonic alone, with nothing selected.
    void ShowResting(const tKey& aKey, bool aIsPlaying);
    /// While hidden none of the notes is shown, until either of the two above shows them again.
    void SetHidden(const tKey& aKey, bool aHidden);

private:
    std::unique_ptr<tNoteList> fShown;
    std::unique_ptr<tNoteList> fPlayed;
    bool fIsCurrent = false;
    bool fIsPlaying = false;
    bool fIsHidden = false;
};
