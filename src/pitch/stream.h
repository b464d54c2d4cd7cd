#pragma once

#include "pitch/core.h"
#include "pitch/filters.h"

#include <optional>
#include <span>
#include <vector>

namespace CorvaniLib {

/// A buffer that slides over the audio in fixed steps, with a core that judges each position on its own.
class CorvaniStream {
public:
    /// The buffer holds at least one step. Throws std::invalid_argument for a step below 1, and for what the
    /// core refuses.
    CorvaniStream(int aBufferSize, int aStepSize, double aSampleRate, bool aEarFilter, int aSlideAmount);

    /// The newest samples, after the ear filter, are at the end.
    std::span<float> buffer() { return fBuffer; }
    int stepSize() const { return fStepSize; }
    CorvaniCore& core() { return fCore; }

    /// Slides the buffer on. Anything but exactly one step of samples is ignored.
    void addData(const float* aSamples, int aCount);
    bool findFundamentalFreq(double& aFrequency, double& aLevel, float& aClarity);
    bool processDataStep(const float* aSamples, double& aFrequency, double& aLevel, float& aClarity);

private:
    int fStepSize;
    CorvaniCore fCore;
    std::vector<float> fBuffer;
    std::optional<HumanEarHighPassFilter> fEarFilter;
};

}  // namespace CorvaniLib
