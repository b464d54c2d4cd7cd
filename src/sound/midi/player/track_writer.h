#pragma once

#include "sound/midi/buffer_player.h"
#include "sound/midi/player/event_list.h"

#include <span>

struct tPlacedNote {
    tMidiData NoteOn;
    int Position;
    int Length;
};

/// Writes one track in either building mode: in order of time into the buffer, or by position into the event list.
/// A note-off repeats the velocity of its note-on.
class tTrackWriter {
public:
    /// aEventList is null in buffer mode.
    tTrackWriter(tBufferPlayer& aBuffer, tMidiPlayerEventList* aEventList, int aTrackIndex, tMidiOutPtr aMidiOut);

    bool UsesEventList() const { return fEventList != nullptr; }
    int AttackOffset() const { return fBuffer.TrackMidiAttackOffset(fTrackIndex); }

    // These follow the mode. The buffer appends, wherever the first position lies; the event list needs no rests.
    void AddBeat(std::int32_t aBeatWord, int aPosition) const;
    void AddNote(tMidiData aNoteOn, int aPosition, int aLength) const;
    /// In the order of their positions. They may overlap.
    void AddNotes(std::span<const tPlacedNote> aNotes) const;
    void AddRest(int aTicks) const;

    // These append to the buffer, whatever the mode.
    void Put(tMidiData aMessage) const { fBuffer.PutMidi(fTrackIndex, fMidiOut, aMessage); }
    void PutNoteOff(tMidiData aNoteOn) const;
    /// Nothing for a length below 1.
    void PutRest(int aTicks) const;

private:
    tBufferPlayer& fBuffer;
    tMidiPlayerEventList* fEventList;
    int fTrackIndex;
    tMidiOutPtr fMidiOut;
};
