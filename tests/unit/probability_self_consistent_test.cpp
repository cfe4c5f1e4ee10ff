// The block image counts, the density polynomial and its curves in the right square.
#include <gtest/gtest.h>

#include "console/screen.h"
#include "probability/self_consistent.h"
#include "probability_rules.h"

static double binomial(int n, int s)
{
    if (s < 0 || s > n)
        return 0.0;
    double value = 1.0;
    for (int i = 1; i <= s; ++i)
        value = value * (n - s + i) / i;
    return value;
}

static int ruleSingleOne(const std::vector<int>& c) { return c[0] + c[1] + c[2] == 1 ? 1 : 0; }

TEST(CountBlockImages, CountsAgainstClosedForms)
{
    struct Case {
        const char* what;
        ProgramId program;
        CellRule rule;
        // Expected C[s] for block length L.
        std::function<double(int L, int s)> count;
    };
    const Case cases[] = {
        // The last cell is the block's centre (or its rightmost cell): one cell fixed to 1.
        {"identity", ProgramId::Bench21, centreCell, [](int L, int s) { return binomial(L - 1, s - 1); }},
        {"identity", ProgramId::Bench22, centreCell, [](int L, int s) { return binomial(L - 1, s - 1); }},
        {"shift", ProgramId::Bench22, rightCell, [](int L, int s) { return binomial(L - 1, s - 1); }},
        {"all ones", ProgramId::Bench21, allOne, [](int L, int s) { return binomial(L, s); }},
        {"all ones", ProgramId::Bench22, allOne, [](int L, int s) { return binomial(L, s); }},
        {"all zeros", ProgramId::Bench22, allZero, [](int, int) { return 0.0; }},
    };
    for (const Case& c : cases) {
        useRule(c.program, c.rule);
        for (int g = 1; g <= selfConsistentGenerations(); ++g) {
            countBlockImages(g);
            const int L = 2 * variant().r * g + 1;
            for (int s = 0; s < MaxBlockImageCounts; ++s)
                ASSERT_EQ(blockImageCounts.c[s], s <= L ? c.count(L, s) : 0.0)
                    << c.what << " " << variant().name << " g " << g << " s " << s;
        }
    }
}

TEST(CountBlockImages, TwoGenerationsOfRule90AreTheOuterCells)
{
    // Rule 90 twice: the cell is x0 xor x4, so exactly one end of the 5-block is 1.
    useRule(ProgramId::Bench21, [](const std::vector<int>& c) { return c[0] ^ c[2]; });
    countBlockImages(2);
    const double expected[] = {0, 2, 6, 6, 2, 0};
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(blockImageCounts.c[s], expected[s]) << s;
    countBlockImages(1);
    EXPECT_EQ(blockImageCounts.c[0] + blockImageCounts.c[1] + blockImageCounts.c[2] + blockImageCounts.c[3], 4.0);
}

TEST(SelfConsistentMap, SqueezedPolynomialAndTheAllOnesBranch)
{
    struct Case {
        CellRule rule;
        double p;
        double value;
    };
    const Case cases[] = {
        {centreCell, 0.3, 0.0001 + 0.9998 * 0.3},
        {centreCell, 0.995, 1.0},  // p > 0.99: the all-ones count, unscaled
        {allZero, 0.42, 0.0001},
        {allOne, 0.42, 0.9999},
        {ruleSingleOne, 0.0, 0.0001},
        {ruleSingleOne, 0.5, 0.0001 + 0.9998 * 0.375},
        {ruleSingleOne, 1.0, 0.0},
    };
    for (const Case& c : cases) {
        useRule(ProgramId::Bench21, c.rule);
        countBlockImages(1);
        EXPECT_NEAR(selfConsistentMap(c.p, 1), c.value, 1e-15) << c.p;
    }
}

