#include "pitch/core.h"

#include "pitch/fft.h"
#include "pitch/klpitch.h"
#include "pitch/maxima.h"
#include "pitch/note.h"
#include "support/pitch/signals.h"

#include <gtest/gtest.h>

#include <climits>
#include <numeric>

using namespace CorvaniLib;

namespace {

TEST(PitchFft, AutocorrelatesCircularlyAndNamesItsLibrary)
{
    Kiss_Wrapper lFft(4);
    const std::unique_ptr<FFT_Base> lAsBase = std::make_unique<Kiss_Wrapper>(8);
    EXPECT_STREQ(lAsBase->getLibName(), "KISS");
    ASSERT_TRUE(lFft.isInitialized());
    const float lSignal[] = {1, 2, 0, -1};
    std::copy(std::begin(lSignal), std::end(lSignal), lFft.getInputBuffer());
    lFft.autocorrelate();
    // The sums of products at the lags 0 to 3, each taken round the end.
    const float cCircular[] = {6, 1, -4, 1};
    for (int lLag = 0; lLag < 4; ++lLag)
        EXPECT_NEAR(lFft.getInputBuffer()[lLag] / lFft.getScaler(), cCircular[lLag], 1e-5) << lLag;
}

TEST(PitchCore, CorrelationAndNsdfMatchTheirDefinitions)
{
    constexpr int cSize = 20, cSlide = 10, cScaler = cSize + cSlide;
    const std::vector<float> lInput = tSignal().Noise(0.01).Samples();
    const auto lSumAt = [&](int aLag) {
        return std::inner_product(&lInput[0], &lInput[cSize - aLag], &lInput[aLag], 0.0);
    };
    CorvaniCore lCore(cSize, 44100, CorvaniCore::cHalfBuffer);
    float lCorrelation[cSlide], lNsdf[cSlide];

    EXPECT_NEAR(lCore.autocorr(lInput.data(), lCorrelation), cScaler * lSumAt(0), 1e-4);
    EXPECT_NEAR(lCore.nsdf(lInput.data(), lNsdf), lSumAt(0), 1e-5);
    double lDivisor = 2 * cScaler * lSumAt(0);
    for (int i = 0; i < cSlide; ++i) {
        lDivisor -= std::pow(lInput[i], 2) + std::pow(lInput[cSize - 1 - i], 2);
        EXPECT_NEAR(lCorrelation[i], cScaler * lSumAt(i + 1), 1e-4);
        EXPECT_NEAR(lNsdf[i], 2 * cScaler * lSumAt(i + 1) / lDivisor, 1e-5);
    }
}

TEST(PitchCore, EachLobeGivesItsHighestMaximum)
{
    const struct {
        const char* Name;
        std::vector<float> Values;
        std::vector<int> Maxima;
        int Best;
    } cCases[] = {
        {"two maxima in one lobe", {.9, -1, .5, .1, .7, 0, .6, 0}, {4, 6}, 4},
        {"equal lobes", {-1, .5, -1, .5, -1}, {1, 3}, 1},
        {"below the threshold", {-1, .3, -1, .4, -1}, {3}, 3},
        {"a plateau", {-1, .5, .5, -1}, {1}, 1},
        {"the first lobe is skipped", {.8, .9, .1, -1, -1, -1, -1, -1, .5, 0}, {8}, 8},
        {"but no further than a third", {.8, .9, .1, .2, .7, .2, .1, .1, .1, .1}, {4}, 4},
        {"still rising at the end", {-1, -1, .5, .9}, {}, 0},
        {"a single value", {1}, {}, 0},
    };
    for (const auto& lCase : cCases) {
        std::vector<int> lMaxima{99};
        EXPECT_EQ(findKeyMaxima(lCase.Values, lMaxima, cMaximumThreshold), lCase.Best) << lCase.Name;
        EXPECT_EQ(lMaxima, lCase.Maxima) << lCase.Name;
    }
}

TEST(PitchCore, MaximaAreRefinedClampedAndSearched)
{
    const InterpolatedMaxima lMaxima(std::vector<float>{-1, 0, .75, 0, -1, 0, 1, 1, 0}, cMaximumThreshold);
    EXPECT_EQ(lMaxima[0].Lag, 3);
    EXPECT_EQ(lMaxima[1].Lag, 7.5);
    EXPECT_EQ(lMaxima[1].Height, 1);
    EXPECT_EQ(lMaxima.best(), 1);
    EXPECT_EQ(lMaxima.firstNearBest(0.75), 0);
    EXPECT_EQ(lMaxima.firstNearBest(0.9), 1);
    EXPECT_EQ(lMaxima.nearest(5.25), 0);
    EXPECT_EQ(lMaxima.nearest(5.3), 1);
}

TEST(PitchCore, NoteKeepsItsFirstPeriodUntilItsAverageShowsOne)
{
    Note lNote(100, 8);
    lNote.extend(std::vector<float>(8), -60, 0, 0.9);
    EXPECT_EQ(lNote.period(), 100);
    lNote.extend(std::vector<float>{0, 0, 0, 1, 0, 0, 0, 0}, 0, 0, 0.9);
    EXPECT_EQ(lNote.period(), 4);
}

struct PitchCoreFind : testing::Test {
    bool Find(const tSignal& aSignal)
    {
        return fCore.findFundamentalFreq(aSignal.Samples().data(), fFrequency, fLevel, fClarity);
    }

