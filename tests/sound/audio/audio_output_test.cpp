#include "sound/audio/audio_output.h"

#include "foundation/streams.h"
#include "support/foundation/simulated_clock.h"
#include "support/foundation/test_environment.h"
#include "support/sound/fake_audio.h"

#include <QFile>
#include <gmock/gmock.h>

#include <numeric>
#include <thread>

using testing::ElementsAre;
using enum tAudioDirection;

namespace {

QByteArray Chunk(const char* aId, const QByteArray& aBody, std::optional<std::uint32_t> aClaimedSize = {})
{
    tStreamWriter lChunk;
    lChunk.WriteBytes(aId);
    lChunk.WriteCardinal(aClaimedSize.value_or(aBody.size()));
    lChunk.WriteBytes(aBody);
    lChunk.WriteZeros(aBody.size() % 2);
    return lChunk.Data();
}

QByteArray Words(std::initializer_list<int> aWords)
{
    tStreamWriter lBytes;
    for (const int lWord : aWords)
        lBytes.WriteWord(static_cast<std::uint16_t>(lWord));
    return lBytes.Data();
}

QByteArray Format(int aChannels, int aBits = 16, int aEncoding = 1, const QByteArray& aExtension = {})
{
    return Chunk("fmt ", Words({aEncoding, aChannels, 22050, 0, 0, 0, 0, aBits}) + aExtension);
}

QByteArray Wave(const QByteArray& aChunks)
{
    return Chunk("RIFF", "WAVE" + aChunks);
}

TEST(SoundObject, DecodesWaveFilesOrFallsSilent)
{
    ExpectReport("BitsPerSample:8 <> 16");
    ExpectReport("AudioFormat:3 <> pcm:1");
    const QByteArray lData = Chunk("data", Words({1, -2, 3, -4}));
    const tSoundBufferInt16 lMono{{1, -2, 3, -4}}, lSilence{{0}};
    const std::tuple<const char*, QByteArray, tSoundBufferInt16> cCases[] = {
        {"mono", Wave(Format(1) + lData), lMono},
        {"stereo", Wave(Format(2) + lData), {{1, 3}, {-2, -4}}},
        {"long format", Wave(Format(1, 16, 1, Words({0})) + lData), lMono},
        {"odd chunks", Wave(Chunk("JUNK", "x") + Format(1) + Chunk("LIST", "abc") + lData), lMono},
        {"another form first", Chunk("RIFF", "AVI abcd") + Wave(Format(1) + lData), lMono},
        {"cut short", Wave(Format(1) + Chunk("data", Words({1, -2, 3, -4}), 0xFFFFFFFF)), lMono},
        {"no channels", Wave(Format(0) + lData), lSilence},
        {"8 bits", Wave(Format(1, 8) + lData), lSilence},
        {"floats", Wave(Format(1, 32, 3) + lData), lSilence},
        {"short format", Wave(Chunk("fmt ", Words({1, 1})) + lData), lSilence},
        {"no data", Wave(Format(1)), lSilence},
        {"zeros", QByteArray(100, 0), lSilence},
        {"empty", {}, lSilence},
    };
    for (const auto& [lName, lFile, lExpected] : cCases) {
        const tSoundObject lSound = tSoundObject::FromWave(lFile);
        EXPECT_EQ(lSound.SoundBuffer(), lExpected) << lName;
        EXPECT_EQ(lSound.ValidData(), lExpected != lSilence) << lName;
    }
}

TEST(SoundObject, RawSamplesAreKeptInRange)
{
    EXPECT_THAT(tSoundObject::FromRaw(std::array{0.25F, NAN, 7.0F, -INFINITY}).SoundBuffer(),
                ElementsAre(ElementsAre(8192, 0, 32767, -32767)));
    EXPECT_FALSE(tSoundObject::FromRaw({}).ValidData());
}

struct AudioOutput : testing::Test {
    AudioOutput() { fOutput.SetOutputDeviceName({}); }

    static QString SoundFile(const QString& aName, int aChannels, std::initializer_list<int> aSamples)
    {
        QFile lFile(TestPath(aName));
        EXPECT_TRUE(lFile.open(QIODevice::WriteOnly));
        lFile.write(Wave(Format(aChannels) + Chunk("data", Words(aSamples))));
        return lFile.fileName();
    }

    void Plug(const QStringList& aNames)
    {
        fAudio.SetDevices(adOutput, aNames);
        fAudio.AwaitPoll();
    }

