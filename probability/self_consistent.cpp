/*
 * Counts which blocks of cells the rule reduces to a single 1 and evaluates the resulting density
 * polynomial as curves. countBlockImages fills the shared blockImageCounts, and the two-argument
 * selfConsistentMap reads it with the block length of the g it is given, so both must use the same
 * g. The plotting functions sample that map over a square, and the program's layout settles their
 * small differences.
 */
#include "self_consistent.h"

#include "console/console.h"
#include "core/evolution.h"
#include "core/program_rule.h"
#include "core/tables.h"
#include "core/variant.h"
#include "plot_frames.h"

BlockImageCounts blockImageCounts;

static const SelfConsistentLayout& layout() { return workbenchSheet().probability.selfConsistent; }

int selfConsistentGenerations() { return layout().generations; }

static int blockLength(int r, int g) { return 2 * r * g + 1; }

BlockImageCounts blockImages(const StepRule& rule, int g, int counts)
{
    BlockImageCounts result;
    const int w = 2 * rule.r + 1;
    const int length = blockLength(rule.r, g);
    if (length + 1 > counts || length + 1 > MaxBlockImageCounts)
        return result;
    const unsigned neighbourhoodMask = (1u << w) - 1;
    for (unsigned block = 0; block < (1u << length); ++block) {
        unsigned cells = block;
        // Each generation drops w - 1 = 2r cells, so 2rg + 1 cells reach one after g passes: for r
        // = 1, g = 2 the lengths are 5, 3, 1.
        for (int l = length; l > 1; l -= w - 1) {
            // Cell i of the shorter block is the rule's image of cells i .. i + w - 1.
            unsigned next = 0;
            for (int i = 0; i + w <= l; ++i)
                next = next * 2 + static_cast<unsigned>(neighbourhoodNext(
                                      rule, static_cast<int>((cells >> (l - w - i)) & neighbourhoodMask)));
            cells = next;
        }
        if (cells == 1)
            result.c[__builtin_popcount(block)] += 1.0;
    }
    return result;
}

double selfConsistentMap(const BlockImageCounts& counts, int length, double p)
{
    const double* C = counts.c;
    if (p > 0.99)
        return C[length];
    const double q = 1 - p;
    const double t = p / q;
    double w = 1.0;
    for (int i = 0; i < length; ++i)
        w *= q;
    double S = 0.0;
    // w starts as q^L and each factor t = p / q turns p^s q^(L-s) into the weight of s + 1 ones,
    // so no power is computed anew.
    for (int s = 0; s <= length; ++s) {
        S = w * C[s] + S;
        w = t * w;
    }
    return 0.0001 + 0.9998 * S;
}

void countBlockImages(int g) { blockImageCounts = blockImages(programStepRule(), g, layout().counts); }

double selfConsistentMap(double p, int g)
{
    return selfConsistentMap(blockImageCounts, blockLength(variant().r, g), p);
}

void drawIdentityDiagonal(int x0, int y0, int n)
{
    // For n = 100 the last dot is at d = 98, or at 100 when the corner belongs to it.
    const int last = layout().diagonalToCorner ? n : n - 1;
    for (int d = 0; d <= last; d += 2)
        plotPixel(199 - y0 - d, x0 + d, 3);
}

void plotSelfConsistentCurve(int x0, int y0, int g, int n)
{
    double p = 0.0;
    for (int i = 0; i < n; ++i) {
        // Dividing afresh and adding 1/n differ in rounding, which truncation can turn into a
        // different pixel.
        if (!layout().accumulateColumns)
            p = static_cast<double>(i) / n;
        const int y = pixelCoordinate(n * selfConsistentMap(p, g));
        plotPixel(199 - y0 - y, x0 + i, 1);
        if (layout().accumulateColumns)
            p += 1.0 / n;
    }
}

void plotIteratedCurve(int n, int times)
{
    const double step = 1.0 / n;
    // The shared counts may belong to another g; they remain those of one generation afterwards.
    countBlockImages(1);
    if (layout().iteratedFrame)
        drawSquareFrame(RightSquare, 0, n);
    drawIdentityDiagonal(RightSquare, 0, n);
    for (int i = 0; i <= n; ++i) {
        const double p = step * i;
        const int x = RightSquare + pixelCoordinate(100.0 * p);
        double v = p;
        for (int a = 0; a < times; ++a)
            v = selfConsistentMap(v, 1);
        plotPixel(199 - pixelCoordinate(100.0 * v), x, 3);
    }
}

void selfConsistentKey(int g)
{
    if (g < 1 || g > layout().generations)
        return;
    countBlockImages(g);
    drawSquareFrame(RightSquare, 0, SquareSize);
    drawIdentityDiagonal(RightSquare, 0, SquareSize);
    plotSelfConsistentCurve(RightSquare, 0, g, SquareSize);
}
