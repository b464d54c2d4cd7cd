#include "sound/midi/player/event_list.h"

#include "sound/midi/buffer_player.h"
#include "sound/midi/player_beat.h"

#include <algorithm>
#include <utility>

using enum tEventListEventType;

void tMidiPlayerEventList::Add(const tMidiPlayerEvent& aEvent)
{
    fEvents.push_back(aEvent);
    Reach(aEvent.TrackIndex, aEvent.Pos);
}

int tMidiPlayerEventList::TrackEnd(int aTrackIndex) const
{
    const auto lEnd = fTrackEnds.find(aTrackIndex);
    return lEnd != fTrackEnds.end() ? lEnd->second : 0;
}

void tMidiPlayerEventList::Reach(int aTrackIndex, int aPosition)
{
    const auto [lEnd, lIsNew] = fTrackEnds.try_emplace(aTrackIndex, aPosition);
    if (!lIsNew)
        lEnd->second = std::max(lEnd->second, aPosition);
}

bool tMidiPlayerEventList::TakeBack(int aTrackIndex, int aTicks)
{
    const int lEnd = TrackEnd(aTrackIndex) - aTicks;
    if (lEnd < StartPosition())
        return false;
    fTrackEnds[aTrackIndex] = lEnd;
    return true;
}

std::vector<int> tMidiPlayerEventList::MusicTracks() const
{
    std::vector<int> lTracks{cDefaultTrack};
    for (const auto& [lTrack, lEnd] : fTrackEnds) {
        if (lTrack > cDefaultTrack)
            lTracks.push_back(lTrack);
    }
    return lTracks;
}

int tMidiPlayerEventList::MusicEnd() const
{
    int lEnd = fPlayedLength;
    for (const auto& [lTrack, lTrackEnd] : fTrackEnds)
        lEnd = std::max(lEnd, lTrackEnd);
    return lEnd;
}

void tMidiPlayerEventList::UpdateLeadInLength(int aLength, int aBarNumOffset)
{
    fLeadInLength = aLength;
    for (auto& [lTrack, lEnd] : fTrackEnds)
        lEnd -= aLength;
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
    return fLeadInLength + MusicEnd();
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
    const int lStart = aStartPos != -1 ? aStartPos : StartPosition();
    // All tracks end together, as the buffer's are aligned.
    const int lMusicEnd = MusicEnd();
    for (auto lEvent = fEvents.begin(); lEvent != fEvents.end();) {
        const int lTrack = lEvent->TrackIndex;
        int lReached = lStart;
        const auto lWaitUntil = [&](int aPos) {
            if (aPos > lReached)
                aBufferPlayer.PutWait(lTrack, aPos - std::exchange(lReached, aPos));
        };

        int lEnd = lMusicEnd;
        for (; lEvent != fEvents.end() && lEvent->TrackIndex == lTrack; ++lEvent) {
            if (lEvent->Pos < lStart)
                continue;
            lWaitUntil(lEvent->Pos);
            if (lEvent->EventType == eetCallback)
                aBufferPlayer.PutBeat(lTrack, static_cast<std::int32_t>(lEvent->Event));
            else
                aBufferPlayer.PutMidi(lTrack, lEvent->EventType == eetEvent ? aMidiOut : aMetroMidiOut,
                                      tMidiData(lEvent->Event));
            lEnd = lEvent->Pos < 0 ? std::max(0, TrackEnd(lTrack)) : lMusicEnd;
        }
        lWaitUntil(lEnd);
    }
}
