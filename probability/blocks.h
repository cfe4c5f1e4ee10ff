// The local structure estimate: distributions of n-blocks of cells mapped through the
// rule, with the Bayesian (Markov) extension of block probabilities for n >= 2.
// Pure calculation: the rule (with its states k and radius r) is an argument.
#pragma once

#include <vector>

#include "core/step.h"

// k^n probabilities, one per block c1 ... cn, indexed by the block read as a base-k
// number with c1 most significant (also the drawing order of a bar row).
using BlockDistribution = std::vector<double>;

// k^n.
int blockCount(int k, int n);

// Sums over the trailing cells: the distribution of the leading `cells` cells of the
// n-blocks of P (cells = n - 1 gives the marginal that the map divides by, cells = 1
// the first-cell marginal). Sums run in block index order.
BlockDistribution leadingMarginal(const BlockDistribution& P, int k, int n, int cells);

// Where each extended block of n + w - 1 cells (w = 2r + 1) finds its w overlapping
// n-blocks, its w - 1 interior (n - 1)-blocks and its image n-block. It depends on the
// rule and n only, so one plan serves every generation of a run.
struct BlockMapPlan {
    int k = 2;
    int n = 0;
    int w = 0;
    std::vector<int> image;     // per extended block
    std::vector<int> blocks;    // w per extended block, leftmost first
    std::vector<int> interior;  // w - 1 per extended block, leftmost first
};

BlockMapPlan planBlockMap(const StepRule& rule, int n);

// One step of the estimate of order n. Order 1 is the mean-field step: each
// neighbourhood adds the product of its cells' probabilities to its image state.
// Order n >= 2 adds, for every extended block in index order, the product of P over
// its overlapping n-blocks divided by the product of the marginal over its interior
// (n - 1)-blocks; a weight that is exactly 0.0 is added without the division, so a
// zero marginal is never divided by.
void applyBlockMap(const BlockMapPlan& plan, const BlockDistribution& P, BlockDistribution& Q);
BlockDistribution blockMap(const StepRule& rule, const BlockDistribution& P, int n);

// The order-2 estimate of the two-state programs on a symmetric pair distribution
// given by x = P(1) and y = P(1 1): P(0 0) = y + (1 - 2x), P(0 1) = P(1 0) = x - y,
// marginals 1 - x and x. A term whose denominator is not above 0.00001 adds 0.0.
// `plan` is planBlockMap(rule, 2) of a two-state rule. Returns x' = Q(1 0) + Q(1 1) and y' = Q(1 1).
struct PairPoint {
    double x;
    double y;
};
PairPoint pairMap(const BlockMapPlan& plan, double x, double y);
