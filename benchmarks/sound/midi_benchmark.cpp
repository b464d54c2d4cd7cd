#include "sound/midi/buffer_player.h"

#include "music/music_defs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>

using namespace std::chrono;

// At the 99th percentile a message may leave 1 ms later than a bare thread wakes for the same deadlines.

namespace {

constexpr int cEventCount = 1000;
constexpr int cTempo = 750;
constexpr int cTicksApart = cTicksPerQuarter / 8;
constexpr milliseconds cApart{10};

using tMoments = std::vector<steady_clock::time_point>;

class tStopwatchOut final : public tMidiOut {
public:
    tStopwatchOut() : tMidiOut(0, 0, {}, tMidiOutType::mtDeviceOutport) { Moments.reserve(cEventCount); }

    bool Open() override
    {
        BeginTransmitting();
        return true;
    }
    bool Close() override { return true; }
    std::vector<int> ListBanks() const override { return {}; }

    tMoments Moments;

private:
    void Transmit(tMidiData) override { Moments.push_back(steady_clock::now()); }
};

double LatenessMs(const tMoments& aMoments, steady_clock::time_point aStart, int aPercentile)
{
    std::vector<double> lLateness;
    for (int lIndex = 0; lIndex < std::ssize(aMoments); ++lIndex)
        lLateness.push_back(duration<double, std::milli>(aMoments[lIndex] - aStart - lIndex * cApart).count());
    std::ranges::sort(lLateness);
    return lLateness[lLateness.size() * aPercentile / 100];
}

void EventLatenessBesideABareThread(benchmark::State& aState)
{
    const auto lOut = std::make_shared<tStopwatchOut>();
    lOut->Open();
    tBufferPlayer lPlayer;
    lPlayer.SetTempo(cTempo);
    for (int lIndex = 0; lIndex < cEventCount; ++lIndex) {
        lPlayer.PutMidi(cDefaultTrack, lOut, {tMidiCommand::mcNoteOn, 0, cMiddleC, 100});
        lPlayer.PutWait(cDefaultTrack, cTicksApart);
    }

    for (auto _ : aState) {
        const auto lStart = steady_clock::now();
        lPlayer.PlayStart();
        tMoments lBare;
        for (int lIndex = 0; lIndex < cEventCount; ++lIndex) {
            std::this_thread::sleep_until(lStart + lIndex * cApart);
            lBare.push_back(steady_clock::now());
        }
        while (lPlayer.IsPlaying())
            std::this_thread::sleep_for(cApart);
        aState.counters = {{"player_p50_ms", LatenessMs(lOut->Moments, lStart, 50)},
                           {"player_p99_ms", LatenessMs(lOut->Moments, lStart, 99)},
                           {"bare_p50_ms", LatenessMs(lBare, lStart, 50)},
                           {"bare_p99_ms", LatenessMs(lBare, lStart, 99)}};
    }
}
BENCHMARK(EventLatenessBesideABareThread)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
