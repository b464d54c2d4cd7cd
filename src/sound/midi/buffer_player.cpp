#include "sound/midi/buffer_player.h"

#include "foundation/events.h"
#include "music/music_defs.h"
#include "sound/midi/player/midi_device_events.h"
#include "sound/midi/player_beat.h"

#include <algorithm>
#include <set>

using namespace std::chrono;
using enum tDataTypes;

namespace {

/// What is due this soon is not worth a sleep.
constexpr milliseconds cSamePass{3};
constexpr int cInitialTrackCount = cDefaultTrack + 1;

}  // namespace

tBufferPlayer::tBufferPlayer() : fTracks(cInitialTrackCount) {}

tBufferPlayer::~tBufferPlayer()
{
    Terminate();
}

tPlayBufferTrack& tBufferPlayer::Track(int aTrackIndex)
{
    while (std::ssize(fTracks) <= aTrackIndex)
        fTracks.emplace_back(fTracksFilledTicks);
    return fTracks.at(aTrackIndex);
}

void tBufferPlayer::PutMidi(int aTrackIndex, const tMidiOutPtr& aMidiOut, tMidiData aMessage)
{
    if (!aMidiOut)
        return WarnInternal("tBufferPlayer.PutData: DataType:dtMidi aMidiOut not assigned");
    const std::scoped_lock lLock(fTrackLock);
    Track(aTrackIndex).Put({dtMidi, static_cast<std::int32_t>(aMessage.Word()), aMidiOut});
}

void tBufferPlayer::PutWait(int aTrackIndex, int aTicks)
{
    if (aTicks <= 0)
        return WarnInternal("tBufferPlayer.PutData: DataType:dtTimer Data:%d", aTicks);
    const std::scoped_lock lLock(fTrackLock);
    Track(aTrackIndex).Put({dtTimer, aTicks});
}

void tBufferPlayer::PutBeat(int aTrackIndex, std::int32_t aBeatWord)
{
    const std::scoped_lock lLock(fTrackLock);
    Track(aTrackIndex).Put({dtCall, aBeatWord});
}

bool tBufferPlayer::RemoveTime(int aTrackIndex, int aTicks)
{
    if (!Exists(aTrackIndex))
        return false;
    const std::scoped_lock lLock(fTrackLock);
    return fTracks[aTrackIndex].RemoveTime(aTicks);
}

int tBufferPlayer::TrackCount() const
{
    const std::scoped_lock lLock(fTrackLock);
    return static_cast<int>(fTracks.size());
}

int tBufferPlayer::TrackTime(int aTrackIndex) const
{
    if (!Exists(aTrackIndex)) {
        WarnInternal("tBufferPlayer.GetTrackTickSum: aTrackIndex:%d TrackCount:%d", aTrackIndex, TrackCount());
        return 0;
    }
    const std::scoped_lock lLock(fTrackLock);
    return fTracks[aTrackIndex].TicksAdded();
}

int tBufferPlayer::LongestTrackTime(int aFirstTrack) const
{
    int lLongest = 0;
    for (int lTrack = aFirstTrack; Exists(lTrack); ++lTrack)
        lLongest = std::max(lLongest, TrackTime(lTrack));
    return lLongest;
}

int tBufferPlayer::TrackMidiAttackOffset(int aTrackIndex) const
{
    if (!Exists(aTrackIndex))
        return 0;
    const std::scoped_lock lLock(fTrackLock);
    return fTracks[aTrackIndex].MidiAttackOffset();
}

void tBufferPlayer::SetTrackMidiAttackOffset(int aTrackIndex, int aOffset)
{
    const std::scoped_lock lLock(fTrackLock);
    Track(aTrackIndex).SetMidiAttackOffset(aOffset);
}

