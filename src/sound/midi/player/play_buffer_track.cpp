#include "sound/midi/player/play_buffer_track.h"

#include <algorithm>

using enum tDataTypes;

tPlayBufferTrack::tPlayBufferTrack(int aFilledTicks)
{
    if (aFilledTicks > 0) {
        Put({dtTimer, aFilledTicks});
        Advance({});
    }
}

void tPlayBufferTrack::Put(tPlayBufferEvent aEvent)
{
    if (aEvent.DataType == dtTimer)
        fAddedTicks += aEvent.Data;
    fEvents.push_back(std::move(aEvent));
}

bool tPlayBufferTrack::RemoveTime(int aTicks)
{
    const auto lWait = std::ranges::find(fEvents.rbegin(), fEvents.rend(), dtTimer, &tPlayBufferEvent::DataType);
    if (lWait == fEvents.rend() || lWait->Data < aTicks)
        return false;
    fAddedTicks -= aTicks;
    lWait->Data -= aTicks;
    if (lWait->Data == 0) {
        const auto lFollowing = fEvents.erase(std::prev(lWait.base()));
        if (static_cast<std::size_t>(lFollowing - fEvents.begin()) < fNextEventIndex)
            --fNextEventIndex;
    }
    return true;
}

void tPlayBufferTrack::ResetPlaying()
{
    fNextEventIndex = 0;
    fPlayedTicks = 0;
    fIsFinished = false;
}

void tPlayBufferTrack::Advance(const std::function<void(const tPlayBufferEvent&)>& aOnEvent)
{
    while (fNextEventIndex < fEvents.size()) {
        const tPlayBufferEvent& lEvent = fEvents[fNextEventIndex++];
        if (lEvent.DataType == dtTimer) {
            fPlayedTicks += lEvent.Data;
            return;
        }
        aOnEvent(lEvent);
    }
    fIsFinished = true;
}
