#include "answers/managers/mngr_clap.h"
#include "answers/managers/mngr_pitch.h"
#include "manager_fixture.h"
#include "music/lists/voice_list_real_time.h"
#include "sound/audio/audio_output.h"
#include "support/sound/fake_audio.h"

#include <QScopeGuard>

namespace {

/// At 60 quarters to the minute the notes start at 0, 1000, 1250, 1500 and 2000 ms.
class Claps : public tManagerFixture<tMngrClap> {
protected:
    Claps()
    {
        Voices->Add(MakeVoice("x/4 x/16 x x/8 x/2", tTimeSignatureIndex::ts4_4, tVoiceRole::vrQuestion));
        Voices->SetReferenceTimeStamp(OSGetTickCount() + 200, 60);
        Register(Voices);
        Manager.SetOnClapReceived([this](bool aIsDown) { Shown += aIsDown ? 'v' : '^'; });
        Manager.SetClapIsAudible(true);
        Manager.SetReadOnly(false);
    }

    void WaitUntil(int aOffset) { TestClock().Advance(Voices->ReferenceTimeStamp() + aOffset - OSGetTickCount()); }

    /// "start-end@note" for each clap.
    QString Recorded() const
    {
        QStringList lClaps;
        for (const tClap& lClap : Voices->ListOfClaps())
            lClaps << OSFormat("%d-%d@%d", lClap.TimeOffset, lClap.EndTimeOffset, lClap.NotationNoteIndex);
        return lClaps.join(' ');
    }

    const std::shared_ptr<tVoiceListRhythm> Voices = std::make_shared<tVoiceListRhythm>();
    QString Shown;
};

TEST_F(Claps, FromEverySourceLandOnTheirNotes)
{
    WaitUntil(-50);
    Manager.DoClapDown();
    WaitUntil(300);
    Manager.DoClapUp();
    WaitUntil(980);
    KeyDown(40);
    WaitUntil(1300);
    Manager.ClapDown(OSGetTickCount() - 40, true);
    EXPECT_EQ(Heard.back().Integer, OSGetTickCount() - 40);
    WaitUntil(1399);
    EXPECT_TRUE(Manager.ClapIsDown());
    WaitUntil(1400);
    KeyUp(40);

    EXPECT_EQ(Recorded(), "-50-300@0 980-1260@1 1260-1360@2");
    EXPECT_EQ(Shown, "v^v^v^");
    EXPECT_EQ(Staff.Received.Count(ieClapUp), 3);
    EXPECT_EQ(Midi.Ports.StruckTones().size(), 2U) << "the microphone's clap is not echoed";
}

TEST_F(Claps, GoToTheNearerNoteButNeverMoreThanASixteenthAhead)
{
    const std::pair<int, int> cCases[] = {{740, 0}, {1124, 1}, {1375, 3}, {1750, 4}, {5000, 4}};
    for (const auto& [lOffset, lNote] : cCases) {
        Manager.ClapDown(Voices->ReferenceTimeStamp() + lOffset, false);
        EXPECT_EQ(Voices->ListOfClaps().back().NotationNoteIndex, lNote) << lOffset;
    }
    Manager.DoClapUp();
}

TEST_F(Claps, ABurstOfBouncesIsOneClap)
{
    for (const int lOffset : {0, 61, 122, 184})
        Manager.ClapDown(Voices->ReferenceTimeStamp() + lOffset, false);
    Manager.ClapUp(Voices->ReferenceTimeStamp() + 200);
    EXPECT_EQ(Recorded(), "0-184@0 184-200@0");
}

TEST_F(Claps, AHeldClapEndsWithTheAnswerAndLaterOnesOnlySound)
{
    Manager.SetRecordClapEndPoints(true);
    WaitUntil(0);
    Manager.DoClapDown();
    WaitUntil(1500);
    Manager.SetReadOnly(true);
    EXPECT_EQ(Voices->ListOfClaps().back().NotationEndNoteIndex, 2);

    Manager.DoClapDown();
    Manager.DoClapUp();
    EXPECT_EQ(Recorded(), "0-1500@0");
    EXPECT_EQ(HeardCount(meClapDown), 2);
    EXPECT_EQ(Midi.Ports.StruckTones().size(), 2U);
}

TEST_F(Claps, TheExerciseMayDropAMicrophoneClapThatIsStillHeld)
{
    Manager.ClapDown(0, true);
    Voices->ClearUserAnswerList();
    TestClock().Advance(tMngrClap::cMicClapMs);
    EXPECT_EQ(Shown, "v^");
}

class Pitches : public tManagerFixture<tMngrPitch> {
protected:
    Pitches()
    {
        gMidiPlayer->SetTempo(72, tNoteValue::nvQuarter);
        Register(Voices);
    }

