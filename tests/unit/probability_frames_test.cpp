// The plotting primitives of the probability screen: the exact pixels of vertices,
// corners, frames and markers, and the rounding of accumulated steps.
#include <gtest/gtest.h>

#include <cmath>

#include "probability/plot_frames.h"
#include "probability_screen.h"

using Lit = std::set<std::pair<Pixel, int>>;

// Each case starts from a blank screen and compares the whole set of lit pixels, so a stray pixel
// fails as surely as a missing one.
TEST(SimplexPoint, VerticesInBothViewsUnderEachProjection)
{
    struct Case {
        const ProjectionSet* set;
        int state;
        Pixel view1, view2;
    };
    // Between the two sets, rows 99 and 42 change places: states 0 and 1 take one and state 3 the
    // other. State 2 keeps row 4 and no column changes, so only states 0, 1 and 3 tell the sets
    // apart.
    const Case cases[] = {
        {&projectionSetB, 0, {160, 99}, {10, 99}}, {&projectionSetB, 1, {310, 99}, {160, 99}},
        {&projectionSetB, 2, {240, 4}, {90, 4}},   {&projectionSetB, 3, {250, 42}, {80, 42}},
        {&projectionSetE, 0, {160, 42}, {10, 42}}, {&projectionSetE, 1, {310, 42}, {160, 42}},
        {&projectionSetE, 2, {240, 4}, {90, 4}},   {&projectionSetE, 3, {250, 99}, {80, 99}},
    };
    for (const Case& c : cases) {
        probabilityScreen(ProgramId::Bench41);
        // Has to come after probabilityScreen, which installs projectionSetB itself and would undo
        // the choice of set E.
        installProjection(*c.set);
        ProbabilityVector p;
        unitVector(p, c.state);
        plotSimplexPoint(p, 2);
        EXPECT_EQ(litPixels(), (Lit{{c.view1, 2}, {c.view2, 2}})) << "state " << c.state;
    }
}

TEST(SimplexPoint, ColourFourOrMorePlotsNothing)
{
    probabilityScreen(ProgramId::Bench41);
    plotSimplexPoint({0.25, 0.25, 0.25, 0.25}, 4);
    EXPECT_TRUE(litPixels().empty());
}

TEST(SimplexPoint, CoordinatesTruncateTowardZero)
{
    // Just below a whole vertex: every non-zero coordinate drops by one.
    probabilityScreen(ProgramId::Bench41);
    // Heights count up from row 199. A height just under 100 becomes 99 and lands on row 199 - 99
    // = 100, one row lower on the screen, while column 160 becomes 159.
    plotSimplexPoint({0.9999999999999964, 0, 0, 0}, 1);
    EXPECT_EQ(litPixels(), (Lit{{{159, 100}, 1}, {{9, 100}, 1}}));
}

TEST(SimplexEdges, WalkFromTheFirstVertexByAccumulatedSteps)
{
    probabilityScreen(ProgramId::Bench41);
    drawSimplexEdges(0, 3);
    EXPECT_TRUE(litPixels().empty());

    // With 50 steps the walk overshoots vertex 3 by rounding and lands on it; with 80
    // it ends just short, one pixel left and down of it in both views.
    drawSimplexEdges(50, 3);
    EXPECT_EQ(pixelAt(250, 42), 3);
    EXPECT_EQ(pixelAt(80, 42), 3);
    // Half way along edge (0,1) the walk holds 0.49999999999999956 and
    // 0.5000000000000001: x 234.99999999999994 and height 99.99999999999997.
    EXPECT_EQ(pixelAt(234, 100), 3);
    // Exact halves would give column 235 and height 100, that is row 99. Its staying black shows
    // that the rounding error of the accumulated steps reaches the screen.
    EXPECT_EQ(pixelAt(235, 99), 0);
    for (const auto& lit : litPixels())
        EXPECT_EQ(lit.second, 3);

    // Blank again, so that pixels of the 50-step walk cannot count for the 80-step one.
    probabilityScreen(ProgramId::Bench41);
    drawSimplexEdges(80, 3);
    EXPECT_EQ(pixelAt(249, 43), 3);
    EXPECT_EQ(pixelAt(79, 43), 3);
}

