#include "pitch/core.h"

#include "pitch/maxima.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace CorvaniLib {
namespace {

constexpr double cNoiseMargin = 15;  // dB
constexpr int cIntMax = std::numeric_limits<int>::max();

int CheckedSlideAmount(int aBufferSize, int aSlideAmount)
{
    const int lSlide = aSlideAmount == CorvaniCore::cHalfBuffer ? aBufferSize / 2 : aSlideAmount;
    if (lSlide < 1 || lSlide > aBufferSize || lSlide > cIntMax - aBufferSize || (aBufferSize + lSlide) % 2 != 0)
        throw std::invalid_argument("buffer size and slide amount do not fit");
    return lSlide;
}

double CheckedSampleRate(double aSampleRate)
{
    if (!(aSampleRate > 0 && aSampleRate <= cIntMax))
        throw std::invalid_argument("sample rate out of range");
    return aSampleRate;
}

}  // namespace

double frequencyToPitch(double aFrequency)
{
    constexpr double cSemitonesPerDecade = 39.86313713864835;
    constexpr double cPitchOfOneHertz = -36.37631656229591;
    return cSemitonesPerDecade * std::log10(aFrequency) + cPitchOfOneHertz;
}

CorvaniCore::CorvaniCore(int aBufferSize, double aSampleRate, int aSlideAmount)
    : fBufferSize(aBufferSize), fSlideAmount(CheckedSlideAmount(aBufferSize, aSlideAmount)),
      fSampleRate(CheckedSampleRate(aSampleRate)), fFft(fBufferSize + fSlideAmount), fNsdfBuffer(fSlideAmount)
{
}

double CorvaniCore::autocorr(const float* aInput, float* aOutput)
{
    float* const lBuffer = fFft.getInputBuffer();
    if (!lBuffer)
        return 0;
    // The zeros keep the circular correlation from wrapping round at the lags that are read.
    std::fill_n(std::copy_n(aInput, fBufferSize, lBuffer), fSlideAmount, 0.0F);
    fFft.autocorrelate();
    std::copy_n(lBuffer + 1, fSlideAmount, aOutput);
    return lBuffer[0];
}

double CorvaniCore::nsdf(const float* aInput, float* aOutput)
{
    const double lAtLagZero = autocorr(aInput, aOutput);
    // The correlation carries the FFT's scaler and the squares do not, so the divisor hardly shrinks and the
    // maxima fall off with the lag. That favours short periods, and every threshold is tuned to it.
    double lDivisor = 2 * lAtLagZero;
    for (int i = 0; i < fSlideAmount; ++i) {
        const float lHead = aInput[i];
        const float lTail = aInput[fBufferSize - 1 - i];
        lDivisor -= lHead * lHead + lTail * lTail;
        aOutput[i] = lDivisor > 0 ? static_cast<float>(2 / lDivisor * aOutput[i]) : 0.0F;
    }
    return lAtLagZero / scaler();
}

double CorvaniCore::analyse(const float* aInput)
{
    const double lEnergy = nsdf(aInput, fNsdfBuffer.data());
    const double lLevel = lEnergy > 0 ? std::clamp(20 * std::log10(lEnergy), cSilentLevel, 0.0) : cSilentLevel;
    if (fSettings.AutoNoiseFloor && lLevel > cSilentLevel)
        fSettings.NoiseFloor = std::min(fSettings.NoiseFloor, lLevel + cNoiseMargin);
    return lLevel;
}

bool CorvaniCore::findFundamentalFreq(const float* aInput, double& aFrequency, double& aLevel, float& aClarity)
{
    aLevel = analyse(aInput);

    std::vector<int> lMaxima;
    const float lTop = fNsdfBuffer[findKeyMaxima(fNsdfBuffer, lMaxima, cMaximumThreshold)];
    // The less clear the highest maximum, the closer an earlier one has to come to it.
    const float lRatio = fSettings.SubPeakRatioThreshold;
    const float lLimit = lTop * (lRatio + (1 - lRatio) * (1 - lTop));
    const auto lChosen = std::ranges::find_if(lMaxima, [&](int aIndex) { return fNsdfBuffer[aIndex] >= lLimit; });
    if (lChosen == lMaxima.end())
        return false;

    const Maximum lMaximum = refineMaximum(fNsdfBuffer, *lChosen);
    aClarity = lMaximum.Height;
    aFrequency = fSampleRate / lMaximum.Lag;
    return aLevel > fSettings.NoiseFloor && aClarity >= fSettings.ConfidenceThreshold;
}

}  // namespace CorvaniLib