    void StartRecording(bool aIsAudio)
    {
        Manager.SetRecordingIsAudio(aIsAudio);
        Manager.SetReadOnly(false);
        Start = OSGetTickCount();
    }

    /// "tone@start-end" for each item.
    QString Text(const tListOfPitch& aItems) const
    {
        QStringList lItems;
        for (const tPitchItemPtr& lItem : aItems)
            lItems << OSFormat("%d@%d-%d", lItem->MidiTone, lItem->TimeBegin - Start, lItem->TimeEnd - Start);
        return lItems.join(' ');
    }

    const tListOfPitch& LastCurve() const { return *Staff.Received.Last(iePitchData).Data.As<tListOfPitch>(); }

    const std::shared_ptr<tVoiceListPitch> Voices = std::make_shared<tVoiceListPitch>();
    int Start = 0;
};

TEST_F(Pitches, ASungAnswerBeginsWithItsFirstStableTone)
{
    std::vector<bool> lSounding;
    Manager.SetOnPitchSounding([&](bool aValue) { lSounding.push_back(aValue); });
    Voices->SetAnswerWaitTiming(tAnswerWaitTiming::uatUntimedWait);
    Sing(60, 400);
    StartRecording(true);
    EXPECT_EQ(Voices->RecordedTempo(), 72);
    for (const int lTone : {50, 0, 70, 0})
        Sing(lTone, 100);
    Sing(62, 140);
    EXPECT_EQ(Voices->UserAnswerCount(), 0);

    Sing(62, 20);
    EXPECT_EQ(Voices->UserAnswerCount(), 12);
    EXPECT_EQ(Heard.at(0).Event, meFirstPitchAudio);
    EXPECT_EQ(Heard.at(0).Integer, Start + 400);
    EXPECT_EQ(Piano.Received.Last(ieToneEnter).Tone, 62);
    EXPECT_EQ(Staff.Received.Count(ieToneEnter), 0);

    Piano.SetHoverMidiTone(72);
    Sing(64, 120);
    EXPECT_EQ(Staff.Received.Count(iePitchData), 1);
    Sing(64, 20);
    EXPECT_EQ(LastCurve().size(), 7U);
    EXPECT_EQ(HeardCount(meUserIsActive), 2);
    EXPECT_EQ(HeardCount(meFirstPitchAudio), 1);
    EXPECT_TRUE(Midi.Ports.StruckTones().empty());

    Sing(64, 40);
    Voices->ClearUserAnswerList();
    Sing(64, 100);
    Manager.SetReadOnly(true);
    EXPECT_EQ(lSounding, (std::vector{true, false, true, false}));
}

TEST_F(Pitches, AToneSungAsTheMicrophoneBeginsToListenIsNoAnswerButTheNextOneIsAtItsOwnTime)
{
    for (const tAnswerWaitTiming lTiming : {tAnswerWaitTiming::uatNoWaiting, tAnswerWaitTiming::uatUntimedWait}) {
        SCOPED_TRACE(static_cast<int>(lTiming));
        Voices->SetAnswerWaitTiming(lTiming);
        Heard.clear();
        Microphone.AwaitSilence();
        StartRecording(true);
        const int lCurves = Staff.Received.Count(iePitchData);
        Sing(57, 1000);
        EXPECT_EQ(Voices->UserAnswerCount(), 0);
        EXPECT_EQ(Staff.Received.Count(iePitchData), lCurves) << "no curve is drawn";

        Sing(0, 40);
        Sing(64, 400);
        Manager.SetReadOnly(true);
        ASSERT_EQ(HeardCount(meFirstPitchAudio), 1);
        const auto lFirst = std::ranges::find(Heard, meFirstPitchAudio, &tHeard::Event);
        EXPECT_EQ(lFirst->Integer, Start + 1040);
        EXPECT_FALSE(Text(Voices->ListOfPitch()).contains("57@"));
        EXPECT_TRUE(Text(Voices->ListOfPitch()).contains(" 64@1040-1063 "));
    }
}

TEST_F(Pitches, TheRecordingPlaysBackToItsEnd)
{
    tFakeAudio lAudio;
    gAudioOutput = std::make_unique<tAudioOutput>(lAudio);
    const auto lCleanUp = qScopeGuard([] { gAudioOutput.reset(); });
    gAudioOutput->SetOutputDeviceName({});
    Manager.PlayRecordedAudioStream();
    EXPECT_EQ(HeardCount(meAudioPlaybackEnd), 1);

    Manager.SetStoreRecording(true);
    StartRecording(true);
    Sing(60, 1000);
    Manager.SetReadOnly(true);
    EXPECT_EQ(Manager.RecordedAudioDuration(), 1000);

    Manager.PlayRecordedAudioStream();
    EXPECT_GT(lAudio.Listen(100).back(), 0);
    TestClock().Advance(999);
    EXPECT_TRUE(Manager.RecordedAudioStreamIsPlaying());
    TestClock().Advance(1);
    EXPECT_FALSE(Manager.RecordedAudioStreamIsPlaying());
    EXPECT_EQ(HeardCount(meAudioPlaybackEnd), 2);
}

TEST_F(Pitches, EachKeyEndsTheOneBeforeAndDrawsItsCurveWhileHeld)
{
    for (const bool lOneNote : {false, true}) {
        Keyboard.SetOneNoteInput(lOneNote);
        Voices->ClearUserAnswerList();
        Heard.clear();
        StartRecording(false);
        KeyDown(60);
        EXPECT_EQ(Text(LastCurve()), "60@0-50");
        TestClock().Advance(120);
        EXPECT_EQ(Text(LastCurve()), "60@0-100 60@100-150");
        Piano.SetHoverMidiTone(lOneNote ? cNoTone : 72);
        KeyDown(64);
        TestClock().Advance(30);
        KeyUp(60);
        TestClock().Advance(50);
        KeyUp(64);
        TestClock().Advance(500);
        Manager.SetReadOnly(true);

        EXPECT_EQ(Text(Voices->ListOfPitch()), "60@0-120 64@120-200") << lOneNote;
        EXPECT_EQ(HeardCount(meFirstPitchMidi), 1);
        EXPECT_EQ(Midi.Ports.SoundingCount(), 0) << lOneNote;
    }
}

TEST_F(Pitches, KeysOnTheScreenAreRecordedUntilTheAnswerOrTheInstrumentEnds)
{
    Piano.Click(48);
    PlayKeys({50, 52});
    StartRecording(false);
    Staff.Click(55);
    Piano.Press(60);
    TestClock().Advance(100);
    Piano.SetHoverMidiTone(62);
    TestClock().Advance(100);
    Piano.SetInstrumentManager(nullptr);
    Guitar.Press(64);
    TestClock().Advance(100);
    Manager.SetReadOnly(true);
    TestClock().Advance(100);
    Guitar.Release();
    EXPECT_EQ(Text(Voices->ListOfPitch()), "60@0-100 62@100-200 64@200-300");
}

}  // namespace
