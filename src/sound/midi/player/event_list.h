#pragma once

#include "sound/midi/midi_out.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class tBufferPlayer;

enum class tEventListEventType : std::uint8_t {
    eetEvent,     ///< a message of the music
    eetCallback,  ///< a beat
    eetMetronome  ///< a message of a click
};

struct tMidiPlayerEvent {
    int TrackIndex;
    int Pos;  ///< ticks from the start of the music; negative in the lead-in
    tEventListEventType EventType;
    std::uint32_t Event;     ///< a `tMidiData`, or the low half of a beat's word
    int VoiceId = -1;        ///< of the voice that sounds it; -1 for beats, clicks and the lead-in
    bool Converted = false;  ///< in the buffer player's tracks already
};

/// A playback as events with absolute positions, which can be turned into tracks from any position on.
class tMidiPlayerEventList {
public:
    void Add(const tMidiPlayerEvent& aEvent);
    /// In the order in which they were added, until they are turned into tracks.
    const std::vector<tMidiPlayerEvent>& Events() const { return fEvents; }
    void ClearList() { *this = {}; }

    /// How far a track reaches: its last event, or a rest that follows it. What is written one after another goes
    /// there. 0 for a track without events.
    int TrackEnd(int aTrackIndex) const;
    /// A rest, or the end of a beat, that reaches so far.
    void Reach(int aTrackIndex, int aPosition);
    /// Takes the end of the track back, for what is to start earlier. False when that would lie before the list's
    /// start.
    bool TakeBack(int aTrackIndex, int aTicks);
    /// The tracks of the music that have events or rests; at least the first one.
    std::vector<int> MusicTracks() const;

    bool HasLeadIn() const { return fHasLeadIn; }
    void SetHasLeadIn(bool aValue) { fHasLeadIn = aValue; }
    int LeadInLength() const { return fLeadInLength; }
    /// Makes all that is there the lead-in: moves it before position 0, and renumbers its bars.
    void UpdateLeadInLength(int aLength, int aBarNumOffset);
    /// The length of the music, without the lead-in.
    int PlayedLength() const { return fPlayedLength; }
    void SetPlayedLength(int aTicks) { fPlayedLength = aTicks; }

    /// The lead-in and the music, as far as the longest track or the played length reaches.
    int GetLongestTrackDuration() const;
    /// The music's end: the played length, or a track that reaches further.
    int MusicEnd() const;
    /// The bar of the last beat; none without beats.
    std::optional<int> GetMetronomeTrackLastNumBar();

    /// Appends the events from aStartPos on to the tracks; -1 stands for the start of the list.
    void ToBufferPlayer(tBufferPlayer& aBufferPlayer, int aStartPos, const tMidiOutPtr& aMidiOut,
                        const tMidiOutPtr& aMetroMidiOut);
    /// Appends only what was added since the last conversion, each track going on where its conversion ended, so that
    /// what the buffer player's tracks got in between stays between. A track that was not converted yet starts at
    /// aStartPos, as in `ToBufferPlayer`. No track is padded beyond its own end: in the buffer they need not end
    /// together.
    void AddedToBufferPlayer(tBufferPlayer& aBufferPlayer, int aStartPos, const tMidiOutPtr& aMidiOut,
                             const tMidiOutPtr& aMetroMidiOut);
    /// The buffer player's tracks were cleared: the next conversion takes every event again.
    void ForgetConverted();

private:
    void SortByTrackIndex();
    /// Writes the track's events from aFrom on that are not converted yet, and waits until aEnd, or until the music's
    /// end (aMusicEnd) after an event of the music.
    void WriteTrack(tBufferPlayer& aBufferPlayer, int aTrack, int aFrom, int aEnd, std::optional<int> aMusicEnd,
                    const tMidiOutPtr& aMidiOut, const tMidiOutPtr& aMetroMidiOut);

    int StartPosition() const { return fHasLeadIn ? -fLeadInLength : 0; }

    std::vector<tMidiPlayerEvent> fEvents;
    std::map<int, int> fTrackEnds;
    std::map<int, int> fConvertedEnds;  ///< by track: how far its conversion reached
    bool fHasLeadIn = false;
    int fPlayedLength = 0;
    int fLeadInLength = 0;
};
