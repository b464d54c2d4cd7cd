#include "music/lists/play_type.h"
#include "player_fixture.h"
#include "sound/midi/player/track_writer.h"
#include "sound/midi/player/voice_passes.h"
#include "users/settings/profile.h"

namespace {

using enum tEventListEventType;

class EventList : public tPlayerFixture {};

TEST_F(EventList, TellsTheVoicesApartFromTheBeats)
{
    tMidiPlayerEventList lList;
    const tTrackWriter lMusic(fBuffer, &lList, 1, nullptr);
    const tProfile lProfile(tSoundProfileID::spPiano);
    const tPlayType lMelody;
    const auto lFirst = MakeVoice("C4/4 D4");
    const auto lSecond = MakeVoice("[E4 G4]/2");
    for (const auto& lVoice : {lFirst, lSecond}) {
        AddVoicePasses(lMusic, {.Voice = *lVoice,
                                .BackwardVoice = *lVoice,
                                .PlayType = lMelody,
                                .Profile = lProfile,
                                .StartNoteIndex = 0,
                                .EndNoteIndex = lVoice->Count() - 1,
                                .Tempo = cTempo});
    }
    tTrackWriter(fBuffer, &lList, 0, nullptr).AddBeat(1, 0);

    std::map<int, int> lEventsOfVoice;
    for (const tMidiPlayerEvent& lEvent : lList.Events()) {
        EXPECT_EQ(lEvent.EventType == eetEvent, lEvent.VoiceId != -1) << "track " << lEvent.TrackIndex;
        ++lEventsOfVoice[lEvent.VoiceId];
    }
    // A note-on and a note-off for each tone.
    EXPECT_EQ(lEventsOfVoice, (std::map<int, int>{{-1, 1}, {lFirst->VoiceId(), 4}, {lSecond->VoiceId(), 4}}));
}

}  // namespace
