#pragma once

#include "foundation/deferred.h"
#include "music/lists/play_type.h"
#include "sound/midi/buffer_player.h"
#include "sound/midi/play_cursor.h"
#include "sound/midi/player_beat.h"
#include "users/settings/profiles.h"

#include <memory>

class tKey;
class tMidiOutList;
class tMidiPlayerEventList;
class tNoteList;
class tTimeSignature;
class tTrackWriter;
class tVoiceListPitch;
class tVoiceListRhythm;
class tVoiceListStaff;
class tVoiceStaff;
struct tChordDefinitionStatic;

/// Turns voices, claps and sung pitches into timed MIDI messages and beats, and plays them. Main thread only.
///
/// Clear it, set the switches and the tempo, add a lead-in and the music, and call `PlayBuffer`; the other Play
/// operations do all of that for common cases. More may be added while it plays.
///
/// It builds in one of two modes, which sound the same. Normally everything is appended to the buffer player's tracks.
/// With `UseEventList` it is gathered with absolute positions, so that the play cursor can start it anywhere, and
/// turned into tracks when a voice or a list of them has been added. The samples of the sound settings go straight
/// into the buffer in either mode, and only the event list can be started again at a cursor or at its lead-in.
class tMidiPlayer {
public:
    /// As a last bar or note: up to the end.
    static constexpr int cToEnd = -1;

    /// Both must outlive it.
    tMidiPlayer(tMidiOutList& aOutputs, tProfiles& aProfiles);
    /// Waits half a second, for the last notes to die away.
    ~tMidiPlayer();
    /// Silences it for good.
    void PrepareForShutdown();

    tBufferPlayer& BufferPlayer() const { return *fBufferPlayer; }

    // Switches. `ClearAll` leaves them, and the tempo, as they are.

    bool UseEventList() const { return fUseEventList; }
    /// Switching it on clears the list.
    void SetUseEventList(bool aValue);
    tMainProfileID DefaultMainProfile() const { return fDefaultMainProfileID; }
    /// Looks the profile up now: set it again when another one has taken that role.
    void SetDefaultMainProfile(tMainProfileID aProfileID);
    /// The beats that are added from now on get clicks.
    bool Metronome() const { return fMetronome; }
    void SetMetronome(bool aValue) { fMetronome = aValue; }
    /// Those clicks are heard. It acts at once, also while playing.
    bool MetronomeSound() const { return fBufferPlayer->MetronomeSound(); }
    void SetMetronomeSound(bool aValue) { fBufferPlayer->SetMetronomeSound(aValue); }
    tMetronomeClickTypeFileV6 MetronomeClickType() const { return fMetronomeClickType; }
    void SetMetronomeClickType(tMetronomeClickTypeFileV6 aType) { fMetronomeClickType = aType; }
    /// A lead-in begins with the key's tonic tones.
    bool PlayTonicTones() const { return fPlayTonicTones; }
    void SetPlayTonicTones(bool aValue) { fPlayTonicTones = aValue; }
    bool SustainClaps() const { return fProfiles.SustainClaps(); }
    void SetSustainClaps(bool aValue) { fProfiles.SetSustainClaps(aValue); }

    // Beats come through the buffer player's callback, whose owner passes each to the exercise that it names or, when
    // it names none, to `OnPlayerNotification`.

    tExerciseID CallingExerciseID() const { return fBufferPlayer->CallingExerciseID(); }
    void SetCallingExerciseID(tExerciseID aExercise) { fBufferPlayer->SetCallingExerciseID(aExercise); }
    const tPlayerNotification& OnPlayerNotification() const { return fOnPlayerNotification; }
    /// Setting a handler also makes the calling exercise `excNone`.
    void SetOnPlayerNotification(tPlayerNotification aHandler);
    static std::int64_t PackCallbackData(tExerciseID aCallingID, int aBarNum, int aBeatsInBar, int aCurrentBeat)
    {
        return tPlayerBeat{aCallingID, aBarNum, aBeatsInBar, aCurrentBeat}.Pack();
    }
    static tPlayerBeat UnpackCallbackData(std::uint64_t aData) { return tPlayerBeat::Unpack(aData); }
    /// Reports `cBeatAborted`, when the playback was started with pulses.
    void PostPlayingAborted() { fBufferPlayer->PostCallBackPlayingAborted(); }

    // Tempo and state

