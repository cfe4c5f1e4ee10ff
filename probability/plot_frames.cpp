/*
 * Turns probability vectors into pixels for the frames of the probability screen. A vector becomes
 * coordinates by weighted sums, pixelCoordinate truncates them, and they are subtracted from a
 * base row because rows grow downward. The tetrahedron routines read the shared projection at each
 * point, so installing another set changes only what is drawn afterwards. plotDistributionPoint
 * picks the routine from the program's sheet.
 */
#include "plot_frames.h"

#include <cmath>

#include "console/console.h"
#include "core/variant.h"

constexpr int BaseRow = 199;

// clang-format off
//                                      state 0  1    2    3
const ProjectionSet projectionSetB = {{160, 310, 240, 250},   // A: view 1, x
                                      {100, 100, 195, 157},   // B: view 1, height
                                      { 10, 160,  90,  80},   // C: view 2, x
                                      {100, 100, 195, 157}};  // D: view 2, height
const ProjectionSet projectionSetE = {{160, 310, 240, 250},
                                      {157, 157, 195, 100},
                                      { 10, 160,  90,  80},
                                      {157, 157, 195, 100}};
// clang-format on

ProjectionSet projection = projectionSetB;

void installProjection(const ProjectionSet& set) { projection = set; }

// Swaps the arguments: plotPixel takes the row first, the callers here think in x, y.
static void plot(int x, int y, int colour) { plotPixel(y, x, colour); }

void unitVector(ProbabilityVector& p, int s)
{
    p.fill(0.0);
    p[s] = 1.0;
}

// For component A of set B, p = (0.5, 0.5, 0, 0) gives 0.5 * 160 + 0.5 * 310 = 235, halfway
// between vertices 0 and 1.
static double project(const double (&component)[4], double offset, const ProbabilityVector& p)
{
    double sum = offset;
    for (int s = 0; s < 4; ++s)
        sum += p[s] * component[s];
    return sum;
}

void plotSimplexPoint(const ProbabilityVector& p, int colour)
{
    if (colour >= 4)
        return;
    const ProjectionSet& set = projection;
    const double x1 = project(set.a, set.offsetA, p);
    const double h1 = project(set.b, set.offsetB, p);
    const double x2 = project(set.c, set.offsetC, p);
    const double h2 = project(set.d, set.offsetD, p);
    plot(pixelCoordinate(x1), BaseRow - pixelCoordinate(h1), colour);
    plot(pixelCoordinate(x2), BaseRow - pixelCoordinate(h2), colour);
}

void drawSimplexEdges(int n, int colour)
{
    if (n <= 0)
        return;
    static const int edges[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    const double step = 1.0 / n;
    for (const auto& edge : edges) {
        ProbabilityVector p;
        unitVector(p, edge[0]);
        // The weight moves between the two vertices by repeated steps, so rounding can leave the
        // last point slightly off the far vertex, and truncation can then shift it by a pixel.
        for (int i = 0; i <= n; ++i) {
            plotSimplexPoint(p, colour);
            p[edge[0]] -= step;
            p[edge[1]] += step;
        }
    }
}

void drawSimplexLattice(int n, int colour)
{
    if (n <= 0)
        return;
    const double step = 1.0 / n;
    ProbabilityVector p;
    p[0] = 0.0;
    // The integer counters bound the three loops and the accumulated doubles only supply
    // coordinates, so rounding can neither add nor drop a lattice point.
    for (int i = 0; i <= n; ++i, p[0] += step) {
        p[1] = 0.0;
        for (int j = 0; i + j <= n; ++j, p[1] += step) {
            p[2] = 0.0;
            for (int l = 0; i + j + l <= n; ++l, p[2] += step) {
                // The remainder goes to state 3; where it should be 0 it can be a tiny value of
                // either sign.
                p[3] = ((1.0 - p[0]) - p[1]) - p[2];
                plotSimplexPoint(p, colour);
            }
        }
    }
}

// The program stored the quarter as 0.25000000000000006, one unit above 0.25.
constexpr double TriangleQuarter = 0.25000000000000006;
constexpr double TriangleHeight = 0.433;

void plotStereoTrianglePoint(int row0, int col0, double p0, double p1, double p2, double height, int colour)
{
    const double sum = p0 + p1 + p2;
    if (sum == 0.0)
        return;
    // With all weight on state 1 the column offset is 2 * 199 / 4 = 99.5, cut to 99; with all on
    // state 2 the height is 199 * 0.433 = 86.2, cut to 86.
    const double s = 199.0 / sum;
    const double q1 = s * p1;
    const double q2 = s * p2;
    const int x = col0 + pixelCoordinate((height + q2 + 2.0 * q1) * TriangleQuarter);
    const int y = row0 - pixelCoordinate(q2 * TriangleHeight);
    plot(x, y, colour);
}

// 0.0 + q2 is q2 exactly, so the plain point is the stereo point without parallax.
void plotTrianglePoint(int row0, int col0, double p0, double p1, double p2, int colour)
{
    plotStereoTrianglePoint(row0, col0, p0, p1, p2, 0.0, colour);
}

void drawSquareFrame(int x0, int y0, int size)
{
    const int bottom = BaseRow - y0;
    // The sides are erased solid first, since the dots of the second pass would leave old points
    // standing between them.
    for (int pass = 0; pass < 2; ++pass) {
        const int colour = pass == 0 ? 0 : 3;
        const int spacing = pass == 0 ? 1 : 10;
        for (int i = 0; i <= size; i += spacing) {
            plot(x0, bottom - i, colour);
            plot(x0 + size, bottom - i, colour);
            plot(x0 + i, bottom - size, colour);
            plot(x0 + i, bottom, colour);
        }
    }
}

void plotCrossMarker(int x, int y, int colour)
{
    if (y >= 2)
        plot(x, y - 2, colour);
    if (x >= 2)
        plot(x - 2, y, colour);
    plot(x, y, 1);
    if (x <= 318)
        plot(x + 2, y, colour);
    if (y <= 198)
        plot(x, y + 2, colour);
}

void plotDistributionPoint(const ProbabilityVector& p, int colour)
{
    switch (workbenchSheet().probability.frame) {
    case ProbabilityFrame::Simplex:
        plotSimplexPoint(p, colour);
        break;
    case ProbabilityFrame::Triangle:
        plotTrianglePoint(TriangleRow, TriangleColumn, p[0], p[1], p[2], colour);
        break;
    case ProbabilityFrame::Squares:
        break;
    }
}
