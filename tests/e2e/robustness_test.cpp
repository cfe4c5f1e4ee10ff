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
