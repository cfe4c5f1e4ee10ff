// Inputs at the edges of what the programs handle: each must end normally with its
// tables intact (under the sanitizer build these runs also catch undefined behaviour).
#include <gtest/gtest.h>

#include "run_program.h"

TEST(Robustness, OrderOneChartWhoseSumRunsAwayStaysOnTheScreen)
{
    // Under this rule the unnormalised order-1 map never settles and rounding makes the
    // sum grow without bound: by generation 39 a segment would be longer than 2^31
    // pixels.
    const std::string rule = "0203000210200000000300000000000000030000200000000000000000000000";
    const RunResult run = runProgram("bench41", " r" + rule + "{cr}t1{dump}{cr}");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.errors.empty()) << run.errors;
    ASSERT_EQ(run.frames.size(), 2u);
    EXPECT_EQ(run.frames[0].state.at("rule"), rule);
    EXPECT_EQ(run.frames[0].mode, 4);
}

namespace {

// A run that ends normally: status 0, nothing on standard error (where the sanitizers
// report), and at least one frame.
const Frame& lastOf(const RunResult& run)
{
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.errors.empty()) << run.errors;
    if (run.frames.empty()) {
        ADD_FAILURE() << "no frame";
        static const Frame none;
        return none;
    }
    return run.frames.back();
}

bool statesWithin(const std::string& line, char highest)
{
    return line.size() == 320 &&
           line.find_first_not_of(std::string("0123456789").substr(0, highest - '0' + 1)) == std::string::npos;
}

}  // namespace

TEST(Robustness, EveryCommandThatReadsTheLineTakesTheUndeterminedStateAsZero)
{
    // Every mark is blank at start-up, so eight "/" in the grid editor make the whole
    // line the undetermined state k. Entry 0 of the rule is set to the highest state:
    // read as 0, an undetermined neighbourhood steps to it.
    struct Program {
        const char* name;
        char k;  // the undetermined state as its digit
    };
    struct Case {
        const char* keys;
        bool onlyEntryZero;     // one generation from the undetermined line: every cell is entry 0
        bool undeterminedLeft;  // the grid editor may leave state k in the line
    };
    const Case cases[] = {
        {".", true, false},
        {"g{after 0}xy", true, false},
        {",{cr}", false, false},
        {"tm{cr}", false, false},
        {"tg{after 0}x{cr}", false, false},
        {"tG{after 3}x{cr}", false, false},
        {"te{after 2}x{cr}", false, false},
        {"l{down}.?/{down}cC.{cr}", false, true},
    };
    for (const Program& p : {Program{"bench41", '4'}, Program{"bench31", '3'}}) {
        const char highest = static_cast<char>(p.k - 1);
        const std::string undetermined = std::string(" r") + highest + "{cr}l////////{cr}{dump}";
        for (const Case& c : cases) {
            const RunResult run = runProgram(p.name, undetermined + c.keys);
            const Frame& end = lastOf(run);
            ASSERT_GE(run.frames.size(), 2u) << p.name << " " << c.keys;
            EXPECT_EQ(run.frames[0].state.at("line"), std::string(320, p.k)) << p.name;
            const std::string& line = end.state.at("line");
            if (c.onlyEntryZero) {
                EXPECT_EQ(line, std::string(320, highest)) << p.name << " " << c.keys;
            }
            EXPECT_TRUE(statesWithin(line, c.undeterminedLeft ? p.k : highest)) << p.name << " " << c.keys;
        }
    }
}

TEST(Robustness, EntrySettersIgnoreKeysThatAreNoStatesOfTheProgram)
{
    // The first key outside 0..k-1 would index past the rule (4 in bench41 makes an
    // index of 64 or more) or into the wrong neighbourhood.
    struct Case {
        const char* program;
        const char* keys;
    };
    const Case cases[] = {
        {"bench41", "B40"}, {"bench41", "E04"}, {"bench41", "L334"}, {"bench41", "R{up}00"}, {"bench41", "S0{x00}0"},
        {"bench31", "B30"}, {"bench31", "E23"}, {"bench31", "L223"}, {"bench31", "R300"},    {"bench31", "S/00"},
        {"bench22", "B20"}, {"bench22", "E1a"}, {"bench22", "L112"}, {"bench22", "R{cr}11"}, {"bench22", "S1:1"},
    };
    for (const Case& c : cases) {
        const RunResult run = runProgram(c.program, std::string(" #3{cr}{dump}") + c.keys);
        const Frame& end = lastOf(run);
        ASSERT_EQ(run.frames.size(), 2u) << c.program << " " << c.keys;
        EXPECT_EQ(end.state.at("rule"), run.frames[0].state.at("rule")) << c.program << " " << c.keys;
    }
}
