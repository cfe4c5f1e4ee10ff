// Helpers of the compact programs' end-to-end tests.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "run_program.h"

// The last frame of a run that must end normally.
inline Frame finalFrame(const std::string& program, const std::string& keys)
{
    const RunResult run = runProgram(program, keys);
    EXPECT_EQ(run.status, 0) << run.errors;
    if (run.frames.empty())
        return Frame{};
    return run.frames.back();
}
