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
///
/// Notes and beats are placed at positions, which the buffer ignores: it appends. What is written one after another,
/// with `Put` and `PutRest`, goes to the end of the track in both modes.
class tTrackWriter {
public:
    /// aEventList is null in buffer mode.
    tTrackWriter(tBufferPlayer& aBuffer, tMidiPlayerEventList* aEventList, int aTrackIndex, tMidiOutPtr aMidiOut);

    /// The same track, for the notes of one voice: the event list tells them apart by its id.
    tTrackWriter ForVoice(int aVoiceId) const;

    bool UsesEventList() const { return fEventList != nullptr; }
    int AttackOffset() const { return fBuffer.TrackMidiAttackOffset(fTrackIndex); }

    // These follow the mode. The buffer appends, wherever the first position lies; the event list needs no rests.
    void AddBeat(std::int32_t aBeatWord, int aPosition) const;
    void AddNote(tMidiData aNoteOn, int aPosition, int aLength) const;
    /// They may overlap; those that end together end in the order given.
    void AddNotes(std::span<const tPlacedNote> aNotes) const;
    /// Only the buffer needs it.
    void AddRest(int aTicks) const;
    /// The event list's track reaches so far, as after a beat of that length.
    void Reach(int aPosition) const;

    // One after another, at the end of the track.
    /// Where the track ends: the buffer's ticks, or the event list's `TrackEnd`.
    int End() const;
    void Put(tMidiData aMessage) const;
    /// Nothing for a length below 1.
    void PutRest(int aTicks) const;
    /// Takes the track's last rest, or the end of the event list's track, back by so much. False when it has none
    /// that long.
    bool RemoveTime(int aTicks) const;

private:
    tBufferPlayer& fBuffer;
    tMidiPlayerEventList* fEventList;
    int fTrackIndex;
    tMidiOutPtr fMidiOut;
    int fVoiceId = -1;
};
