// Ring drawing: the pen and its lines, the ring geometry, edges and the rule overlays.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>

#include "console/screen.h"
#include "core/program_rule.h"
#include "core/tables.h"
#include "core/variant.h"
#include "debruijn/ring.h"
#include "debruijn/state.h"

namespace {

using Pixel = std::pair<int, int>;  // row, column

void freshScreen()
{
    setVideoMode(4);
    resetDeBruijnState();
}

std::set<Pixel> pixelsOf(int colour)
{
    std::set<Pixel> lit;
    for (int row = 0; row < PixelRows; ++row)
        for (int column = 0; column < PixelColumns; ++column)
            if (screen.pixels()[row][column] == colour)
                lit.insert({row, column});
    return lit;
}

// The unit point that converts to pixel (row, column) of the ring, without the shift.
double unitX(int column) { return (column + 0.5) / 199.0; }
double unitY(int row) { return 1.0 - (row + 0.5) / 199.0; }

void moveTo(int row, int column) { plotTo(unitX(column), unitY(row), 0); }
void lineTo(int row, int column, int colour) { plotTo(unitX(column), unitY(row), colour); }

}  // namespace

TEST(DeBruijnPen, LinesIncludeBothEndsAndStepAlongTheLongerAxis)
{
    struct Case {
        Pixel from, to;
        std::set<Pixel> lit;  // screen pixels, the 60-column shift included
    };
    const Case cases[] = {
        {{10, 10}, {13, 11}, {{10, 70}, {11, 70}, {12, 70}, {13, 71}}},  // steep: columns by i*dCol/|dRow|
        {{10, 10}, {9, 13}, {{10, 70}, {10, 71}, {10, 72}, {9, 73}}},    // shallow, upwards
        {{20, 20}, {18, 18}, {{20, 80}, {19, 79}, {18, 78}}},            // diagonal, both negative
        {{5, 5}, {5, 5}, {}},                                            // zero length: not even the point
    };
    for (const Case& c : cases) {
        freshScreen();
        moveTo(c.from.first, c.from.second);
        EXPECT_TRUE(pixelsOf(1).empty()) << "a move draws nothing";
        lineTo(c.to.first, c.to.second, 1);
        EXPECT_EQ(pixelsOf(1), c.lit) << c.to.first << "," << c.to.second;
        EXPECT_EQ(deBruijn.pen.row, c.to.first);
        EXPECT_EQ(deBruijn.pen.column, c.to.second);
    }
}

TEST(DeBruijnRing, PositionsRunClockwiseFromJustLeftOfTheBottom)
{
    // n = 4: inner and outer ends of the chord from each position to its own angle.
    struct Case {
        int position;
        Pixel source, target;
    };
    const Case cases[] = {
        {0, {163, 155}, {166, 152}},  // lower left
        {1, {35, 155}, {32, 152}},    // upper left
        {2, {35, 283}, {32, 286}},    // upper right
        {3, {163, 283}, {166, 286}},  // lower right
    };
    for (const Case& c : cases) {
        freshScreen();
        drawEdge(4, c.position, c.position, 3);
        const std::set<Pixel> lit = pixelsOf(3);
        EXPECT_EQ(lit.size(), 4u) << "a short radial stroke";
        EXPECT_TRUE(lit.count(c.source)) << c.position;
        EXPECT_TRUE(lit.count(c.target)) << c.position;
    }
    // Target 7 has the angle of position 3: the same stroke.
    freshScreen();
    drawEdge(4, 3, 7, 3);
    EXPECT_TRUE(pixelsOf(3).count({166, 286}));
    EXPECT_EQ(pixelsOf(3).size(), 4u);
}

TEST(DeBruijnRing, PositionsBeyondTheRingWrapOntoTheirRemainders)
{
    freshScreen();
    drawEdge(16, 1, 3, 1);
    const std::set<Pixel> near = pixelsOf(1);
    freshScreen();
    drawEdge(16, 17, 35, 1);
    EXPECT_EQ(pixelsOf(1), near);
    EXPECT_FALSE(near.empty());
}

TEST(DeBruijnRing, WholeRingFillsItsTwoCirclesClearOfTheTextWindow)
{
    freshScreen();
    drawRing(2187, 3, 2);
    int top = PixelRows, bottom = -1, left = PixelColumns, right = -1;
    for (const Pixel& p : pixelsOf(2)) {
        top = std::min(top, p.first);
        bottom = std::max(bottom, p.first);
        left = std::min(left, p.second);
        right = std::max(right, p.second);
    }
    // The outer circle spans rows 4..194 and columns 124..313, centred on (99, 219).
    EXPECT_NEAR(top, 4, 1);
    EXPECT_NEAR(bottom, 194, 1);
    EXPECT_NEAR(left, 124, 1);
    EXPECT_NEAR(right, 313, 1);
    EXPECT_EQ(pixelsOf(1).size() + pixelsOf(3).size(), 0u);
}

