// The de Bruijn analysis: whole searches as a listing key runs them (marking, pruning,
// extraction, printing with highlights and page pauses answered at once) and the
// largest ring. Each should finish well inside one display frame (16 ms).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "console/host.h"
#include "console/screen.h"
#include "workbench/stored_rules.h"
#include "core/tables.h"
#include "core/variant.h"
#include "debruijn/listing.h"
#include "debruijn/ring.h"
#include "debruijn/search.h"
#include "debruijn/state.h"

namespace {

KeyCode answerAtOnce() { return ' '; }

// A search on the ring screen of the program's default ring. Rule 0 is the identity
// (every cell keeps its state), the worst case: every word of a (p, 0) search survives
// and is printed. Other numbers are stored rules.
void prepare(ProgramId program, int rule)
{
    selectVariant(program);
    resetCoreTables();
    const VariantParams& v = variant();
    if (rule == 0) {
        for (int w = 0; w < v.entries; ++w)
            core.ruleTable[w] = static_cast<char>('0' + (w / v.k) % v.k);
    } else {
        std::memcpy(core.ruleTable, storedRule(rule), static_cast<std::size_t>(v.entries));
    }
    host.readKey = answerAtOnce;
    resetDeBruijnState();
    setVideoMode(4);
    deBruijn.ringSize = static_cast<std::int16_t>(v.k == 4 ? 16 : v.k == 3 ? 9 : 4);
    drawRing(deBruijn.ringSize, v.k, 2);
}

void searchBench(benchmark::State& state)
{
    const ProgramId program = static_cast<ProgramId>(state.range(0));
    const int period = static_cast<int>(state.range(1));
    const int rule = static_cast<int>(state.range(2));
    prepare(program, rule);
    state.SetLabel(std::string(variant().name) + " (" + std::to_string(period) + ",0) " +
                   (rule == 0 ? "identity" : "stored rule " + std::to_string(rule)));
    for (auto _ : state) {
        clearTextWindow();
        pager::reset();
        runSearch(periodSearch(period, 0));
        benchmark::DoNotOptimize(screen.pixels());
    }
}

void ringBench(benchmark::State& state)
{
    selectVariant(ProgramId::Bench31);
    setVideoMode(4);
    for (auto _ : state) {
        drawRing(2187, 3, 2);
        benchmark::DoNotOptimize(screen.pixels());
    }
    state.SetLabel("bench31, 2187 positions, 6561 chords");
}

constexpr int Bench41 = static_cast<int>(ProgramId::Bench41);
constexpr int Bench31 = static_cast<int>(ProgramId::Bench31);

}  // namespace

BENCHMARK(searchBench)
    ->Args({Bench31, 4, 1})
    ->Args({Bench31, 4, 12})
    ->Args({Bench41, 3, 1})
    ->Args({Bench41, 3, 6})
    ->Args({Bench31, 4, 0})
    ->Args({Bench41, 3, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ringBench)->Unit(benchmark::kMillisecond);
