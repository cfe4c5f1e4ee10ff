// The local structure estimate: distributions of n-blocks of cells mapped through the
// rule, with the Bayesian (Markov) extension of block probabilities for n >= 2.
// Pure calculation: the rule (with its states k and radius r) is an argument.
#pragma once

#include <cstdint>
#include <memory>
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

// The extended blocks of n + w - 1 cells (w = 2r + 1), each the union of w
// overlapping n-blocks (the j-th from cell j on) with w - 1 interior (n - 1)-blocks
// between them, and the n-block each is mapped to. It depends on the rule and n
// only, so one plan serves every generation of a run.
// The sum of each image block is formed over its extended blocks in index order from
// +0.0, the sums of `streams` (1, 2, 4, 8 or 16) images at a time side by side (independent
// additions, no branch at the end of each): place i S + s is step i of stream s, the
// term of extended block e goes to place place[e], a stream's sum starts again at
// the places whose keep bit is 0 (each image's first term, and the places after a
// stream's last image, which hold no term), and image block b is the sum after place
// last[b] (-1 for an image no extended block has: 0.0). places is the steps times S.
// The keep bits go four places a byte, place 4 q + i at bit 2 + i of keep[q] (so that
// the byte is the offset of their lanes' masks in a table of four lanes for each four
// bits); the bits beyond the last place are 0.
constexpr int MaxSumStreams = 16;
struct SumSchedule {
    int streams = MaxSumStreams;
    int places = 0;
    std::vector<int> place;
    std::vector<std::uint8_t> keep;
    std::vector<int> last;
};
// sums schedules every image block. The pair maps of two points (order 2, two
// states) read image blocks 1 0 and 1 1 alone, whose first cell is the rule's image of
// the first w cells, so of the prefix (the extended block but its last cell): they
// take the prefixes of image 1 (pairPrefixes, in index order) and pairSums, which
// schedules those two images only (last is -1 for the others).
// pairKeep holds the keep bits of pairSums as masks for terms of two doubles a place
// (each place's twice, all bits set to keep). The maps' workspace (a double per place
// of sums, two a place of pairSums, the sums formed in place of the terms) is kept for
// the program, not the plan: one map at a time uses it.
struct BlockMapPlan {
    int k = 2;
    int n = 0;
    int w = 0;
    int extended = 0;  // k^(n + w - 1) extended blocks
    SumSchedule sums;
    std::vector<int> pairPrefixes;
    SumSchedule pairSums;
    std::vector<std::int64_t> pairKeep;
};

BlockMapPlan planBlockMap(const StepRule& rule, int n);
// planBlockMap(rule, n) kept for the last few rules and orders asked for (a plan
// depends on the image of each neighbourhood and n alone), so that a command given
// again finds its plan made. The reference stays valid until four other plans have
// been asked for.
const BlockMapPlan& sharedBlockMapPlan(const StepRule& rule, int n);
// Drops the kept plans: the next map makes its plan afresh, as
// the first command under a rule does (the benchmarks time commands so too).
void forgetBlockMapPlans();

// Values for the products of the maps, left unset: on the stack up to 256, on the
// heap beyond.
template <typename T = double>
class ProductBuffer {
public:
    explicit ProductBuffer(int size)
    {
        if (size > Small) {
            heap.reset(new T[static_cast<std::size_t>(size)]);
            data = heap.get();
        }
    }
    ProductBuffer(const ProductBuffer&) = delete;
    ProductBuffer& operator=(const ProductBuffer&) = delete;
    T* get() { return data; }

private:
    static constexpr int Small = 256;
    T local[Small];
    std::unique_ptr<T[]> heap;
    T* data = local;
};

// The product, leftmost window first, of factors[] over the levels + 1 windows of
// `cells` cells of each string of cells + levels cells: k^(cells + levels) entries.
void windowProducts(const double* factors, int k, int cells, int levels, double* out);

// Whether the maps may divide four terms at once with AVX where the processor has it
// (the default; the results are the same either way, each lane dividing alone), so
// that the tests can run both ways. Returns the setting before.
bool allowBlockMapAvx(bool allowed);

// One step of the estimate of order n. Order 1 is the mean-field step: each
// neighbourhood adds the product of its cells' probabilities to its image state.
// Order n >= 2 adds, for every extended block in index order, the product of P over
// its overlapping n-blocks (leftmost first) divided by the product of the marginal
// over its interior (n - 1)-blocks (leftmost first); a weight that is exactly 0.0 is
// added as it is, so a zero marginal never makes a term.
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
// The part of pairMap at (x[0], .) and (x[1], .) that depends on x alone (the
// products of the marginals over the interior cells): the pair graph's columns have
// the same x in every row.
struct PairDenominators {
    alignas(16) double pairs[2 * 64];  // two lanes for each of 2^(w - 1) <= 64 (r <= 3)
};
PairDenominators pairDenominators(const BlockMapPlan& plan, const double (&x)[2]);
// pairMap at (x[0], y[0]) and (x[1], y[1]) at once, each as pairMap gives it alone;
// `denominators` from pairDenominators(plan, x).
void pairMaps(const BlockMapPlan& plan, const double (&x)[2], const double (&y)[2],
              const PairDenominators& denominators, PairPoint (&images)[2]);
