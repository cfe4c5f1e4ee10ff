/*
 * Walks lattices of probability distributions and colours each point by what one step of the rule
 * would do to it. The rule is first turned into an image indicator or a block plan, once per walk;
 * every point is then built, mapped, coloured and plotted before the keyboard is polled. The
 * simplex and triangle graphs use the mean-field image of independent cells, pairGraph the order-2
 * pair map. linesEvolution stands apart: it plots and steps the program's real line, and does not
 * poll the keyboard.
 */
#include "graphs.h"

#include <vector>

#include "bands.h"
#include "blocks.h"
#include "console/console.h"
#include "core/evolution.h"
#include "core/program_rule.h"
#include "core/tables.h"
#include "core/variant.h"
#include "mean_field.h"
#include "panel.h"
#include "plot_frames.h"

// In a sign mode the number is also the state's index into p, so it must be 0 to 3; BandMode is 8
// and has to be caught before that indexing. The parity matters to the bands alone.
static int pointColour(const ImageIndicator& image, const ProbabilityVector& p, int mode, int parity)
{
    if (mode == BandMode)
        return bandColour(meanFieldDisplacement(image, p), parity, bandTableA);
    return signColour(meanFieldImage(image, mode, p) - p[mode]);
}

// Returns false when a key ended the slice.
static bool slice(int a, int N, int mode)
{
    const double step = 1.0 / N;
    ProbabilityVector p{};
    p[0] = step * a;
    const ImageIndicator image = makeImageIndicator(programStepRule());
    // The integers i and j end the loops, so the rounding gathered in p[1] and p[2] cannot add or
    // drop a point.
    for (int i = 0; a + i <= N; ++i) {
        p[2] = 0.0;
        for (int j = 0; a + i + j <= N; ++j) {
            // The fourth probability is what the others leave. At the end of a row it should be 0,
            // but rounding can leave a tiny value of either sign.
            p[3] = ((1 - p[0]) - p[1]) - p[2];
            plotSimplexPoint(p, pointColour(image, p, mode, i + j));
            if (keyboardAbort())
                return false;
            p[2] += step;
        }
        p[1] += step;
    }
    return true;
}

void sliceGraph(int a, int N, int mode)
{
    // The checks keep 1.0 / N finite and p[mode] within the four states. The result of slice is
    // dropped, so after a key crossSections still goes on to its next slice.
    if (N > 0 && a >= 0 && a <= N && (mode == BandMode || (mode >= 0 && mode < 4)))
        slice(a, N, mode);
}

void crossSections(int n, int mode, int spacing)
{
    if (spacing <= 0)
        return;
    // Rounding down to a multiple of spacing puts the slices on whole steps: n = 42 with spacing 8
    // gives q = 5, N = 40 and a = 35, 25, 15, 5. With n below spacing N is 0 and sliceGraph draws
    // nothing.
    const int q = n / spacing;
    const int N = spacing * q;
    // spacing 4: 3q, 2q, q, 0; spacing 8: the midpoints 7q, 5q, 3q, q.
    for (int j = 0; j < 4; ++j)
        sliceGraph((spacing - 1 - j * (spacing / 4)) * q, N, mode);
    drawSimplexEdges(N, 3);
}

void tetrahedronGraph(int N, int mode)
{
    if (N <= 0 || !(mode == BandMode || (mode >= 0 && mode < 4)))
        return;
    const double step = 1.0 / N;
    const ImageIndicator image = makeImageIndicator(programStepRule());
    ProbabilityVector p{};
    for (int i = 0; i <= N; ++i) {
        p[1] = 0.0;
        for (int j = 0; i + j <= N; ++j) {
            p[2] = 0.0;
            for (int l = 0; i + j + l <= N; ++l) {
                p[3] = ((1 - p[0]) - p[1]) - p[2];
                // The parity leaves out l, so an innermost line of points shares one parity; in
                // slice it alternates from point to point.
                plotSimplexPoint(p, pointColour(image, p, mode, i + j));
                if (keyboardAbort())
                    return;
                p[2] += step;
            }
            p[1] += step;
        }
        p[0] += step;
    }
}

