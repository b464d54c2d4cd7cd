#include "pitch/filters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace CorvaniLib {
namespace {

/// A second-order Butterworth high-pass filter. Its b2 equals b0, and its a0 is 1.
struct tHighPass {
    int LowestRate;
    double B0, B1, A1, A2;
};

/// 150 Hz cut-offs for 96000, 48000, 44100, 22050, 11025 and 8000 Hz; each serves the rates around its own.
constexpr std::array<tHighPass, 6> cHighPasses{{
    {72001, 0.9930820351754102, -1.9861640703508203, -1.9861162115408897, 0.9862119291607511},
    {46051, 0.9862119246270823, -1.9724238492541646, -1.972233729195266, 0.972613969313063},
    {33076, 0.9850017578724194, -1.9700035157448388, -1.96977855582618, 0.9702284756634976},
    {16538, 0.9702283766983297, -1.9404567533966595, -1.9395702073516703, 0.9413432994416484},
    {9513, 0.9413417959923573, -1.8826835919847147, -1.8792398422342265, 0.8861273417352029},
    {0, 0.9200661584291681, -1.8401323168583361, -1.833732658924648, 0.8465319747920239},
}};

IIR_Filter HighPassFor(int aSampleRate)
{
    const tHighPass& lSet = *std::find_if(cHighPasses.begin(), cHighPasses.end() - 1,
                                          [&](const tHighPass& aSet) { return aSampleRate >= aSet.LowestRate; });
    return {{lSet.B0, lSet.B1, lSet.B0}, {1, lSet.A1, lSet.A2}};
}

void PushFront(std::vector<double>& aHistory, double aValue)
{
    if (aHistory.empty())
        return;
    std::shift_right(aHistory.begin(), aHistory.end(), 1);
    aHistory.front() = aValue;
}

}  // namespace

float SampleHistory::exchange(float aSample)
{
    if (fSamples.empty())
        return aSample;
    const float lLeaving = std::exchange(fSamples[fOldest], aSample);
    if (++fOldest == fSamples.size())
        fOldest = 0;
    return lLeaving;
}

void SampleHistory::clear()
{
    std::ranges::fill(fSamples, 0.0F);
}

FastSmoothedAveragingFilter::FastSmoothedAveragingFilter(int aSize) : fHistory(aSize)
{
    const double lAngle = -2 * std::numbers::pi / (aSize + 1);
    fCosAngle = std::cos(lAngle);
    fSinAngle = std::sin(lAngle);
    for (int i = 1; i <= aSize; ++i)
        fWeightSum += 1 - std::cos(i * lAngle);
}

void FastSmoothedAveragingFilter::filter(const float* aInput, float* aOutput, int aCount)
{
    for (int i = 0; i < aCount; ++i) {
        const double lEntering = aInput[i];
        const double lLeaving = fHistory.exchange(aInput[i]);
        const double lSum = lEntering + fRotB;
        fRotB = lSum * fCosAngle - fRotA * fSinAngle - lLeaving;
        fRotA = lSum * fSinAngle + fRotA * fCosAngle;
        fTotal += lEntering - lLeaving;
        aOutput[i] = static_cast<float>((fTotal - fRotB) / fWeightSum);
    }
}

void FastSmoothedAveragingFilter::reset()
{
    fHistory.clear();
    fTotal = fRotA = fRotB = 0;
}

void GrowingAverageFilter::filter(const float* aInput, float* aOutput, int aCount)
{
    for (int i = 0; i < aCount; ++i) {
        fCount = std::min(fCount + 1, fHistory.size());
        fTotal += static_cast<double>(aInput[i]) - fHistory.exchange(aInput[i]);
        aOutput[i] = static_cast<float>(fTotal / fCount);
    }
}

void GrowingAverageFilter::reset()
{
    fHistory.clear();
    fCount = 0;
    fTotal = 0;
}

IIR_Filter::IIR_Filter(std::vector<double> aNumerator, std::vector<double> aDenominator)
    : fB(std::move(aNumerator)), fA(aDenominator.begin() + 1, aDenominator.end()), fInputs(fB.size() - 1),
      fOutputs(fA.size())
{
    for (double& lCoefficient : fB)
        lCoefficient /= aDenominator.front();
    for (double& lCoefficient : fA)
        lCoefficient /= aDenominator.front();
}

void IIR_Filter::filter(const float* aInput, float* aOutput, int aCount)
{
    if (fInputs.size() == 2 && fOutputs.size() == 2)
        filterSecondOrder(aInput, aOutput, aCount);
    else
        filterAnyOrder(aInput, aOutput, aCount);
}

void IIR_Filter::filterSecondOrder(const float* aInput, float* aOutput, int aCount)
{
    double lX1 = fInputs[0], lX2 = fInputs[1], lY1 = fOutputs[0], lY2 = fOutputs[1];
    for (int i = 0; i < aCount; ++i) {
        const double lX = aInput[i];
        // The last output comes last: it is the only term that the next sample has to wait for.
        const double lY = fB[0] * lX + fB[1] * lX1 + fB[2] * lX2 - fA[1] * lY2 - fA[0] * lY1;
        lX2 = std::exchange(lX1, lX);
        lY2 = std::exchange(lY1, lY);
        aOutput[i] = static_cast<float>(lY);
    }
    fInputs = {lX1, lX2};
    fOutputs = {lY1, lY2};
}

void IIR_Filter::filterAnyOrder(const float* aInput, float* aOutput, int aCount)
{
    for (int i = 0; i < aCount; ++i) {
        double lY = fB[0] * aInput[i];
        for (std::size_t k = 0; k < fInputs.size(); ++k)
            lY += fB[k + 1] * fInputs[k];
        for (std::size_t k = 0; k < fOutputs.size(); ++k)
            lY -= fA[k] * fOutputs[k];
        PushFront(fInputs, aInput[i]);
        PushFront(fOutputs, lY);
        aOutput[i] = static_cast<float>(lY);
    }
}

void IIR_Filter::reset()
{
    std::ranges::fill(fInputs, 0.0);
    std::ranges::fill(fOutputs, 0.0);
}

HumanEarHighPassFilter::HumanEarHighPassFilter(int aSampleRate) : IIR_Filter(HighPassFor(aSampleRate)) {}

}  // namespace CorvaniLib
