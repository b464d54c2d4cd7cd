#include "sound/audio/audio_def.h"

#include <algorithm>

namespace {

constexpr std::array<tSampleRateParameters, 2> cSampleRates{{
    {44100, 46, 23, 5, 29, 1.0F / 24},
    {48000, 42, 21, 5, 27, 1.0F / 22},
}};

constinit bool gUseSamplerate48000 = false;

}  // namespace

void tAudioDef::SetUseSamplerate48000(bool aValue)
{
    gUseSamplerate48000 = aValue;
}

int tAudioDef::GetSampleRateIndex()
{
    return gUseSamplerate48000 ? 1 : 0;
}

const tSampleRateParameters& tAudioDef::GetSampleRateParameters()
{
    return cSampleRates[GetSampleRateIndex()];
}

tFloatBuffer tAudioDef::RecBufToFloatBuf(const TRecBuf& aRecBuf)
{
    constexpr float cFullScale = 32768;
    tFloatBuffer lSamples(aRecBuf.size());
    std::ranges::transform(aRecBuf, lSamples.begin(), [](float aSample) { return aSample / cFullScale; });
    return lSamples;
}
