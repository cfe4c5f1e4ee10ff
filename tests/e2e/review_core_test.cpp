// The phase plot as a whole run: the rule in force, its 200 generations, its points.
#include <gtest/gtest.h>

#include "run_program.h"

TEST(PhasePlot, RunsTwoHundredGenerationsOfTheRuleJustSet)
{
    // bench31 with a shift rule typed just before (L a b c: every entry takes its right
    // cell), no evolution in between, on the unit line (1s at 80, 160, 240, 242).
    std::string keys = " ";
    for (char a = '0'; a <= '2'; ++a)
        for (char b = '0'; b <= '2'; ++b)
            for (char c = '0'; c <= '2'; ++c)
                keys += std::string("L") + a + b + c;
    keys += "u,{dump}";
    const RunResult run = runProgram("bench31", keys);
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_FALSE(run.frames.empty());
    const Frame& plot = run.frames[0];
    ASSERT_EQ(plot.mode, 4);
    // 200 shifts left: each 1 stands 200 cells further left on the ring.
    std::string expected(320, '0');
    for (int cell : {40, 42, 200, 280})
        expected[cell] = '1';
    EXPECT_EQ(plot.state.at("line"), expected);
    // The first point, from the unit line itself: X = 1/3 (cell 160), Y = 0.
    EXPECT_EQ(plot.pixel(189, 63), 1);
    EXPECT_EQ(plot.pixel(21, 21), 2);  // a grid dot no point fell on
}