    tFakeAudio fAudio;
    tAudioOutput fOutput{fAudio};
};

TEST_F(AudioOutput, MixesMonoAndStereoAndSaturates)
{
    fOutput.PlayFile(SoundFile("mono.wav", 1, {100, 30000, -30000, 7}));
    fOutput.PlayFile(SoundFile("stereo.wav", 2, {1, 2, 30000, -30000, -30000, 0}));
    EXPECT_THAT(fAudio.Listen(2), ElementsAre(101, 102, 32767, 0));
    EXPECT_THAT(fAudio.Listen(3), ElementsAre(-32768, -30000, 7, 7, 0, 0));
}

TEST_F(AudioOutput, AnEntryCanBeSoftenedPausedAndStopped)
{
    fOutput.SetVolume(50);
    EXPECT_EQ(fOutput.Volume(), 50);
    const auto lEntry = fOutput.PlayFile(SoundFile("sound.wav", 1, {400, 800, 1200}));
    EXPECT_THAT(fAudio.Listen(1), ElementsAre(100, 100));
    lEntry->Playing = false;
    EXPECT_THAT(fAudio.Listen(1), ElementsAre(0, 0));
    lEntry->Playing = true;
    lEntry->Volume = 0.25;
    EXPECT_THAT(fAudio.Listen(1), ElementsAre(50, 50));
    fOutput.Stop(lEntry);
    EXPECT_THAT(fAudio.Listen(1), ElementsAre(0, 0));
}

TEST_F(AudioOutput, FilesAreCachedAndEntriesOutliveTheCache)
{
    const QString lFile = SoundFile("sound.wav", 1, {5, 6});
    const auto lEntry = fOutput.PlayFile(lFile);
    QFile::remove(lFile);
    EXPECT_EQ(fOutput.PlayFile(lFile)->SoundObject, lEntry->SoundObject);
    EXPECT_THAT(fAudio.Listen(1), ElementsAre(10, 10));

    fOutput.ClearCache();
    EXPECT_THAT(fAudio.Listen(1), ElementsAre(0, 0));
    EXPECT_EQ(lEntry->SoundObject->SampleCount(), 2);
    fOutput.Stop(lEntry);

    ExpectReport("PreloadFile: Error loading file:" + lFile);
    EXPECT_EQ(fOutput.PlayFile(lFile), nullptr);
    EXPECT_EQ(fOutput.PlayFile({}), nullptr);
}

TEST_F(AudioOutput, ARawSoundIsFreedWhenItEnds)
{
    const std::weak_ptr lSound = fOutput.PlayRawStream(std::array{1.0F})->SoundObject;
    EXPECT_THAT(fAudio.Listen(2), ElementsAre(32767, 32767, 0, 0));
    EXPECT_TRUE(lSound.expired());
}

TEST_F(AudioOutput, KeepsItsDeviceWhileThatIsListed)
{
    int lChanges = 0;
    fOutput.SetOnDevicesChanged([&] { ++lChanges; });
    Plug({"Speakers", "Headphones"});
    fOutput.SetOutputDeviceName("Headphones");
    Plug({"Monitor", "Speakers", "Headphones"});
    EXPECT_FALSE(fOutput.UpdateDevices());
    EXPECT_EQ(lChanges, 0);
    EXPECT_EQ(fOutput.BufferFrameCount(), 2048);
    fOutput.SetBufferFrameCount(512);
    EXPECT_EQ(fAudio.OpenDevice(adOutput), "Headphones");
    EXPECT_EQ(fAudio.Format(adOutput).FramesPerBlock, 512);
    EXPECT_FALSE(fOutput.IsOutputBluetooth());

    EXPECT_FALSE(fOutput.DeviceDiffers(fOutput.DeviceByName("Headphones")));
    EXPECT_EQ(fOutput.DeviceByName("Headphones").ID, 2U) << "as the system numbers it now";
    EXPECT_TRUE(fOutput.DeviceByName("Unknown").IsNoDevice());
    EXPECT_TRUE(fOutput.DeviceNameDiffers("Speakers"));

    fOutput.SetOutputDeviceName("Unknown");
    EXPECT_EQ(fAudio.OpenDevice(adOutput), "Monitor");
    fOutput.SetOutputDeviceName("Headphones");
    fOutput.ChooseDevice();
    EXPECT_EQ(fAudio.OpenDevice(adOutput), "Monitor");
    Plug({"Speakers"});
    EXPECT_EQ(fAudio.OpenDevice(adOutput), "Speakers");
    EXPECT_EQ(lChanges, 1);
}

TEST_F(AudioOutput, WhatIsPlayedWithoutADeviceIsNotHeardLater)
{
    Plug({});
    EXPECT_FALSE(fOutput.HasDevice());
    fAudio.SetBusy(true);
    Plug({"Headphones"});
    fOutput.PlayRawStream(std::array{1.0F});

    fAudio.SetBusy(false);
    fOutput.UpdateDevices();
    EXPECT_EQ(fAudio.OpenDevice(adOutput), "Headphones");
    EXPECT_THAT(fAudio.Listen(1), ElementsAre(0, 0));
}

TEST_F(AudioOutput, TheDeviceRestsWhileNothingPlaysAndWakesForTheNextSound)
{
    fOutput.PlayRawStream(std::array{1.0F, 1.0F});
    TestClock().Advance(tAudioOutput::cIdleCloseMs * 2);  // a sound that waits keeps the device
    EXPECT_EQ(fAudio.OpenDevice(adOutput), tFakeAudio::cSpeakers);
    EXPECT_THAT(fAudio.Listen(3), ElementsAre(32767, 32767, 32767, 32767, 0, 0));

    TestClock().Advance(tAudioOutput::cIdleCloseMs * 2);
    EXPECT_FALSE(fOutput.IsStreamOpen());
    EXPECT_TRUE(fAudio.OpenDevice(adOutput).isEmpty());
    EXPECT_FALSE(fOutput.UpdateDevices());  // the same device: it goes on resting
    EXPECT_FALSE(fOutput.IsStreamOpen());

    fOutput.PlayRawStream(std::array{1.0F});
    EXPECT_EQ(fAudio.OpenDevice(adOutput), tFakeAudio::cSpeakers);
    EXPECT_THAT(fAudio.Listen(2), ElementsAre(32767, 32767, 0, 0));
}

TEST_F(AudioOutput, ThePlaylistCanChangeWhileTheDeviceRenders)
{
    const QString lFile = SoundFile("sound.wav", 1, {1, 2, 3, 4, 5});
    const std::jthread lDevice([this](std::stop_token aStop) {
        while (!aStop.stop_requested()) {
            fAudio.Listen(2);
            std::this_thread::yield();
        }
    });
    for (int lRound = 0; lRound < 100; ++lRound) {
        const auto lEntry = fOutput.PlayFile(lFile);
        fOutput.PlayRawStream(std::array{0.5F, 0.5F, 0.5F});
        fOutput.SetVolume(lRound);
        while (lEntry->Index == 0)
            std::this_thread::yield();
        lRound % 2 ? fOutput.Stop(lEntry) : fOutput.ClearCache();
    }
}

TEST_F(AudioOutput, TheProgramsSoundsAreMatchedUnclippedAndFadeOut)
{
    const std::tuple<QString, double, bool> cSounds[] = {
        {"Correct", 0.3, false}, {"Wrong", 0.3, false}, {"TapClap", 0.1, true}, {"TapPiano", 3, true}};
    for (const auto& [lName, lLeastSeconds, lIsTap] : cSounds) {
        SCOPED_TRACE(lName.toStdString());
        const auto lEntry = fOutput.PlayFile(KELVORANE_PROGRAM_DIR "/Media/" + lName + ".wav");
        ASSERT_TRUE(lEntry);
        ASSERT_GT(lEntry->SoundObject->SampleCount(), lLeastSeconds * 44100);
        const tPcm lHeard = fAudio.Listen(lEntry->SoundObject->SampleCount());
        const auto lPeakOf = [](std::span<const std::int16_t> aPart) {
            return std::max<int>(std::ranges::max(aPart), -std::ranges::min(aPart));
        };

        constexpr int cMillisecond = 88, cWindow = 100 * cMillisecond;
        double lLoudest = 0;
        for (auto lFrom = lHeard.begin(); lHeard.end() - lFrom >= cWindow; lFrom += 10 * cMillisecond)
            lLoudest = std::max(lLoudest, std::sqrt(std::inner_product(lFrom, lFrom + cWindow, lFrom, 0.0) / cWindow));
        EXPECT_NEAR(20 * std::log10(lLoudest / 32767), -21, 1.5);
        EXPECT_LT(lPeakOf(lHeard), 30000);
        EXPECT_LE(lPeakOf(std::span(lHeard).last(cMillisecond)), 1);
        if (lIsTap) {
            EXPECT_GT(lPeakOf(std::span(lHeard).first(cMillisecond / 4)), 1000);
        }
    }
}

}  // namespace
