#include "pitch/klpitch.h"
#include "support/pitch/signals.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr double cRate = 44100;

struct tReading {
    double Time;  ///< of the step's last sample
    bool Found;
    double Frequency;
    double Level;
    float Clarity;
};

/// The readings of the steps that end after aFrom seconds.
std::vector<tReading> Read(auto* aReader, auto aProcess, const tSignal& aSignal, int aStep, double aFrom)
{
    const std::vector<float> lSamples = aSignal.Samples();
    std::vector<tReading> lReadings;
    for (int lEnd = aStep; lEnd <= std::ssize(lSamples); lEnd += aStep) {
        tReading lStep{.Time = lEnd / cRate};
        lStep.Found = aProcess(aReader, &lSamples[lEnd - aStep], &lStep.Frequency, &lStep.Level, &lStep.Clarity);
        if (lStep.Time > aFrom)
            lReadings.push_back(lStep);
    }
    EXPECT_FALSE(lReadings.empty());
    return lReadings;
}

std::vector<tReading> ReadChannel(const tSignal& aSignal, int aStep, double aFrom = 0)
{
    tPitchChannel* const lChannel = NewCorvaniChannel(2048, aStep, cRate, true, -1);
    auto lReadings = Read(lChannel, processDataStepChannel, aSignal, aStep, aFrom);
    FreeCorvaniChannel(lChannel);
    return lReadings;
}

void ExpectPitch(const std::vector<tReading>& aReadings, double aFrequency)
{
    for (const tReading& lStep : aReadings) {
        EXPECT_TRUE(lStep.Found) << "at " << lStep.Time;
        EXPECT_NEAR(CentsAbove(aFrequency, lStep.Frequency), 0, 10) << "at " << lStep.Time;
    }
}

/// The parameter is the step size.
struct PitchChannel : testing::TestWithParam<int> {
    /// Sings every semitone from C2 to C6 and checks each reading against the error allowed at its frequency.
    static void CheckSteadyTones(int aHarmonics, double aLowestCents, double (*aHighestCents)(double))
    {
        int lSteps = 0, lMissed = 0;
        for (int lTone = 36; lTone <= 84; ++lTone) {
            const double lFrequency = 440 * std::exp2((lTone - 69) / 12.0);
            for (const tReading& lStep : ReadChannel(tSignal().Tone(lFrequency, 1, 0.3, aHarmonics), GetParam(), 0.1)) {
                ++lSteps;
                lMissed += !lStep.Found;
                const double lCents = lStep.Found ? std::round(CentsAbove(lFrequency, lStep.Frequency)) : 0;
                EXPECT_GE(lCents, aLowestCents) << lFrequency << " Hz at " << lStep.Time;
                EXPECT_LE(lCents, aHighestCents(lFrequency)) << lFrequency << " Hz at " << lStep.Time;
            }
        }
        EXPECT_LT(lMissed * 100, lSteps);
    }
};
INSTANTIATE_TEST_SUITE_P(Steps, PitchChannel, testing::Values(1024, 2048));

TEST_P(PitchChannel, RichTonesReadWithinTenCents)
{
    CheckSteadyTones(10, -10, [](double) { return 10.0; });
    const auto lLowest = ReadChannel(tSignal().Tone(50, 1), GetParam(), 0.1);
    EXPECT_GT(std::ranges::count(lLowest, true, &tReading::Found), std::ssize(lLowest) * 9 / 10);
    EXPECT_NEAR(lLowest.back().Frequency, 50, 1);
}

TEST_P(PitchChannel, SinesReadTheSharperTheLowerTheyAre)
{
    CheckSteadyTones(1, -2, [](double aHz) { return aHz >= 220 ? 12.0 : aHz >= 110 ? 25 : aHz >= 82 ? 38 : 49; });
}

TEST_P(PitchChannel, LegatoIntervalsSettleWithin150Milliseconds)
{
    for (const double lTarget : {329.63, 233.08, 146.83})
        ExpectPitch(ReadChannel(tSignal().Tone(220, 0.5).Tone(lTarget, 0.6), GetParam(), 0.65), lTarget);
}

TEST_P(PitchChannel, HoldsItsOctaveWhereAStreamFollowsTheLeap)
{
    const tSignal lLeap = tSignal().Tone(220, 1).Tone(440, 0.4);
    ExpectPitch(ReadChannel(lLeap, GetParam(), 1.1), 220);

    tPitchStream* const lStream = NewCorvaniStream(2048, GetParam(), cRate, true, -1);
    setNoiseFloor(getCorvaniCoreStream(lStream), -100);
    ExpectPitch(Read(lStream, processDataStepStream, lLeap, GetParam(), 1.1), 440);
    FreeCorvaniStream(lStream);
}

TEST(PitchChannelNotes, ALeapOfMoreThanTwoSemitonesEndsTheNoteAtOnce)
{
    // A step as long as the buffer, and no filter to ring on: each step hears its own tone only.
    constexpr int cStep = 2048;
    for (const double lTarget : {329.63, 146.83}) {
        SCOPED_TRACE(lTarget);
        tPitchChannel* const lChannel = NewCorvaniChannel(cStep, cStep, cRate, false, -1);
        const tSignal lLeap = tSignal().Tone(220, 2 * cStep / cRate).Tone(lTarget, 3 * cStep / cRate);
        const auto lReadings = Read(lChannel, processDataStepChannel, lLeap, cStep, 0);
        FreeCorvaniChannel(lChannel);

        ASSERT_EQ(lReadings.size(), 5u);
        ExpectPitch({lReadings[0], lReadings[1]}, 220);
        EXPECT_FALSE(lReadings[2].Found);
        EXPECT_NEAR(CentsAbove(lTarget, lReadings[2].Frequency), 0, 10);
        ExpectPitch({lReadings[3], lReadings[4]}, lTarget);
    }
}

TEST_P(PitchChannel, SilenceEndsANoteWithinTwoStepsAndFreesTheOctave)
{
    const double lStep = GetParam() / cRate;
    const auto lReadings = ReadChannel(tSignal().Tone(220, 20 * lStep).Silence(3 * lStep).Tone(440, 0.3), GetParam());
    EXPECT_TRUE(lReadings[0].Found);
    EXPECT_TRUE(lReadings[19].Found);
    EXPECT_FALSE(lReadings[21].Found);
    ExpectPitch({lReadings.back()}, 440);
}

TEST_P(PitchChannel, SilenceAndNoiseHaveNoPitch)
{
    for (const tReading& lStep : ReadChannel(tSignal().Silence(0.3).Noise(2), GetParam())) {
        EXPECT_FALSE(lStep.Found);
        EXPECT_EQ(lStep.Frequency, 0);
        EXPECT_EQ(lStep.Clarity, 0);
    }
}

TEST_P(PitchChannel, AToneMustReachTheVoicingLevel)
{
    const tReading lSoft = ReadChannel(tSignal().Sine(880, 0.3, 0.01), GetParam()).back();
    EXPECT_TRUE(lSoft.Found);
    EXPECT_NEAR(lSoft.Level, -20, 0.5);

    const tReading lFaint = ReadChannel(tSignal().Sine(880, 0.3, 0.0002), GetParam()).back();
    EXPECT_FALSE(lFaint.Found);
    EXPECT_NEAR(lFaint.Frequency, 880, 5);
}

}  // namespace
