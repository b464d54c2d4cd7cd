#include "sound/audio/pitch_detect.h"

#include "foundation/numeric.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>

namespace {

constexpr int cConcertTone = 69;
constexpr double cSemitonesPerOctave = 12;
constexpr int cCentsPerSemitone = 100;
constexpr double cSemitoneRatio = 1.0594631;

// Neither of these is a tone any more.
constexpr double cLowestFrequency = 9;
constexpr double cHighestFrequency = 12500;

// In the pitch library's dB.
constexpr double cTriggerOnLevel = -5;
constexpr double cTriggerOffLevel = -25;

}  // namespace

int tAudioPitchDetect::FreqToMidi(double aFrequency, int& aCents) const
{
    aCents = 0;
    if (!(aFrequency > cLowestFrequency && aFrequency < cHighestFrequency))
        return 0;
    const double lPitch = cSemitonesPerOctave * std::log2(aFrequency / fConcertPitch) + cConcertTone;
    aCents = Round(std::fmod(lPitch + 0.5, 1) * cCentsPerSemitone) - cCentsPerSemitone / 2;
    return Round(lPitch);
}

float tAudioPitchDetect::MidiToFreq(int aMidiTone) const
{
    return static_cast<float>(fConcertPitch * std::exp2((aMidiTone - cConcertTone) / cSemitonesPerOctave));
}

void tAudioPitchDetect::StartStream()
{
    const auto lLock = Lock();
    fNoteIsOn = false;
    fToneHistory = {};
    fNextHistoryBuffer = 0;
}

bool tAudioPitchDetect::UpdateTrigger(double aFrequency, double aLevel)
{
    return fNoteIsOn = aFrequency > 0 && aLevel > (fNoteIsOn ? cTriggerOffLevel : cTriggerOnLevel);
}

std::optional<tPitchData> tAudioPitchDetect::AddToHistory(double aFrequency)
{
    fToneHistory[fNextHistoryBuffer] = aFrequency;
    fNextHistoryBuffer = (fNextHistoryBuffer + 1) % fToneHistory.size();
    if (fNextHistoryBuffer != 0)
        return std::nullopt;
    return AverageToneHistory(fToneHistory);
}

tPitchData tAudioPitchDetect::AverageToneHistory(const tToneHistory& aHistory) const
{
    std::vector<double> lHeard;
    std::ranges::copy_if(aHistory, std::back_inserter(lHeard), [](double aFrequency) { return aFrequency > 0; });

    tPitchData lItem;
    if (lHeard.size() > 1 && std::ranges::max(lHeard) < std::ranges::min(lHeard) * cSemitoneRatio) {
        const double lMean = std::accumulate(lHeard.begin(), lHeard.end(), 0.0) / static_cast<double>(lHeard.size());
        lItem.Tone = FreqToMidi(lMean, lItem.Precision);
        lItem.Frequency = static_cast<float>(lMean);
    }
    return lItem;
}
