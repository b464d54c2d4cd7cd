#include "cloud/http/http_pool.h"
#include "foundation/clock.h"
#include "support/cloud/loopback_server.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

// A request is to be taken up by a worker at once, and a burst that fills the pool must not hold it up for long.

namespace {

void EnsureApplication()
{
    static int gCount = 1;
    static char gName[] = "cloud_benchmarks";
    static char* gArguments[] = {gName, nullptr};
    static const QCoreApplication gApplication(gCount, gArguments);
}

/// From the start of a request to its callback, on this machine.
void RoundTrip(benchmark::State& aState)
{
    EnsureApplication();
    const tLoopbackServer lServer;
    tAsyncHTTPManager lPool;
    for (auto _ : aState) {
        bool lAnswered = false;
        auto lRequest = tAsyncHTTPManager::GetNewRequest(lServer.Address("/x"));
        lRequest->OnResponse = [&](tAsyncHTTPSend&) { lAnswered = true; };
        if (!lPool.Start(lRequest) || !Clock().WaitUntil([&] { return lAnswered; }, 5000))
            aState.SkipWithError("no answer");
        aState.PauseTiming();
        Clock().WaitUntil([&] { return lPool.RequestCount() == 0; }, 5000);
        aState.ResumeTiming();
    }
}
BENCHMARK(RoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A full pool of requests, until the last callback.
void FullPool(benchmark::State& aState)
{
    EnsureApplication();
    const tLoopbackServer lServer;
    tAsyncHTTPManager lPool;
    for (auto _ : aState) {
        int lAnswered = 0;
        for (int lIndex = 0; lIndex < tAsyncHTTPManager::cSlotCount; ++lIndex) {
            auto lRequest = tAsyncHTTPManager::GetNewRequest(lServer.Address("/x"));
            lRequest->OnResponse = [&](tAsyncHTTPSend&) { ++lAnswered; };
            if (!lPool.Start(lRequest))
                aState.SkipWithError("the pool is full");
        }
        if (!Clock().WaitUntil([&] { return lAnswered == tAsyncHTTPManager::cSlotCount; }, 30'000))
            aState.SkipWithError("no answer");
        // The slots are free again after their linger.
        Clock().WaitUntil([&] { return lPool.RequestCount() == 0; }, 5000);
    }
}
BENCHMARK(FullPool)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
