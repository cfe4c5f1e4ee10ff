// Figures in units of the plain peer's generation (G), measured side by side: before
// each timed run of the body the plain peer runs a batch of generations, both on the
// thread's processor clock, and the body's time is divided by the G of its own round.
// Ratios taken this way hold on a loaded machine where absolute times swing.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <vector>

#include "plain_peer.h"

inline double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Seconds per generation of the plain peer, over one batch.
inline double plainPeerGeneration(PlainPeer& peer)
{
    constexpr int Batch = 200;
    const double start = threadSeconds();
    runPlainPeer(peer, Batch);
    benchmark::DoNotOptimize(peer.line);
    return (threadSeconds() - start) / Batch;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Runs `body` as the benchmark's loop and adds the counters G (the median of the
// body's time in G over the rounds) and G_us (the median G in microseconds).
template <class F>
void timeInPeerUnits(benchmark::State& state, F body)
{
    PlainPeer peer;
    startPlainPeer(peer, 110, 1);
    std::vector<double> ratios, units;
    for (auto _ : state) {
        state.PauseTiming();
        const double unit = plainPeerGeneration(peer);
        state.ResumeTiming();
        const double start = threadSeconds();
        body();
        const double seconds = threadSeconds() - start;
        state.PauseTiming();
        ratios.push_back(seconds / unit);
        units.push_back(unit);
        state.ResumeTiming();
    }
    state.counters["G"] = median(ratios);
    state.counters["G_us"] = 1e6 * median(units);
}