// The triangle's lattice: p0 = i/N and p1 = j/N as products, p2 the rest; `plot`
// draws one point (given the rule's mean-field image) and the walk stops on a key.
template <typename Plot>
static void triangleLattice(int N, Plot plot)
{
    if (N <= 0)
        return;
    const double step = 1.0 / N;
    const ImageIndicator image = makeImageIndicator(programStepRule());
    for (int i = 0; i <= N; ++i)
        for (int j = 0; i + j <= N; ++j) {
            const double p0 = step * i, p1 = step * j;
            // The rule's three states fill the first entries; the fourth is held at 0.0.
            const ProbabilityVector p{p0, p1, (1 - p0) - p1, 0.0};
            plot(image, p, i);
            if (keyboardAbort())
                return;
        }
}

void triangleGraph(int N)
{
    triangleLattice(N, [](const ImageIndicator& image, const ProbabilityVector& p, int i) {
        const int colour = bandColour(meanFieldDisplacement(image, p), i, bandTableA);
        plotTrianglePoint(TriangleRow, TriangleColumn, p[0], p[1], p[2], colour);
    });
}

void stereoGraph(int N)
{
    triangleLattice(N, [](const ImageIndicator& image, const ProbabilityVector& p, int i) {
        const double D = meanFieldDisplacement(image, p);
        // Both triangles get the same colour and opposite shifts: D = 0.25 passes -3 and 3, and a
        // fixed point passes 0 to both.
        const int colour = bandColour(D, i, bandTableA);
        plotStereoTrianglePoint(TriangleRow, 5, p[0], p[1], p[2], -12 * D, colour);
        plotStereoTrianglePoint(TriangleRow, 105, p[0], p[1], p[2], 12 * D, colour);
    });
}

void pairGraph(int N)
{
    drawSquareFrame(LeftSquare, 0, SquareSize);
    const double step = 1.0 / N;
    const BlockMapPlan& plan = sharedBlockMapPlan(programStepRule(), 2);
    // Two columns at a time (the maps side by side, each as alone), then plotted one
    // by one. v runs on by repeated addition, the same in every row, so what depends
    // on it alone is made once per pair of columns.
    std::vector<PairDenominators> columns;
    // columns[j / 2] belongs to the pair starting at odd j (1 gives 0, 3 gives 1), so this walk of
    // v must make the same additions as the one in the row loop.
    double v = step;
    for (int j = 1; j <= N - 1; j += 2) {
        const double x[2] = {v, v + step};
        columns.push_back(pairDenominators(plan, x));
        v = x[1] + step;
    }
    double u = step;
    for (int i = 1; i <= N - 1; ++i) {
        v = step;
        for (int j = 1; j <= N - 1; j += 2) {
            const double x[2] = {v, v + step};
            const double y[2] = {u, u};
            PairPoint images[2];
            pairMaps(plan, x, y, columns[static_cast<std::size_t>(j / 2)], images);
            // With N = 100 the last pair starts at j = 99; its second column, 100, is computed but
            // lies outside the graph and is not plotted.
            for (int c = 0; c < 2 && j + c <= N - 1; ++c) {
                const double dy = images[c].y - u, dx = images[c].x - x[c];
                plotPixel(199 - i, j + c, bandColour(dy * dy + dx * dx, i + j + c, bandTableB));
                if (keyboardAbort())
                    return;
            }
            v = x[1] + step;
        }
        u += step;
    }
}

void linesEvolution()
{
    const ProbabilityLayout& layout = probabilityLayout();
    const int k = variant().k;
    clearWindow(layout.stripClearTop, 0, layout.stripClearBottom, 40, 0, 0);
    const StepRule rule = programStepRule();
    for (int y = layout.stripFirstY; y <= layout.stripLastY; ++y) {
        // Plotting comes before the step, so the first row is the present line and the generation
        // made by the last step is not shown.
        for (int x = 0; x < LineCells; ++x)
            plotPixel(y, x, cellState(core.cellLine[x], k));
        stepProgramLine(rule);
    }
}
