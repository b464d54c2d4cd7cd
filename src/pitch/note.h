#pragma once

#include "pitch/maxima.h"

#include <span>
#include <vector>

namespace CorvaniLib {

/// Learns the period of one note from the average of its NSDFs. Each is first stretched to the pitch that the
/// note began on, so that vibrato and glides do not smear the average.
class Note {
public:
    Note(float aFirstPeriod, int aSlideAmount);

    /// In samples, at the pitch that the note began on.
    float period() const { return fPeriod; }
    /// How long the period is now, relative to the first.
    float ratio() const { return fPeriodTrack / fFirstPeriod; }

    /// Takes in one more step: its NSDF, its level in dB, and by how many samples its period has moved.
    void extend(std::span<const float> aNsdf, double aLevel, float aLagChange, float aSubPeakRatio);

private:
    void addToAverage(std::span<const float> aNsdf, double aAmplitude);

    std::vector<float> fNsdfSum;
    std::vector<float> fAvgNsdf;
    double fAmplitudeSum = 0;
    float fFirstPeriod;
    float fPeriodTrack;
    float fPeriod;
};

}  // namespace CorvaniLib
