#include "sound/audio/audio_input.h"

#include "foundation/prog_str.h"
#include "foundation/threads.h"
#include "sound/strings.h"
#include "support/foundation/test_environment.h"
#include "support/pitch/signals.h"
#include "support/sound/fake_audio.h"

#include <gmock/gmock.h>

#include <thread>

using testing::Each;
using testing::ElementsAre;
using testing::Field;
using enum tAudioDirection;
using enum tAudioProcessingType;

namespace {

constexpr double cBufferSeconds = 2048 / 44100.0;
constexpr int cOwner = 12;

struct AudioInput : testing::Test {
    AudioInput() { gAudioInput = std::make_unique<tAudioInputProcess>(fAudio); }
    ~AudioInput() override
    {
        gAudioInput.reset();
        tAudioDef::SetUseSamplerate48000(false);
    }

    void ListenToPitch()
    {
        gAudioInput->SetOnPitchData(
            [this](const tArrayOfPitchData& aItems) { fItems.insert(fItems.end(), aItems.begin(), aItems.end()); });
    }

    void Plug(const QStringList& aNames)
    {
        fAudio.SetDevices(adInput, aNames);
        fAudio.AwaitPoll();
    }

    /// One buffer of the same sample, without time passing or the queue being served.
    void Deliver(std::int16_t aSample)
    {
        tPcm lBlock(cRecordingBufferSize, aSample);
        fAudio.Transfer(adInput, lBlock);
    }

