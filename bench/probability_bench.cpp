// The heaviest probability commands, run to their end (no key stops them): bench41's
// order-5 bar chart and its u and v cross-sections, bench31's triangle of key t, and
// the pair graph of bench22. Each should finish within a display frame (16 ms).
#include <benchmark/benchmark.h>

#include <random>

#include "console/console.h"
#include "console/host.h"
#include "console/screen.h"
#include "core/program_rule.h"
#include "core/tables.h"
#include "core/variant.h"
#include "probability/block_chart.h"
#include "probability/blocks.h"
#include "probability/graphs.h"
#include "probability/plot_frames.h"

static bool noKey() { return false; }
static KeyCode noReadKey() { return 0; }
static void nothing() {}

// The program with a random rule of its states, on a fresh graphics screen.
static void prepare(ProgramId program, unsigned seed = 41)
{
    host.keyAvailable = noKey;
    host.readKey = noReadKey;
    host.waitAtStartScreen = nothing;
    host.paceGeneration = nothing;
    selectVariant(program);
    resetCoreTables();
    std::mt19937 random(seed);
    for (int e = 0; e < variant().entries; ++e)
        core.ruleTable[e] = static_cast<char>('0' + random() % variant().k);
    setVideoMode(4);
    installProjection(projectionSetB);
}

// Bar rows drawn, each with its start marker: one more than the generations run.
static int barRows()
{
    int rows = 0;
    for (int y = 112; y <= 168; ++y)
        rows += screen.pixels()[y][0] == 3;
    return rows;
}

static void orderFiveChartBench41(benchmark::State& state)
{
    // The first random rule whose chart runs all 56 generations: the worst case.
    for (unsigned seed = 1; seed < 1000; ++seed) {
        prepare(ProgramId::Bench41, seed);
        blockChart(5, 112, 300, 56);
        if (barRows() == 57)
            break;
    }
    for (auto _ : state)
        blockChart(5, 112, 300, 56);
    state.counters["rows"] = barRows();
}
BENCHMARK(orderFiveChartBench41)->Unit(benchmark::kMillisecond);

static void crossSectionsUBench41(benchmark::State& state)
{
    prepare(ProgramId::Bench41);
    for (auto _ : state)
        crossSections(72, BandMode, 4);
}
BENCHMARK(crossSectionsUBench41)->Unit(benchmark::kMillisecond);

static void crossSectionsVBench41(benchmark::State& state)
{
    prepare(ProgramId::Bench41);
    for (auto _ : state)
        crossSections(72, BandMode, 8);
}
BENCHMARK(crossSectionsVBench41)->Unit(benchmark::kMillisecond);

static void triangleBench31(benchmark::State& state)
{
    prepare(ProgramId::Bench31);
    for (auto _ : state)
        triangleGraph(100);
}
BENCHMARK(triangleBench31)->Unit(benchmark::kMillisecond);

static void pairGraphBench22(benchmark::State& state)
{
    prepare(ProgramId::Bench22);
    for (auto _ : state)
        pairGraph(100);
}
BENCHMARK(pairGraphBench22)->Unit(benchmark::kMillisecond);

// The block map plan of bench41's order-5 chart alone, as the first chart under a
// rule makes it (no plan kept).
static void orderFivePlanBench41(benchmark::State& state)
{
    prepare(ProgramId::Bench41);
    const StepRule rule = programStepRule();
    for (auto _ : state) {
        const BlockMapPlan plan = planBlockMap(rule, 5);
        benchmark::DoNotOptimize(plan.sums.place.data());
    }
}
BENCHMARK(orderFivePlanBench41)->Unit(benchmark::kMicrosecond);
