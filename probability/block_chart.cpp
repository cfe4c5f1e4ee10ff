#include "block_chart.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "blocks.h"
#include "console/console.h"
#include "core/evolution.h"
#include "core/program_rule.h"
#include "core/variant.h"
#include "panel.h"
#include "plot_frames.h"

const BlockChartLayout& blockChartLayout() { return workbenchSheet().probability.blockChart; }

static ProbabilityFrame frame() { return workbenchSheet().probability.frame; }

// The point of a distribution in the frame: bench41's tetrahedron, bench31's
// triangle; the two-state programs use the squares below instead.
static void plotMarginal(const BlockDistribution& p, int colour)
{
    if (frame() == ProbabilityFrame::Simplex)
        plotSimplexPoint({p[0], p[1], p[2], p[3]}, colour);
    else
        plotTrianglePoint(TriangleRow, TriangleColumn, p[0], p[1], p[2], colour);
}

// (state-1 probability, pair-11 probability) in the square whose left edge is x0.
static void plotSquarePixel(int x0, double p1, double p11, int colour)
{
    plotPixel(199 - pixelCoordinate(100 * p11), x0 + pixelCoordinate(100 * p1), colour);
}

static void plotPerGeneration(int n, const BlockDistribution& P, const BlockDistribution& p)
{
    switch (frame()) {
    case ProbabilityFrame::Simplex:
        plotMarginal(p, 1);
        break;
    case ProbabilityFrame::Triangle:
        if (n == 2)
            plotMarginal(p, 1);
        break;
    case ProbabilityFrame::Squares:
        if (n == 2)
            plotSquarePixel(LeftSquare, p[1], P[3], 2);
        break;
    }
}

static void plotFinal(int n, const BlockDistribution& P, const BlockDistribution& p, const BlockDistribution& pairs)
{
    if (frame() != ProbabilityFrame::Squares) {
        plotMarginal(p, 3);
    } else if (n == 2) {
        plotSquarePixel(LeftSquare, p[1], P[3], 3);
        plotSquarePixel(MiddleSquare, p[1], pairs[3], 1);
    } else if (n >= 3) {
        plotSquarePixel(MiddleSquare, p[1], pairs[3], 2);
    }
}

// One bar row: the start marker, a segment per block in the colour of its last cell,
// the end marker. Nothing is drawn beyond the right edge: a distribution whose sum
// has grown past 1 gives segments longer than any screen. The pixels are gathered
// left to right and drawn in one plotRow with the end marker (each pixel of a row is
// set once, so that is what plotting them one by one draws).
class BarRow {
public:
    explicit BarRow(int row) : y(row) { marker(); }
    void segment(int length, int colour)
    {
        for (int i = 0; i < length && x < PixelColumns; ++i)
            colours[x++] = static_cast<std::uint8_t>(colour);
    }
    void end()
    {
        marker();
        plotRow(y, 0, colours, x < PixelColumns ? x : PixelColumns);
    }

private:
    int y;
    int x = 0;
    std::uint8_t colours[PixelColumns];
    void marker()
    {
        if (x < PixelColumns)
            colours[x] = 3;
        ++x;
    }
};

// The mean-field step raises the sum of the probabilities to the power w (the sum
// of the products over all neighbourhoods), so a rounding error in the sum grows
// three- or fivefold every generation: a run that does not settle would end, within
// its generation limit, in probabilities that all fall to 0 or grow to infinity. Once
// the sum is visibly off it is scaled back to 1; runs whose sums stay within rounding
// are untouched.
static void keepDistribution(BlockDistribution& Q)
{
    double sum = 0.0;
    for (const double q : Q)
        sum += q;
    if (sum > 0.0 && std::fabs(sum - 1.0) > 1e-6)
        for (double& q : Q)
            q /= sum;
}

double blockEstimateStep(const BlockMapPlan& plan, const BlockDistribution& P, BlockDistribution& Q)
{
    applyBlockMap(plan, P, Q);
    if (plan.n == 1)
        keepDistribution(Q);
    double change = 0.0;
    for (std::size_t b = 0; b < P.size(); ++b) {
        const double difference = P[b] - Q[b];
        change += plan.n == 1 ? difference * difference : (difference < 0 ? -difference : difference);
    }
    return change;
}

bool blockEstimateSettled(int n, const BlockDistribution& P, double change, int testedStates)
{
    if (n != 1)
        return change <= 0.0001;
    bool alive = true;
    for (int s = 0; s < testedStates; ++s)
        alive = alive && P[static_cast<std::size_t>(s)] > 0.001;
    return !alive || !(change > 1e-7);
}

void blockChart(int n, int y0, int scale, int maxGenerations)
{
    const BlockChartLayout& layout = blockChartLayout();
    const int k = variant().k;
    const BlockMapPlan& plan = sharedBlockMapPlan(programStepRule(), n);
    const double initial = layout.initial[n - 1];
    BlockDistribution P(static_cast<std::size_t>(blockCount(k, n)), initial);
    BlockDistribution Q;

    BarRow first(y0);
    const int initialLength = pixelCoordinate(initial * scale);
    for (std::size_t b = 0; b < P.size(); ++b)
        first.segment(initialLength, static_cast<int>(b) % k);
    first.end();
    if (frame() == ProbabilityFrame::Simplex)
        plotMarginal(leadingMarginal(P, k, n, 1), 2);
    else if (frame() == ProbabilityFrame::Squares && n == 2)
        plotSquarePixel(LeftSquare, leadingMarginal(P, k, n, 1)[1], P[3], 1);

    for (int t = 1; t <= maxGenerations; ++t) {
        const double change = blockEstimateStep(plan, P, Q);
        BarRow row(y0 + t);
        for (std::size_t b = 0; b < P.size(); ++b) {
            // Most blocks of the higher orders are under a pixel: a value below 1 (or
            // not a number) makes no segment, so only the others are converted.
            const double value = Q[b] * scale;
            if (!(value >= 1.0))
                continue;
            row.segment(pixelCoordinate(value), static_cast<int>(b) % k);
        }
        P.swap(Q);
        row.end();
        const bool settled = blockEstimateSettled(n, P, change, layout.testedStates);
        if (n == 1) {
            if (settled || keyboardAbort())
                break;
            if (frame() == ProbabilityFrame::Simplex)
                plotMarginal(P, 1);
        } else {
            plotPerGeneration(n, P, leadingMarginal(P, k, n, 1));
            if (settled || keyboardAbort())
                break;
        }
    }

    const BlockDistribution p = leadingMarginal(P, k, n, 1);
    // The marginal of the first two cells, for the pair line and the squares.
    const bool pairsUsed = layout.pairLine || frame() == ProbabilityFrame::Squares;
    const BlockDistribution pairs = n >= 2 && pairsUsed ? leadingMarginal(P, k, n, 2) : BlockDistribution();
    setCursor(layout.resultRow, 0);
    printText(layout.label, n);
    for (int s = 0; s < k; ++s)
        printText(layout.stateFormat, s, p[static_cast<std::size_t>(s)]);
    if (layout.pairLine && n >= 2) {
        setCursor(layout.resultRow + 1, 0);
        for (int ab = 0; ab < 4; ++ab)
            printText("%1d%1d:%5.3f ", ab / 2, ab % 2, pairs[static_cast<std::size_t>(ab)]);
    }
    plotFinal(n, P, p, pairs);
}

void blockChartKey(int n)
{
    const BlockChartLayout& layout = blockChartLayout();
    if (n >= 1 && n <= layout.orders)
        blockChart(n, layout.y0, layout.scale, layout.maxGenerations);
}
