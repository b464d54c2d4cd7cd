#include "sound/midi/midi_player.h"

#include "music/lists/voice_list_real_time.h"
#include "sound/midi/player/track_writer.h"

#include <cstdlib>

// The student's recorded claps and pitches.

namespace {

constexpr int cClapAttackOffset = -20;
constexpr int cSungChannel = 0;
constexpr int cSungVelocity = 100;

int QuestionTicks(const tVoiceListStaff& aList)
{
    const tVoicePtr lQuestion = aList.QuestionVoiceSelected();
    return lQuestion ? lQuestion->BarCount() * aList.TimeSignature().BarLength() : 0;
}

void PutRecordedNote(const tTrackWriter& aTrack, int aChannel, int aTone, int aVelocity, int aLength)
{
    aTrack.Put({tMidiCommand::mcNoteOn, aChannel, aTone, aVelocity});
    aTrack.PutRest(aLength);
    aTrack.Put({tMidiCommand::mcNoteOff, aChannel, aTone});
}

/// The first clap lies at aPosition, which the track has reached.
void AddClaps(const tTrackWriter& aTrack, const tProfile& aProfile, const tListOfClaps& aClaps, int aPosition,
              int aQuestionTicks)
{
    for (int lIndex = 0; lIndex < std::ssize(aClaps); ++lIndex) {
        const tClap& lClap = aClaps[lIndex];
        const bool lIsLast = &lClap == &aClaps.back();
        int lLength = lClap.EndTicksOffset - lClap.TicksOffset;
        if (lLength < 1) {
            WarnInternal("tMidiPlayer.AddRhythm: Length of clap %d is %d", lIndex, lLength);
            lLength = 1;
        }
        if (lIsLast)
            lLength = std::min(lLength, aQuestionTicks - aPosition);
        PutRecordedNote(aTrack, aProfile.Channel(), aProfile.Tone(), aProfile.GetNoteAttack(0, cClapAttackOffset),
                        lLength);
        aPosition += lLength;

        const int lGap = lIsLast ? aQuestionTicks - aPosition : aClaps[lIndex + 1].TicksOffset - lClap.EndTicksOffset;
        if (lGap < 0)
            WarnInternal("tMidiPlayer.AddRhythm: Clap %d overlaps %d (%d ticks)", lIndex, lIndex + 1, lGap);
        aTrack.PutRest(lGap);
        aPosition += lGap;
    }
}

void AddPitches(const tTrackWriter& aTrack, const tProfile& aProfile, const tVoiceListPitch& aList)
{
    const tListOfPitch& lItems = aList.ListOfPitch();
    const auto lTicks = [&](int aMs) { return MillisecondsToTicks(aMs, aList.RecordedTempo()); };
    int lPosition = 0;
    const auto lRest = [&](int aMs) {
        aTrack.PutRest(lTicks(aMs));
        lPosition += std::max(lTicks(aMs), 0);
    };

    lRest(lItems.front()->TimeBegin - aList.ReferenceTimeStamp());
    for (std::size_t lIndex = 0; lIndex < lItems.size(); ++lIndex) {
        const tPitchItem& lItem = *lItems[lIndex];
        const bool lHasTone = lItem.MidiTone > 0;
        if (lHasTone)
            Assert(lItem.TimeEnd > 0, "_ERR_Pitch item without ending time not supported here.");
        const bool lIsLast = lIndex + 1 == lItems.size();
        int lLength = std::max(lTicks(lItem.Duration()), 0);
        if (lIsLast)
            lLength = std::min(lLength, QuestionTicks(aList) - lPosition);
        // A moment without a pitch is silence, which the notes after it keep.
        if (lHasTone)
            PutRecordedNote(aTrack, cSungChannel, aProfile.NotationToSound(lItem.MidiTone), cSungVelocity, lLength);
        else
            aTrack.PutRest(lLength);
        lPosition += std::max(lLength, 0);
        if (!lIsLast)
            lRest(lItems[lIndex + 1]->TimeBegin - lItem.TimeEnd);
    }
}

}  // namespace

void tMidiPlayer::AddAnswerRhythm(const tVoiceListRhythm& aVoices)
{
    Guarded("tMidiPlayer.AddAnswerRhythm", [&] {
        SetDefaultMainProfile(tMainProfileID::ptClap);
        if (const tListOfClaps& lClaps = aVoices.ListOfClaps(); !lClaps.empty()) {
            // An early first clap falls into the count-in or, where there is none, makes the beats wait.
            const int lOffset = std::abs(lClaps.front().TicksOffset);
            const bool lIsEarly = lClaps.front().TimeOffset < 0;
            if (!lIsEarly)
                MusicTrack().PutRest(lOffset);
            else if (!MusicTrack().RemoveTime(lOffset))
                MetronomeTrack().PutRest(lOffset);
            AddClaps(MusicTrack(), *fDefaultProfile, lClaps, lIsEarly ? -lOffset : lOffset, QuestionTicks(aVoices));
        }
        AddMetro(GetNeededMetroTime(), aVoices.TimeSignature());
        if (fUseEventList)
            EventListToBufferPlayer(true, false);
    });
}

void tMidiPlayer::AddPitchMeasurements(tVoiceListPitch& aPitchVoiceList)
{
    if (const tListOfPitch& lItems = aPitchVoiceList.ListOfPitch(); !lItems.empty()) {
        lItems.front()->TimeBegin = std::max(lItems.front()->TimeBegin, aPitchVoiceList.ReferenceTimeStamp());
        AddPitches(MusicTrack(), *fDefaultProfile, aPitchVoiceList);
    }
    AddMetro(GetNeededMetroTime(), aPitchVoiceList.TimeSignature());
    if (fUseEventList)
        EventListToBufferPlayer(true, false);
}
