#include "sound/midi/midi_player.h"

#include "music/chords/voice_chords.h"
#include "music/lists/voice_list.h"
#include "sound/midi/player/event_list.h"
#include "sound/midi/player/track_writer.h"
#include "sound/midi/player/voice_passes.h"

#include <QScopedValueRollback>

// Voices and voice lists.

namespace {

constexpr int cProgressionChordsPerMinute = 80;

}  // namespace

void tMidiPlayer::AddVoice(const tVoiceStaff& aVoice, const tPlayType* aPlayType, int aTrackIndex,
                           const tVoiceStaff* aBackwardVoice, int aStartNoteIndex, int aEndNoteIndex)
{
    Assert(GetMidiOut() != nullptr, "tMidiPlayer.AddVoice: MidiOut not assigned");
    if (aVoice.Mute() || !GetMidiOut()->Opened())
        return;
    if (aVoice.IsEmpty())
        return WarnInternal("tMidiPlayer.AddVoice: Empty voice Count:%d", aVoice.Count());

    const int lLast = aVoice.Count() - 1;
    // A start beyond the voice still finds the last note when no end is named.
    const int lEnd = aEndNoteIndex == cToEnd ? lLast : aEndNoteIndex;
    if (!aVoice.HasIndex(aStartNoteIndex) || !aVoice.HasIndex(lEnd) || lEnd < aStartNoteIndex) {
        WarnInternal("tMidiPlayer.AddVoice: StartNoteIndex:%d EndNoteIndex:%d out of range 0,%d", aStartNoteIndex, lEnd,
                     aVoice.Count());
        if (aEndNoteIndex != cToEnd && lEnd < aStartNoteIndex)
            return;
    }
    // What is added after music that the event list holds already follows it, as in the buffer.
    const tTrackWriter lTrack = MusicTrack(aTrackIndex);
    const int lRangeStart = aVoice.GetNoteAbsolutePosition(Clamp(aStartNoteIndex, 0, lLast));
    std::optional<int> lListStart;
    if (fUseEventList && lTrack.End() > lRangeStart)
        lListStart = lTrack.End();
    AddVoicePasses(lTrack, {.Voice = aVoice,
                            .BackwardVoice = aBackwardVoice ? *aBackwardVoice : aVoice,
                            .PlayType = aPlayType ? *aPlayType : fPlayType,
                            .Profile = ProfileFor(aVoice),
                            .StartNoteIndex = Clamp(aStartNoteIndex, 0, lLast),
                            .EndNoteIndex = Clamp(lEnd, 0, lLast),
                            .Tempo = fBufferPlayer->Tempo(),
                            .ListStart = lListStart});
}

void tMidiPlayer::AddVoiceBars(const tVoiceStaff& aVoice, const tPlayType* aPlayType, int aTrackIndex, int aStartBar,
                               int aEndBar)
{
    AddVoice(aVoice, aPlayType, aTrackIndex, nullptr, aVoice.FirstNoteIndexInBar(aStartBar),
             aVoice.LastNoteIndexInBar(aEndBar));
}

void tMidiPlayer::AddVoiceList(const tVoiceListStaff& aVoiceList, int aStartBar, int aEndBar)
{
    Guarded("tMidiPlayer.AddVoiceList", [&] {
        if (fUseEventList && !fMidiPlayerEventList->HasLeadIn())
            fMidiPlayerEventList->ClearList();
        const int lStart = GetLongestTrackDuration();
        if (!fUseEventList) {
            AlignTrackLengths(lStart);
            fBufferPlayer->SetTracksFilledTicks(lStart);
        }

        int lTrack = cDefaultTrack;
        for (const tVoicePtr& lVoice : aVoiceList.AudibleVoices()) {
            fBufferPlayer->SetTrackMidiAttackOffset(lTrack, lVoice->MidiAttackOffset());
            if (aStartBar != 0 || aEndBar != cToEnd)
                AddVoiceBars(*lVoice, &aVoiceList.PlayType(), lTrack, aStartBar, aEndBar);
            else
                AddVoice(*lVoice, &aVoiceList.PlayType(), lTrack, lVoice->BackwardVoice().get(), 0, cToEnd);
            ++lTrack;
        }

        const tTimeSignature& lMeter = aVoiceList.TimeSignature();
        if (fUseEventList) {
            const int lBars = aEndBar < aStartBar ? aVoiceList.BarCount() : aEndBar - aStartBar + 1;
            fMidiPlayerEventList->SetPlayedLength(lBars * lMeter.BarLength());
            AddMetro(fMidiPlayerEventList->PlayedLength(), lMeter);
            EventListToBufferPlayer(true, false);
        } else {
            AddMetro(GetLongestTrackDuration() - lStart, lMeter);
            AlignTrackLengths();
        }
    });
}

