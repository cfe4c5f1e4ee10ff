// Every key code at the command loop of every program: a key that is not one of the
// program's commands is read and dropped, and the screen and the tables stay exactly
// as they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

// The keys that act in each program's command loop, g and q (which the loop handles
// itself) included. Keys that read further keys or end the run must be here, or they
// would swallow the keys typed after them.
struct CommandSet {
    const char* program;
    const char* keys;
};

const CommandSet commandSets[] = {
    {"bench41", "gqrl#DxXyuz=:;@$T.,YBELRSUVGmp12td"},
    {"bench31", "gqrl#DxXyuz=~@$T.,YBELRSUVGtd"},
    {"bench21", "gqrl#Dxyu=~@$Tw.YBELRStd"},
    {"bench22", "gqrl#Dxyu=~@$Tw.YBELRStd"},
    {"view23", "gqrl#xyu@$t=~DBELRSY"},
    {"view22", "gqrl#xyu@$t=~DBELRSY"},
    {"view42", "gqrl#xyu"},
    {"view43", "gqrl#xyu"},
    {"view33", "gqrl#xyu"},
    {"view32", "gqrl#xyu"},
};

std::string keyName(int code)
{
    char name[8];
    std::snprintf(name, sizeof name, "{x%02X}", code);
    return name;
}

// What differs between two frames, or "" when nothing does.
std::string difference(const Frame& a, const Frame& b)
{
    if (a.mode != b.mode || a.palette != b.palette)
        return "mode or palette";
    if (a.cursorRow != b.cursorRow || a.cursorColumn != b.cursorColumn)
        return "cursor";
    for (int row = 0; row < 25; ++row) {
        if (a.text.at(row) != b.text.at(row))
            return "text row " + std::to_string(row) + ": \"" + b.text.at(row) + "\"";
        if (a.colour.at(row) != b.colour.at(row))
            return "colour row " + std::to_string(row);
    }
    for (const auto& [name, value] : a.state)
        if (b.state.count(name) == 0 || b.state.at(name) != value)
            return "state " + name;
    return a.state.size() == b.state.size() ? "" : "state entries";
}

}  // namespace

TEST(CommandLoop, KeysOutsideTheCommandSetLeaveTheFrameAsItWas)
{
    // One run per program: after the start screen (left at a seed of its own, so that
    // the line and the rule are not trivial), every key code that is no command,
    // extended codes included, each followed by a frame.
    for (const CommandSet& set : commandSets) {
        const std::string commands = set.keys;
        std::string keys = "{after 1234} {dump}";
        std::vector<int> typed;
        for (int code = 0; code < 256; ++code) {
            if (commands.find(static_cast<char>(code)) != std::string::npos)
                continue;
            keys += keyName(code) + "{dump}";
            typed.push_back(code);
        }
        const RunResult run = runProgram(set.program, keys);
        ASSERT_EQ(run.status, 0) << set.program << ": " << run.errors;
        ASSERT_EQ(run.frames.size(), typed.size() + 2) << set.program;
        const Frame& start = run.frames[0];
        EXPECT_EQ(start.mode, 3) << set.program;
        for (std::size_t i = 0; i < typed.size(); ++i)
            EXPECT_EQ(difference(run.frames[i], run.frames[i + 1]), "")
                << set.program << ", key " << keyName(typed[i]);
    }
}
