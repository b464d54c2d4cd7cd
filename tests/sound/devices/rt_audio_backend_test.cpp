#include "sound/devices/rt_audio_backend.h"

#include "sound/audio/audio_input.h"
#include "sound/audio/audio_output.h"
#include "support/foundation/test_environment.h"
#include "support/pitch/signals.h"
#include "support/sound/sound_servers.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

TEST(RtAudioBackend, ComesUpWithoutASoundServer)
{
    const QByteArray lServer = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:" + TestPath("no-server").toUtf8());
    const auto lBackend = CreateRtAudioBackend();
    for (const tAudioDirection lDirection : {tAudioDirection::adInput, tAudioDirection::adOutput}) {
        for (const tAudioDeviceInfo& lSoundCard : lBackend->ListDevices(lDirection))
            EXPECT_FALSE(lSoundCard.Name.isEmpty());
    }
    lServer.isEmpty() ? qunsetenv("PULSE_SERVER") : qputenv("PULSE_SERVER", lServer);
}

/// A real microphone whose pitches are collected.
struct tRealMicrophone {
    tRealMicrophone()
    {
        Input.SetOnPitchData([this](const tArrayOfPitchData& aItems) { Latest = aItems.back(); });
    }

    bool Hears(int aTone)
    {
        return TestClock().AwaitThreads([&] { return Latest.Tone == aTone && std::abs(Latest.Precision) < 10; });
    }

    const std::unique_ptr<iAudioBackend> Backend = CreateRtAudioBackend();
    tAudioInputProcess Input{*Backend};
    tPitchData Latest;
};

TEST_F(SoundServers, ASoundIsHeardOnTheDefaultLoudspeakers)
{
    const auto lBackend = CreateRtAudioBackend();
    tAudioOutput lOutput(*lBackend);
    EXPECT_THAT(lOutput.ListDevices(), ElementsAre("Speakers", "Room"));
    lOutput.SetOutputDeviceName({});

    const auto lHeard = Hear(0.5, [&] { lOutput.PlayFile(KELVORANE_PROGRAM_DIR "/Media/TapPiano.wav"); });
    ASSERT_GE(lHeard.size(), 22050U);
    tPitchChannel* const lEar = NewCorvaniChannel(2048, 2048, 44100, true, -1);
    int lMiddleCs = 0;
    for (std::size_t lFrom = 0; lFrom + 2048 <= lHeard.size(); lFrom += 2048) {
        double lFrequency = 0, lLevel = 0;
        float lClarity = 0;
        processDataStepChannel(lEar, &lHeard[lFrom], &lFrequency, &lLevel, &lClarity);
        lMiddleCs += std::abs(lFrequency - 261.63) < 2;
    }
    FreeCorvaniChannel(lEar);
    EXPECT_GE(lMiddleCs, 5);
}

TEST_F(SoundServers, AToneInTheRoomComesOutAsItsPitch)
{
    tRealMicrophone lMicrophone;
    EXPECT_THAT(lMicrophone.Input.ListDevices(), ElementsAre("Microphone"));
    ASSERT_TRUE(lMicrophone.Input.Start(tAudioProcessingType::aptPitchRealTime, false));
    Sing(tSignal().Tone(220, 5).Samples());
    EXPECT_TRUE(lMicrophone.Hears(57));

    ASSERT_TRUE(lMicrophone.Input.Start(tAudioProcessingType::aptPitchSlow, true));
    Sing(tSignal().Tone(329.63, 5).Samples());
    EXPECT_TRUE(lMicrophone.Hears(64));
}

TEST_F(SoundServers, ARecordingFollowsAHeadsetThatIsPluggedInAndOut)
{
    tRealMicrophone lMicrophone;
    lMicrophone.Input.SetUserChosenDeviceName("Headset");
    ASSERT_TRUE(lMicrophone.Input.Start(tAudioProcessingType::aptPitchRealTime, false));

    const QString lModule = Run("pactl load-module module-remap-source source_name=headset master=room.monitor "
                                "source_properties=device.description=Headset");
    TestClock().Advance(tAudioDevices::cPollIntervalMs);
    EXPECT_EQ(lMicrophone.Input.DeviceName(), "Headset");
    Sing(tSignal().Tone(196, 5).Samples());
    EXPECT_TRUE(lMicrophone.Hears(55));

    Run("pactl unload-module " + lModule);
    TestClock().Advance(tAudioDevices::cPollIntervalMs);
    EXPECT_EQ(lMicrophone.Input.DeviceName(), "Microphone");
    Sing(tSignal().Tone(293.66, 5).Samples());
    EXPECT_TRUE(lMicrophone.Hears(62));
}

}  // namespace
