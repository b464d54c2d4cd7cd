#include "pitch/klpitch.h"
#include "support/pitch/signals.h"

#include <benchmark/benchmark.h>
#include <kiss_fftr.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr int cBuffer = 2048;
constexpr int cRate = 44100;

/// A channel that listens to an endless melody of one-second notes, with a rest now and then.
class tListener {
public:
    explicit tListener(int aStep) : fStep(aStep), fChannel(NewCorvaniChannel(cBuffer, aStep, cRate, true, -1))
    {
        tSignal lMelody;
        for (const double lFrequency : {220.0, 329.63, 261.63, 392.0, 293.66, 174.61, 246.94})
            lMelody.Tone(lFrequency, 1);
        fSamples = lMelody.Noise(0.5, 0.001).Samples();
    }
    ~tListener() { FreeCorvaniChannel(fChannel); }

    void Step()
    {
        if (fNext + fStep > std::ssize(fSamples))
            fNext = 0;
        double lFrequency, lLevel;
        float lClarity;
        processDataStepChannel(fChannel, &fSamples[fNext], &lFrequency, &lLevel, &lClarity);
        fNext += fStep;
    }

private:
    int fStep;
    tPitchChannel* fChannel;
    std::vector<float> fSamples;
    int fNext = 0;
};

double SecondsFor(const auto& aWork)
{
    const auto lStart = std::chrono::steady_clock::now();
    aWork();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - lStart).count();
}

/// A step should cost at most twice the two transforms that it needs. They take turns, so that a busy machine
/// slows both alike.
void StepAgainstBareTransforms(benchmark::State& aState)
{
    constexpr int cSize = cBuffer + cBuffer / 2;
    tListener lListener(static_cast<int>(aState.range(0)));
    const kiss_fftr_cfg lForward = kiss_fftr_alloc(cSize, 0, nullptr, nullptr);
    const kiss_fftr_cfg lInverse = kiss_fftr_alloc(cSize, 1, nullptr, nullptr);
    const std::vector<float> lInput = tSignal().Tone(220, 0.1).Samples();
    std::vector<kiss_fft_cpx> lSpectrum(cSize / 2 + 1);
    std::vector<float> lOutput(cSize);

    double lSteps = 0, lTransforms = 0;
    for (auto _ : aState) {
        const double lStep = SecondsFor([&] { lListener.Step(); });
        aState.SetIterationTime(lStep);
        lSteps += lStep;
        lTransforms += SecondsFor([&] {
            kiss_fftr(lForward, lInput.data(), lSpectrum.data());
            kiss_fftri(lInverse, lSpectrum.data(), lOutput.data());
        });
    }
    aState.counters["step/transforms"] = lSteps / lTransforms;
    kiss_fftr_free(lForward);
    kiss_fftr_free(lInverse);
}
BENCHMARK(StepAgainstBareTransforms)->Arg(1024)->Arg(2048)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// The heap should be no larger after an hour than it was in the first minute.
void MemoryOverAnHour(benchmark::State& aState)
{
    constexpr int cStep = 1024;
    tListener lListener(cStep);
    const auto lHeap = [] { return static_cast<double>(mallinfo2().uordblks); };
    const double lAtStart = lHeap();
    const auto lPeakOverMinutes = [&](int aMinutes) {
        double lPeak = 0;
        for (int i = 0; i < aMinutes * 60 * cRate / cStep; ++i) {
            lListener.Step();
            lPeak = std::max(lPeak, lHeap() - lAtStart);
        }
        return lPeak;
    };
    for (auto _ : aState) {
        aState.counters["bytes in first minute"] = lPeakOverMinutes(1);
        aState.counters["bytes in the rest"] = lPeakOverMinutes(59);
    }
}
BENCHMARK(MemoryOverAnHour)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
