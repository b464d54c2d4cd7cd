#pragma once

#include "sound/midi/midi_out.h"

#include <cstdint>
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
    std::uint32_t Event;  ///< a `tMidiData`, or the low half of a beat's word
};

/// A playback as events with absolute positions, which can be turned into tracks from any position on.
class tMidiPlayerEventList {
public:
    void Add(const tMidiPlayerEvent& aEvent) { fEvents.push_back(aEvent); }
    void ClearList() { *this = {}; }

    bool HasLeadIn() const { return fHasLeadIn; }
    void SetHasLeadIn(bool aValue) { fHasLeadIn = aValue; }
    int LeadInLength() const { return fLeadInLength; }
    /// Makes all that is there the lead-in: moves it before position 0, and renumbers its bars.
    void UpdateLeadInLength(int aLength, int aBarNumOffset);
    /// The length of the music, without the lead-in.
    int PlayedLength() const { return fPlayedLength; }
    void SetPlayedLength(int aTicks) { fPlayedLength = aTicks; }

    /// Both lengths together or, while neither is known, the last position.
    int GetLongestTrackDuration() const;
    /// The bar of the last beat; none without beats.
    std::optional<int> GetMetronomeTrackLastNumBar();

    /// Appends the events from aStartPos on to the tracks; -1 stands for the start of the list.
    void ToBufferPlayer(tBufferPlayer& aBufferPlayer, int aStartPos, const tMidiOutPtr& aMidiOut,
                        const tMidiOutPtr& aMetroMidiOut);

private:
    void SortByTrackIndex();

    std::vector<tMidiPlayerEvent> fEvents;
    bool fHasLeadIn = false;
    int fPlayedLength = 0;
    int fLeadInLength = 0;
};