TEST(SimplexLattice, ErasesItsPointsAndNothingElse)
{
    probabilityScreen(ProgramId::Bench41);
    drawSimplexLattice(0, 3);
    EXPECT_TRUE(litPixels().empty());

    // Points drawn in colour 0 cannot be seen on a black screen, so it is first filled with colour
    // 2.
    for (int y = 0; y < PixelRows; ++y)
        for (int x = 0; x < PixelColumns; ++x)
            screen.pixelsForWriting()[y][x] = 2;
    drawSimplexLattice(10, 0);
    int erased = 0;
    for (int y = 0; y < PixelRows; ++y)
        for (int x = 0; x < PixelColumns; ++x)
            erased += screen.pixels()[y][x] == 0;
    // 286 points in two views; a few coincide in a view.
    EXPECT_GT(erased, 400);
    // Four weights in tenths that sum to 1 give 13 * 12 * 11 / 6 = 286 points, each with at most
    // one pixel per view.
    EXPECT_LE(erased, 2 * 286);
    // Vertex 1 is reached by ten additions of 0.1, which make 0.9999999999999999: x
    // 309.99999999999994 in view 1 and 159.99999999999997 in view 2.
    for (const Pixel& point : {Pixel{160, 99}, Pixel{309, 99}, Pixel{240, 4}, Pixel{250, 42}, Pixel{10, 99},
                               Pixel{159, 99}, Pixel{90, 4}, Pixel{80, 42}})
        EXPECT_EQ(pixelAt(point.first, point.second), 0) << point.first << "," << point.second;
    EXPECT_EQ(pixelAt(310, 99), 2);
    // Five additions of 0.1 make exactly 0.5, so the lattice does reach the midpoint that the
    // 50-step edge walk misses.
    EXPECT_EQ(pixelAt(235, 99), 0);  // (0.5, 0.5, 0, 0)
    // The column is 160 + 150 * 0.02 = 163.
    EXPECT_EQ(pixelAt(163, 99), 2);  // (0.98, 0.02, 0, 0) is no lattice point
}

TEST(TrianglePoint, CornersAndScalingBySum)
{
    struct Case {
        double p0, p1, p2;
        Pixel pixel;
    };
    // Corner 2 stands 86 rows above the base row 99, hence row 13. The centre is a third as high,
    // cut to 28, hence row 71. Weights that sum to 2 or 3 land on the same corners as unit
    // weights.
    const Case cases[] = {
        {1, 0, 0, {205, 99}},
        {0, 1, 0, {304, 99}},
        {0, 0, 1, {254, 13}},
        {2, 0, 0, {205, 99}},
        {0, 3, 0, {304, 99}},
        {1.0 / 3, 1.0 / 3, 1.0 / 3, {254, 71}},
        {0.9999999999999964, 0, 0, {205, 99}},  // divided by the sum: the corner exactly
    };
    for (const Case& c : cases) {
        probabilityScreen(ProgramId::Bench31);
        // The row of corner 0 comes before its column here, the reverse of the (x, y) order in
        // Pixel.
        plotTrianglePoint(99, 205, c.p0, c.p1, c.p2, 1);
        EXPECT_EQ(litPixels(), (Lit{{c.pixel, 1}})) << c.p0 << " " << c.p1 << " " << c.p2;
    }
}

TEST(TrianglePoint, ZeroSumPlotsNothing)
{
    probabilityScreen(ProgramId::Bench31);
    plotTrianglePoint(99, 205, 0, 0, 0, 1);
    // The height of 3.0 is no part of the sum, so it cannot make a point of zero weights appear.
    plotStereoTrianglePoint(99, 5, 0, 0, 0, 3.0, 1);
    EXPECT_TRUE(litPixels().empty());
}

