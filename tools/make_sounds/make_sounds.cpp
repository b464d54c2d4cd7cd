// make_sounds FOLDER: synthesises the program's four sampled sounds as WAV files.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using tSamples = std::vector<double>;

constexpr int cRate = 44100;
constexpr double cTurn = 2 * std::numbers::pi;

/// Every sound's loudest tenth of a second gets this RMS value, which leaves room for a chord of the synthesizer.
constexpr double cLoudness = 0.085;
constexpr double cLoudnessSeconds = 0.1;

std::size_t SamplesIn(double aSeconds)
{
    return static_cast<std::size_t>(aSeconds * cRate);
}

/// Rises smoothly from 0 to 1 as its argument does, and stays there.
double Ease(double aShare)
{
    return 0.5 - 0.5 * std::cos(std::numbers::pi * std::min(aShare, 1.0));
}

/// One mode of something that was struck.
struct tPartial {
    double Ratio;  ///< to the fundamental
    double Amplitude;
    double Decay;  ///< seconds in which it falls to 1/e
};

struct tStroke {
    double Start;
    double Frequency;
    double Strength;
    double Attack;  ///< seconds; the longer, the softer the mallet
};

void Strike(tSamples& aSound, const tStroke& aStroke, const std::vector<tPartial>& aPartials)
{
    const std::size_t lFirst = SamplesIn(aStroke.Start);
    for (std::size_t i = lFirst; i < aSound.size(); ++i) {
        const double lTime = static_cast<double>(i - lFirst) / cRate;
        double lSum = 0;
        for (const auto& [lRatio, lAmplitude, lDecay] : aPartials)
            lSum += lAmplitude * std::exp(-lTime / lDecay) * std::sin(cTurn * aStroke.Frequency * lRatio * lTime);
        aSound[i] += aStroke.Strength * Ease(lTime / aStroke.Attack) * lSum;
    }
}

/// White noise through a resonance, under an envelope that is a function of the time.
void AddNoise(tSamples& aSound, double aFrequency, double aSharpness, const auto& aEnvelope)
{
    std::mt19937 lRandom(static_cast<unsigned>(aFrequency));  // its draws are the same everywhere
    const double lTuning = 2 * std::sin(cTurn / 2 * aFrequency / cRate);
    double lLow = 0, lBand = 0;
    const auto lNext = [&] {
        const double lWhite = 2.0 * static_cast<double>(lRandom()) / std::mt19937::max() - 1;
        lLow += lTuning * lBand;
        lBand += lTuning * (lWhite - lLow - lBand / aSharpness);
        return lBand;
    };
    // The resonance is set going beforehand, so that the very first sample sounds.
    for (std::size_t i = SamplesIn(0.01); i > 0; --i)
        lNext();
    for (std::size_t i = 0; i < aSound.size(); ++i)
        aSound[i] += aEnvelope(static_cast<double>(i) / cRate) * lNext();
}

/// Two small bells, a fourth upwards.
tSamples Correct()
{
    const std::vector<tPartial> lBell{
        {1, 1, 0.16}, {1.003, 0.25, 0.2}, {2, 0.28, 0.09}, {3, 0.1, 0.05}, {4.16, 0.06, 0.025}};
    tSamples lSound(SamplesIn(0.7));
    Strike(lSound, {.Start = 0, .Frequency = 987.77, .Strength = 0.7, .Attack = 0.002}, lBell);
    Strike(lSound, {.Start = 0.085, .Frequency = 1318.51, .Strength = 1, .Attack = 0.002}, lBell);
    return lSound;
}

/// Two low wooden bars under a soft mallet, a minor third downwards. The overtones carry it on small loudspeakers.
tSamples Wrong()
{
    const std::vector<tPartial> lBar{{1, 1, 0.11}, {2, 0.4, 0.08}, {3, 0.12, 0.05}, {4, 0.08, 0.03}};
    tSamples lSound(SamplesIn(0.65));
    Strike(lSound, {.Start = 0, .Frequency = 261.63, .Strength = 0.85, .Attack = 0.012}, lBar);
    Strike(lSound, {.Start = 0.15, .Frequency = 220, .Strength = 1, .Attack = 0.014}, lBar);
    return lSound;
}

/// The crack of the fingers, the hollow of the palms and a little of the room.
tSamples TapClap()
{
    tSamples lSound(SamplesIn(0.2));
    AddNoise(lSound, 2900, 0.9, [](double aTime) { return std::exp(-aTime / 0.008); });
    AddNoise(lSound, 1150, 2.2, [](double aTime) { return 1.5 * std::exp(-aTime / 0.016); });
    AddNoise(lSound, 1700, 0.8, [](double aTime) { return 0.3 * std::exp(-aTime / 0.045); });
    // Rounding off the highest peaks lets so short a sound be as loud as the others.
    for (double& lSample : lSound)
        lSample = std::tanh(lSample);
    return lSound;
}

