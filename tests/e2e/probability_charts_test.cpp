// The n-block bar charts as the digit keys of the probability menu draw them: bar
// rows, the printed result and the points in the probability frame.
#include <cstdio>

#include <gtest/gtest.h>

#include "probability_keys.h"

// Colours of row y from column `from`, `count` pixels, as digits.
static std::string pixelRun(const Frame& f, int y, int from, int count) { return f.pixels.at(y).substr(from, count); }

static bool rowIsBlack(const Frame& f, int y) { return f.pixels.at(y).find_first_not_of('0') == std::string::npos; }

TEST(BlockChartKeys, BarRowsStopTestsAndResults)
{
    struct Case {
        const char* what;
        std::string program, rule;
        char key;
        int y0;
        int rows;              // bar rows drawn
        std::string firstRow;  // the start of row y0
        int resultRow;
        std::string result, pairs;
    };
    const Case cases[] = {
        // The stored third lies just below 1/3: segments of 99, not 100.
        {"identity, order 1", "bench31", identityRule("bench31"), '1', 104, 2,
         "3" + std::string(99, '0') + std::string(99, '1') + std::string(99, '2') + "30", 21,
         "(1-block)  0:0.333  1:0.333  2:0.333 ", ""},
        // Segments of trunc(300 / 1024) = 0 pixels: only the two markers.
        {"identity, order 5", "bench41", identityRule("bench41"), '5', 112, 2, "3300", 22,
         "(5-blk) 0:0.250 1:0.250 2:0.250 3:0.250", ""},
        // Blocks 00, 01, 10, 11 in the colour of their last cell.
        {"identity, order 2", "bench21", identityRule("bench21"), '2', 24, 2,
         "3" + std::string(75, '0') + std::string(75, '1') + std::string(75, '0') + std::string(75, '1') + "30", 10,
         "(2-block)  0:0.500  1:0.500 ", "00:0.250 01:0.250 10:0.250 11:0.250 "},
        {"identity, order 6", "bench22", identityRule("bench22"), '6', 24, 2, "3" + std::string(4, '0') + "1111", 10,
         "(6-block)  0:0.500  1:0.500 ", "00:0.250 01:0.250 10:0.250 11:0.250 "},
        // State 1 dies out at once: order 1 stops after generation 1, the second row
        // all state 0.
        {"all zero, order 1", "bench21", zeroRule(), '1', 24, 2,
         "3" + std::string(150, '0') + std::string(150, '1') + "30", 10, "(1-block)  0:1.000  1:0.000 ", ""},
    };
    for (const Case& c : cases) {
        const Frame f = menuFrame(c.program, " " + c.rule + "t" + c.key);
        EXPECT_EQ(pixelRun(f, c.y0, 0, static_cast<int>(c.firstRow.size())), c.firstRow) << c.what;
        for (int t = 0; t < c.rows; ++t)
            EXPECT_EQ(f.pixel(c.y0 + t, 0), 3) << c.what << " row " << t;
        EXPECT_TRUE(rowIsBlack(f, c.y0 + c.rows)) << c.what;
        EXPECT_EQ(f.textAt(c.resultRow, 0, static_cast<int>(c.result.size())), c.result) << c.what;
        if (!c.pairs.empty()) {
            EXPECT_EQ(f.textAt(c.resultRow + 1, 0, static_cast<int>(c.pairs.size())), c.pairs) << c.what;
        }
    }
    // After generation 1 of the all-zero rule: 300 pixels of state 0, then the marker.
    const Frame zero = menuFrame("bench21", " " + zeroRule() + "t1");
    EXPECT_EQ(pixelRun(zero, 25, 0, 303), "3" + std::string(300, '0') + "30");
}

TEST(BlockChartKeys, FinalPointsInTheFrame)
{
    struct Case {
        const char* what;
        std::string program;
        char key;
        std::vector<std::pair<int, int>> points;  // (x, y)
        std::vector<int> colours;
    };
    const Case cases[] = {
        // The uniform distribution: (240, 61) and (85, 61) in the two views.
        {"bench41 order 1", "bench41", '1', {{240, 61}, {85, 61}}, {3, 3}},
        // 199/3 each: x = 205 + trunc(49.75), y = 99 - trunc(28.7).
        {"bench31 order 3", "bench31", '3', {{254, 71}}, {3}},
        // Left square (50, 174) in colour 3, middle square (159, 174) in colour 1.
        {"bench21 order 2", "bench21", '2', {{50, 174}, {159, 174}}, {3, 1}},
        {"bench22 order 4", "bench22", '4', {{159, 174}, {50, 174}}, {2, 0}},
    };
    for (const Case& c : cases) {
        const Frame f = menuFrame(c.program, " " + identityRule(c.program) + "t" + c.key);
        for (size_t i = 0; i < c.points.size(); ++i)
            EXPECT_EQ(f.pixel(c.points[i].second, c.points[i].first), c.colours[i]) << c.what << " point " << i;
    }
}

TEST(BlockChartKeys, AKeyEndsTheRunAfterTheCurrentRowAndTheResultIsStillPrinted)
{
    // bench41's start-up rule runs its order-5 chart 35 generations; the key found at
    // the fourth poll ends it after generation 4.
    const Frame full = menuFrame("bench41", " t5");
    EXPECT_EQ(full.pixel(147, 0), 3);
    const Frame cut = menuFrame("bench41", " t5{after 3}x");
    for (int y = 112; y <= 116; ++y)
        EXPECT_EQ(cut.pixel(y, 0), 3) << y;
    EXPECT_TRUE(rowIsBlack(cut, 117));
    EXPECT_EQ(cut.textAt(22, 0, 8), "(5-blk) ");
    EXPECT_NE(cut.textAt(22, 0, 39), full.textAt(22, 0, 39));
    // The key is consumed by the chart, not echoed by the menu.
    EXPECT_EQ(cut.textAt(0, 38, 1), "5");
}

TEST(BlockChartKeys, OrderOneRunThatDoesNotSettleStaysADistribution)
{
    // Mean-field maps that do not settle within the generation limit. Without keeping
    // the sum at 1, its rounding error grows threefold every generation: these runs
    // ended printing "inf" for both states, or 0.000 for both.
    const char* const rules[] = {"10100010", "00011000", "10000100"};
    for (const char* rule : rules) {
        const Frame f = menuFrame("bench21", " " + ruleKeys(rule) + "t1");
        const std::string result = f.textAt(10, 0, 28);
        double p0 = -1, p1 = -1;
        ASSERT_EQ(std::sscanf(result.c_str(), "(1-block)  0:%lf  1:%lf", &p0, &p1), 2) << rule << ": " << result;
        EXPECT_GE(p0, 0.0) << rule;
        EXPECT_GE(p1, 0.0) << rule;
        EXPECT_NEAR(p0 + p1, 1.0, 0.0015) << rule << ": " << result;
    }
}
