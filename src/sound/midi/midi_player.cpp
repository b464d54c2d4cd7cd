#include "sound/midi/midi_player.h"

#include "music/voices/voice_staff.h"
#include "sound/midi/midi_out_list.h"
#include "sound/midi/player/event_list.h"
#include "sound/midi/player/track_writer.h"

// The player's state, tempo and play cursor. What it builds is in player/.

constinit std::unique_ptr<tMidiPlayer> gMidiPlayer;

namespace {

constexpr int cFadeOutMs = 500;

double QuartersPerBeat(tNoteValue aBaseBeat)
{
    return aBaseBeat == tNoteValue::nvNotSet ? 1.0 : static_cast<double>(NoteTicks(aBaseBeat)) / cTicksPerQuarter;
}

}  // namespace

tMidiPlayer::tMidiPlayer(tMidiOutList& aOutputs, tProfiles& aProfiles)
    : fOutputs(aOutputs), fProfiles(aProfiles), fBufferPlayer(std::make_unique<tBufferPlayer>()),
      fMidiPlayerEventList(std::make_unique<tMidiPlayerEventList>()), fDefaultProfile(aProfiles.Primary())
{
}

tMidiPlayer::~tMidiPlayer()
{
    PrepareForShutdown();
    fBufferPlayer.reset();
    Guarded("tMidiPlayer.Destroy", [] { Clock().Wait(cFadeOutMs); });
}

void tMidiPlayer::PrepareForShutdown()
{
    fBufferPlayer->Terminate();
    fNoteOffs.CancelAll();
    ClearAll();
}

void tMidiPlayer::SetUseEventList(bool aValue)
{
    if (aValue)
        fMidiPlayerEventList->ClearList();
    fUseEventList = aValue;
}

void tMidiPlayer::SetDefaultMainProfile(tMainProfileID aProfileID)
{
    fDefaultMainProfileID = aProfileID;
    fDefaultProfile = fProfiles.GetMainProfil(aProfileID);
}

void tMidiPlayer::SetOnPlayerNotification(tPlayerNotification aHandler)
{
    if (aHandler)
        SetCallingExerciseID(tExerciseID::excNone);
    fOnPlayerNotification = std::move(aHandler);
}

/// All the music goes to this device, whatever profile a voice has.
const tMidiOutPtr& tMidiPlayer::GetMidiOut() const
{
    return fOutputs.DeviceByTag(fDefaultProfile->MidiOutDeviceType());
}

const tMidiOutPtr& tMidiPlayer::GetMetroMidiOut() const
{
    return fOutputs.DeviceByTag(fProfiles.Metronome()->MidiOutDeviceType());
}

tTrackWriter tMidiPlayer::MusicTrack(int aTrackIndex) const
{
    return {*fBufferPlayer, fUseEventList ? fMidiPlayerEventList.get() : nullptr, aTrackIndex, GetMidiOut()};
}

tTrackWriter tMidiPlayer::MetronomeTrack() const
{
    return {*fBufferPlayer, fUseEventList ? fMidiPlayerEventList.get() : nullptr, cMetronomeTrack, GetMetroMidiOut()};
}

const tProfile& tMidiPlayer::ProfileFor(tMainProfileID aForceProfile) const
{
    return aForceProfile == tMainProfileID::ptPrimary ? *fDefaultProfile : *fProfiles.GetMainProfil(aForceProfile);
}

const tProfile& tMidiPlayer::ProfileFor(const tVoiceStaff& aVoice) const
{
    switch (aVoice.MidiProfile()) {
    case tVoiceMidiProfile::vmpPrimary: return *fProfiles.Primary();
    case tVoiceMidiProfile::vmpClap: return *fProfiles.Clap();
    case tVoiceMidiProfile::vmpChords: return *fProfiles.Chords();
    default: return *fDefaultProfile;
    }
}

bool tMidiPlayer::CheckMidiOut(const char* aOperation) const
{
    if (!GetMidiOut())
        WarnInternal("tMidiPlayer.%s: MidiOut not assigned", aOperation);
    return GetMidiOut() != nullptr;
}

void tMidiPlayer::SetScheduledTempo(int aTempoBPM, tNoteValue aBaseBeat, int aTicks)
{
    fTempoBaseBeat = aBaseBeat;
    fBufferPlayer->SetTempo(Round(aTempoBPM * QuartersPerBeat(aBaseBeat)), aTicks);
}

int tMidiPlayer::GetTempo(bool aBPM) const
{
    return aBPM ? Round(fBufferPlayer->Tempo() / QuartersPerBeat(fTempoBaseBeat)) : fBufferPlayer->Tempo();
}

