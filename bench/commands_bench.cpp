// Every command as the user gives it: each key of the probability and de Bruijn menus
// of the four workbench programs (the menu entered, the command run to its end, the
// menu left), and the keys of the command loop of all ten programs (the program
// started, the command given, the program ended). Every page pause is answered at
// once and no key stops a computation. Each menu command runs under the rule, from a
// set of candidates, that makes it slowest: the identity and the rules that copy one
// neighbour (every word of a cycle or glider search survives), the constant rules
// (every word is a precursor), stored rules and random rules. Each menu key is timed
// given again (probabilityKey/, deBruijnKey/: the block maps' and the listing's plans
// made by the same key under the same rule are kept and serve it) and given first
// (probabilityFirstKey/, deBruijnFirstKey/: nothing kept, as the first press of the key
// under a rule).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "compact/compact.h"
#include "console/host.h"
#include "workbench/stored_rules.h"
#include "core/tables.h"
#include "core/variant.h"
#include "workbench/workbench.h"
#include "debruijn/menu.h"
#include "debruijn/search.h"
#include "peer_units.h"
#include "probability/blocks.h"
#include "probability/menu.h"

namespace {

// The keys typed: the script's keys in order, then carriage return (which answers a
// page pause and ends a menu) or, in the command loop, carriage return and q by
// turns, which end every editor, number entry, menu, prompt and then the loop.
std::string script;
std::size_t nextKey = 0;
bool quitAfter = false;

KeyCode scriptedKey()
{
    if (nextKey < script.size())
        return static_cast<KeyCode>(script[nextKey++]);
    return !quitAfter || (nextKey++ - script.size()) % 2 == 0 ? KeyReturn : 'q';
}
bool noKey() { return false; }
void nothing() {}

void typing(const std::string& keys, bool thenQuit)
{
    host = Host{noKey, scriptedKey, nothing, nothing};
    quitAfter = thenQuit;
    script = keys;
    nextKey = 0;
}

struct Candidate {
    std::string name;
    std::vector<char> rule;
};

// The rule whose entry for neighbourhood w is what `digit` gives.
template <class F>
std::vector<char> ruleOf(F digit)
{
    std::vector<char> rule(static_cast<std::size_t>(variant().entries));
    for (int w = 0; w < variant().entries; ++w)
        rule[static_cast<std::size_t>(w)] = static_cast<char>('0' + digit(w));
    return rule;
}

std::vector<Candidate> candidates()
{
    const VariantParams& v = variant();
    std::vector<Candidate> list;
    for (int d = -v.r; d <= v.r; ++d) {
        int place = 1;  // k^(cells right of the copied one)
        for (int i = 0; i < v.r - d; ++i)
            place *= v.k;
        list.push_back(
            {d == 0 ? "identity" : "copy " + std::to_string(d), ruleOf([&](int w) { return (w / place) % v.k; })});
    }
    for (int s = 0; s < v.k; ++s)
        list.push_back({"constant " + std::to_string(s), ruleOf([&](int) { return s; })});
    for (int m = 1; m <= 3; ++m)
        list.push_back({"stored " + std::to_string(m), std::vector<char>(storedRule(m), storedRule(m) + v.entries)});
    std::mt19937 random(7);
    for (int seed = 1; seed <= 6; ++seed)
        list.push_back(
            {"random " + std::to_string(seed), ruleOf([&](int) { return static_cast<int>(random() % v.k); })});
    return list;
}

void useRule(const Candidate& candidate)
{
    resetCoreTables();
    std::memcpy(core.ruleTable, candidate.rule.data(), candidate.rule.size());
}

std::int16_t startLine[LineCells];

// One menu command: the line is put back first, since sampling commands advance it.
// A first command finds nothing kept from the one before (the block maps' plans, the
// listing's plan), as when the key is first pressed under a rule.
void menuCommand(void (*menu)(), char key, bool first)
{
    if (first) {
        forgetBlockMapPlans();
        forgetListingPlan();
    }
    std::memcpy(core.cellLine, startLine, sizeof startLine);
    typing(std::string(1, key), false);
    menu();
}

double secondsOf(void (*menu)(), char key, bool first)
{
    const auto start = std::chrono::steady_clock::now();
    menuCommand(menu, key, first);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void menuBench(benchmark::State& state, ProgramId program, void (*menu)(), char key, bool first)
{
    selectVariant(program);
    std::mt19937 random(3);
    for (std::int16_t& cell : startLine)
        cell = static_cast<std::int16_t>(random() % variant().k);
    // The slowest candidate, each timed twice and taken at its faster run.
    const std::vector<Candidate> list = candidates();
    std::size_t slowest = 0;
    double worst = -1;
    for (std::size_t c = 0; c < list.size(); ++c) {
        useRule(list[c]);
        const double seconds = std::min(secondsOf(menu, key, first), secondsOf(menu, key, first));
        if (seconds > worst) {
            worst = seconds;
            slowest = c;
        }
    }
    useRule(list[slowest]);
    state.SetLabel(list[slowest].name);
    timeInPeerUnits(state, [&] { menuCommand(menu, key, first); });
}

// The keys of each menu in each program; keys that mean nothing there cost only the
// menu's entry and exit. A blank stands for no command (the menu entered and left).
struct MenuKeys {
    ProgramId program;
    const char* probability;
    const char* deBruijn;
};
const MenuKeys menuKeys[] = {
    {ProgramId::Bench41, " +-/?zamgGhkBE12345epqrstuvUV", " abcdefghijklmnopqrsABCDEFG1234+-?"},
    {ProgramId::Bench31, " +-/?zamgG12345est", " abcdefghijklmnopqrstuvwxABCDEFGHI123456+-?"},
    {ProgramId::Bench21, " +-/?amMgG123456etxyzwvij", " abcdefghijklmnopqrstuvwxABCDEFG123456+-?"},
    {ProgramId::Bench22, " +-/?amMgG123456etxyzij", " abcdefghijklmnopABCDEFG12345+-?"},
};

// A key typed in the command loop, after leaving the start screen, then the program
// ended; a blank types nothing more. Keys that read a number or further keys get
// carriage return, which ends them.
void loopBench(benchmark::State& state, ProgramId program, std::string keys)
{
    selectVariant(program);
    timeInPeerUnits(state, [&] {
        typing(" " + keys, true);
        if (static_cast<int>(program) < 4)
            runWorkbench({probabilityMenu, deBruijnMenu});
        else
            runCompact();
    });
}

const char* const workbenchLoopKeys[] = {"",  "g", "r", "l", "#5", "D",  "x",  "X", "y",   "u",
                                         "z", "=", "~", ":", ";",  "@5", "$5", "T", "w30", ".",
                                         ",", "Y", "U", "V", "G",  "m",  "p",  "1", "2"};
const char* const compactLoopKeys[] = {"", "g", "#5", "D", "x", "y", "u", "=", "@5", "$5", "r", "T", "."};

constexpr int Programs = 10;

std::string programName(ProgramId program)
{
    selectVariant(program);
    return variant().name;
}

std::string keyName(char key) { return key == ' ' ? "none" : std::string(1, key); }

const bool registered = [] {
    for (const MenuKeys& keys : menuKeys) {
        const std::string name = programName(keys.program);
        // Each key given again (what a kept plan serves) and given first.
        for (const bool first : {false, true}) {
            const std::string again = first ? "FirstKey/" : "Key/";
            for (const char* k = keys.probability; *k; ++k)
                benchmark::RegisterBenchmark(("probability" + again + name + "/" + keyName(*k)).c_str(), menuBench,
                                             keys.program, probabilityMenu, *k, first)
                    ->Unit(benchmark::kMillisecond);
            for (const char* k = keys.deBruijn; *k; ++k)
                benchmark::RegisterBenchmark(("deBruijn" + again + name + "/" + keyName(*k)).c_str(), menuBench,
                                             keys.program, deBruijnMenu, *k, first)
                    ->Unit(benchmark::kMillisecond);
        }
    }
    for (int p = 0; p < Programs; ++p) {
        const ProgramId program = static_cast<ProgramId>(p);
        std::vector<std::string> keys;
        if (p < 4)
            keys.assign(std::begin(workbenchLoopKeys), std::end(workbenchLoopKeys));
        else
            keys.assign(std::begin(compactLoopKeys), std::end(compactLoopKeys));
        for (const std::string& k : keys)
            benchmark::RegisterBenchmark(("loopKey/" + programName(program) + "/" + (k.empty() ? "none" : k)).c_str(),
                                         loopBench, program, k)
                ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
