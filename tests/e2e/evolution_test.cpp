// Evolution screens and the prompt after g, checked against an independent step of
// the rule and line that the frames show.
#include <gtest/gtest.h>

#include "run_program.h"

namespace {

// One generation of a two-state or k-state ring, from the definition.
std::string step(const std::string& rule, const std::string& line, int k, int r)
{
    const int n = static_cast<int>(line.size());
    std::string next(line.size(), '0');
    for (int i = 0; i < n; ++i) {
        int index = 0;
        for (int offset = -r; offset <= r; ++offset)
            index = index * k + (line[((i + offset) % n + n) % n] - '0');
        next[i] = rule.at(index);
    }
    return next;
}

struct Program {
    const char* name;
    int k;
    int r;
};

const Program programs[] = {{"bench41", 4, 1}, {"bench31", 3, 1}, {"bench21", 2, 1}, {"bench22", 2, 2}};

}  // namespace

TEST(EvolutionScreen, DrawsTheHistoryOfTheLineRowByRow)
{
    for (const Program& p : programs) {
        const RunResult run = runProgram(p.name, " {dump}g");
        ASSERT_EQ(run.status, 0) << run.errors;
        ASSERT_EQ(run.frames.size(), 2u);
        const std::string rule = run.frames[0].state.at("rule");
        std::string line = run.frames[0].state.at("line");
        const Frame& screen = run.frames[1];
        ASSERT_EQ(screen.mode, 4) << p.name;
        for (int y = 8; y < 200; ++y) {
            for (int x = 0; x < 320; ++x)
                ASSERT_EQ(screen.pixels[y][x], line[x]) << p.name << " row " << y << " column " << x;
            line = step(rule, line, p.k, p.r);
        }
        // The line is left at the generation after the last row drawn.
        EXPECT_EQ(screen.state.at("line"), line) << p.name;
    }
}

TEST(EvolutionScreen, AKeyStopsTheScreenAfterItsRow)
{
    const RunResult run = runProgram("bench31", " {dump}g{after 40}x{dump}");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.frames.size(), 3u);
    const std::string rule = run.frames[0].state.at("rule");
    std::string line = run.frames[0].state.at("line");
    for (int t = 0; t < 41; ++t)
        line = step(rule, line, 3, 1);
    const Frame& screen = run.frames[1];
    EXPECT_EQ(screen.state.at("line"), line);
    for (int y = 49; y < 200; ++y) {
        EXPECT_EQ(screen.pixels[y].substr(0, 319), std::string(319, '0')) << y;
        EXPECT_EQ(screen.pixels[y][319], '2') << y;  // the magenta column stays below
    }
    // Header and prompt: "?" over the ":", "y/n/cr" at column 34.
    EXPECT_EQ(screen.textAt(0, 0, 1 + 27), "?" + rule);
    EXPECT_EQ(screen.textAt(0, 34, 6), "y/n/cr");
}

TEST(EvolutionScreen, CarriageReturnContinuesTheSameHistory)
{
    const RunResult run = runProgram("bench22", " g{dump}{cr}");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.frames.size(), 2u);
    const std::string afterFirst = run.frames[0].state.at("line");
    EXPECT_EQ(run.frames[1].pixels[8].substr(0, 320), afterFirst);
}

TEST(EvolutionScreen, HeadersOfEachProgram)
{
    const RunResult bench41 = runProgram("bench41", " #22{cr}g");
    ASSERT_EQ(bench41.status, 0);
    // Rule 22 packs its 64 digits two to a hexadecimal digit: d(2m) + 4 d(2m+1).
    const std::string rule = bench41.frames.back().state.at("rule");
    std::string hex;
    for (int m = 0; m < 32; ++m)
        hex += "0123456789ABCDEF"[(rule[2 * m] - '0') + 4 * (rule[2 * m + 1] - '0')];
    EXPECT_EQ(bench41.frames.back().textAt(0, 0, 33), "?" + hex);
    EXPECT_EQ(bench41.frames.back().textAt(0, 34, 6), "y/n/cr");

    const RunResult bench21 = runProgram("bench21", " #5{cr}g");
    EXPECT_EQ(bench21.frames.back().textAt(0, 0, 14), "More? 01101000");
    EXPECT_EQ(bench21.frames.back().textAt(0, 28, 3), " 22");  // the Wolfram number
}

TEST(EvolutionPrompt, KeysAfterTheScreen)
{
    struct Case {
        const char* keys;
        int frames;
        int mode;
        const char* row3;  // text at row 3 of the final frame
    };
    const Case cases[] = {
        {" gn", 1, 3, "      "},  // n ends the program in text mode
        {" gy", 1, 3, "Rule: "},  // y goes back to the command loop
        {" gk", 1, 3, "Rule: "},  // so does any other key
        {" q", 1, 3, "      "},   // q ends the program, leaving a blank text screen
    };
    for (const Case& c : cases) {
        const RunResult run = runProgram("bench21", c.keys);
        ASSERT_EQ(run.status, 0) << c.keys;
        ASSERT_EQ(static_cast<int>(run.frames.size()), c.frames) << c.keys;
        EXPECT_EQ(run.frames.back().mode, c.mode) << c.keys;
        EXPECT_EQ(run.frames.back().textAt(3, 0, 6).substr(0, std::string(c.row3).size()), c.row3) << c.keys;
    }
    // After n the program has ended: the keys after it are never read.
    const RunResult ended = runProgram("bench21", " gn#3{cr}");
    EXPECT_EQ(ended.frames.back().text[3].find_first_not_of(' '), std::string::npos);
}
