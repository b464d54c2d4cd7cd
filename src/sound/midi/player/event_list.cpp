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
        // All of it from the start on, whatever was converted before.
        for (; lEvent != fEvents.end() && lEvent->TrackIndex == lTrack; ++lEvent)
            lEvent->Converted = false;
        WriteTrack(aBufferPlayer, lTrack, lStart, lMusicEnd, lMusicEnd, aMidiOut, aMetroMidiOut);
    }
}

void tMidiPlayerEventList::AddedToBufferPlayer(tBufferPlayer& aBufferPlayer, int aStartPos, const tMidiOutPtr& aMidiOut,
                                               const tMidiOutPtr& aMetroMidiOut)
{
    SortByTrackIndex();
    const int lStart = aStartPos != -1 ? aStartPos : StartPosition();
    // Every track with events or rests has an end.
    for (const auto& [lTrack, lEnd] : fTrackEnds) {
        const auto lConverted = fConvertedEnds.find(lTrack);
        WriteTrack(aBufferPlayer, lTrack, lConverted != fConvertedEnds.end() ? lConverted->second : lStart, lEnd,
                   std::nullopt, aMidiOut, aMetroMidiOut);
    }
}

void tMidiPlayerEventList::ForgetConverted()
{
    fConvertedEnds.clear();
    for (tMidiPlayerEvent& lEvent : fEvents)
        lEvent.Converted = false;
}

void tMidiPlayerEventList::WriteTrack(tBufferPlayer& aBufferPlayer, int aTrack, int aFrom, int aEnd,
                                      std::optional<int> aMusicEnd, const tMidiOutPtr& aMidiOut,
                                      const tMidiOutPtr& aMetroMidiOut)
{
    int lReached = aFrom;
    const auto lWaitUntil = [&](int aPos) {
        if (aPos > lReached)
            aBufferPlayer.PutWait(aTrack, aPos - std::exchange(lReached, aPos));
    };
    int lEnd = aEnd;
    const auto lFirst = std::ranges::lower_bound(fEvents, aTrack, {}, &tMidiPlayerEvent::TrackIndex);
    for (auto lEvent = lFirst; lEvent != fEvents.end() && lEvent->TrackIndex == aTrack; ++lEvent) {
        if (lEvent->Pos < aFrom || lEvent->Converted)
            continue;
        lWaitUntil(lEvent->Pos);
        if (lEvent->EventType == eetCallback)
            aBufferPlayer.PutBeat(aTrack, static_cast<std::int32_t>(lEvent->Event));
        else
            aBufferPlayer.PutMidi(aTrack, lEvent->EventType == eetEvent ? aMidiOut : aMetroMidiOut,
                                  tMidiData(lEvent->Event));
        lEvent->Converted = true;
        if (aMusicEnd)
            lEnd = lEvent->Pos < 0 ? std::max(0, TrackEnd(aTrack)) : *aMusicEnd;
    }
    lWaitUntil(lEnd);
    fConvertedEnds[aTrack] = lReached;
}
