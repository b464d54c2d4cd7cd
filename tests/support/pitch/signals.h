#pragma once

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

/// Builds a test signal piece by piece: tSignal().Tone(220, 0.5).Silence(0.1).Samples().
/// Tones join without a jump in phase, as a legato does.
class tSignal {
public:
    explicit tSignal(double aSampleRate = 44100) : fSampleRate(aSampleRate) {}

    /// Harmonic k has the amplitude aAmplitude / k; a single harmonic is a sine.
    tSignal& Tone(double aFrequency, double aSeconds, double aAmplitude = 0.3, int aHarmonics = 10)
    {
        return Add(aSeconds, [&] {
            double lSample = 0;
            for (int k = 1; k <= aHarmonics; ++k)
                lSample += aAmplitude * std::sin(k * fPhase) / k;
            fPhase += 2 * std::numbers::pi * aFrequency / fSampleRate;
            return lSample;
        });
    }

    tSignal& Sine(double aFrequency, double aSeconds, double aAmplitude = 0.3)
    {
        return Tone(aFrequency, aSeconds, aAmplitude, 1);
    }

    /// White noise, the same in every run.
    tSignal& Noise(double aSeconds, double aAmplitude = 0.3)
    {
        return Add(aSeconds, [&] { return aAmplitude * (2.0 * static_cast<double>(fRandom()) / fRandom.max() - 1); });
    }

    tSignal& Silence(double aSeconds)
    {
        return Add(aSeconds, [] { return 0.0; });
    }

    std::vector<float> Samples() const { return fSamples; }

private:
    tSignal& Add(double aSeconds, const auto& aNextSample)
    {
        for (long lLeft = std::lround(aSeconds * fSampleRate); lLeft > 0; --lLeft)
            fSamples.push_back(static_cast<float>(aNextSample()));
        return *this;
    }

    double fSampleRate;
    double fPhase = 0;
    std::minstd_rand fRandom;
    std::vector<float> fSamples;
};

/// How far aFrequency lies above aReference.
inline double CentsAbove(double aReference, double aFrequency)
{
    return 1200 * std::log2(aFrequency / aReference);
}
