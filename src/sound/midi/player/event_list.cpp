#include "sound/midi/player/event_list.h"

#include "sound/midi/buffer_player.h"
#include "sound/midi/player_beat.h"

#include <algorithm>
#include <utility>

using enum tEventListEventType;

void tMidiPlayerEventList::UpdateLeadInLength(int aLength, int aBarNumOffset)
{
    fLeadInLength = aLength;
    for (tMidiPlayerEvent& lEvent : fEvents) {
        lEvent.Pos -= aLength;
        if (lEvent.EventType == eetCallback) {
            tPlayerBeat lBeat = tPlayerBeat::Unpack(lEvent.Event);
            lBeat.BarNum += aBarNumOffset;
            lEvent.Event = lBeat.Pack();
        }
    }
}

int tMidiPlayerEventList::GetLongestTrackDuration() const
{
    if (fPlayedLength > 0 || fLeadInLength > 0)
        return fLeadInLength + fPlayedLength;
    int lLast = 0;
    for (const tMidiPlayerEvent& lEvent : fEvents)
        lLast = std::max(lLast, lEvent.Pos);
    return lLast;
}

std::optional<int> tMidiPlayerEventList::GetMetronomeTrackLastNumBar()
{
    SortByTrackIndex();
    const auto lLast = std::ranges::find(fEvents.rbegin(), fEvents.rend(), eetCallback, &tMidiPlayerEvent::EventType);
    return lLast != fEvents.rend() ? std::optional(tPlayerBeat::Unpack(lLast->Event).BarNum) : std::nullopt;
}

/// Stable, or the end of a note could come after the start of its repetition and cut that off.
void tMidiPlayerEventList::SortByTrackIndex()
{
    std::ranges::stable_sort(fEvents, {},
                             [](const tMidiPlayerEvent& aEvent) { return std::pair(aEvent.TrackIndex, aEvent.Pos); });
}

void tMidiPlayerEventList::ToBufferPlayer(tBufferPlayer& aBufferPlayer, int aStartPos, const tMidiOutPtr& aMidiOut,
                                          const tMidiOutPtr& aMetroMidiOut)
{
    SortByTrackIndex();
    const int lStart = aStartPos != -1 ? aStartPos : fHasLeadIn ? -fLeadInLength : 0;
    for (auto lEvent = fEvents.begin(); lEvent != fEvents.end();) {
        const int lTrack = lEvent->TrackIndex;
        int lReached = lStart;
        const auto lWaitUntil = [&](int aPos) {
            if (aPos > lReached)
                aBufferPlayer.PutWait(lTrack, aPos - std::exchange(lReached, aPos));
        };

        int lEnd = fPlayedLength;
        for (; lEvent != fEvents.end() && lEvent->TrackIndex == lTrack; ++lEvent) {
            if (lEvent->Pos < lStart)
                continue;
            lWaitUntil(lEvent->Pos);
            if (lEvent->EventType == eetCallback)
                aBufferPlayer.PutBeat(lTrack, static_cast<std::int32_t>(lEvent->Event));
            else
                aBufferPlayer.PutMidi(lTrack, lEvent->EventType == eetEvent ? aMidiOut : aMetroMidiOut,
                                      tMidiData(lEvent->Event));
            lEnd = lEvent->Pos < 0 ? 0 : fPlayedLength;
        }
        lWaitUntil(lEnd);
    }
}