    /// While playing, it takes effect with the next event.
    void SetTempo(int aTempoBPM, tNoteValue aBaseBeat) { SetScheduledTempo(aTempoBPM, aBaseBeat, 0); }
    /// While playing, it takes effect with the first event at or after aTicks.
    void SetScheduledTempo(int aTempoBPM, tNoteValue aBaseBeat, int aTicks);
    /// In quarter notes or, with aBPM, in the base beat that it was last set with.
    int GetTempo(bool aBPM) const;
    bool IsPlaying() const { return fBufferPlayer->IsPlaying(); }
    int RelativeTimeStamp(int aTimestamp) const { return fBufferPlayer->RelativeTimeStamp(aTimestamp); }
    /// The ticks of all that has been added.
    int GetLongestTrackDuration() const;
    /// The whole beats in it, from a position on.
    int GetLongestTrackBeatCount(int aBeatLength, int aFromTickPos = 0) const;
    /// The ticks by which the music outlasts the metronome track; -1 when it does not. In either mode.
    int GetNeededMetroTime() const;

    // Building. Without a play type the notes sound one after another; without a backward voice the way back is the
    // voice's own.

    /// Without aClearUseEventList the event list keeps its events, but no longer counts as having a lead-in.
    void ClearAll(bool aSendAllNotesOff = true, bool aClearUseEventList = true);
    /// Right after `ClearAll`: the tonic tones, when switched on and a key is given; the first tone, when above 0; and
    /// the count-in.
    tLeadInBeatMap AddLeadIn(const tTimeSignature& aTimeSignature, int aCountInBars, tKey* aKey, int aFirstMidiTone);
    /// Each audible voice on a track of its own, after all that is there, with their beats.
    void AddVoiceList(const tVoiceListStaff& aVoiceList, int aStartBar = 0, int aEndBar = cToEnd);
    /// On the first track, with the beats that are still missing.
    void AddSingleVoice(const tVoiceStaff& aVoice, const tPlayType* aPlayType = nullptr,
                        const tVoiceStaff* aBackwardVoice = nullptr, int aStartNoteIndex = 0,
                        int aEndNoteIndex = cToEnd);
    /// The recorded claps. The default profile is `ptClap` afterwards.
    void AddAnswerRhythm(const tVoiceListRhythm& aVoices);
    /// The recorded pitches. A first one that came early is moved to the reference time.
    void AddPitchMeasurements(tVoiceListPitch& aPitchVoiceList);
    /// A rest on every track, with beats that have no meter; straight into the buffer in either mode, after what has
    /// been added there.
    void AddPauseToBuffer(int aPause);
    /// Bars of beats. With aFillAllTracks the music rests meanwhile.
    void AddBarsMetro(int aBarCount, const tTimeSignature& aTimeSignature, bool aFillAllTracks);
    /// A beat without a meter for each quarter note that is begun.
    void AddUnmeteredMetro(int aDuration);
    /// Selects the instrument of a channel, on the first track after what is there.
    void AddProgChange(int aProgram, int aChannel);
    /// Pads the tracks that are shorter; -1 stands for the longest track.
    void AlignTrackLengths(int aLongestTrackTicks = -1);
    /// Appends the event list to the buffer player's tracks.
    void EventListToBufferPlayer(bool aUsePlayCursorPosition, bool aClearEventList);

    // Playing

    /// With pulses, also the beats without a meter and the end of the playback are reported.
    void PlayBuffer(bool aMetronomePulses);
    /// Whatever was added before is dropped.
    void PlayVoiceList(const tVoiceListStaff& aVoiceList, int aStartBar = 0, int aEndBar = cToEnd);
    void PlayChordProgression(const tChordDefinitionStatic& aChordDef, const tPlayType* aPlayType,
                              tChordProgVoicingFileV5 aVoicing, bool aUseChordsProfile);

    // These report the playback that they interrupt as aborted. Forcing `ptPrimary` leaves the default profile.
    void PlaySingleVoice(const tVoiceStaff& aVoice, const tPlayType* aPlayType = nullptr,
                         const tVoiceStaff* aBackwardVoice = nullptr, int aStartNoteIndex = 0,
                         int aEndNoteIndex = cToEnd);
    /// Without clicks.
    void PlaySingleVoiceOnly(const tVoiceStaff& aVoice, const tPlayType* aPlayType = nullptr,
                             const tVoiceStaff* aBackwardVoice = nullptr);
    void PlayVoiceBarsOnly(const tVoiceStaff& aVoice, const tPlayType* aPlayType, int aStartBar, int aEndBar);
    /// A rest does nothing at all.
    void PlaySingleTone(const tNote* aNote, tMainProfileID aForceProfile = tMainProfileID::ptPrimary);
    /// For the length of the first note. Music that plays under the play cursor is not interrupted.
    void PlaySingleChord(const tNoteList& aNotes, tMainProfileID aForceProfile = tMainProfileID::ptPrimary);

    // At once, past the buffer. Without a note it is the profile's own tone.
    void NoteOn(const tNote* aNote, tMainProfileID aForceProfile = tMainProfileID::ptPrimary);
    void NoteOff(const tNote* aNote, tMainProfileID aForceProfile = tMainProfileID::ptPrimary);

