#include "pitch/stream.h"

#include <algorithm>
#include <stdexcept>

namespace CorvaniLib {

CorvaniStream::CorvaniStream(int aBufferSize, int aStepSize, double aSampleRate, bool aEarFilter, int aSlideAmount)
    : fStepSize(aStepSize), fCore(std::max(aBufferSize, aStepSize), aSampleRate, aSlideAmount),
      fBuffer(fCore.bufferSize())
{
    if (aStepSize < 1)
        throw std::invalid_argument("step size out of range");
    if (aEarFilter)
        fEarFilter.emplace(static_cast<int>(aSampleRate));
}

void CorvaniStream::addData(const float* aSamples, int aCount)
{
    if (aCount != fStepSize)
        return;
    std::shift_left(fBuffer.begin(), fBuffer.end(), aCount);
    float* const lNewest = buffer().last(aCount).data();
    if (fEarFilter)
        fEarFilter->filter(aSamples, lNewest, aCount);
    else
        std::copy_n(aSamples, aCount, lNewest);
}

bool CorvaniStream::findFundamentalFreq(double& aFrequency, double& aLevel, float& aClarity)
{
    return fCore.findFundamentalFreq(fBuffer.data(), aFrequency, aLevel, aClarity);
}

bool CorvaniStream::processDataStep(const float* aSamples, double& aFrequency, double& aLevel, float& aClarity)
{
    addData(aSamples, fStepSize);
    return findFundamentalFreq(aFrequency, aLevel, aClarity);
}

}  // namespace CorvaniLib
