// The plotting primitives of the probability screen: one per program that turns a
// distribution of cell states into pixels, and the frames around the plotting areas.
// bench41 projects the tetrahedron of four-state distributions into two views (a
// stereo pair), bench31 uses a triangle, bench21 and bench22 unit squares whose
// coordinates are a state-1 probability and a pair (or second state-1) probability.
//
// All arithmetic is in double precision; every value becomes a pixel by truncation
// toward zero, and heights are measured upward from pixel row 199. The primitives do
// not check that a vector sums to 1.
#pragma once

#include <array>
#include <cmath>

// The probabilities of the k states; components from k on are unused.
using ProbabilityVector = std::array<double, 4>;

// bench41: view 1 takes its x from A and its height from B, view 2 from C and D.
// Each coordinate is the offset plus the sum of p[s] times the component of state s.
struct ProjectionSet {
    double a[4];
    double b[4];
    double c[4];
    double d[4];
    double offsetA = 0.0, offsetB = 0.0, offsetC = 0.0, offsetD = 0.0;
};

// Set B stands the tetrahedron on the face of states 0, 1, 2; set E swaps the heights
// 100 and 157, so vertex 3 lies on the base line.
extern const ProjectionSet projectionSetB;
extern const ProjectionSet projectionSetE;

// The installed set (keys B and E; every entry to the menu installs set B).
extern ProjectionSet projection;
void installProjection(const ProjectionSet& set);

// A double as a pixel coordinate: truncated toward zero. Values no screen can hold
// (beyond +-1e6, or not a number) come out far off the screen, where plotPixel
// ignores them.
inline int pixelCoordinate(double value)
{
    constexpr double Limit = 1e6;
    if (std::isnan(value))
        return -static_cast<int>(Limit);
    if (value > Limit)
        return static_cast<int>(Limit);
    if (value < -Limit)
        return -static_cast<int>(Limit);
    return static_cast<int>(value);
}

// All components 0.0, then p[s] = 1.0.
void unitVector(ProbabilityVector& p, int s);

// bench41: the point in both views; a colour of 4 or more plots nothing.
void plotSimplexPoint(const ProbabilityVector& p, int colour);
// bench41: the six edges (0,1), (0,2), (0,3), (1,2), (1,3), (2,3), each as n + 1
// points walked from the first vertex by steps of 1/n; nothing for n = 0.
void drawSimplexEdges(int n, int colour);
// bench41: every point of the lattice of resolution n (for n = 10, 286 points), the
// coordinates accumulated by repeated addition of 1/n; nothing for n = 0.
void drawSimplexLattice(int n, int colour);

// bench31: the triangle with the corner of state 0 at (col0, row0), state 1 at
// (col0 + 99, row0) and state 2 at (col0 + 49, row0 - 86). The point is scaled by the
// sum of its components; a zero sum plots nothing.
void plotTrianglePoint(int row0, int col0, double p0, double p1, double p2, int colour);
// bench31: as plotTrianglePoint, with `height` added unscaled to the horizontal sum
// (the parallax of the stereo graph).
void plotStereoTrianglePoint(int row0, int col0, double p0, double p1, double p2, double height, int colour);

// The triangle of the single plots and the squares of the two-state programs.
constexpr int TriangleRow = 99;
constexpr int TriangleColumn = 205;
constexpr int SquareSize = 100;
constexpr int LeftSquare = 0;
constexpr int MiddleSquare = 109;
constexpr int RightSquare = 219;

// bench21, bench22: the square with its lower left corner `y0` pixels above row 199 at
// column x0: its four sides erased to colour 0, then dotted in colour 3 every 10 pixels.
void drawSquareFrame(int x0, int y0, int size);
// bench21, bench22: the centre (x, y) in colour 1 and the four points two pixels away
// in the colour, those that fit on the screen.
void plotCrossMarker(int x, int y, int colour);

// The distribution as a point of the running program's frame: bench41 plotSimplexPoint,
// bench31 plotTrianglePoint on the menu's triangle. The two-state programs plot chosen
// coordinates into their squares instead, so this plots nothing there.
void plotDistributionPoint(const ProbabilityVector& p, int colour);