int tMidiPlayer::GetLongestTrackDuration() const
{
    return fUseEventList ? fMidiPlayerEventList->GetLongestTrackDuration() : fBufferPlayer->LongestTrackTime();
}

int tMidiPlayer::GetLongestTrackBeatCount(int aBeatLength, int aFromTickPos) const
{
    return aBeatLength > 0 ? (GetLongestTrackDuration() - std::max(aFromTickPos, 0)) / aBeatLength : 0;
}

int tMidiPlayer::GetNeededMetroTime() const
{
    int lNeeded = 0;
    if (fUseEventList) {
        const tMidiPlayerEventList& lList = *fMidiPlayerEventList;
        for (const int lTrack : lList.MusicTracks())
            lNeeded = std::max(lNeeded, lList.TrackEnd(lTrack) - lList.TrackEnd(cMetronomeTrack));
    } else {
        lNeeded = fBufferPlayer->LongestTrackTime(cDefaultTrack) - fBufferPlayer->TrackTime(cMetronomeTrack);
    }
    return lNeeded > 0 ? lNeeded : -1;
}

void tMidiPlayer::ClearAll(bool aSendAllNotesOff, bool aClearUseEventList)
{
    fBufferPlayer->ClearAll();
    fMidiPlayerEventList->ForgetConverted();
    if (aSendAllNotesOff) {
        fOutputs.AllNotesOff();
        // The tones played over the music are silent now, and their late ends would cut the next ones of their pitch.
        fNoteOffs.CancelAll();
    }
    if (fUseEventList && aClearUseEventList)
        fMidiPlayerEventList->ClearList();
    else if (fUseEventList)
        fMidiPlayerEventList->SetHasLeadIn(false);
}

void tMidiPlayer::StopWhatPlays()
{
    const bool lIsCutOff = fBufferPlayer->ClearAll();
    ClearAll();
    if (lIsCutOff)
        PostPlayingAborted();
}

void tMidiPlayer::PlayBuffer(bool aMetronomePulses)
{
    fBufferPlayer->SetMetronomePulses(aMetronomePulses);
    fBufferPlayer->PlayStart();
}

void tMidiPlayer::EventListToBufferPlayer(bool aUsePlayCursorPosition, bool aClearEventList)
{
    ConvertEventList(aUsePlayCursorPosition ? fPlayCursorAbsolutePosition : cNoPosition);
    if (aClearEventList)
        fMidiPlayerEventList->ClearList();
}

void tMidiPlayer::ConvertEventList(int aStartPos)
{
    fMidiPlayerEventList->ToBufferPlayer(*fBufferPlayer, aStartPos, GetMidiOut(), GetMetroMidiOut());
}

void tMidiPlayer::SetPlayCursor(const tPlayCursorInfo& aInfo)
{
    using enum tPlayCursorEventType;
    if (!fPlayCursorEnabled)
        return;
    fPlayCursorAbsolutePosition = aInfo.UpdateType == petReset ? cNoPosition : aInfo.AbsolutePosition;
    switch (aInfo.UpdateType) {
    case petRewind:
    case petClick:
        if (IsPlaying())
            SetPlayCursorPlay(true);
        break;
    // Heard again from the cursor, whether or not it was playing.
    case petRepeat: SetPlayCursorPlay(true); break;
    case petReset:
    case petBarPlaying: break;
    }
}

void tMidiPlayer::SetPlayCursorPlay(bool aPlay)
{
    if (!fPlayCursorEnabled || !fUseEventList)
        return;
    if (IsPlaying())
        ClearAll(true, false);
    if (aPlay)
        RestartAtCursor();
}

void tMidiPlayer::SetPlayLeadIn(const tPlayLeadInInfo& aInfo)
{
    if (!fPlayCursorEnabled)
        return;
    if (!fUseEventList)
        return WarnInternal("tMidiPlayer.PlayLeadIn: UseEventList only implemented");
    if (!aInfo.TonicTones || fMidiPlayerEventList->LeadInLength() <= 0)
        return;
    fPlayCursorAbsolutePosition = -fMidiPlayerEventList->LeadInLength();
    RestartAtCursor();
}

void tMidiPlayer::RestartAtCursor()
{
    // The tracks of a playback that has ended are still there, and would be heard first.
    fBufferPlayer->ClearAll();
    fMidiPlayerEventList->ForgetConverted();
    fOutputs.AllNotesOff();
    fNoteOffs.CancelAll();
    EventListToBufferPlayer(true, false);
    fBufferPlayer->PlayStart();
}