    tFakeAudio fAudio;
    tArrayOfPitchData fItems;
};

TEST_F(AudioInput, BlocksOfAnySizeYieldPitchesInBothModes)
{
    ListenToPitch();
    for (const int lBlockSize : {1, 333, 2048, 5001}) {
        for (const auto& [lType, lCount] : {std::pair{aptPitchRealTime, 16U}, {aptPitchSlow, 2U}}) {
            SCOPED_TRACE(lBlockSize);
            fItems.clear();
            ASSERT_TRUE(gAudioInput->Start(lType, true));
            fAudio.Speak(tSignal().Tone(261.63, 8.5 * cBufferSeconds).Samples(), lBlockSize);
            EXPECT_EQ(fItems.size(), lCount);
            EXPECT_THAT(fItems, Each(Field(&tPitchData::Tone, 60)));
        }
    }
}

TEST_F(AudioInput, RecordsAtTheRateOfTheDeveloperSwitch)
{
    tAudioDef::SetUseSamplerate48000(true);
    EXPECT_EQ(tAudioDef::GetSampleRateParameters().BufferLength, 42);
    ListenToPitch();
    gAudioInput->Start(aptPitchSlow, false);
    fAudio.Speak(tSignal(48000).Tone(440, 0.2).Samples());
    EXPECT_EQ(fAudio.Format(adInput).SampleRate, 48000);
    EXPECT_THAT(fItems, ElementsAre(Field(&tPitchData::Tone, 69)));
}

TEST_F(AudioInput, WithoutListenerEachBufferIsPostedIntactAndSmoothlyStamped)
{
    const int lStart = OSGetTickCount();
    std::vector<int> lSamples, lStamps;
    const tOSMessageHandler lKernel([&](int aMessage, int aIndex, int aTimeStamp) {
        EXPECT_EQ(aMessage, 1281);
        lSamples.push_back(gAudioInput->RecBuf(aIndex).back());
        lStamps.push_back(aTimeStamp - lStart);
    });
    gAudioInput->Start(aptPitchRealTime, false);
    for (std::int16_t lSample = 1; lSample <= 6; ++lSample)
        Deliver(lSample);
    TestClock().RunPending();
    EXPECT_THAT(lSamples, ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_THAT(lStamps, ElementsAre(0, 37, 66, 90, 109, 124));

    gAudioInput->Start(aptPitchRealTime, true);
    Deliver(7);
    TestClock().RunPending();
    EXPECT_EQ(lStamps.back(), 0);
}

TEST_F(AudioInput, ClapsReachBothListenersWithTheirTimes)
{
    const int lStart = OSGetTickCount();
    std::vector<int> lFirst, lSecond;
    gAudioInput->RhythmDetect().SetOnClapDetected1([&](int aTime) { lFirst.push_back(aTime - lStart); });
    gAudioInput->RhythmDetect().SetOnClapDetected2([&](int aTime) { lSecond.push_back(aTime - lStart); });
    tSignal lRhythm;
    for (const double lRest : {0.3, 0.48, 0.23, 0.23})
        lRhythm.Noise(lRest, 0.01).Noise(0.02, 0.9);

    gAudioInput->Start(aptClaps, false);
    fAudio.Speak(lRhythm.Silence(0.1).Samples(), 211);

    constexpr int cLatency = 23;
    const std::array cTimes{300, 800, 1050, 1300};
    ASSERT_EQ(lFirst.size(), cTimes.size());
    for (std::size_t i = 0; i < cTimes.size(); ++i)
        EXPECT_NEAR(lFirst[i], cTimes[i] - cLatency, 7);
    EXPECT_EQ(lSecond, lFirst);
}

TEST_F(AudioInput, MeterJumpsUpFallsSlowlyAndDropsAtTheStop)
{
    std::vector<int> lLevels;
    gAudioInput->SetOnPeakMeter2([&](int aDB) { lLevels.push_back(aDB); });
    gAudioInput->Start(aptNone, false);
    fAudio.Speak(tSignal()
                     .Silence(cBufferSeconds)
                     .Sine(440, cBufferSeconds, 0.316)
                     .Silence(2 * cBufferSeconds)
                     .Sine(440, cBufferSeconds, 1)
                     .Samples(),
                 777);
    gAudioInput->Stop();
    TestClock().RunPending();
    EXPECT_THAT(lLevels, ElementsAre(-100, -10, -12, -14, 0, -100));
}

TEST_F(AudioInput, AFailingListenerStopsTheRecording)
{
    ExpectReport("Error calling OnPitchData");
    gAudioInput->SetOnPitchData([](const tArrayOfPitchData&) { throw eError("broken"); });
    gAudioInput->Start(aptPitchRealTime, false);
    fAudio.Speak(tSignal().Silence(cBufferSeconds).Samples());
    EXPECT_FALSE(gAudioInput->IsRecording());

    ExpectReport("tAudioInputApi.SetPeakValue: OnPeakMeter1:-100");
    gAudioInput->SetOnPeakMeter1([](int) { throw eError("broken"); });
    gAudioInput->Start(aptNone, false);
    fAudio.Speak(tSignal().Silence(cBufferSeconds).Samples());
    EXPECT_FALSE(gAudioInput->IsRecording());
}

TEST_F(AudioInput, TheUserIsToldWhyItDoesNotStart)
{
    AllowReport();
    const auto lAlertOfStart = [] {
        EXPECT_FALSE(StartGlobalAudioInput(cOwner, aptClaps));
        EXPECT_EQ(gAudioInputOwnerID, 0);
        TestClock().Advance(100);
        return TestDialogs().Shown.empty() ? QString() : TestDialogs().Shown.back().Text;
    };
    fAudio.SetBusy(true);
    EXPECT_EQ(lAlertOfStart(), ProgStr(str::CannotRecord));
    Plug({});
    EXPECT_EQ(lAlertOfStart(), ProgStr(str::NoRecordingDevice));
    EXPECT_EQ(TestDialogs().Shown.size(), 2U);
}

TEST_F(AudioInput, StartsUnlessPermissionIsDenied)
{
    using enum tAudioInputPermission;
    for (const tAudioInputPermission lPermission : {aipDenied, aipNotSupported}) {
        fAudio.SetInputPermission(lPermission);
        std::optional<tAudioInputPermission> lReported;
        gAudioInput->StartAudioCheckPermission(aptClaps, [&](auto aPermission) { lReported = aPermission; });
        EXPECT_EQ(lReported, lPermission);
        EXPECT_EQ(gAudioInput->IsRecording(), lPermission != aipDenied);
    }
}

TEST_F(AudioInput, ARecordingFollowsTheUsersChoiceOfDevice)
{
    int lChanges = 0;
    gAudioInput->SetOnDevicesChanged([&] { ++lChanges; });
    fAudio.SetDevices(adInput, {"Built-in", "Webcam"});
    gAudioInput->SetUserChosenDeviceName("Headset");
    StartGlobalAudioInput(cOwner, aptClaps);
    EXPECT_EQ(fAudio.OpenDevice(adInput), "Built-in");

    Plug({"Built-in", "Webcam", "Headset"});
    EXPECT_EQ(fAudio.OpenDevice(adInput), "Headset");
    gAudioInput->SetUserChosenDeviceName("Webcam");
    EXPECT_EQ(fAudio.OpenDevice(adInput), "Webcam");
    Plug({"Built-in", "Headset"});
    EXPECT_EQ(fAudio.OpenDevice(adInput), "Built-in");
    fAudio.AwaitPoll();

    EXPECT_EQ(lChanges, 2);
    EXPECT_EQ(gAudioInputOwnerID, cOwner);
    EXPECT_EQ(gAudioInput->ProcessingType(), aptClaps);
}

TEST_F(AudioInput, ARenumberedDeviceIsFoundByItsName)
{
    fAudio.SetDevices(adInput, {"Headset", "Built-in"});
    EXPECT_EQ(gAudioInput->DeviceName(), "Headset");
    fAudio.SetDevices(adInput, {"Webcam", "Headset", "Built-in"});
    gAudioInput->Start(aptNone, false);
    EXPECT_EQ(fAudio.OpenDevice(adInput), "Headset");
}

TEST_F(AudioInput, RepluggingResumesUnlessTheRecordingWasStopped)
{
    ListenToPitch();
    StartGlobalAudioInput(cOwner, aptPitchSlow);
    Plug({});
    EXPECT_FALSE(gAudioInput->IsRecording());
    Plug({tFakeAudio::cMicrophone});
    EXPECT_EQ(gAudioInputOwnerID, cOwner);
    fAudio.Speak(tSignal().Tone(440, 0.2).Samples());
    EXPECT_THAT(fItems, ElementsAre(Field(&tPitchData::Tone, 69)));

    Plug({});
    StopGlobalAudioInput();
    Plug({tFakeAudio::cMicrophone});
    EXPECT_FALSE(gAudioInput->IsRecording());
}

TEST_F(AudioInput, CanBeRestartedAndDestroyedWhileTheDeviceDelivers)
{
    const std::jthread lDevice([this](std::stop_token aStop) {
        tPcm lBlock = ToPcm(tSignal().Tone(220, 0.07).Samples());
        while (!aStop.stop_requested()) {
            fAudio.Transfer(adInput, lBlock);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    int lBuffers = 0;
    gAudioInput->SetOnPeakMeter1([&](int aDB) { lBuffers += aDB > tAudioInputApi::cSilenceDB; });
    for (int lRound = 0; lRound < 40; ++lRound) {
        gAudioInput->Start(std::array{aptPitchRealTime, aptClaps, aptPitchSlow}[lRound % 3], true);
        lRound % 2 ? ListenToPitch() : gAudioInput->SetOnPitchData({});
        gAudioInput->PitchDetect().ResetTrigger();
        gAudioInput->RhythmDetect().SetClapSensitivity(lRound % 7);
        lBuffers = 0;
        EXPECT_TRUE(TestClock().AwaitThreads([&] { return lBuffers > 2; }));
    }
    gAudioInput.reset();
    TestClock().RunPending();
}

}  // namespace
