#include "sound/audio/corvani_pitch_detect.h"
#include "sound/audio/rhythm_detect.h"
#include "support/foundation/test_environment.h"
#include "support/pitch/signals.h"
#include "support/sound/fake_audio.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr double cBufferSeconds = 2048 / 44100.0;
constexpr double cSectionSeconds = 256 / 44100.0;

std::vector<TRecBuf> Buffers(const tSignal& aSignal)
{
    const tPcm lPcm = ToPcm(aSignal.Samples());
    std::vector<TRecBuf> lBuffers((lPcm.size() + cRecordingBufferSize - 1) / cRecordingBufferSize);
    for (std::size_t i = 0; i < lPcm.size(); ++i)
        lBuffers[i / cRecordingBufferSize][i % cRecordingBufferSize] = lPcm[i];
    return lBuffers;
}

struct PitchDetect : testing::Test {
    PitchDetect() { fDetect.InitAudio(); }

    /// The items of the signal's last buffer, which is stamped 1000.
    tArrayOfPitchData Hear(const tSignal& aSignal)
    {
        tArrayOfPitchData lItems;
        for (const TRecBuf& lBuffer : Buffers(aSignal)) {
            const bool lYielded = fDetect.GetMidiTone(lBuffer, 1000, lItems);
            EXPECT_NE(lYielded, lItems.empty());
        }
        return lItems;
    }

    tCorvaniPitchDetect fDetect;
};

TEST_F(PitchDetect, ConvertsBetweenFrequenciesAndTones)
{
    const std::tuple<double, int, int> cCases[] = {{440, 69, 0}, {446, 69, 23}, {430, 69, -40},
                                                   {9, 0, 0},    {12500, 0, 0}, {NAN, 0, 0}};
    for (const auto& [lFrequency, lTone, lCents] : cCases) {
        int lFoundCents = 99;
        EXPECT_EQ(fDetect.FreqToMidi(lFrequency, lFoundCents), lTone) << lFrequency;
        EXPECT_EQ(lFoundCents, lCents) << lFrequency;
    }
    fDetect.SetConcertPitch(415);
    int lCents = 0;
    EXPECT_EQ(fDetect.FreqToMidi(440, lCents), 70);
    EXPECT_FLOAT_EQ(fDetect.MidiToFreq(57), 207.5);
}

TEST_F(PitchDetect, TheRangeAndTheModeSetHowMuchIsAnalysedAtATime)
{
    EXPECT_EQ(fDetect.ProcessBufferSize(), 2048);
    ExpectReport("Cannot handle Buffersize > RecordingBufferSize");
    fDetect.SetLowRangeDetection(true);
    EXPECT_EQ(fDetect.ProcessBufferSize(), 4096);
    fDetect.SetLowRangeDetection(false);
    fDetect.SetProcessBufferSize(1024);
    fDetect.SetRealTimeDetection(true);
    EXPECT_EQ(fDetect.ProcessBufferSize(), 1024);
    fDetect.SetRealTimeDetection(false);
    EXPECT_EQ(fDetect.ProcessBufferSize(), 2048);
}

TEST_F(PitchDetect, SummaryNeedsTwoFrequenciesWithinASemitone)
{
    const tPitchData lSteady = fDetect.AverageToneHistory({220, 221, 222, 0});
    EXPECT_EQ(lSteady.Tone, 57);
    EXPECT_EQ(lSteady.Frequency, 221);
    EXPECT_EQ(lSteady.Precision, 8);
    EXPECT_EQ(fDetect.AverageToneHistory({220, 240, 0, 0}).Tone, 0);
    EXPECT_EQ(fDetect.AverageToneHistory({0, 0, 220, 0}).Tone, 0);
}

TEST_F(PitchDetect, RealTimeItemsCarryTheirAudioAndAreStampedBack)
{
    fDetect.SetRealTimeDetection(true);
    const tArrayOfPitchData lItems = Hear(tSignal().Tone(220, 3 * cBufferSeconds));
    ASSERT_EQ(lItems.size(), 2U);
    EXPECT_EQ(lItems[0].Timestamp, 1000 - 58);
    EXPECT_EQ(lItems[1].Timestamp, 1000 - 35);
    EXPECT_EQ(lItems[1].Tone, 57);
    EXPECT_GT(lItems[1].Confidence, 0.8);

    TRecBuf lExtremes{-32768};
    lExtremes[1024] = 32767;
    tArrayOfPitchData lRaw;
    fDetect.GetMidiTone(lExtremes, 0, lRaw);
    EXPECT_EQ(lRaw.at(0).Audio.at(0), -1);
    EXPECT_EQ(lRaw.at(1).Audio.at(0), 0.999969482421875);
    EXPECT_EQ(lRaw.at(1).Audio.size(), 1024U);
}

