#pragma once

#include "pitch/fft.h"

#include <span>
#include <vector>

namespace CorvaniLib {

/// The level of silence, in dB. No level is above 0.
constexpr double cSilentLevel = -120;

/// The fractional MIDI pitch of a frequency: 440 Hz is 69.
double frequencyToPitch(double aFrequency);

/// Estimates the fundamental frequency of one buffer from its normalised square difference function (NSDF).
class CorvaniCore {
public:
    static constexpr int cHalfBuffer = -1;

    struct Settings {
        bool AutoNoiseFloor = true;          ///< lower the noise floor to 15 dB above the quietest sound heard
        double NoiseFloor = 0;               ///< dB; only a louder buffer has a pitch
        float SubPeakRatioThreshold = 0.9F;  ///< how near the highest maximum an earlier one must come to win
        float ConfidenceThreshold = 0.6F;    ///< the least clarity of a pitch
    };

    /// aSlideAmount is the longest period looked for, in samples, or cHalfBuffer. Throws std::invalid_argument
    /// unless it lies in 1..aBufferSize, its sum with aBufferSize is even, and the rate is positive.
    CorvaniCore(int aBufferSize, double aSampleRate, int aSlideAmount);

    bool hasBeenInit() const { return fFft.isInitialized(); }
    int bufferSize() const { return fBufferSize; }
    int slideAmount() const { return fSlideAmount; }
    int correlationSize() const { return fFft.getSize(); }
    double scaler() const { return fFft.getScaler(); }
    Settings& settings() { return fSettings; }
    /// The NSDF of the buffer analysed last. Index i stands for lag i + 1.
    std::span<float> nsdfBuffer() { return fNsdfBuffer; }

    /// Writes the autocorrelation at lags 1..slideAmount() and answers that at lag 0, all times scaler().
    double autocorr(const float* aInput, float* aOutput);
    /// Writes the NSDF at lags 1..slideAmount() and answers the buffer's energy.
    double nsdf(const float* aInput, float* aOutput);
    /// Fills nsdfBuffer(), lets the noise floor follow, and answers the level in dB.
    double analyse(const float* aInput);
    /// True when the buffer is loud and clear enough to have a pitch. The level is always written, frequency and
    /// clarity only when there is a period at all.
    bool findFundamentalFreq(const float* aInput, double& aFrequency, double& aLevel, float& aClarity);

private:
    int fBufferSize;
    int fSlideAmount;
    double fSampleRate;
    Kiss_Wrapper fFft;
    std::vector<float> fNsdfBuffer;
    Settings fSettings;
};

}  // namespace CorvaniLib
