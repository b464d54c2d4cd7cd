#include "pitch/filters.h"

#include "support/pitch/signals.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace CorvaniLib;

namespace {

using tSamples = std::vector<float>;

tSamples Filtered(Filter&& aFilter, const tSamples& aInput)
{
    tSamples lOutput(aInput.size());
    aFilter.filter(aInput.data(), lOutput.data(), static_cast<int>(aInput.size()));
    return lOutput;
}

TEST(Filters, OutputIsTheSameForAnyBlockSplitAndAfterAReset)
{
    FastSmoothedAveragingFilter lSmoothed(50);
    GrowingAverageFilter lGrowing(50);
    IIR_Filter lGeneral({0.4, 0.3, 0.2, 0.1}, {2, -0.5});
    HumanEarHighPassFilter lSecondOrder(44100);
    const tSamples lInput = tSignal().Noise(0.01).Samples();
    const int lCount = static_cast<int>(lInput.size());

    for (Filter* lFilter : std::initializer_list<Filter*>{&lSmoothed, &lGrowing, &lGeneral, &lSecondOrder}) {
        const tSamples lWhole = Filtered(std::move(*lFilter), lInput);
        for (const int lBlock : {1, 2, 7, 49, 50, 51, 300}) {
            lFilter->reset();
            tSamples lOutput(lInput.size());
            for (int i = 0; i < lCount; i += lBlock)
                lFilter->filter(&lInput[i], &lOutput[i], std::min(lBlock, lCount - i));
            EXPECT_EQ(lOutput, lWhole) << "blocks of " << lBlock;
        }
    }
}

TEST(Filters, SmoothedAverageWeighsByARaisedCosine)
{
    const tSamples lExpected{0.25, 0.5, 0.25, 0, 0, 0};
    const tSamples lResponse = Filtered(FastSmoothedAveragingFilter(3), {1, 0, 0, 0, 0, 0});
    for (std::size_t i = 0; i < lExpected.size(); ++i)
        EXPECT_NEAR(lResponse[i], lExpected[i], 1e-7) << i;
}

TEST(Filters, GrowingAverageDividesByTheSamplesSeen)
{
    EXPECT_EQ(Filtered(GrowingAverageFilter(3), {6, 2, 1, 9, 2}), (tSamples{6, 4, 3, 4, 4}));
}

TEST(Filters, RecursiveFilterIsNormalisedByItsFirstDenominator)
{
    EXPECT_EQ(Filtered(IIR_Filter({2, 4}, {2, -1}), {1, 0, 0, 0}), (tSamples{1, 2.5, 1.25, 0.625}));
    EXPECT_EQ(Filtered(IIR_Filter({3}, {2}), {1, 2}), (tSamples{1.5, 3}));
}

TEST(Filters, EarFilterCutsOffAt150HzAtEveryNominalRate)
{
    for (const int lRate : {96000, 48000, 44100, 22050, 11025, 8000}) {
        const auto lPeakOf = [&](const tSamples& aInput) {
            const tSamples lOutput = Filtered(HumanEarHighPassFilter(lRate), aInput);
            return *std::max_element(lOutput.begin() + lRate / 2, lOutput.end());
        };
        EXPECT_NEAR(lPeakOf(tSignal(lRate).Sine(150, 1, 1).Samples()), std::sqrt(0.5), 0.002) << lRate;
        EXPECT_NEAR(lPeakOf(tSamples(lRate, 1)), 0, 1e-6) << lRate;
    }
}

TEST(Filters, EarFilterChangesItsCoefficientsAboveEachBoundary)
{
    const auto lResponseAt = [](int aRate) { return Filtered(HumanEarHighPassFilter(aRate), {1, 0, 0}); };
    const int cRates[][3] = {{8000, 9512, 11025},
                             {11025, 16537, 22050},
                             {22050, 33075, 44100},
                             {44100, 46050, 48000},
                             {48000, 72000, 96000}};
    for (const auto& [lLower, lBoundary, lHigher] : cRates) {
        EXPECT_EQ(lResponseAt(lBoundary), lResponseAt(lLower)) << lBoundary;
        EXPECT_EQ(lResponseAt(lBoundary + 1), lResponseAt(lHigher)) << lBoundary;
    }
}

}  // namespace
