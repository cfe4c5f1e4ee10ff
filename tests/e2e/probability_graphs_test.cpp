// The probability graphs, the lines evolution and the self-consistent curves as the
// menu keys draw them.
#include <gtest/gtest.h>

#include "probability_keys.h"

// Pixels of each colour in rows y0..y1.
static std::array<int, 4> colourCounts(const Frame& f, int y0, int y1)
{
    std::array<int, 4> counts{};
    for (int y = y0; y <= y1; ++y)
        for (char c : f.pixels.at(y))
            ++counts[c - '0'];
    return counts;
}

TEST(GraphKeys, PointsOfHandComputedColour)
{
    struct Case {
        const char* what;
        std::string program, keys;
        std::vector<std::pair<int, int>> points;  // (x, y)
        int colour;
    };
    const Case cases[] = {
        // All entries 0: at p = (0.25, 0.1, 0.3, 0.35) state 0 rises by 0.75 (colour 1)
        // and state 1 falls by 0.1 (colour 2).
        {"bench41 p, all zero", "bench41", zeroRule() + "tp", {{230, 51}, {73, 51}}, 1},
        {"bench41 q, all zero", "bench41", zeroRule() + "tq", {{230, 51}, {73, 51}}, 2},
        // p = (1/6, 1/3, 1/6, 1/3) on the lattice of 12: displacement 0.944, the
        // solid band of colour 1.
        {"bench41 t, all zero", "bench41", zeroRule() + "t/t", {{253, 65}, {96, 65}}, 1},
        // p = (0.5, 0.2, 0.3): displacement 0.38, the solid band of colour 2.
        {"bench31 t, all zero", "bench31", zeroRule() + "tt", {{239, 74}}, 2},
        // The same point with the parallax -12 D and +12 D.
        {"bench31 s, all zero", "bench31", zeroRule() + "ts", {{38, 74}, {140, 74}}, 2},
        // P(1) = 0.3, P(1 1) = 0.5 maps to (0, 0): d = 0.34, the solid band of colour 3.
        {"bench21 t, all zero", "bench21", zeroRule() + "tt", {{30, 149}}, 3},
        {"bench22 t, all zero", "bench22", zeroRule() + "tt", {{30, 149}}, 3},
    };
    for (const Case& c : cases) {
        const Frame f = menuFrame(c.program, " " + c.keys);
        for (auto [x, y] : c.points)
            EXPECT_EQ(f.pixel(y, x), c.colour) << c.what << " at " << x << "," << y;
    }
}

TEST(GraphKeys, IdentityRuleMakesEveryStateChangePointColourThree)
{
    const Frame f = menuFrame("bench41", " " + identityRule("bench41") + "t/p");
    const std::array<int, 4> counts = colourCounts(f, 8, 99);
    EXPECT_GT(counts[3], 1000);
    EXPECT_EQ(counts[1] + counts[2], 0);
}

TEST(GraphKeys, PairGraphLeavesLatticeRowAndColumnZeroToTheFrame)
{
    // The all-zero rule colours every lattice point (d = u^2 + v^2 > 0.0025 there),
    // so the square is full except its border.
    const Frame f = menuFrame("bench21", " " + zeroRule() + "tt");
    for (int y = 100; y <= 198; ++y) {
        EXPECT_EQ(f.pixel(y, 0), (199 - y) % 10 == 0 ? 3 : 0) << y;
        EXPECT_EQ(f.pixel(y, 100), (199 - y) % 10 == 0 ? 3 : 0) << y;
    }
    for (int x = 1; x <= 99; ++x)
        EXPECT_EQ(f.pixel(199, x), x % 10 == 0 ? 3 : 0) << x;
}

TEST(GraphKeys, PairGraphDropsBlocksWhoseInteriorIsUnder0_00001)
{
    // bench22 under the rule that sends everything to 1. Counting every block gives
    // x' = y' = 1; a block whose four interior cells have a probability product not
    // above 0.00001 is left out, and its share (worked out by hand for these points)
    // moves (x', y') and so the band of d.
    struct Case {
        int column, row;  // x = column / 100, y = (199 - row) / 100
        int colour;
    };
    const Case cases[] = {
        // x = 0.06, y = 0.12: the smallest product, 0.06^4 = 1.296e-5, is above the
        // cut-off, so every block counts: d = 0.88^2 + 0.94^2 = 1.66, colour 1 (t even).
        // Leaving out the interiors 1111 would give y' = 0.52, d = 0.37, colour 3.
        {6, 187, 1},
        // x = 0.02, y = 0.07: interiors with three 1s (7.84e-6) and four (1.6e-7) are
        // under it; they hold -0.35 of the mass, so y' = 1.35, d = 3.41, colour 1 (t
        // odd). Counting the interiors with three 1s would give y' = 0.14, d = 0.02, colour 0.
        {2, 192, 1},
    };
    const Frame f = menuFrame("bench22", " @63{cr}tt");
    for (const Case& c : cases)
        EXPECT_EQ(f.pixel(c.row, c.column), c.colour) << c.column << ", " << c.row;
}

