#include "sound/audio/rhythm_detect.h"

#include "foundation/events.h"
#include "foundation/numeric.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int cSectionSize = 256;
constexpr int cSectionMs = 6;
/// This many quiet sections in a row end a clap, so that its echo is not taken for another.
constexpr int cQuietSectionsAfterClap = 5;
constexpr int cSquelchMargin = 2;

/// For each sensitivity, by how much a clap must exceed the quietest section.
constexpr std::array<int, tAudioRhythmDetect::cMaxClapSensitivity + 1> cMinDetectEdges{2800, 1400, 700, 360,
                                                                                       180,  60,   20};

}  // namespace

tAudioRhythmDetect::tAudioRhythmDetect()
    : fFft(kiss_fftr_alloc(cSectionSize, 0, nullptr, nullptr), [](kiss_fftr_cfg aFft) { kiss_fftr_free(aFft); })
{
}

void tAudioRhythmDetect::SetClapSensitivity(int aSensitivity)
{
    fClapSensitivity = Clamp(aSensitivity, 0, cMaxClapSensitivity);
}

void tAudioRhythmDetect::StartStream()
{
    fNewClapsAllowed = true;
    fMinRecordedSum = cNothingRecorded;
    fBuffersBelowSquelch = 0;
}

void tAudioRhythmDetect::Findclap(const TRecBuf& aRecBuf, int aTimestamp)
{
    // The buffer began one length ago. The further half stands for the device's latency; scoring is tuned to it.
    const int lBufferMs = tAudioDef::GetSampleRateParameters().BufferLength;
    const int lBufferStart = aTimestamp - lBufferMs - lBufferMs / 2;
    for (int lSection = 0; lSection < cRecordingBufferSize / cSectionSize; ++lSection) {
        if (BeginsClap(SectionStrength(std::span(aRecBuf).subspan(lSection * cSectionSize, cSectionSize))))
            SendClap(lBufferStart + lSection * cSectionMs);
    }
}

/// The mean amplitude of the frequencies that a clap has, and voices and hum have little of.
int tAudioRhythmDetect::SectionStrength(std::span<const std::int16_t> aSection) const
{
    std::array<float, cSectionSize> lSamples;
    std::array<kiss_fft_cpx, cSectionSize / 2 + 1> lSpectrum;
    std::ranges::copy(aSection, lSamples.begin());
    kiss_fftr(fFft.get(), lSamples.data(), lSpectrum.data());

    const tSampleRateParameters& lParameters = tAudioDef::GetSampleRateParameters();
    double lSum = 0;
    for (int lBin = lParameters.FirstIndex2Analyze; lBin <= lParameters.LastIndex2Analyze; ++lBin)
        lSum += std::hypot(lSpectrum[lBin].r, lSpectrum[lBin].i);
    return Round(lParameters.SectionFraction * lSum) / cSectionSize;
}

bool tAudioRhythmDetect::BeginsClap(int aStrength)
{
    fMinRecordedSum = std::min(fMinRecordedSum, aStrength);
    const int lRise = aStrength - fMinRecordedSum;
    const int lEdge = cMinDetectEdges[fClapSensitivity];
    if (!fNewClapsAllowed) {
        fBuffersBelowSquelch = lRise < lEdge / 2 + cSquelchMargin ? fBuffersBelowSquelch + 1 : 0;
        fNewClapsAllowed = fBuffersBelowSquelch >= cQuietSectionsAfterClap;
        return false;
    }
    if (lRise <= lEdge)
        return false;
    fNewClapsAllowed = false;
    fBuffersBelowSquelch = 0;
    return true;
}

void tAudioRhythmDetect::SendClap(int aTime)
{
    fPosted.Post([this, aTime] {
        // Copies are called, because a listener may take itself off.
        CallIfSet(tIntegerNotifyEvent(fOnClapDetected1), aTime);
        CallIfSet(tIntegerNotifyEvent(fOnClapDetected2), aTime);
    });
}
