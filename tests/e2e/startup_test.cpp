// Start-up, the command loop's screen and the end of a run, for the workbench programs.
#include <gtest/gtest.h>

#include "run_program.h"

TEST(Startup, HarnessExampleGivesFourFrames)
{
    const RunResult run = runProgram("bench21", " #5{cr}{dump}g{dump}{cr}{dump}");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.frames.size(), 4u);
    EXPECT_EQ(run.frames[0].mode, 3);
    EXPECT_EQ(run.frames[0].state.at("rule"), "01101000");
    EXPECT_EQ(run.frames[1].mode, 4);
    EXPECT_EQ(run.frames[1].textAt(0, 0, 5), "More?");
    EXPECT_EQ(run.frames[1].textAt(0, 34, 6), "y/n/cr");
}
