#include "answers/managers/mngr_clap.h"

#include "foundation/clock.h"
#include "foundation/events.h"
#include "music/lists/voice_list_real_time.h"
#include "sound/audio/audio_output.h"
#include "sound/midi/midi_player.h"
#include "users/settings/settings_defs.h"

QString gClapSoundFile;

namespace {

constexpr int cLongestBounceMs = 100;
/// A clap that comes more than this before a note is not meant for it.
constexpr int cEarliestClapTicks = NoteTicks(tNoteValue::nv16th);

/// The last note, from aFirst on, that has begun by that time.
int LastNoteBegun(const tVoiceStaff& aVoice, int aFirst, int aTimeOffset)
{
    int lIndex = aFirst;
    while (aVoice.HasIndex(lIndex + 1) && aVoice[lIndex + 1]->PlayedPositionTime() <= aTimeOffset)
        ++lIndex;
    return lIndex;
}

/// The note whose start is nearest; of two that are equally near, the later one.
int MatchNote(const tVoiceStaff& aVoice, int aTimeOffset, int aTicksOffset)
{
    const int lIndex = LastNoteBegun(aVoice, 0, aTimeOffset);
    if (!aVoice.HasIndex(lIndex + 1))
        return lIndex;
    const int lLateBy = aTicksOffset - aVoice.GetNoteAbsolutePlayedPosition(lIndex);
    const int lEarlyBy = aVoice.GetNoteAbsolutePlayedPosition(lIndex + 1) - aTicksOffset;
    return lEarlyBy > cEarliestClapTicks || lLateBy < lEarlyBy ? lIndex : lIndex + 1;
}

}  // namespace

tMngrClap::tMngrClap() : fClapSoundType(tUserClapInstr::ciMidi)
{
    fMidiMode = tMidiMode::mmRhythm;
    fAudioProcessingType = tAudioProcessingMode::apmClaps;
}

tMngrClap::~tMngrClap()
{
    Guarded("tMngrClap.Destroy", [this] { StopClapSound(); });
}

void tMngrClap::SetVoiceList(std::shared_ptr<tVoiceListStaff> aVoiceList)
{
    tMngrBase::SetVoiceList(aVoiceList);
    if (auto lRhythm = std::dynamic_pointer_cast<tVoiceListRhythm>(aVoiceList); lRhythm || !aVoiceList)
        fRhythmVoiceList = std::move(lRhythm);
    else
        WarnInternal("tMngrClap: aVoicelist Assigned:1 is tVoiceListRhythm:0");
}

void tMngrClap::SetReadOnly(bool aValue)
{
    if (aValue)
        DoClapUp();
    tMngrBase::SetReadOnly(aValue);
}

void tMngrClap::ClapDown(int aTimeStamp, bool aIsMicClap)
{
    const int lTimeStamp = aTimeStamp != 0 ? aTimeStamp : OSGetTickCount();
    if (IsBounce(lTimeStamp))
        return;
    ClapUp(lTimeStamp);
    CallIfSet(fOnClapReceived, true);
    // The exercise may take this clap as the start of the answer, and move the reference time to it.
    NotifyExercise(tManagerEvent::meClapDown, {}, lTimeStamp);
    if (!aIsMicClap)
        StartClapSound();

    fClapTimeOffset = IsReadOnly() ? std::nullopt : RecordClap(lTimeStamp);
    fClapIsDown = IsReadOnly() || fClapTimeOffset;
    if (fClapIsDown && aIsMicClap)
        fAutoClapUpTimer.StartOnce(cMicClapMs);
}

/// A bounce counts as the previous clap too, so that a whole burst of them is dropped.
bool tMngrClap::IsBounce(int aTimeStamp)
{
    const int lTempo = fRhythmVoiceList ? fRhythmVoiceList->RecordedTempo() : 0;
    const int lHalfA32nd = Round(TicksToMilliseconds(NoteTicks(tNoteValue::nv32nd), lTempo)) / 2;
    return aTimeStamp - std::exchange(fPreviousClapTime, aTimeStamp) < std::min(lHalfA32nd, cLongestBounceMs);
}

/// Answers the clap's time offset; none when the question has no notes.
std::optional<int> tMngrClap::RecordClap(int aTimeStamp)
{
    const tVoicePtr lQuestion = fRhythmVoiceList ? fRhythmVoiceList->QuestionVoiceSelected() : nullptr;
    if (!lQuestion || lQuestion->IsEmpty())
        return std::nullopt;
    const int lTime = aTimeStamp - fRhythmVoiceList->ReferenceTimeStamp();
    const int lTicks = MillisecondsToTicks(lTime, fRhythmVoiceList->RecordedTempo());
    fRhythmVoiceList->ListOfClaps().emplace_back(lTime, lTicks, MatchNote(*lQuestion, lTime, lTicks));
    NotifyInstruments(tInstEvent::ieClapDown);
    return lTime;
}

void tMngrClap::AutoClapUpTimerTimer()
{
    Guarded("tMngrClap.Timer_ClapAniTimer", [this] {
        const bool lIsRecorded = fClapTimeOffset && fRhythmVoiceList;
        ClapUp(lIsRecorded ? fRhythmVoiceList->ReferenceTimeStamp() + *fClapTimeOffset + cMicClapMs : 0);
    });
}

void tMngrClap::ClapUp(int aTimeStamp)
{
    if (!std::exchange(fClapIsDown, false))
        return;
    fAutoClapUpTimer.Stop();
    CallIfSet(fOnClapReceived, false);
    StopClapSound();
    if (!IsReadOnly() && fRhythmVoiceList && !fRhythmVoiceList->ListOfClaps().empty())
        RecordClapEnd(aTimeStamp != 0 ? aTimeStamp : OSGetTickCount());
}

void tMngrClap::RecordClapEnd(int aTimeStamp)
{
    tClap& lClap = fRhythmVoiceList->ListOfClaps().back();
    if (lClap.NotationEndNoteIndex >= 0)
        return;
    lClap.SetEndOffset(aTimeStamp - fRhythmVoiceList->ReferenceTimeStamp(), fRhythmVoiceList->RecordedTempo());
    // A clap that ends just as a note begins does not reach that note.
    if (const tVoicePtr lQuestion = fRhythmVoiceList->QuestionVoiceSelected(); lQuestion && fRecordEndPoints)
        lClap.NotationEndNoteIndex = LastNoteBegun(*lQuestion, lClap.NotationNoteIndex, lClap.EndTimeOffset - 1);
    NotifyInstruments(tInstEvent::ieClapUp);
}

void tMngrClap::StartClapSound()
{
    if (!PlayTones() || !fClapIsAudible)
        return;
    StopClapSound();
    if (fClapSoundType == tUserClapInstr::ciMidi && gMidiPlayer) {
        gMidiPlayer->NoteOn(nullptr, tMainProfileID::ptClap);
        fClapToneIsOn = true;
    } else if (fClapSoundType == tUserClapInstr::ciWave && gAudioOutput) {
        fLastClapPlaylistObject = gAudioOutput->PlayFile(gClapSoundFile);
    }
}

void tMngrClap::StopClapSound()
{
    if (std::exchange(fClapToneIsOn, false) && gMidiPlayer)
        gMidiPlayer->NoteOff(nullptr, tMainProfileID::ptClap);
    if (const auto lEntry = std::exchange(fLastClapPlaylistObject, nullptr); lEntry && gAudioOutput)
        gAudioOutput->Stop(lEntry);
}