TEST(GraphKeys, AKeyDuringTheCrossSectionsEndsOnlyTheSliceInProgress)
{
    // Under the identity rule every point of key p is colour 3. The key found at the
    // sixth poll ends the first slice (p0 = 0.75) after six of its 66 points.
    const std::string rule = " " + identityRule("bench41");
    const Frame full = menuFrame("bench41", rule + "t/p");
    const Frame cut = menuFrame("bench41", rule + "t/p{after 5}x");
    // (0.75, 0.1, 0.1, 0.05) of the first slice, (0, 0.25, 0.25, 0.5) of the last.
    EXPECT_EQ(full.pixel(87, 187), 3);
    EXPECT_EQ(cut.pixel(87, 187), 0);
    EXPECT_EQ(cut.pixel(47, 262), 3);
    // The three other slices and the edges are complete: nothing else is missing.
    int missing = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            missing += full.pixel(y, x) != cut.pixel(y, x);
    EXPECT_GT(missing, 0);
    EXPECT_LE(missing, 2 * 60);
    EXPECT_EQ(cut.textAt(0, 38, 1), "p");
}

TEST(LinesEvolution, StripOfTheProgramsRowsAdvancesTheLine)
{
    struct Case {
        std::string program;
        int first, last;  // pixel rows of the strip
        int shift;        // cells the shift rule moves per generation
    };
    const Case cases[] = {{"bench41", 184, 199, 1},
                          {"bench31", 176, 191, 1},
                          {"bench21", 8, 21, 1},
                          {"bench22", 8, 20, 2}};
    for (const Case& c : cases) {
        const std::vector<Frame> frames = menuFrames(c.program, " " + shiftRule(c.program) + "{dump}te{cr}");
        ASSERT_EQ(frames.size(), 2u);
        const std::string before = frames[0].state.at("line");
        const Frame& after = frames[1];
        ASSERT_EQ(before.size(), 320u);
        // The menu has returned: the frame is the text screen; take the strip from a
        // run that stays in the menu.
        const Frame strip = menuFrame(c.program, " " + shiftRule(c.program) + "te");
        for (int y = c.first; y <= c.last; ++y) {
            std::string expected;
            for (int x = 0; x < 320; ++x)
                expected += before[static_cast<size_t>((x + c.shift * (y - c.first)) % 320)];
            ASSERT_EQ(strip.pixels.at(y), expected) << c.program << " row " << y;
        }
        if (c.last < 199) {
            EXPECT_EQ(strip.pixels.at(c.last + 1), std::string(320, '0')) << c.program;
        }
        const int generations = c.last - c.first + 1;
        std::string advanced;
        for (int x = 0; x < 320; ++x)
            advanced += before[static_cast<size_t>((x + c.shift * generations) % 320)];
        EXPECT_EQ(after.state.at("line"), advanced) << c.program;
    }
}

TEST(SelfConsistentKeys, CurvesOfEachProgramsKeys)
{
    struct Case {
        const char* what;
        std::string program, keys;
        std::vector<std::pair<int, int>> points;  // (x, y)
        std::vector<int> colours;
    };
    const Case cases[] = {
        // x: 100 (0.0001 + 0.9998 p) on the diagonal below 0.5, one pixel under above;
        // the frame's dots and the diagonal's dots in colour 3.
        {"bench21 x",
         "bench21",
         identityRule("bench21") + "tx",
         {{249, 169}, {289, 130}, {229, 99}, {299, 119}, {299, 120}},
         {1, 1, 3, 3, 1}},
        // v is g = 5 in bench21; in bench22 w and v do nothing.
        {"bench21 v, all ones", "bench21", "w255{cr}tv", {{269, 100}}, {1}},
        {"bench22 w v", "bench22", identityRule("bench22") + "twv", {{229, 99}, {249, 169}}, {0, 0}},
        // i in bench21 redraws the frame; in bench22 only the diagonal, which there
        // reaches the top right corner.
        {"bench21 i", "bench21", zeroRule() + "ti", {{229, 99}, {247, 199}, {248, 199}}, {3, 3, 0}},
        {"bench22 i", "bench22", zeroRule() + "ti", {{229, 99}, {319, 99}, {276, 199}, {277, 199}}, {0, 3, 3, 0}},
    };
    for (const Case& c : cases) {
        const Frame f = menuFrame(c.program, " " + c.keys);
        for (size_t i = 0; i < c.points.size(); ++i)
            EXPECT_EQ(f.pixel(c.points[i].second, c.points[i].first), c.colours[i]) << c.what << " point " << i;
    }
}

TEST(LinesEvolution, UndeterminedCellsAreDrawnAndSteppedAsZero)
{
    // The grid editor's "/" on row 0 with every mark blank makes row 1 (cells 40..79)
    // the undetermined state 3.
    const std::vector<Frame> frames = menuFrames("bench31", " l/{cr}{dump}te");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].state.at("line").substr(40, 40), std::string(40, '3'));
    EXPECT_EQ(frames[1].pixels.at(176).substr(40, 40), std::string(40, '0'));
    for (int y = 177; y <= 191; ++y)
        EXPECT_EQ(frames[1].pixels.at(y).find_first_not_of("012"), std::string::npos) << y;
}
