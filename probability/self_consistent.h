// Self-consistent density curves of the two-state programs (bench21, bench22): the
// probability that a cell is 1 after g generations when every cell starts
// independently 1 with probability p, as a polynomial in p from counts of the blocks
// of 2rg + 1 cells that the rule sends to 1; and its iterates of one generation.
#pragma once

#include "core/step.h"

constexpr int MaxBlockImageCounts = 25;

// C[s]: the number of blocks of L = 2rg + 1 cells holding s ones whose last remaining
// cell after g generations is 1 (whole numbers as doubles); entries above L are 0.0.
// bench21 uses 12 entries, bench22 25.
struct BlockImageCounts {
    double c[MaxBlockImageCounts] = {};
};
extern BlockImageCounts blockImageCounts;

// Generations a key can ask for: 5 in bench21, 3 in bench22.
int selfConsistentGenerations();

// The counts of a two-state rule for g generations, keeping `counts` entries: all 0.0
// when L + 1 entries do not fit in that many (or in MaxBlockImageCounts).
BlockImageCounts blockImages(const StepRule& rule, int g, int counts);

// 0.0001 + 0.9998 * sum of C[s] p^s (1-p)^(L-s) for blocks of `length` = L cells;
// for p > 0.99 the count of the all-ones block, unscaled (it keeps p / (1 - p) small).
double selfConsistentMap(const BlockImageCounts& counts, int length, double p);

// Fills blockImageCounts from the program's rule for g generations.
void countBlockImages(int g);

// selfConsistentMap of the program's blocks for g generations, from the last
// countBlockImages(g).
double selfConsistentMap(double p, int g);

// Colour-3 dots on the diagonal of the n-pixel square whose lower left corner is at
// column x0, row 199 - y0: every second pixel (bench22 includes the top right corner).
void drawIdentityDiagonal(int x0, int y0, int n);
// The curve of selfConsistentMap(., g) across that square in colour 1, one point per
// column; countBlockImages(g) must have run.
void plotSelfConsistentCurve(int x0, int y0, int g, int n);
// The one-generation map applied `times` times, n + 1 points in colour 3 in the right
// square (bench21 redraws its frame first).
void plotIteratedCurve(int n, int times);

// Keys x, y, z, w, v: frame, diagonal and curve for g generations in the right square.
void selfConsistentKey(int g);