void tBufferPlayer::AlignTracks(int aTicks, int aFirstTrack)
{
    for (int lTrack = aFirstTrack; Exists(lTrack); ++lTrack) {
        if (const int lMissing = aTicks - TrackTime(lTrack); lMissing > 0)
            PutWait(lTrack, lMissing);
    }
}

bool tBufferPlayer::ClearAll()
{
    const std::scoped_lock lLock(fTrackLock);
    fIsPlaying = false;
    ++fTimerEpoch;
    fTimerThread.ClearTimerEvents();
    fNewTempo.reset();
    fTracksFilledTicks = 0;
    fTracks.assign(cInitialTrackCount, tPlayBufferTrack());
    return std::exchange(fEndIsUnreported, false);
}

void tBufferPlayer::TimerInit()
{
    const std::scoped_lock lLock(fTrackLock);
    // The note-offs go with the tracks, also those for a device that stays open.
    std::set<tMidiOutPtr> lDevices;
    for (tPlayBufferTrack& lTrack : fTracks) {
        for (const tPlayBufferEvent& lEvent : lTrack.Events()) {
            if (fIsPlaying && lEvent.MidiOut && lDevices.insert(lEvent.MidiOut).second)
                lEvent.MidiOut->AllNotesOff();
        }
        lTrack = tPlayBufferTrack();
    }
    fIsPlaying = false;
    fNewTempo.reset();
    fCallbackDelay = 0;
}

void tBufferPlayer::SetTempo(int aTempo, int aAtTicks)
{
    const std::scoped_lock lLock(fTrackLock);
    const int lTempo = std::max(aTempo, 1);
    if (fIsPlaying) {
        fNewTempo = {lTempo, aAtTicks};
    } else {
        fNewTempo.reset();
        fTempo = lTempo;
    }
}

void tBufferPlayer::SetCallbackDelay(int aDelayMs)
{
    if (aDelayMs < 0)
        WarnInternal("tBufferPlayer.SetCallbackDelay: Value:%d < 0", aDelayMs);
    fCallbackDelay = std::max(aDelayMs, 0);
}

void tBufferPlayer::PlayStart()
{
    const std::scoped_lock lLock(fTrackLock);
    if (fIsPlaying.exchange(true))
        return;
    ++fTimerEpoch;
    if (fMetronomePulses)
        ++fPlaybackNumber;
    fEndIsUnreported = true;
    for (tPlayBufferTrack& lTrack : fTracks)
        lTrack.ResetPlaying();
    SetOrigin(0);
    PlayFrom(0);
}

/// Sends what is due at that tick and just after it, and sets the timer for what follows.
void tBufferPlayer::PlayFrom(int aTicks)
{
    Guarded("tBufferPlayer.TimeCallBack", [&] {
        while (const std::optional<int> lNext = fIsPlaying ? SendDueEvents(aTicks) : std::nullopt) {
            if (fNewTempo && aTicks >= fNewTempo->AtTicks) {
                fTempo = std::exchange(fNewTempo, std::nullopt)->Tempo;
                SetOrigin(aTicks);
            }
            aTicks = *lNext;
            // Reckoned from the origin, so that neither rounding nor a late wake-up adds up.
            if (const microseconds lDue = fOrigin + TimeOf(aTicks); lDue - Clock().Elapsed() > cSamePass)
                return RunAt(lDue, [this, aTicks] { PlayFrom(aTicks); });
        }
        Finish();
    });
}

