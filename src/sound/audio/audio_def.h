#pragma once

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int cRecordingBufferSize = 2048;

/// One buffer of mono samples from the microphone.
using TRecBuf = std::array<std::int16_t, cRecordingBufferSize>;
using tFloatBuffer = std::vector<float>;

/// What follows from a sample rate.
struct tSampleRateParameters {
    int SampleRate;
    int BufferLength;     ///< how long a recording buffer lasts, in whole milliseconds
    int SubBufferLength;  ///< half of that: how long a real-time pitch item lasts
    /// The bins of a 256-point spectrum in which claps are looked for, about 900 to 5000 Hz.
    int FirstIndex2Analyze;
    int LastIndex2Analyze;
    float SectionFraction;  ///< the factor for the sum of those bins
};

/// The program's sample rate: 44100 Hz, or 48000 Hz with the developer switch. A device keeps the rate that it was
/// opened with.
class tAudioDef {
public:
    tAudioDef() = delete;

    /// 48000 Hz instead of 44100 Hz. The start-up sets it from the developer switch, before any device is opened.
    static void SetUseSamplerate48000(bool aValue);
    /// 1 for 48000 Hz, else 0.
    static int GetSampleRateIndex();
    static const tSampleRateParameters& GetSampleRateParameters();
    static int SampleRate() { return GetSampleRateParameters().SampleRate; }

    /// Scales to -1 up to, but not including, 1.
    static tFloatBuffer RecBufToFloatBuf(const TRecBuf& aRecBuf);
};