TEST(DeBruijnRing, ChordCountOfASmallRing)
{
    // bench21's default ring: 8 chords, two of them radial strokes; redrawing it in
    // colour 2 repaints an overlay in colour 1 that lies on its chords.
    freshScreen();
    drawRing(4, 2, 2);
    const std::set<Pixel> ring = pixelsOf(2);
    drawEdge(4, 1, 2, 1);
    EXPECT_FALSE(pixelsOf(1).empty());
    drawRing(4, 2, 2);
    EXPECT_TRUE(pixelsOf(1).empty());
    EXPECT_EQ(pixelsOf(2), ring);
    std::set<Pixel> chords;
    for (int u = 0; u < 4; ++u)
        for (int c = 0; c < 2; ++c) {
            freshScreen();
            drawEdge(4, u, 2 * u + c, 2);
            const std::set<Pixel> one = pixelsOf(2);
            EXPECT_FALSE(one.empty());
            chords.insert(one.begin(), one.end());
        }
    EXPECT_EQ(chords, ring);
}

TEST(DeBruijnRing, WholeRingDrawsWhatItsChordsDrawOneByOne)
{
    // drawRing gathers the chords and skips repeated ones; drawn chord by chord over
    // the same screen (every colour everywhere, partly covered) every pixel and the pen
    // must come out the same, ring after ring (the ring's pixels come from sines turned
    // on from a few, drawEdge's each from the library). The programs' ring keys, small
    // rings, and the colours that draw nothing.
    struct Case {
        int n, m, colour;
    };
    const Case cases[] = {{2187, 3, 2}, {1024, 4, 3}, {729, 3, 1}, {256, 4, 2}, {243, 3, 1}, {128, 2, 3},
                          {256, 2, 1},  {81, 3, 2},   {16, 4, 2},  {4, 2, 1},   {64, 4, 0},  {64, 4, 5}};
    for (const Case& c : cases) {
        const auto background = [] {
            freshScreen();
            for (int row = 0; row < PixelRows; ++row)
                for (int column = 0; column < PixelColumns; ++column)
                    screen.pixelsForWriting()[row][column] = static_cast<std::uint8_t>((row * 7 + column * 3) % 4);
            deBruijn.pen = Pen{};
        };
        background();
        for (int u = 0; u < c.n; ++u)
            for (int e = 0; e < c.m; ++e)
                drawEdge(c.n, u, u * c.m + e, c.colour);
        static std::uint8_t expected[PixelRows][PixelColumns];
        std::memcpy(expected, screen.pixels(), sizeof expected);
        const Pen pen = deBruijn.pen;
        background();
        drawRing(c.n, c.m, c.colour);
        EXPECT_EQ(std::memcmp(expected, screen.pixels(), sizeof expected), 0) << c.n << " " << c.m << " " << c.colour;
        EXPECT_EQ(deBruijn.pen.row, pen.row) << c.n;
        EXPECT_EQ(deBruijn.pen.column, pen.column) << c.n;
    }
}

TEST(DeBruijnOverlay, EdgesThatTheRuleSelects)
{
    struct Case {
        ProgramId program;
        const char* rule;
        bool image;  // image overlay of `value`, else shift overlay of cell `value`
        int value;
        std::initializer_list<Pixel> edges;  // from node, to node
    };
    const Case cases[] = {
        // Neighbourhoods 001, 010, 100 give 1.
        {ProgramId::Bench21, "01101000", true, 1, {{0, 1}, {1, 2}, {2, 0}}},
        // The identity: the digit equals the left cell for 000, 001, 110, 111.
        {ProgramId::Bench21, "00110011", false, 0, {{0, 0}, {0, 1}, {3, 2}, {3, 3}}},
        // bench22, the rule of the rightmost cell: its shift overlay of cell 4 is every edge;
        // its image of 1 the odd neighbourhoods, 00001 ... 11111.
        {ProgramId::Bench22,
         "01010101010101010101010101010101",
         true,
         1,
         {{0, 1},
          {1, 3},
          {2, 5},
          {3, 7},
          {4, 9},
          {5, 11},
          {6, 13},
          {7, 15},
          {8, 1},
          {9, 3},
          {10, 5},
          {11, 7},
          {12, 9},
          {13, 11},
          {14, 13},
          {15, 15}}},
    };
    for (const Case& c : cases) {
        selectVariant(c.program);
        resetCoreTables();
        std::memcpy(core.ruleTable, c.rule, std::strlen(c.rule));
        const int n = c.program == ProgramId::Bench22 ? 16 : 4;
        freshScreen();
        for (const Pixel& e : c.edges)
            drawEdge(n, e.first, e.second, 1);
        const std::set<Pixel> expected = pixelsOf(1);
        freshScreen();
        if (c.image)
            drawImageOverlay(n, programStepRule(), c.value, 1);
        else
            drawShiftOverlay(n, programStepRule(), c.value, 1);
        EXPECT_EQ(pixelsOf(1), expected) << c.rule << " " << c.value;
    }
    // Every neighbourhood of the rightmost-cell rule equals its cell 4.
    freshScreen();
    drawRing(16, 2, 1);
    const std::set<Pixel> ring = pixelsOf(1);
    freshScreen();
    drawShiftOverlay(16, programStepRule(), 4, 1);
    EXPECT_EQ(pixelsOf(1), ring);
    selectVariant(ProgramId::Bench21);
}
