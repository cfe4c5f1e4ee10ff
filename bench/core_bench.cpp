// The evolution engine: one generation of every program, a whole evolution screen,
// and a headless run of a real program from start to its first evolution screen.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "console/host.h"
#include "core/evolution.h"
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
    selectVariant(static_cast<ProgramId>(state.range(0)));
    state.SetLabel(variant().name);
    std::mt19937 random(1);
    randomTables(random);
    buildStepTable();
    for (auto _ : state) {
        stepLine();
        benchmark::DoNotOptimize(core.cellLine);
    }
    state.SetItemsProcessed(state.iterations() * LineCells);
}
BENCHMARK(stepLineBench)->DenseRange(0, 9);

bool noKey() { return false; }
KeyCode noRead() { return 13; }
void nothing() {}

void evolutionScreenBench(benchmark::State& state)
{
    selectVariant(static_cast<ProgramId>(state.range(0)));
    state.SetLabel(variant().name);
    host = Host{noKey, noRead, nothing, nothing};
    std::mt19937 random(2);
    randomTables(random);
    for (auto _ : state)
        showEvolutionScreen();
}
BENCHMARK(evolutionScreenBench)->Arg(0)->Arg(2)->Arg(4)->Arg(7)->Unit(benchmark::kMicrosecond);

// A whole process: start bench21 headless, leave the start screen, draw one evolution
// screen and write its frame.
void headlessRunBench(benchmark::State& state)
{
    const std::string path = std::string(TORV_PROGRAM_DIR) + "/bench21";
    for (auto _ : state) {
        const pid_t pid = fork();
        if (pid == 0) {
            execl(path.c_str(), path.c_str(), "--headless", "--keys", " g", "--dump", "/dev/null",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("bench21 failed");
    }
}
BENCHMARK(headlessRunBench)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
