#pragma once

#include <cstddef>
#include <vector>

namespace CorvaniLib {

/// A filter over a stream of samples. Its result does not depend on how the stream is cut into blocks.
class Filter {
public:
    virtual ~Filter() = default;

    /// Filters the next aCount samples. aOutput must not overlap aInput.
    virtual void filter(const float* aInput, float* aOutput, int aCount) = 0;
    /// Forgets every sample seen.
    virtual void reset() = 0;
    /// How many samples the output trails the input.
    virtual int delay() const { return 0; }
};

/// The last samples of a stream, silent at first.
class SampleHistory {
public:
    explicit SampleHistory(int aSize) : fSamples(static_cast<std::size_t>(aSize)) {}

    int size() const { return static_cast<int>(fSamples.size()); }
    /// Takes in a sample and answers the one that leaves.
    float exchange(float aSample);
    void clear();

private:
    std::vector<float> fSamples;
    std::size_t fOldest = 0;
};

/// A moving average with raised-cosine weights. The cosine sum is carried along as a rotating vector,
/// so a sample costs the same whatever the size of the window.
class FastSmoothedAveragingFilter final : public Filter {
public:
    explicit FastSmoothedAveragingFilter(int aSize);

    void filter(const float* aInput, float* aOutput, int aCount) override;
    void reset() override;
    int delay() const override { return fHistory.size() / 2; }

private:
    SampleHistory fHistory;
    double fCosAngle;
    double fSinAngle;
    double fWeightSum = 0;
    double fTotal = 0;
    double fRotA = 0;
    double fRotB = 0;
};

/// A plain moving average that, until its window has filled, averages only the samples it has seen.
class GrowingAverageFilter final : public Filter {
public:
    explicit GrowingAverageFilter(int aSize) : fHistory(aSize) {}

    void filter(const float* aInput, float* aOutput, int aCount) override;
    void reset() override;
    int delay() const override { return fHistory.size() / 2; }

private:
    SampleHistory fHistory;
    int fCount = 0;
    double fTotal = 0;
};

/// A recursive filter of any order, in direct form I.
class IIR_Filter : public Filter {
public:
    /// aNumerator is b0..bM and aDenominator a0..aN. Neither may be empty, and a0 must not be 0.
    IIR_Filter(std::vector<double> aNumerator, std::vector<double> aDenominator);

    void filter(const float* aInput, float* aOutput, int aCount) override;
    void reset() override;

private:
    void filterSecondOrder(const float* aInput, float* aOutput, int aCount);
    void filterAnyOrder(const float* aInput, float* aOutput, int aCount);

    std::vector<double> fB;        ///< b0..bM, divided by a0
    std::vector<double> fA;        ///< a1..aN, divided by a0
    std::vector<double> fInputs;   ///< the last M inputs, newest first
    std::vector<double> fOutputs;  ///< the last N outputs, newest first
};

/// Weakens what lies below 150 Hz, as the ear does, so that rumble and hum do not mask a voice.
class HumanEarHighPassFilter final : public IIR_Filter {
public:
    explicit HumanEarHighPassFilter(int aSampleRate);
};

}  // namespace CorvaniLib
