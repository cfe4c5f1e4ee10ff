// Helpers of the editor tests: a run that must end well, and a table of key scripts
// with the cursor position each must leave.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"

inline RunResult runEditors(const std::string& program, const std::string& keys)
{
    RunResult result = runProgram(program, keys);
    EXPECT_EQ(result.status, 0) << program << " " << keys << ": " << result.errors;
    return result;
}

struct CursorCase {
    const char* program;
    const char* keys;
    int row, column;  // screen position of the cursor when the keys are used up
};

inline void expectCursors(const std::vector<CursorCase>& cases)
{
    for (const CursorCase& c : cases) {
        const RunResult result = runEditors(c.program, c.keys);
        ASSERT_FALSE(result.frames.empty()) << c.program << " " << c.keys;
        EXPECT_EQ(result.frames.back().cursorRow, c.row) << c.program << " " << c.keys;
        EXPECT_EQ(result.frames.back().cursorColumn, c.column) << c.program << " " << c.keys;
    }
}
