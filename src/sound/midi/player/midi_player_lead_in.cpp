#include "sound/midi/midi_player.h"

#include "music/theory/key.h"
#include "music/theory/time_signature.h"
#include "music/voices/note.h"
#include "sound/midi/player/track_writer.h"

// What comes before a question: the tonic tones, the first tone, and a bar of rest with the count-in in it.
// All of it is built from position 0 on, and counted back from the music once its length is known.

namespace {

using enum tTonicType;

/// Chords are struck more softly than single tones.
constexpr int cChordAccentuation = -2;

tMidiData LeadInNoteOn(const tProfile& aProfile, int aTone, bool aInChord)
{
    tMidiData lNoteOn(aProfile.GetMidiNoteOnBase(aInChord ? cChordAccentuation : 0));
    lNoteOn.SetNote(aProfile.NotationToSound(aTone));
    return lNoteOn;
}

}  // namespace

struct tMidiPlayer::tLeadIn {
    const tTimeSignature& Meter;
    const int CountInBars;
    /// Without a meter the tempo may count halves or wholes. Lengths grow with it, and so keep their time.
    const int TimeMultiplier = Meter.HasRhythm() ? 1 : Meter.BeatNoteNumber() / NotesPerWhole(Meter.GetTempoBaseBeat());
    int Bars = 0;  ///< that the tones and their rest fill
    tLeadInBeatMap BeatMap;
};

tLeadInBeatMap tMidiPlayer::AddLeadIn(const tTimeSignature& aTimeSignature, int aCountInBars, tKey* aKey,
                                      int aFirstMidiTone)
{
    tLeadIn lLeadIn{aTimeSignature, aCountInBars};
    Guarded("tMidiPlayer.AddLeadIn", [&] {
        if (fUseEventList) {
            fMidiPlayerEventList->ClearList();
            fMidiPlayerEventList->SetHasLeadIn(true);
        }
        tKey* const lTonicKey = fPlayTonicTones && aKey && aKey->TonicType() != tncNone ? aKey : nullptr;
        AddLeadInTones(lLeadIn, lTonicKey, aFirstMidiTone);

        const int lTicks = AddLeadInBeats(lLeadIn);
        const int lBars = lTicks / aTimeSignature.BarLength();
        if (lTonicKey)
            lTonicKey->UpdateTonicTonesPlayedBarNum(-lBars);
        if (fUseEventList)
            fMidiPlayerEventList->UpdateLeadInLength(lTicks, -lBars);
        else
            CloseLeadInTracks(lTicks, aTimeSignature.BarLength());
    });
    return lLeadIn.BeatMap;
}

void tMidiPlayer::AddLeadInTones(tLeadIn& aLeadIn, tKey* aTonicKey, int aFirstMidiTone)
{
    const tTimeSignature& lMeter = aLeadIn.Meter;
    int lRest = 0;
    if (aTonicKey) {
        AddTonicTones(aLeadIn, *aTonicKey);
        lRest = lMeter.RestAfterTonicTones();
    }
    if (aFirstMidiTone > 0) {
        AddFirstTone(aLeadIn, aFirstMidiTone);
        lRest = aLeadIn.CountInBars > 0 || !lMeter.HasRhythm() ? lMeter.BarLength() : 0;
    }
    aLeadIn.Bars += lRest / lMeter.BarLength();
    MusicTrack().AddRest(lRest * aLeadIn.TimeMultiplier);
}

void tMidiPlayer::AddTonicTones(tLeadIn& aLeadIn, tKey& aKey)
{
    const tTimeSignature& lMeter = aLeadIn.Meter;
    aLeadIn.BeatMap.PlayTonicTones = aLeadIn.Bars * lMeter.BeatsInBar();
    aKey.UpdateTonicTonesPlayed(lMeter, aLeadIn.Bars);
    aLeadIn.BeatMap.ShowTonicTones = aLeadIn.Bars * lMeter.BeatsInBar();

    const bool lAreChords = aKey.TonicType() == tncCadence || aKey.TonicType() == tncChord;
    std::vector<tPlacedNote> lNotes;
    for (const tNotePtr& lNote : aKey.TonicTonesPlayed()) {
        lNotes.push_back({LeadInNoteOn(*fDefaultProfile, lNote->Tone(), lAreChords),
                          lNote->Position().AbsolutePosition(lMeter.BarLength()), lNote->PlayedLength()});
    }
    MusicTrack().AddNotes(lNotes);
}