void tMidiPlayer::AddSingleVoice(const tVoiceStaff& aVoice, const tPlayType* aPlayType,
                                 const tVoiceStaff* aBackwardVoice, int aStartNoteIndex, int aEndNoteIndex)
{
    Guarded("tMidiPlayer.AddSingleVoice", [&] {
        AddVoice(aVoice, aPlayType, cDefaultTrack, aBackwardVoice, aStartNoteIndex, aEndNoteIndex);
        AddMetro(GetNeededMetroTime(), aVoice.TimeSignature());
        // What was added before, and any pause after it, is in the tracks already.
        if (fUseEventList)
            fMidiPlayerEventList->AddedToBufferPlayer(*fBufferPlayer, fPlayCursorAbsolutePosition, GetMidiOut(),
                                                      GetMetroMidiOut());
    });
}

void tMidiPlayer::AddPauseToBuffer(int aPause)
{
    // Between two things that have been added one after the other, in either mode.
    const QScopedValueRollback lIntoTheBuffer(fUseEventList, false);
    AddUnmeteredMetro(aPause);
    AddRestToMusic(aPause);
}

void tMidiPlayer::AddRestToMusic(int aTicks)
{
    if (fUseEventList) {
        for (const int lTrack : fMidiPlayerEventList->MusicTracks())
            MusicTrack(lTrack).PutRest(aTicks);
        return;
    }
    for (int lTrack = cDefaultTrack; fBufferPlayer->Exists(lTrack); ++lTrack)
        MusicTrack(lTrack).PutRest(aTicks);
}

void tMidiPlayer::AlignTrackLengths(int aLongestTrackTicks)
{
    const int lLongest = aLongestTrackTicks == -1 ? GetLongestTrackDuration() : aLongestTrackTicks;
    if (!fUseEventList)
        return fBufferPlayer->AlignTracks(lLongest);
    // The list pads all its tracks to the music's end when it is converted.
    tMidiPlayerEventList& lList = *fMidiPlayerEventList;
    lList.SetPlayedLength(std::max(lList.PlayedLength(), lLongest - lList.LeadInLength()));
}

void tMidiPlayer::PlayVoiceList(const tVoiceListStaff& aVoiceList, int aStartBar, int aEndBar)
{
    ClearAll();
    AddVoiceList(aVoiceList, aStartBar, aEndBar);
    PlayBuffer(false);
}

void tMidiPlayer::PlaySingleVoice(const tVoiceStaff& aVoice, const tPlayType* aPlayType,
                                  const tVoiceStaff* aBackwardVoice, int aStartNoteIndex, int aEndNoteIndex)
{
    StopWhatPlays();
    AddSingleVoice(aVoice, aPlayType, aBackwardVoice, aStartNoteIndex, aEndNoteIndex);
    PlayBuffer(false);
}

void tMidiPlayer::PlaySingleVoiceOnly(const tVoiceStaff& aVoice, const tPlayType* aPlayType,
                                      const tVoiceStaff* aBackwardVoice)
{
    const QScopedValueRollback lNoClicks(fMetronome, false);
    PlaySingleVoice(aVoice, aPlayType, aBackwardVoice);
}

void tMidiPlayer::PlayVoiceBarsOnly(const tVoiceStaff& aVoice, const tPlayType* aPlayType, int aStartBar, int aEndBar)
{
    StopWhatPlays();
    AddVoiceBars(aVoice, aPlayType, cDefaultTrack, aStartBar, aEndBar);
    if (fUseEventList)
        ConvertEventList(aStartBar * aVoice.TimeSignature().BarLength());
    PlayBuffer(false);
}

void tMidiPlayer::PlayChordProgression(const tChordDefinitionStatic& aChordDef, const tPlayType* aPlayType,
                                       tChordProgVoicingFileV5 aVoicing, bool aUseChordsProfile)
{
    Guarded("tMidiPlayer.PlayChordProgression", [&] {
        tTimeSignature lMeter(tTimeSignatureIndex::tsNoTime);
        lMeter.SetNoTimeTempoBaseBeat(tNoteValue::nvWhole);
        const auto lChords = std::make_shared<tVoiceChordLeadSheet>(tVoiceRole::vrNone, "ChordProgVoice(tMidiPlayer)");
        lChords->SetTimeSignature(lMeter);
        lChords->SetVoicing(aVoicing);
        for (const tBasicNote& lSymbol : aChordDef.UsedTones())
            lChords->AddBasicNote(lSymbol);
        if (aUseChordsProfile)
            lChords->HarmonyVoice()->SetMidiProfile(tVoiceMidiProfile::vmpChords);

        ClearAll();
        SetTempo(cProgressionChordsPerMinute, lMeter.GetTempoBaseBeat());
        SetCallingExerciseID(tExerciseID::excNone);
        AddSingleVoice(*lChords->HarmonyVoice(), aPlayType);
        PlayBuffer(false);
    });
}
