#include "sound/midi/midi_player.h"

#include "music/theory/time_signature.h"
#include "sound/midi/player/track_writer.h"

// The beats that drive the exercises, and their clicks.

/// Whole bars that cover the length.
void tMidiPlayer::AddMetro(int aDuration, const tTimeSignature& aTimeSignature)
{
    if (aDuration > 0)
        AddBarsMetro((aDuration - 1) / aTimeSignature.BarLength() + 1, aTimeSignature, false);
}

void tMidiPlayer::AddBarsMetro(int aBarCount, const tTimeSignature& aTimeSignature, bool aFillAllTracks)
{
    // In the buffer every call counts its bars from 0.
    const int lFirstBar = fUseEventList ? fMidiPlayerEventList->GetMetronomeTrackLastNumBar().value_or(-1) + 1 : 0;
    for (int lBar = 0; lBar < aBarCount; ++lBar) {
        AddBarMetro(aTimeSignature, lFirstBar + lBar, fMetronome);
        if (aFillAllTracks)
            AddRestToMusic(aTimeSignature.BarLength());
    }
}

/// The bar follows what the metronome track has.
void tMidiPlayer::AddBarMetro(const tTimeSignature& aTimeSignature, int aBarNum, bool aClicks)
{
    const int lBeatLength = aTimeSignature.BeatLength();
    const int lStart = MetronomeTrack().End();
    for (int lBeat = 0; lBeat < aTimeSignature.BeatsInBar(); ++lBeat) {
        AddMetroBeat(lStart + lBeat * lBeatLength, lBeatLength,
                     {CallingExerciseID(), aBarNum, aTimeSignature.BeatsInBar(), lBeat + 1},
                     aClicks && aTimeSignature.IsBeatOnClick(lBeat, fMetronomeClickType));
    }
}

void tMidiPlayer::AddUnmeteredMetro(int aDuration)
{
    const int lStart = MetronomeTrack().End();
    for (int lTicks = 0; lTicks < aDuration; lTicks += cTicksPerQuarter)
        AddMetroBeat(lStart + lTicks, cTicksPerQuarter, {CallingExerciseID()}, fMetronome);
}

void tMidiPlayer::AddMetroBeat(int aPosition, int aBeatLength, const tPlayerBeat& aBeat, bool aClicks)
{
    const tTrackWriter lTrack = MetronomeTrack();
    lTrack.AddBeat(aBeat.Pack(), aPosition);
    if (aClicks) {
        const tProfile* lProfile = aBeat.CurrentBeat == 1 ? fProfiles.MetronomeFirstBeat() : fProfiles.Metronome();
        lTrack.AddNote(tMidiData(lProfile->GetMidiNoteOn(nullptr, 0)), aPosition, aBeatLength);
    } else {
        lTrack.AddRest(aBeatLength);
        lTrack.Reach(aPosition + aBeatLength);
    }
}
