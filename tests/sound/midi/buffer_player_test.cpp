#include "sound/midi/buffer_player.h"

#include "foundation/random.h"
#include "foundation/system_clock.h"
#include "player_fixture.h"

#include <thread>

using testing::ElementsAre;
using enum tNoteValue;

namespace {

using Playback = tPlayerFixture;

/// The test's clock, but with a main thread that is too busy to serve its queue.
class tBusyMainThread final : public iClock {
public:
    tBusyMainThread() { InstallClock(this); }

    ~tBusyMainThread() override
    {
        InstallClock(&TestClock());
        for (const auto& lCall : fQueue)
            lCall();
    }

    std::chrono::microseconds Elapsed() const override { return TestClock().Elapsed(); }
    tDateTime UtcNow() const override { return TestClock().UtcNow(); }
    void Schedule(int, std::function<void()> aCall) override { fQueue.push_back(std::move(aCall)); }
    std::unique_ptr<iAlarm> CreateAlarm(tProc aOnRing) override { return TestClock().CreateAlarm(std::move(aOnRing)); }
    void ProcessEvents() override {}
    bool WaitUntil(const std::function<bool()>& aCondition, int) override { return aCondition(); }

private:
    std::vector<tProc> fQueue;
};

TEST_F(Playback, SixtyFourBarsKeepTheirTimesWhileTheMainThreadIsBusy)
{
    constexpr int cBeats = 64 * 4;
    constexpr int cDelay = 40;
    fPlayer.SetTempo(90, nvQuarter);
    fBuffer.SetCallbackDelay(cDelay);
    fPlayer.AddVoiceList(*MakePiece({QString("C4/4 ").repeated(cBeats)}));
    const int lStart = OSGetTickCount();
    {
        const tBusyMainThread lBusy;
        fPlayer.PlayBuffer(true);
        TestClock().Advance(180'000);
        EXPECT_TRUE(fMidi.Beats.empty());
    }
    const std::vector<tSentMidi> lSent = fMidi.Ports.Sent();
    ASSERT_EQ(lSent.size(), 2 * cBeats);
    ASSERT_EQ(fMidi.Beats.size(), cBeats + 1);
    for (int lBeat = 0; lBeat < cBeats; ++lBeat) {
        const int lDue = Round(lBeat * 60'000.0 / 90);
        ASSERT_EQ(lSent[2 * lBeat].TimeMs, lDue);
        ASSERT_EQ(fMidi.BeatTimeStamps[lBeat] - lStart, lDue + cDelay);
        ASSERT_EQ(fMidi.Beats[lBeat], (tPlayerBeat{tExerciseID::excNone, lBeat / 4, 4, lBeat % 4 + 1, lBeat * 1680}));
    }
}

TEST_F(Playback, EventsWithinThreeMillisecondsGoInOnePass)
{
    fPlayer.SetTempo(250, nvQuarter);  // seven ticks to the millisecond
    for (const int lWaitMs : {3, 4, 100}) {
        fBuffer.PutMidi(1, gMidiDevices->Output().PitchDevice(), {0x90, lWaitMs, 90});
        fBuffer.PutWait(1, 7 * lWaitMs);
    }
    EXPECT_EQ(Play(), "3@0- 4@0- 100@7-");
}

TEST_F(Playback, ATempoChangeWaitsForItsTick)
{
    fPlayer.AddVoiceList(*MakePiece({"C4/4 D4 E4 F4"}));
    fPlayer.PlayBuffer(true);
    const int lStart = OSGetTickCount();
    fPlayer.SetScheduledTempo(cTempo / 4, nvHalf, 3360);
    EXPECT_EQ(fPlayer.GetTempo(false), cTempo);
    fMidi.PlayToEnd();
    EXPECT_EQ(fMidi.Ports.Notes(), "60@0-92 62@100-192 64@200-383 65@400-583");
    EXPECT_EQ(fPlayer.GetTempo(true), cTempo / 4);
    EXPECT_EQ(fPlayer.RelativeTimeStamp(lStart + 200), 400);

    fPlayer.SetTempo(0, nvEighth);
    EXPECT_EQ(fPlayer.GetTempo(false), 1);
    fPlayer.SetTempo(72, nvNotSet);
    EXPECT_EQ(fPlayer.GetTempo(true), 72);
}

TEST_F(Playback, ANoteOfTwoVoicesIsStruckOnceAndMutedClicksNotAtAll)
{
    const auto lPiece = MakePiece({"C4/2 E4", "C4/2 E4"}, tTimeSignatureIndex::ts2_2);
    (*(*lPiece)[0])[0]->SetAccentuation(1);
    (*(*lPiece)[1])[1]->SetAccentuation(2);
    fPlayer.SetMetronome(true);
    fPlayer.AddVoiceList(*lPiece);
    fPlayer.PlayBuffer(true);
    fPlayer.SetMetronomeSound(true);
    fMidi.PlayToEnd();

    std::vector<tMidiData> lStruck;
    for (const tSentMidi& lSent : fMidi.Ports.Sent()) {
        if (lSent.Message.IsNoteOn())
            lStruck.push_back(lSent.Message);
    }
    EXPECT_THAT(lStruck, ElementsAre(tMidiData(0x90, 60, 107), tMidiData(0x99, 37, 110), tMidiData(0x90, 64, 119)));
    EXPECT_EQ(fMidi.BeatsText(), "0.1 0.2 end");
}

TEST_F(Playback, BarsAndVoicesAddedWhilePlayingJoinWithoutAGap)
{
    const auto lFirst = MakePiece({"C4/2"}, tTimeSignatureIndex::ts2_4);
    fPlayer.AddVoiceList(*lFirst);
    fPlayer.PlayBuffer(true);
    TestClock().Advance(199);
    fPlayer.AddBarsMetro(1, lFirst->TimeSignature(), true);
    TestClock().Advance(200);
    fPlayer.AddVoiceList(*MakePiece({"D4/2", "r/4 F4"}, tTimeSignatureIndex::ts2_4));
    // The second voice's track is new: it starts after the two bars that were there.
    EXPECT_EQ(fBuffer.TracksFilledTicks(), 2 * 2 * cTicksPerQuarter);
    EXPECT_EQ(fBuffer.TrackCount(), 3);
    fMidi.PlayToEnd();
    EXPECT_EQ(fMidi.Ports.Notes(), "60@0-183 62@400-583 65@500-592");
    EXPECT_EQ(fMidi.BeatsText(), "0.1 0.2 0.1 0.2 0.1 0.2 end");
    EXPECT_EQ(fMidi.BeatTimeStamps.back() - fMidi.BeatTimeStamps.front(), 600);

    fPlayer.ClearAll();
    EXPECT_EQ(fBuffer.TracksFilledTicks(), 0);
}

TEST_F(Playback, WithoutPulsesOnlyTheBeatsOfAMeterAreReported)
{
    for (const bool lPulses : {true, false}) {
        StartAfresh();
        fPlayer.SetCallingExerciseID(tExerciseID::excMelodyImit);
        fPlayer.AddPauseToBuffer(2000);
        fPlayer.AddBarsMetro(1, tTimeSignature(tTimeSignatureIndex::ts2_4), false);
        fPlayer.PlayBuffer(lPulses);
        EXPECT_EQ(fMidi.BeatsText(), "") << "even the first is queued";
        fMidi.PlayToEnd();
        EXPECT_EQ(fMidi.BeatsText(), lPulses ? "0.0 0.0 0.1 0.2 end" : "0.1 0.2");
    }
}

TEST_F(Playback, QueuedBeatsAreDroppedOnlyByTheNextPlaybackWithPulses)
{
    const auto lPiece = MakePiece({"C4/2"}, tTimeSignatureIndex::ts2_4);
    const auto lBeatsAfter = [&](int aMs, const tProc& aAction) {
        StartAfresh();
        fPlayer.AddVoiceList(*lPiece);
        {
            const tBusyMainThread lBusy;
            fPlayer.PlayBuffer(true);
            TestClock().Advance(aMs);
            aAction();
        }
        fMidi.PlayToEnd();
        return fMidi.BeatsText();
    };
    const tProc lClick = [&] { fPlayer.PlaySingleTone(ParseNote("E4/4").get()); };
    const tProc lReplay = [&] {
        fPlayer.ClearAll();
        fPlayer.AddVoiceList(*lPiece);
        fPlayer.PlayBuffer(true);
    };
    EXPECT_EQ(lBeatsAfter(250, lReplay), "0.1 0.2 end");
    EXPECT_EQ(lBeatsAfter(50, [&] { fPlayer.PlayBuffer(true); }), "0.1 0.2 end");
    EXPECT_EQ(lBeatsAfter(150, [&] { fPlayer.ClearAll(); }), "0.1 0.2");
    EXPECT_EQ(lBeatsAfter(50, lClick), "0.1 aborted");
    EXPECT_EQ(lBeatsAfter(250, lClick), "0.1 0.2 end");
    fBuffer.SetCallbackDelay(80);
    EXPECT_EQ(lBeatsAfter(250, lClick), "0.1 0.2 aborted") << "the end was still held back";
}

TEST_F(Playback, AChangeOfOutputEndsThePlaybackAndLeavesNoNoteHanging)
{
    gMidiDevices->Output().SetOnDeviceOpen([&](tMidiOut&) { fBuffer.TimerInit(); });
    fPlayer.AddVoiceList(*MakePiece({"C4 D4"}));
    fPlayer.PlayBuffer(true);
    TestClock().Advance(50);
    gMidiDevices->Output().SetUserChosenPercussionDevice("B");
    TestClock().Advance(1000);
    EXPECT_EQ(fMidi.Ports.Notes(), "60@0-50");
    EXPECT_EQ(fMidi.BeatsText(), "0.1 end");
}

TEST_F(Playback, RefusesWhatItCannotPlay)
{
    ExpectReport("DataType:dtTimer Data:0");
    fBuffer.PutWait(1, 0);
    ExpectReport("DataType:dtMidi aMidiOut not assigned");
    fBuffer.PutMidi(1, nullptr, {});
    ExpectReport("SetCallbackDelay: Value:-5 < 0");
    fBuffer.SetCallbackDelay(-5);
    fPlayer.PlayBuffer(true);
    EXPECT_FALSE(fPlayer.IsPlaying());
    TestClock().RunPending();
    EXPECT_EQ(fMidi.BeatsText(), "end");
}

/// On the system's clock, with the real timer thread.
class tRealTime {
public:
    tRealTime() { InstallClock(&fClock); }
    ~tRealTime() { InstallClock(&TestClock()); }

private:
    tSystemClock fClock;
};

TEST(PlaybackOnItsThread, SurvivesRestartsTempoChangesAndUnplugging)
{
    const tRealTime lRealTime;
    tTestMidi lMidi({"A"});
    tMidiPlayer& lPlayer = *gMidiPlayer;
    tMidiOutList& lOutputs = gMidiDevices->Output();
    lOutputs.SetUserChosenPitchDevice("A");
    lOutputs.SetOnDeviceOpen([&](tMidiOut&) { lPlayer.BufferPlayer().TimerInit(); });
    lPlayer.SetMetronome(true);
    lPlayer.SetMetronomeSound(true);
    const auto lPiece = MakePiece({QString("C4/8 D4 ").repeated(32), QString("G3/2 ").repeated(16)});

    for (int lRound = 0; lRound < 60; ++lRound) {
        lPlayer.ClearAll();
        ASSERT_EQ(lMidi.Ports.SoundingCount(), 0);
        lMidi.Ports.ClearSent();
        lPlayer.SetTempo(6000, nvQuarter);
        lPlayer.BufferPlayer().SetCallbackDelay(Random(2) * 5);
        lPlayer.AddVoiceList(*lPiece);
        lMidi.Beats.clear();
        lPlayer.PlayBuffer(true);

        const std::size_t lSent = lMidi.Ports.Sent().size() + Random(8);
        while (lMidi.Ports.Sent().size() <= lSent)
            std::this_thread::yield();
        lPlayer.SetTempo(RandomBetween(3000, 9000), nvQuarter);
        lOutputs.PitchDevice()->ProgramSelect(0, 0, Random(100));
        if (lRound % 3 == 0) {
            lMidi.Ports.SetPorts(tMidiDirection::mdOutput, lRound % 2 ? QStringList{"A"} : QStringList{});
            gMidiDevices->DoDevicesChanged();
        } else if (lRound % 3 == 1) {
            Clock().WaitUntil([&] { return !lMidi.Beats.empty(); }, iClock::cNoTimeout);
            ASSERT_TRUE(lMidi.BeatsText().startsWith("0.1")) << lMidi.BeatsText().toStdString();
        }
    }
    lPlayer.PrepareForShutdown();
    EXPECT_EQ(lMidi.Ports.SoundingCount(), 0);
}

}  // namespace
