#include "sound/midi/midi_player.h"

#include "music/theory/chord_definition.h"
#include "music/voices/note.h"
#include "sound/midi/midi_out_list.h"
#include "sound/midi/player/track_writer.h"

// Single tones and chords: those of the instruments, and the samples of the sound settings.

namespace {

constexpr int cTestDrumsTempo = 80;
constexpr int cTestDrumTicks = 400;
constexpr int cTestDrumsBeats = 4;

}  // namespace

/// They sound together, for the length of the first.
void tMidiPlayer::AddTones(const tProfile& aProfile, const tNoteList& aNotes)
{
    std::vector<tPlacedNote> lChord;
    for (const tNotePtr& lNote : aNotes) {
        if (!lNote->IsARest())
            lChord.push_back({tMidiData(aProfile.GetMidiNoteOn(lNote.get(), 0)), 0, aNotes.front()->PlayedLength()});
    }
    MusicTrack().AddNotes(lChord);
    if (fUseEventList)
        EventListToBufferPlayer(false, true);
}

void tMidiPlayer::PlaySingleTone(const tNote* aNote, tMainProfileID aForceProfile)
{
    if (!aNote)
        WarnInternal("tMidiPlayer.PlaySingleTone: aNote not assigned");
    else if (!aNote->IsARest())
        PlaySingleChord({aNote->Copy()}, aForceProfile);
}

void tMidiPlayer::PlaySingleChord(const tNoteList& aNotes, tMainProfileID aForceProfile)
{
    if (!CheckMidiOut("PlayNotesArray"))
        return;
    if (aNotes.empty())
        return WarnInternal("tMidiPlayer.PlayNotesArray: Length(aNotes) = 0");
    if (IsPlaying() && fUseEventList && fPlayCursorEnabled)
        return PlayOverMusic(aNotes, aForceProfile);
    StopWhatPlays();
    AddTones(ProfileFor(aForceProfile), aNotes);
    PlayBuffer(false);
}

void tMidiPlayer::PlayOverMusic(const tNoteList& aNotes, tMainProfileID aForceProfile)
{
    const int lDurationMs = Round(TicksToMilliseconds(aNotes.front()->PlayedLength(), fBufferPlayer->Tempo()));
    for (const tNotePtr& lNote : aNotes) {
        if (lNote->IsARest())
            continue;
        const tMidiData lNoteOn(ProfileFor(aForceProfile).GetMidiNoteOn(lNote.get(), 0));
        GetMidiOut()->SendMidiEvent(lNoteOn);
        fNoteOffs.After(lDurationMs, [lMidiOut = GetMidiOut(), lNoteOn] {
            lMidiOut->NoteOff(lNoteOn.GetChannel(), lNoteOn.GetNote());
        });
    }
}

void tMidiPlayer::NoteOn(const tNote* aNote, tMainProfileID aForceProfile)
{
    if (CheckMidiOut("NoteOn") && !(aNote && aNote->IsARest()))
        GetMidiOut()->SendMidiEvent(tMidiData(ProfileFor(aForceProfile).GetMidiNoteOn(aNote, 0)));
}

void tMidiPlayer::NoteOff(const tNote* aNote, tMainProfileID aForceProfile)
{
    if (CheckMidiOut("NoteOff") && !(aNote && aNote->IsARest())) {
        const tMidiData lMessage(ProfileFor(aForceProfile).GetMidiNoteOff(aNote, 0));
        GetMidiOut()->NoteOff(lMessage.GetChannel(), lMessage.GetNote());
    }
}

void tMidiPlayer::AddProgChange(int aProgram, int aChannel)
{
    MusicTrack().Put({tMidiCommand::mcProgramChange, aChannel, aProgram});
}

void tMidiPlayer::PlayTestTone(const tProfile& aProfile, int aPitch, tNoteValue aNoteValue)
{
    PlayTestTones(aProfile, aPitch, aNoteValue, true, true);
}

void tMidiPlayer::PlayTestTones(const tProfile& aProfile, int aPitch, tNoteValue aNoteValue, bool aFirstTone,
                                bool aLastTone)
{
    if (aFirstTone) {
        ClearAll();
        if (aProfile.Instrument() < cMidiValueCount)
            AddProgChange(aProfile.Instrument(), aProfile.Channel());
    }
    const auto lNote = std::make_shared<tNote>(aPitch < 0 ? cPercussiveTone : aPitch);
    lNote->SetNoteValue(aNoteValue);
    AddTones(aProfile, {lNote});
    if (aLastTone)
        PlayBuffer(false);
}

void tMidiPlayer::PlayTestDrums(const tProfile& aClapProfile, int aFirstBeatTone, int aMetronomeTone)
{
    ClearAll();
    fBufferPlayer->SetTempo(cTestDrumsTempo);
    const tTrackWriter lTrack(*fBufferPlayer, nullptr, cDefaultTrack, fOutputs.PercussionDevice());
    const tMidiData lClap(aClapProfile.GetMidiNoteOn(nullptr, 0));
    for (int lBeat = 0; lBeat < cTestDrumsBeats; ++lBeat) {
        tMidiData lClick = lClap;
        lClick.SetNote(lBeat == 0 ? aFirstBeatTone : aMetronomeTone);
        lTrack.AddNote(lClick, 0, cTestDrumTicks);
    }
    for (int lBeat = 0; lBeat < cTestDrumsBeats; ++lBeat)
        lTrack.AddNote(lClap, 0, cTestDrumTicks);
    PlayBuffer(false);
}

void tMidiPlayer::PlayTestChordProgression()
{
    using enum tChordQuality;
    constexpr auto cNone = tAccidentalCode::acNone;
    constexpr std::array cTwoFiveOne{tBasicNote(62, cNone, 0, cqMi7b5), tBasicNote(67, cNone, 0, cq7b9),
                                     tBasicNote(60, cNone, 0, cqMaj7)};
    constexpr tPlayType cAsChords{.PlayChoice = tPlayMethodFileV6::pcHarmonic,
                                  .NoteArticulation = tNoteArticulationFileV6::naLegato};
    tChordDefinitionStatic lProgression;
    lProgression.SetTones(cTwoFiveOne);
    PlayChordProgression(lProgression, &cAsChords, tChordProgVoicingFileV5::cpvRandomInversion, true);
}