    // Samples for the sound settings. A negative pitch is the profile's own tone.
    void PlayTestTone(const tProfile& aProfile, int aPitch, tNoteValue aNoteValue);
    /// One of a series: the first clears and selects the instrument, and the last starts them all.
    void PlayTestTones(const tProfile& aProfile, int aPitch, tNoteValue aNoteValue, bool aFirstTone, bool aLastTone);
    /// A bar of the metronome, and four claps, on the percussion device; straight into the buffer in either mode.
    void PlayTestDrums(const tProfile& aClapProfile, int aFirstBeatTone, int aMetronomeTone);
    void PlayTestChordProgression();

    // The play cursor, for the event list. While it is not enabled, its three operations do nothing.

    bool PlayCursorEnabled() const { return fPlayCursorEnabled; }
    void SetPlayCursorEnabled(bool aValue) { fPlayCursorEnabled = aValue; }
    /// Ticks from the start of the music; -1 when reset, which starts with the lead-in.
    int PlayCursorAbsolutePosition() const { return fPlayCursorAbsolutePosition; }
    void ResetPlayCursor() { fPlayCursorAbsolutePosition = cNoPosition; }
    /// A click or a rewind takes a running playback along; a repetition starts it at the cursor in any case.
    void SetPlayCursor(const tPlayCursorInfo& aInfo);
    /// Stops, or starts again at the cursor.
    void SetPlayCursorPlay(bool aPlay);
    /// With `TonicTones`, starts again at the lead-in, when there is one. The buffer keeps no positions to start
    /// from.
    void SetPlayLeadIn(const tPlayLeadInInfo& aInfo);

private:
    static constexpr int cNoPosition = -1;

    struct tLeadIn;

    const tMidiOutPtr& GetMidiOut() const;
    const tMidiOutPtr& GetMetroMidiOut() const;
    tTrackWriter MusicTrack(int aTrackIndex = cDefaultTrack) const;
    tTrackWriter MetronomeTrack() const;
    const tProfile& ProfileFor(tMainProfileID aForceProfile) const;
    const tProfile& ProfileFor(const tVoiceStaff& aVoice) const;
    bool CheckMidiOut(const char* aOperation) const;

    void StopWhatPlays();
    void RestartAtCursor();
    void ConvertEventList(int aStartPos);
    void AddVoice(const tVoiceStaff& aVoice, const tPlayType* aPlayType, int aTrackIndex,
                  const tVoiceStaff* aBackwardVoice, int aStartNoteIndex, int aEndNoteIndex);
    void AddVoiceBars(const tVoiceStaff& aVoice, const tPlayType* aPlayType, int aTrackIndex, int aStartBar,
                      int aEndBar);
    void AddTones(const tProfile& aProfile, const tNoteList& aNotes);
    void AddRestToMusic(int aTicks);
    void PlayOverMusic(const tNoteList& aNotes, tMainProfileID aForceProfile);

    void AddMetro(int aDuration, const tTimeSignature& aTimeSignature);
    void AddBarMetro(const tTimeSignature& aTimeSignature, int aBarNum, bool aClicks);
    void AddMetroBeat(int aPosition, int aBeatLength, const tPlayerBeat& aBeat, bool aClicks);

    void AddLeadInTones(tLeadIn& aLeadIn, tKey* aTonicKey, int aFirstMidiTone);
    void AddTonicTones(tLeadIn& aLeadIn, tKey& aKey);
    void AddFirstTone(tLeadIn& aLeadIn, int aFirstMidiTone);
    int AddLeadInBeats(tLeadIn& aLeadIn);
    void CloseLeadInTracks(int aTicks, int aBarLength);

    tMidiOutList& fOutputs;
    tProfiles& fProfiles;
    std::unique_ptr<tBufferPlayer> fBufferPlayer;
    std::unique_ptr<tMidiPlayerEventList> fMidiPlayerEventList;
    tPlayerNotification fOnPlayerNotification;
    tPlayType fPlayType{.PlayChoice = tPlayMethodFileV6::pcHarmonic};
    const tProfile* fDefaultProfile;
    tMainProfileID fDefaultMainProfileID = tMainProfileID::ptPrimary;
    tNoteValue fTempoBaseBeat = tNoteValue::nvQuarter;
    tMetronomeClickTypeFileV6 fMetronomeClickType = tMetronomeClickTypeFileV6::mcCompound;
    int fPlayCursorAbsolutePosition = cNoPosition;
    bool fUseEventList = false;
    bool fMetronome = false;
    bool fPlayTonicTones = false;
    bool fPlayCursorEnabled = false;
    tDeferredCalls fNoteOffs;
};

/// Created at start-up, after the MIDI devices and the sound profiles.
extern constinit std::unique_ptr<tMidiPlayer> gMidiPlayer;
