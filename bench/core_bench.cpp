// The evolution engine: one generation of every program, a whole evolution screen,
// and a headless run of a real program from start to its first evolution screen.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "console/host.h"
#include "peer_units.h"
#include "core/evolution.h"
#include "core/program_rule.h"
#include "core/step.h"
#include "core/tables.h"
#include "core/variant.h"

namespace {

void randomTables(std::mt19937& random)
{
    const VariantParams& v = variant();
    resetCoreTables();
    for (int e = 0; e < v.entries; ++e)
        core.ruleTable[e] = static_cast<char>('0' + random() % v.k);
    for (int s = 0; s < v.totalisticDigits; ++s)
        core.totalisticRule[s] = static_cast<char>('0' + random() % v.k);
    for (std::int16_t& cell : core.cellLine)
        cell = static_cast<std::int16_t>(random() % v.k);
}

void stepLineBench(benchmark::State& state)
{
    const VariantParams& v = variants[state.range(0)];
    state.SetLabel(v.name);
    std::mt19937 random(1);
    const bool bySum = v.entries == 0;
    std::string digits;
    for (int e = 0; e < stepRuleEntries(v.k, v.r, bySum); ++e)
        digits += static_cast<char>('0' + random() % v.k);
    const StepRule rule = makeStepRule(v.k, v.r, digits.c_str(), bySum);
    std::int16_t line[LineCells];
    for (std::int16_t& cell : line)
        cell = static_cast<std::int16_t>(random() % v.k);
    for (auto _ : state) {
        stepRing(rule, line, LineCells);
        benchmark::DoNotOptimize(line);
    }
    state.SetItemsProcessed(state.iterations() * LineCells);
}
BENCHMARK(stepLineBench)->DenseRange(0, 9);

bool noKey() { return false; }
KeyCode noRead() { return 13; }
void nothing() {}

// Generations on one evolution screen: pixel rows 8 to 199.
constexpr int EvolutionGenerations = 192;

// The unit itself: one generation of the plain peer.
void plainPeerBench(benchmark::State& state)
{
    PlainPeer peer;
    startPlainPeer(peer, 110, 1);
    for (auto _ : state) {
        runPlainPeer(peer, 1);
        benchmark::DoNotOptimize(peer.line);
    }
}
BENCHMARK(plainPeerBench)->Unit(benchmark::kMicrosecond);

// The numpy peer (bench/numpy_peer.py under the Debian python, or $TORV_PYTHON) in
// G: its time per generation divided by the plain peer's, measured just before.
void numpyPeerBench(benchmark::State& state)
{
    const char* python = std::getenv("TORV_PYTHON");
    const std::string command = std::string(python ? python : "/usr/bin/python3") + " " TORV_NUMPY_PEER " 2000 5";
    PlainPeer peer;
    startPlainPeer(peer, 110, 1);
    std::vector<double> ratios;
    for (auto _ : state) {
        const double unit = median({plainPeerGeneration(peer), plainPeerGeneration(peer), plainPeerGeneration(peer)});
        std::FILE* pipe = popen(command.c_str(), "r");
        double nanoseconds = 0;
        if (!pipe || std::fscanf(pipe, "%lf", &nanoseconds) != 1 || pclose(pipe) != 0) {
            state.SkipWithError("the numpy peer did not run (python3-numpy)");
            return;
        }
        ratios.push_back(1e-9 * nanoseconds / unit);
        state.counters["numpy_us"] = 1e-3 * nanoseconds;
    }
    state.counters["G"] = median(ratios);
}
BENCHMARK(numpyPeerBench)->Iterations(3)->Unit(benchmark::kMillisecond);

void evolutionScreenBench(benchmark::State& state)
{
    selectVariant(static_cast<ProgramId>(state.range(0)));
    state.SetLabel(variant().name);
    host = Host{noKey, noRead, nothing, nothing};
    std::mt19937 random(2);
    randomTables(random);
    timeInPeerUnits(state, showEvolutionScreen);
    // How many times faster per cell than the plain peer's step alone.
    state.counters["peer_x"] = EvolutionGenerations / state.counters["G"];
}
BENCHMARK(evolutionScreenBench)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

// The steps of an evolution screen alone: its 192 generations of the line of bytes
// under the program's rule of evolutionScreenBench, in G, to tell the step's share
// of a screen from the drawing's.
void evolutionStepsBench(benchmark::State& state)
{
    selectVariant(static_cast<ProgramId>(state.range(0)));
    state.SetLabel(variant().name);
    std::mt19937 random(2);
    randomTables(random);
    const StepRule rule = programStepRule();
    std::uint8_t line[LineCells];
    for (int x = 0; x < LineCells; ++x)
        line[x] = static_cast<std::uint8_t>(core.cellLine[x]);
    timeInPeerUnits(state, [&] {
        for (int g = 0; g < EvolutionGenerations; ++g) {
            stepLineBytes(rule, line);
            benchmark::DoNotOptimize(line);
        }
    });
}
BENCHMARK(evolutionStepsBench)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

// Runs `argv` to its end and returns its resource usage (wait4), or false when it did
// not start or did not end with status 0. Started by posix_spawn, the child shares this
// process's memory until its exec (vfork), so its processor time is the program's
// alone: a child made by fork runs in a copy of this process until its exec and pays
// for the copy-on-write faults and for tearing the copy down (75 to 200 us of a run of
// about 1.1 ms here, more the more memory the benchmark has touched). Its peak resident
// size, though, takes in this process's as it was at the exec, so a peak is taken from
// a forked child (`forked`), whose copy holds only this process's own written pages.
bool runToEnd(const char* const* argv, bool forked, rusage& usage)
{
    pid_t pid = 0;
    if (forked) {
        pid = fork();
        if (pid == 0) {
            execv(argv[0], const_cast<char* const*>(argv));
            _exit(127);
        }
        if (pid < 0)
            return false;
    } else if (posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        return false;
    }
    int status = 0;
    usage = rusage{};
    wait4(pid, &status, 0, &usage);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A whole process, started headless with a key script and its frames written to
// /dev/null. Besides the wall time it reports the child's own processor time (user and
// system, from wait4), the median of that time in G (the plain peer timed just before
// each start) and the largest peak resident size of a few more runs, forked (see
// runToEnd; a run's peak varies by a tenth with what the page cache maps at once).
constexpr int PeakRuns = 10;

void runChild(benchmark::State& state, const std::string& program, const std::string& keys)
{
    const std::string path = std::string(TORV_PROGRAM_DIR) + "/" + program;
    const char* const argv[] = {path.c_str(), "--headless", "--keys", keys.c_str(), "--dump", "/dev/null", nullptr};
    double cpuSeconds = 0;
    PlainPeer peer;
    startPlainPeer(peer, 110, 1);
    std::vector<double> ratios;
    rusage usage{};
    for (auto _ : state) {
        const double unit = plainPeerGeneration(peer);
        if (!runToEnd(argv, false, usage))
            state.SkipWithError((program + " failed").c_str());
        const double childSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                                    1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
        cpuSeconds += childSeconds;
        ratios.push_back(childSeconds / unit);
    }
    long peakKilobytes = 0;
    for (int run = 0; run < PeakRuns; ++run) {
        if (!runToEnd(argv, true, usage))
            state.SkipWithError((program + " failed").c_str());
        peakKilobytes = std::max(peakKilobytes, usage.ru_maxrss);
    }
    state.counters["cpu_ms"] = benchmark::Counter(1e3 * cpuSeconds, benchmark::Counter::kAvgIterations);
    state.counters["peak_kB"] = static_cast<double>(peakKilobytes);
    state.counters["G"] = median(ratios);
    state.SetLabel(program);
}

const char* const programs[] = {"bench41", "bench31", "bench21", "bench22", "view23",
                                "view22",  "view42",  "view43",  "view33",  "view32"};

// Start, leave the start screen, draw one evolution screen, write the frame and end
// (the script is used up at the prompt).
void headlessRunBench(benchmark::State& state) { runChild(state, programs[state.range(0)], " g"); }
BENCHMARK(headlessRunBench)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->UseRealTime();

// A typical session for the memory figure: an evolution screen, then in the workbench
// programs the order-5 chart of the probability menu and the largest listing of the
// de Bruijn menu (the (4,0) or (3,0) cycles), in the compact programs a stored rule
// and a second screen.
void typicalSessionBench(benchmark::State& state)
{
    static const char* const scripts[] = {" gxt5{cr}dp{cr}q", " gxt5{cr}dt{cr}q", " gxt5{cr}dt{cr}q",
                                          " gxt5{cr}dl{cr}q"};
    const int p = static_cast<int>(state.range(0));
    runChild(state, programs[p], p < 4 ? scripts[p] : " gx#3{cr}gxq");
}
BENCHMARK(typicalSessionBench)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
