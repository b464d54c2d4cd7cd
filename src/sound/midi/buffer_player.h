#pragma once

#include "foundation/basic_defs.h"
#include "foundation/deferred.h"
#include "foundation/timer_thread.h"
#include "sound/midi/midi_out.h"
#include "sound/midi/player/play_buffer_track.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <vector>

/// Carries the beats and the clicks.
inline constexpr int cMetronomeTrack = 0;
/// The first track of the music.
inline constexpr int cDefaultTrack = 1;

/// Plays tracks of MIDI messages, waits and beats against the clock. Messages leave on a timer thread, however busy
/// the main thread is, and beats are queued to the main thread. Tracks may be extended while they play.
///
/// Call it from the main thread. Tempos count quarter notes per minute.
class tBufferPlayer {
public:
    tBufferPlayer();
    ~tBufferPlayer();

    // Filling the tracks. A track that does not exist yet is created, with those before it.
    void PutMidi(int aTrackIndex, const tMidiOutPtr& aMidiOut, tMidiData aMessage);
    /// The wait must be above 0.
    void PutWait(int aTrackIndex, int aTicks);
    void PutBeat(int aTrackIndex, std::int32_t aBeatWord);
    /// Shortens the track's last wait, if it is that long.
    bool RemoveTime(int aTrackIndex, int aTicks);

    int TrackCount() const;
    bool Exists(int aTrackIndex) const { return aTrackIndex >= 0 && aTrackIndex < TrackCount(); }
    /// The sum of the track's waits.
    int TrackTime(int aTrackIndex) const;
    /// The largest of these sums, from that track on.
    int LongestTrackTime(int aFirstTrack = cMetronomeTrack) const;
    int TrackMidiAttackOffset(int aTrackIndex) const;
    void SetTrackMidiAttackOffset(int aTrackIndex, int aOffset);
    /// A new track begins with a wait of this length, so that it joins in step with the others.
    int TracksFilledTicks() const { return fTracksFilledTicks; }
    void SetTracksFilledTicks(int aTicks) { fTracksFilledTicks = aTicks; }
    /// Pads the tracks that are shorter, from that one on.
    void AlignTracks(int aTicks, int aFirstTrack = cMetronomeTrack);
    void AlignTracksToFilledTicks() { AlignTracks(fTracksFilledTicks, cDefaultTrack); }

    /// Stops, and leaves two empty tracks. Beats that are queued still arrive; those held back by the delay do not.
    /// Answers whether that cuts off a playback whose end has not been reported.
    bool ClearAll();
    /// For a change of output: silences and empties the tracks and forgets the delay. A running playback reports its
    /// end when its next event would have been due.
    void TimerInit();
    /// Ends the timer thread for good.
    void Terminate() { fTimerThread.Terminate(); }

    /// Starts from the beginning, unless it is playing. The messages of tick 0 have left when it returns. With pulses,
    /// what is still queued of earlier playbacks is dropped.
    void PlayStart();
    bool IsPlaying() const { return fIsPlaying; }
    int Tempo() const { return fTempo; }
    /// While playing, it takes effect with the first event at or after aAtTicks.
    void SetTempo(int aTempo, int aAtTicks = 0);
    /// Milliseconds since tick 0, as if the present tempo had held from there.
    int RelativeTimeStamp(int aTimestamp) const { return aTimestamp - fTimePlayBegin; }

    /// Without pulses, neither the beats without a meter nor the end of the playback are reported.
    void SetMetronomePulses(bool aValue) { fMetronomePulses = aValue; }
    /// Whether the clicks of the metronome track are heard.
    bool MetronomeSound() const { return fMetronomeSound; }
    void SetMetronomeSound(bool aValue) { fMetronomeSound = aValue; }
    /// Who is told that a playback is over.
    tExerciseID CallingExerciseID() const { return fCallingExerciseID; }
    void SetCallingExerciseID(tExerciseID aExercise) { fCallingExerciseID = aExercise; }

    /// The milliseconds by which beats trail their messages, so that they come when the sound is heard.
    int CallbackDelay() const { return fCallbackDelay; }
    void SetCallbackDelay(int aDelayMs);
    /// Gets the word of a `tPlayerBeat`, and the tick count at which it was queued.
    void SetOnPlayerCallback(tInteger2NotifyEvent aHandler) { fOnPlayerCallback = std::move(aHandler); }
    /// Queues `cBeatAborted` without the delay, when there are pulses and a handler.
    void PostCallBackPlayingAborted();

private:
    struct tTempoChange {
        int Tempo;
        int AtTicks;
    };

    // All of these need the track lock.
    tPlayBufferTrack& Track(int aTrackIndex);
    void PlayFrom(int aTicks);
    std::optional<int> SendDueEvents(int aTicks);
    void ReportBeat(std::int32_t aBeatWord, int aTicks);
    void Finish();
    void SetOrigin(int aTicks);
    std::chrono::milliseconds TimeOf(int aTicks) const;
    void RunAt(std::chrono::microseconds aMoment, std::function<void()> aCall);
    void AfterCallbackDelay(std::function<void()> aCall);

    void QueueBeat(std::uint64_t aWord, std::uint64_t aPlayback);
    std::uint32_t EndWord(int aBeat) const;

    mutable std::mutex fTrackLock;
    std::vector<tPlayBufferTrack> fTracks;
    std::optional<tTempoChange> fNewTempo;
    std::chrono::microseconds fOrigin{};  ///< the clock's moment of tick 0
    /// A timer call may already be waiting for the lock when its playback is cleared. This tells it so.
    std::uint64_t fTimerEpoch = 0;
    bool fEndIsUnreported = false;

    /// Counts the playbacks with pulses, so that none is handed the beats of the one before.
    std::atomic<std::uint64_t> fPlaybackNumber = 0;
    std::atomic<bool> fIsPlaying = false;
    std::atomic<int> fTempo = 90;
    std::atomic<int> fTimePlayBegin = 0;  ///< `fOrigin` as a tick count
    std::atomic<int> fCallbackDelay = 0;
    std::atomic<bool> fMetronomePulses = false;
    std::atomic<bool> fMetronomeSound = false;
    std::atomic<tExerciseID> fCallingExerciseID = tExerciseID::excNone;

    int fTracksFilledTicks = 0;
    tInteger2NotifyEvent fOnPlayerCallback;
    tDeferredCalls fQueuedBeats;
    tTimerThread fTimerThread;  ///< last: it uses the others
};