/// Answers the tick of the next events; none when every track is finished.
std::optional<int> tBufferPlayer::SendDueEvents(int aTicks)
{
    tMidiDeviceEvents lMessages;
    std::optional<int> lNext;
    for (tPlayBufferTrack& lTrack : fTracks) {
        const bool lMute = &lTrack == &fTracks[cMetronomeTrack] && !fMetronomeSound;
        const auto lOnEvent = [&](const tPlayBufferEvent& aEvent) {
            if (aEvent.DataType == dtCall)
                ReportBeat(aEvent.Data, lTrack.PlayedTicks());
            else if (const tMidiData lMessage(aEvent.Data); !(lMute && lMessage.IsNoteOn()))
                lMessages.AddEvent(*aEvent.MidiOut, lMessage);
        };
        if (!lTrack.IsFinished() && lTrack.PlayedTicks() < aTicks) {
            WarnInternal("tBufferPlayer.TimeCallBack: Track is behind: lTrack.PlayedTicks:%d lPlayedTicksNow%d",
                         lTrack.PlayedTicks(), aTicks);
        }
        while (!lTrack.IsFinished() && lTrack.PlayedTicks() <= aTicks)
            lTrack.Advance(lOnEvent);
        if (!lTrack.IsFinished())
            lNext = std::min(lNext.value_or(lTrack.PlayedTicks()), lTrack.PlayedTicks());
    }
    lMessages.SendAllEvents();
    return lNext;
}

void tBufferPlayer::ReportBeat(std::int32_t aBeatWord, int aTicks)
{
    const bool lHasMeter = aBeatWord > cExerciseCount;
    if (aBeatWord < 0 || !(lHasMeter || fMetronomePulses))
        return;
    const std::uint64_t lWord = static_cast<std::uint64_t>(aTicks) << 32 | static_cast<std::uint32_t>(aBeatWord);
    AfterCallbackDelay([this, lWord, lPlayback = fPlaybackNumber.load()] { QueueBeat(lWord, lPlayback); });
}

void tBufferPlayer::Finish()
{
    fEndIsUnreported = fMetronomePulses;
    if (fEndIsUnreported) {
        AfterCallbackDelay([this, lWord = EndWord(cBeatFinished), lPlayback = fPlaybackNumber.load()] {
            fEndIsUnreported = false;
            QueueBeat(lWord, lPlayback);
        });
    }
    fIsPlaying = false;
}

/// Makes this moment the time of that tick.
void tBufferPlayer::SetOrigin(int aTicks)
{
    const milliseconds lPlayed = TimeOf(aTicks);
    fOrigin = Clock().Elapsed() - lPlayed;
    fTimePlayBegin = OSGetTickCount() - static_cast<int>(lPlayed.count());
}

milliseconds tBufferPlayer::TimeOf(int aTicks) const
{
    return milliseconds(Round(TicksToMilliseconds(aTicks, fTempo)));
}

/// The call runs under the track lock, unless the playback has been cleared or restarted by then.
void tBufferPlayer::RunAt(microseconds aMoment, std::function<void()> aCall)
{
    fTimerThread.SetTimeEventAt(aMoment, fTimerEpoch, [this, lCall = std::move(aCall)](std::uint64_t aEpoch) {
        const std::scoped_lock lLock(fTrackLock);
        if (aEpoch == fTimerEpoch)
            lCall();
    });
}

void tBufferPlayer::AfterCallbackDelay(std::function<void()> aCall)
{
    if (const milliseconds lDelay(fCallbackDelay); lDelay > 0ms)
        RunAt(Clock().Elapsed() + lDelay, std::move(aCall));
    else
        aCall();
}

void tBufferPlayer::PostCallBackPlayingAborted()
{
    if (fOnPlayerCallback && fMetronomePulses)
        QueueBeat(EndWord(cBeatAborted), fPlaybackNumber);
}

void tBufferPlayer::QueueBeat(std::uint64_t aWord, std::uint64_t aPlayback)
{
    fQueuedBeats.Post([this, aWord, aPlayback, lTimeStamp = OSGetTickCount()] {
        if (aPlayback == fPlaybackNumber)
            CallIfSet(fOnPlayerCallback, aWord, lTimeStamp);
    });
}

std::uint32_t tBufferPlayer::EndWord(int aBeat) const
{
    return tPlayerBeat{.CallingID = fCallingExerciseID, .BarNum = -1, .CurrentBeat = aBeat}.Pack();
}