/// It lasts a bar; without a meter it ends a beat sooner.
void tMidiPlayer::AddFirstTone(tLeadIn& aLeadIn, int aFirstMidiTone)
{
    const tTimeSignature& lMeter = aLeadIn.Meter;
    aLeadIn.BeatMap.FirstToneReminder = GetLongestTrackBeatCount(lMeter.BeatLength());

    const int lBreath = lMeter.HasRhythm() ? 0 : cTicksPerQuarter;
    const int lLength = (lMeter.BarLength() - lBreath) * aLeadIn.TimeMultiplier;
    const tTrackWriter lTrack = MusicTrack();
    lTrack.AddNote(LeadInNoteOn(*fDefaultProfile, aFirstMidiTone, false), aLeadIn.Bars * lMeter.BarLength(), lLength);
    lTrack.AddRest(lBreath * aLeadIn.TimeMultiplier);
    aLeadIn.Bars += (lLength + lBreath) / lMeter.BarLength();
}

/// Silent beats under the tones, and the count-in, which begins in their last bar. Answers the lead-in's ticks.
int tMidiPlayer::AddLeadInBeats(tLeadIn& aLeadIn)
{
    const tTimeSignature& lMeter = aLeadIn.Meter;
    const int lToneTicks = fUseEventList ? aLeadIn.Bars * lMeter.BarLength() : GetLongestTrackDuration();
    if (!lMeter.IsBeginningOfBar(lToneTicks))
        WarnInternal("tMidiPlayer.AddLeadIn: AddTonicTones and AddFirstTone not full bars");

    const int lToneBars = lToneTicks / lMeter.BarLength();
    const int lCountInBars = std::max(aLeadIn.CountInBars, 0);
    const int lSilentBars = lCountInBars > 0 ? std::max(lToneBars - 1, 0) : lToneBars;
    int lBarNum = fUseEventList ? 0 : -(lToneBars + std::max(lCountInBars, 1) - 1);
    for (int lBar = 0; lBar < lSilentBars; ++lBar)
        AddBarMetro(lMeter, lBarNum++, false);

    if (lCountInBars > 0) {
        AddBarMetro(lMeter, lBarNum, fMetronome);
        AddBarsMetro(lCountInBars - 1, lMeter, fBufferPlayer->TrackTime(cDefaultTrack) > 0);
        if (fMetronome)
            aLeadIn.BeatMap.CountIn = lSilentBars * lMeter.BeatsInBar();
    }
    return (lSilentBars + lCountInBars) * lMeter.BarLength();
}

/// The music starts where the beats of the lead-in end, on every track.
void tMidiPlayer::CloseLeadInTracks(int aTicks, int aBarLength)
{
    const int lBeats = fBufferPlayer->TrackTime(cMetronomeTrack);
    if (const int lTones = fBufferPlayer->TrackTime(cDefaultTrack); lTones > 0 && lTones != lBeats) {
        WarnInternal("tMidiPlayer.AddLeadIn: MetroTrack[0] Time:%d <> DefaultTrack[1] Time:%d, BarLength:%d", lBeats,
                     lTones, aBarLength);
    }
    if (lBeats != aTicks)
        WarnInternal("tMidiPlayer.AddLeadIn: AddedLeadInTicks:%d <> MetroTrack[0] Time:%d", aTicks, lBeats);
    fBufferPlayer->SetTracksFilledTicks(lBeats);
    fBufferPlayer->AlignTracksToFilledTicks();
}