TEST(StereoTrianglePoint, HeightShiftsUnscaled)
{
    // Corner 2 of the triangle at column 5: (199 + height) / 4 columns to the right.
    struct Case {
        double height;
        int x;
    };
    // Height 0 gives 199 / 4 = 49.75 and column 54, height 1 gives 50 and column 55, height -4
    // gives 48.75 and column 53. The row stays 13 throughout.
    for (const Case c : {Case{0.0, 54}, Case{1.0, 55}, Case{-1.0, 54}, Case{-4.0, 53}, Case{12.0, 57}}) {
        probabilityScreen(ProgramId::Bench31);
        plotStereoTrianglePoint(99, 5, 0, 0, 1, c.height, 2);
        EXPECT_EQ(litPixels(), (Lit{{{c.x, 13}, 2}})) << c.height;
    }
}

TEST(SquareFrame, DotsEveryTenPixelsOnABlackBorder)
{
    probabilityScreen(ProgramId::Bench21);
    // The fill reaches beyond the frame on its left, right and top, so black border pixels show up
    // and any drawing outside would too.
    for (int y = 80; y < PixelRows; ++y)
        for (int x = 100; x < 220; ++x)
            screen.pixelsForWriting()[y][x] = 2;
    drawSquareFrame(109, 0, 100);
    // The side spans 101 pixels, 0 to 100 inclusive, so both ends are multiples of 10 and the
    // corners are dots on both borders that share them.
    for (int i = 0; i <= 100; ++i) {
        const int expected = i % 10 == 0 ? 3 : 0;
        EXPECT_EQ(pixelAt(109, 199 - i), expected) << i;
        EXPECT_EQ(pixelAt(209, 199 - i), expected) << i;
        EXPECT_EQ(pixelAt(109 + i, 99), expected) << i;
        EXPECT_EQ(pixelAt(109 + i, 199), expected) << i;
    }
    EXPECT_EQ(pixelAt(150, 150), 2);  // inside
    EXPECT_EQ(pixelAt(108, 150), 2);  // outside
    EXPECT_EQ(pixelAt(150, 98), 2);
}

TEST(CrossMarker, ArmsThatFitAndACentreInColourOne)
{
    struct Case {
        int x, y;
        Lit lit;
    };
    // Arms lie two pixels from the centre. At (0, 199) the left arm would be at column -2 and the
    // lower one at row 201; both are dropped, not clamped or wrapped, which the exact set would
    // reveal.
    const Case cases[] = {
        {100, 100, {{{100, 98}, 3}, {{98, 100}, 3}, {{100, 100}, 1}, {{102, 100}, 3}, {{100, 102}, 3}}},
        {0, 199, {{{0, 197}, 3}, {{0, 199}, 1}, {{2, 199}, 3}}},
        {319, 99, {{{319, 97}, 3}, {{317, 99}, 3}, {{319, 99}, 1}, {{319, 101}, 3}}},
        {1, 1, {{{1, 1}, 1}, {{3, 1}, 3}, {{1, 3}, 3}}},
    };
    for (const Case& c : cases) {
        probabilityScreen(ProgramId::Bench21);
        plotCrossMarker(c.x, c.y, 3);
        EXPECT_EQ(litPixels(), c.lit) << c.x << "," << c.y;
    }
}

TEST(PixelCoordinate, TruncatesTowardZeroAndKeepsWildValuesOffScreen)
{
    EXPECT_EQ(pixelCoordinate(99.999), 99);
    EXPECT_EQ(pixelCoordinate(-0.5), 0);
    EXPECT_EQ(pixelCoordinate(-1.5), -1);
    // Converting a NaN or an out-of-range double to int is undefined in C++, so these values need
    // handling before the cast. Either sign is accepted, as long as the result is far outside the
    // 320 by 200 screen.
    for (double wild : {1e300, -1e300, std::nan("")}) {
        const int value = pixelCoordinate(wild);
        EXPECT_TRUE(value < -1000 || value > 1000) << wild;
    }
}