// Pixels of colour `colour` in the right square and its border.
static int countInSquare(int colour)
{
    int count = 0;
    for (int y = 99; y <= 199; ++y)
        for (int x = 219; x <= 319; ++x)
            count += screen.pixels()[y][x] == colour;
    return count;
}

TEST(SelfConsistentCurves, DiagonalDotsDifferBetweenThePrograms)
{
    for (auto [program, dots] : {std::pair{ProgramId::Bench21, 50}, std::pair{ProgramId::Bench22, 51}}) {
        useRule(program, centreCell);
        setVideoMode(4);
        drawIdentityDiagonal(219, 0, 100);
        EXPECT_EQ(countInSquare(3), dots) << variant().name;
        EXPECT_EQ(screen.pixels()[199][219], 3);
        EXPECT_EQ(screen.pixels()[99][319], program == ProgramId::Bench22 ? 3 : 0);
    }
}

TEST(SelfConsistentCurves, CurvesOfTheKeys)
{
    struct Case {
        ProgramId program;
        CellRule rule;
        int g;
        int column, row;  // one point of the curve
    };
    const Case cases[] = {
        // 100 (0.0001 + 0.9998 p): on the diagonal below p = 0.5, one pixel under it above.
        {ProgramId::Bench21, centreCell, 1, 30, 169}, {ProgramId::Bench21, centreCell, 1, 70, 130},
        {ProgramId::Bench22, centreCell, 3, 70, 130}, {ProgramId::Bench21, allOne, 5, 50, 100},
        {ProgramId::Bench22, allZero, 2, 99, 199},
    };
    for (const Case& c : cases) {
        useRule(c.program, c.rule);
        setVideoMode(4);
        selfConsistentKey(c.g);
        EXPECT_EQ(screen.pixels()[c.row][219 + c.column], 1) << variant().name << " column " << c.column;
        // One point per column 219 .. 318: nothing in column 319 but the frame's dots.
        int points = 0;
        for (int x = 219; x <= 319; ++x)
            for (int y = 99; y <= 199; ++y)
                points += screen.pixels()[y][x] == 1;
        EXPECT_EQ(points, 100) << variant().name;
    }
}

TEST(SelfConsistentCurves, KeysBeyondTheProgramsGenerationsDrawNothing)
{
    useRule(ProgramId::Bench22, centreCell);
    setVideoMode(4);
    selfConsistentKey(4);
    EXPECT_EQ(countInSquare(3), 0);
}

TEST(IteratedCurve, ColumnsComeFromTheDensityNotTheIndex)
{
    // All zeros: every point lies on row 199. 100 * 0.29 is just below 29, so columns
    // 247 and 276 get two points and 248 and 277 none.
    useRule(ProgramId::Bench21, allZero);
    setVideoMode(4);
    plotIteratedCurve(100, 2);
    for (auto [column, colour] : {std::pair{247, 3}, {248, 0}, {276, 3}, {277, 0}, {319, 3}, {246, 3}})
        EXPECT_EQ(screen.pixels()[199][column], colour) << column;
}

TEST(IteratedCurve, FrameAndEndPoint)
{
    struct Case {
        ProgramId program;
        CellRule rule;
        int times;
        int frameDot;  // the frame's dot at (229, 99)
        int endRow;    // the point for i = n, column 319
    };
    const Case cases[] = {
        // Density 1 maps to the unscaled count 0.0, which the second application maps to 0.0001.
        {ProgramId::Bench21, ruleSingleOne, 2, 3, 199},
        // The identity: 1.0, then 1.0 again (p > 0.99), plotted at the top.
        {ProgramId::Bench22, centreCell, 3, 0, 99},
    };
    for (const Case& c : cases) {
        useRule(c.program, c.rule);
        setVideoMode(4);
        plotIteratedCurve(100, c.times);
        EXPECT_EQ(screen.pixels()[99][229], c.frameDot) << variant().name;
        EXPECT_EQ(screen.pixels()[c.endRow][319], 3) << variant().name;
    }
}
