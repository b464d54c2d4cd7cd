#include "sound/audio/corvani_pitch_detect.h"
#include "sound/audio/rhythm_detect.h"
#include "support/pitch/signals.h"
#include "support/sound/fake_audio.h"

#include <benchmark/benchmark.h>

#include <algorithm>

// A recording buffer has to be processed within the 46 ms that it lasts.

namespace {

/// Forty periods exactly, so that repeating the buffer holds one endless note.
TRecBuf SungBuffer()
{
    TRecBuf lBuffer;
    std::copy_n(ToPcm(tSignal().Tone(44100.0 * 40 / cRecordingBufferSize, 0.1).Samples()).begin(), lBuffer.size(),
                lBuffer.begin());
    return lBuffer;
}

/// The cost grows with the length of the note; this one lasts half a minute.
void PitchOfABuffer(benchmark::State& aState)
{
    const TRecBuf lBuffer = SungBuffer();
    tCorvaniPitchDetect lDetect;
    lDetect.SetRealTimeDetection(true);
    tArrayOfPitchData lItems;
    for (auto _ : aState)
        lDetect.GetMidiTone(lBuffer, 0, lItems);
}
BENCHMARK(PitchOfABuffer)->Iterations(650)->Unit(benchmark::kMillisecond);

void ClapsOfABuffer(benchmark::State& aState)
{
    const TRecBuf lBuffer = SungBuffer();
    tAudioRhythmDetect lDetect;
    for (auto _ : aState)
        lDetect.Findclap(lBuffer, 0);
}
BENCHMARK(ClapsOfABuffer)->Unit(benchmark::kMillisecond);

}  // namespace