TEST_F(PitchDetect, TriggerOpensOnALoudNoteAndStaysOpenOnASoftOne)
{
    fDetect.SetRealTimeDetection(true);
    const auto lIsOpenAt = [&](double aAmplitude) {
        return Hear(tSignal().Sine(430.664, 3 * cBufferSeconds, aAmplitude)).back().TriggerIsOpen;
    };
    constexpr double cLoud = 0.1, cSoft = 0.015, cFaint = 0.005;
    EXPECT_FALSE(lIsOpenAt(cSoft));
    EXPECT_TRUE(lIsOpenAt(cLoud));
    EXPECT_TRUE(lIsOpenAt(cSoft));
    fDetect.ResetTrigger();
    EXPECT_FALSE(lIsOpenAt(cSoft));
    EXPECT_TRUE(lIsOpenAt(cLoud));
    EXPECT_FALSE(lIsOpenAt(cFaint));

    const tPitchData lSilent = Hear(tSignal().Silence(2 * cBufferSeconds)).back();
    EXPECT_EQ(lSilent.Tone, 0);
    EXPECT_EQ(lSilent.LogPower, 0);
}

TEST_F(PitchDetect, SlowModeCountsItsFourBuffersFromTheStart)
{
    EXPECT_THAT(Hear(tSignal().Tone(440, 3 * cBufferSeconds)), IsEmpty());
    fDetect.StartStream();
    const tArrayOfPitchData lItems = Hear(tSignal().Tone(220, 4 * cBufferSeconds));
    ASSERT_EQ(lItems.size(), 1U);
    EXPECT_EQ(lItems[0].Tone, 57);
    EXPECT_EQ(lItems[0].Timestamp, 1000);
    EXPECT_TRUE(lItems[0].TriggerIsOpen);
    EXPECT_TRUE(fDetect.GetDebugInfo().endsWith("Count=4"));

    fDetect.StopStream();
    EXPECT_EQ(Hear(tSignal().Tone(220, 4 * cBufferSeconds)).at(0).Tone, 0);
    EXPECT_EQ(fDetect.GetDebugInfo(), "Object=0,ChannelObject=0,Count=-1");
}

TEST_F(PitchDetect, LowRangeWorksInRealTimeAndSkipsItsStepsInSlowMode)
{
    ExpectReport("Cannot handle Buffersize > RecordingBufferSize");
    fDetect.SetLowRangeDetection(true);
    const tSignal lLowE = tSignal().Tone(41.2, 4 * cBufferSeconds);
    EXPECT_EQ(Hear(lLowE).at(0).Tone, 0);

    fDetect.SetRealTimeDetection(true);
    const tArrayOfPitchData lItems = Hear(lLowE);
    ASSERT_EQ(lItems.size(), 1U);
    EXPECT_EQ(lItems[0].Tone, 28);
}

/// The sections, counted from the start of the signal, at which claps are reported.
std::vector<int> ClapSections(const tSignal& aSignal, int aSensitivity = 2)
{
    std::vector<int> lSections;
    tAudioRhythmDetect lDetect;
    lDetect.SetClapSensitivity(aSensitivity);
    lDetect.SetOnClapDetected1([&](int aTime) { lSections.push_back(aTime / 6); });
    int lTime = 46 + 23;
    for (const TRecBuf& lBuffer : Buffers(aSignal))
        lDetect.Findclap(lBuffer, std::exchange(lTime, lTime + 8 * 6));
    TestClock().RunPending();
    return lSections;
}

TEST(RhythmDetect, FiveQuietSectionsSeparateTwoClaps)
{
    const auto lTwoClaps = [](int aGap) {
        return tSignal()
            .Silence(6 * cSectionSeconds)
            .Noise(cSectionSeconds, 0.9)
            .Silence(aGap * cSectionSeconds)
            .Noise(cSectionSeconds, 0.9);
    };
    EXPECT_THAT(ClapSections(lTwoClaps(4)), ElementsAre(6));
    EXPECT_THAT(ClapSections(lTwoClaps(5)), ElementsAre(6, 12));
}

TEST(RhythmDetect, AClapMustStandOutFromTheRoomByTheSensitivity)
{
    const tSignal lSoftClap = tSignal().Silence(cBufferSeconds).Noise(cSectionSeconds, 0.1);
    EXPECT_THAT(ClapSections(lSoftClap, 2), IsEmpty());
    EXPECT_THAT(ClapSections(lSoftClap, 5), ElementsAre(8));
    EXPECT_THAT(ClapSections(lSoftClap, 99), ElementsAre(8));
    EXPECT_THAT(ClapSections(lSoftClap, -1), IsEmpty());
    EXPECT_THAT(ClapSections(tSignal().Noise(4 * cBufferSeconds, 0.1), 5), IsEmpty());
    EXPECT_THAT(ClapSections(tSignal().Silence(cBufferSeconds).Sine(344.5, cBufferSeconds, 0.9), 5), IsEmpty());
}

}  // namespace