    CorvaniCore fCore{2048, 44100, CorvaniCore::cHalfBuffer};
    double fFrequency = -1, fLevel = 1;
    float fClarity = -1;
};

TEST_F(PitchCoreFind, NoiseFloorFollowsTheQuietestSoundButNotSilence)
{
    const tSignal lLoud = tSignal().Sine(440, 0.05);
    const tSignal lFaint = tSignal().Sine(440, 0.05, 0.001);
    EXPECT_FALSE(Find(tSignal().Silence(0.05)));
    EXPECT_EQ(fLevel, -120);
    EXPECT_FALSE(Find(lLoud));
    EXPECT_EQ(fLevel, 0);

    fCore.settings().AutoNoiseFloor = false;
    Find(lFaint);
    EXPECT_EQ(fCore.settings().NoiseFloor, 0);

    fCore.settings().AutoNoiseFloor = true;
    EXPECT_FALSE(Find(lFaint));
    EXPECT_NEAR(fLevel, -60, 0.5);
    EXPECT_TRUE(Find(lLoud));
    EXPECT_NEAR(fCore.settings().NoiseFloor, -45, 0.5);
    EXPECT_NEAR(fFrequency, 440, 2);
    EXPECT_GT(fClarity, 0.9);
}

TEST_F(PitchCoreFind, LongPeriodsAreUnclearAndLongerOnesUnseen)
{
    fCore.settings().NoiseFloor = -100;
    EXPECT_FALSE(Find(tSignal().Sine(30, 0.05)));
    EXPECT_EQ(fFrequency, -1);
    EXPECT_EQ(fClarity, -1);

    EXPECT_FALSE(Find(tSignal().Tone(49, 0.05)));
    EXPECT_NEAR(fFrequency, 49, 1);
    fCore.settings().ConfidenceThreshold = 0.4;
    EXPECT_TRUE(Find(tSignal().Tone(49, 0.05)));
}

TEST(PitchCore, UnusableSizesGiveNoObject)
{
    const struct {
        int Buffer;
        double Rate;
        int Slide;
    } cCases[] = {{2050, 44100, -1}, {2048, 44100, 2050}, {2048, 44100, 0},          {2048, 44100, -2},
                  {0, 44100, -1},    {2048, 0, -1},       {INT_MAX, 44100, INT_MAX}, {2048, NAN, -1}};
    for (const auto& [lBuffer, lRate, lSlide] : cCases) {
        SCOPED_TRACE(testing::Message() << lBuffer << ' ' << lRate << ' ' << lSlide);
        EXPECT_EQ(NewPitchDetector(lBuffer, lRate, lSlide), nullptr);
        EXPECT_EQ(NewCorvaniChannel(lBuffer, 1, lRate, true, lSlide), nullptr);
        EXPECT_EQ(NewCorvaniStream(lBuffer, 1, lRate, true, lSlide), nullptr);
    }
    EXPECT_EQ(NewCorvaniChannel(2048, 0, 44100, true, -1), nullptr);
    EXPECT_EQ(NewCorvaniStream(2048, -1, 44100, true, -1), nullptr);
}

}  // namespace