/// Middle C on two strings that are not quite in unison, with the knock of the hammer.
tSamples TapPiano()
{
    constexpr double cStiffness = 0.0003;  // stretches the overtones
    constexpr double cHammerPlace = 0.12;  // along the string; overtones with a node there are weak
    std::vector<tPartial> lStrings;
    for (int k = 1; k <= 16; ++k) {
        const double lRatio = k * std::sqrt((1 + cStiffness * k * k) / (1 + cStiffness));
        const double lAmplitude = std::sin(std::numbers::pi * cHammerPlace * k) / std::pow(k, 1.6);
        const double lDamping = 1 + 0.22 * (k - 1);
        lStrings.push_back({lRatio, lAmplitude, 0.35 / lDamping});
        lStrings.push_back({lRatio * 1.0006, 0.45 * lAmplitude, 1.9 / lDamping});
    }
    tSamples lSound(SamplesIn(4));
    Strike(lSound, {.Start = 0, .Frequency = 261.63, .Strength = 1, .Attack = 0.001}, lStrings);
    AddNoise(lSound, 700, 0.7, [](double aTime) { return 0.6 * std::exp(-aTime / 0.008); });
    return lSound;
}

/// Fades the last third to silence.
void FadeOut(tSamples& aSound)
{
    const std::size_t lLength = aSound.size() / 3;
    for (std::size_t i = 0; i < lLength; ++i)
        aSound[aSound.size() - 1 - i] *= Ease(static_cast<double>(i) / static_cast<double>(lLength));
}

void MatchLoudness(tSamples& aSound)
{
    const std::size_t lWindow = SamplesIn(cLoudnessSeconds);
    double lEnergy = 0, lMostEnergy = 0;
    for (std::size_t i = 0; i < aSound.size(); ++i) {
        lEnergy += std::pow(aSound[i], 2) - (i >= lWindow ? std::pow(aSound[i - lWindow], 2) : 0);
        lMostEnergy = std::max(lMostEnergy, lEnergy);
    }
    const double lGain = cLoudness / std::sqrt(lMostEnergy / static_cast<double>(lWindow));
    for (double& lSample : aSound)
        lSample *= lGain;
}

void WriteWave(const std::filesystem::path& aPath, const tSamples& aSound)
{
    constexpr int cBytesPerSample = 2, cFormatSize = 16, cHeaderSize = 36, cPcm = 1, cMono = 1;
    std::ofstream lFile;
    lFile.exceptions(std::ios::failbit | std::ios::badbit);
    lFile.open(aPath, std::ios::binary);
    const auto lPut = [&](std::int64_t aValue, int aBytes) {
        for (int i = 0; i < aBytes; ++i)
            lFile.put(static_cast<char>(aValue >> 8 * i));
    };

    const std::int64_t lDataSize = std::ssize(aSound) * cBytesPerSample;
    lFile << "RIFF";
    lPut(cHeaderSize + lDataSize, 4);
    lFile << "WAVEfmt ";
    lPut(cFormatSize, 4);
    lPut(cPcm, 2);
    lPut(cMono, 2);
    lPut(cRate, 4);
    lPut(cRate * cBytesPerSample, 4);
    lPut(cBytesPerSample, 2);
    lPut(8 * cBytesPerSample, 2);
    lFile << "data";
    lPut(lDataSize, 4);
    for (const double lSample : aSound) {
        if (std::abs(lSample) >= 1)
            throw std::range_error(aPath.string() + " would be clipped");
        lPut(std::lround(lSample * INT16_MAX), cBytesPerSample);
    }
    lFile.close();
}

}  // namespace

int main(int aCount, char** aArguments)
try {
    if (aCount != 2)
        throw std::invalid_argument("usage: make_sounds FOLDER");
    const std::filesystem::path lFolder = aArguments[1];
    std::filesystem::create_directories(lFolder);
    for (auto [lName, lSound] : {std::pair{"Correct.wav", Correct()},
                                 {"Wrong.wav", Wrong()},
                                 {"TapClap.wav", TapClap()},
                                 {"TapPiano.wav", TapPiano()}}) {
        FadeOut(lSound);
        MatchLoudness(lSound);
        WriteWave(lFolder / lName, lSound);
    }
    return 0;
} catch (const std::exception& lError) {
    std::cerr << "make_sounds: " << lError.what() << '\n';
    return 1;
}
