// The local structure estimate: the block map against hand-computed values and
// against distributions it must leave fixed; the pair map of the two-state graphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <string>

#include "probability/blocks.h"
#include "probability_rules.h"

// A stationary Markov chain on the n-blocks: uniform first cell, then a circulant
// transition matrix (doubly stochastic, so the uniform distribution is stationary;
// for k = 3 and 4 it is not reversible, so left and right differ).
static BlockDistribution markovBlocks(int k, int n)
{
    static const double weights[5][4] = {{}, {}, {0.7, 0.3}, {0.5, 0.3, 0.2}, {0.4, 0.3, 0.2, 0.1}};
    BlockDistribution P(static_cast<size_t>(blockCount(k, n)));
    for (size_t b = 0; b < P.size(); ++b) {
        int cells[6];
        for (int j = n - 1, rest = static_cast<int>(b); j >= 0; --j, rest /= k)
            cells[j] = rest % k;
        double p = 1.0 / k;
        for (int j = 1; j < n; ++j)
            p *= weights[k][(cells[j] - cells[j - 1] + k) % k];
        P[b] = p;
    }
    return P;
}

TEST(BlockMap, LeavesStationaryDistributionsFixedUnderIdentityAndShift)
{
    struct Case {
        ProgramId program;
        int orders;
    };
    const Case cases[] = {{ProgramId::Bench41, 5},
                          {ProgramId::Bench31, 5},
                          {ProgramId::Bench21, 6},
                          {ProgramId::Bench22, 6}};
    for (const Case& c : cases)
        for (int (*rule)(const std::vector<int>&) : {centreCell, rightCell}) {
            const StepRule stepRule = cellRule(c.program, rule);
            const char* name = variants[static_cast<int>(c.program)].name;
            for (int n = 1; n <= c.orders; ++n) {
                const BlockDistribution P = markovBlocks(stepRule.k, n);
                const BlockDistribution Q = blockMap(stepRule, P, n);
                ASSERT_EQ(Q.size(), P.size());
                for (size_t b = 0; b < P.size(); ++b)
                    ASSERT_NEAR(Q[b], P[b], 1e-12) << name << " order " << n << " block " << b;
            }
        }
}

TEST(BlockMap, HandComputedSteps)
{
    struct Case {
        const char* what;
        ProgramId program;
        CellRule rule;
        int n;
        BlockDistribution P, Q;
    };
    const Case cases[] = {
        // Rule 90: the new state is left xor right, so Q(1) = 2 p q.
        {"rule 90, order 1",
         ProgramId::Bench21,
         [](const std::vector<int>& c) { return c[0] ^ c[2]; },
         1,
         {0.7, 0.3},
         {0.58, 0.42}},
        // Majority of five: Q(1) = 10 p^3 q^2 + 5 p^4 q + p^5.
        {"majority of five, order 1",
         ProgramId::Bench22,
         [](const std::vector<int>& c) { return c[0] + c[1] + c[2] + c[3] + c[4] >= 3 ? 1 : 0; },
         1,
         {0.8, 0.2},
         {0.94208, 0.05792}},
        // Sum mod 4 of cells that are 0 or 1 with equal odds: sums 0..3 in 1, 3, 3, 1 ways.
        {"sum mod 4, order 1",
         ProgramId::Bench41,
         [](const std::vector<int>& c) { return (c[0] + c[1] + c[2]) % 4; },
         1,
         {0.5, 0.5, 0.0, 0.0},
         {0.125, 0.375, 0.375, 0.125}},
        // Shift: Q(ab) = P(ab) / m(a) * sum over x of s(x) P(xa) / m(x), with the
        // first-cell marginal m = (0.5, 0.5) and the second-cell marginal s = (0.6, 0.4).
        {"shift, order 2", ProgramId::Bench21, rightCell, 2, {0.4, 0.1, 0.2, 0.3}, {0.512, 0.128, 0.144, 0.216}},
        // m(0) = 0: every weight through a 0 is exactly 0 and is not divided.
        {"shift, order 2, zero marginal",
         ProgramId::Bench21,
         rightCell,
         2,
         {0.0, 0.0, 0.5, 0.5},
         {0.0, 0.0, 0.125, 0.125}},
    };
    for (const Case& c : cases) {
        const BlockDistribution Q = blockMap(cellRule(c.program, c.rule), c.P, c.n);
        ASSERT_EQ(Q.size(), c.Q.size()) << c.what;
        for (size_t b = 0; b < Q.size(); ++b)
            EXPECT_NEAR(Q[b], c.Q[b], 1e-12) << c.what << " block " << b;
    }
}

TEST(BlockMap, MarginalsSumTrailingCells)
{
    BlockDistribution P(27);
    for (size_t b = 0; b < P.size(); ++b)
        P[b] = static_cast<double>(b);
    // First cell a: blocks 9a .. 9a + 8.
    EXPECT_EQ(leadingMarginal(P, 3, 3, 1), (BlockDistribution{36, 117, 198}));
    // First two cells ab: blocks 3(3a + b) .. + 2.
    const BlockDistribution pairs = leadingMarginal(P, 3, 3, 2);
    EXPECT_EQ(pairs[0], 3);
    EXPECT_EQ(pairs[5], 15 + 16 + 17);
    // Each sum adds its blocks in index order from 0.0, bit for bit, whichever way the
    // sums are laid out (the charts print and plot them).
    std::mt19937 random(23);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const int k : {2, 3, 4})
        for (int n = 2; n <= 5; ++n) {
            BlockDistribution Q(static_cast<size_t>(blockCount(k, n)));
            for (double& q : Q)
                q = unit(random);
            for (int cells = 1; cells < n; ++cells) {
                const BlockDistribution marginal = leadingMarginal(Q, k, n, cells);
                const size_t trailing = static_cast<size_t>(blockCount(k, n - cells));
                for (size_t a = 0; a < marginal.size(); ++a) {
                    double sum = 0.0;
                    for (size_t t = 0; t < trailing; ++t)
                        sum += Q[a * trailing + t];
                    ASSERT_EQ(marginal[a], sum) << k << " states, order " << n << ", " << cells << " cells";
                }
            }
        }
}

TEST(PairMap, AgreesWithTheOrderTwoMapOnSymmetricPairs)
{
    struct Case {
        ProgramId program;
        double x, y;
    };
    const Case cases[] = {{ProgramId::Bench21, 0.3, 0.1},
                          {ProgramId::Bench22, 0.3, 0.1},
                          {ProgramId::Bench22, 0.6, 0.45}};
    for (const Case& c : cases) {
        const StepRule rule =
            cellRule(c.program, [](const std::vector<int>& cells) { return cells[0] ^ cells[1] ^ cells.back(); });
        const BlockDistribution Q = blockMap(rule, {c.y + (1 - 2 * c.x), c.x - c.y, c.x - c.y, c.y}, 2);
        const PairPoint image = pairMap(planBlockMap(rule, 2), c.x, c.y);
        const char* name = variants[static_cast<int>(c.program)].name;
        EXPECT_NEAR(image.x, Q[2] + Q[3], 1e-14) << name;
        EXPECT_NEAR(image.y, Q[3], 1e-14) << name;
    }
}

TEST(PairMap, TermsWithATinyDenominatorAddNothing)
{
    // At x = y = 1e-6 every block with a 1 inside has a denominator of 1e-6 or less,
    // so under the identity rule nothing reaches an image pair holding a 1; dividing
    // anyway would give y' = 1e-6.
    const BlockMapPlan plan = planBlockMap(cellRule(ProgramId::Bench21, centreCell), 2);
    const PairPoint image = pairMap(plan, 1e-6, 1e-6);
    EXPECT_EQ(image.x, 0.0);
    EXPECT_EQ(image.y, 0.0);
    // Points outside the valid region (y > x) are computed like the others.
    const PairPoint outside = pairMap(plan, 0.2, 0.5);
    EXPECT_TRUE(std::isfinite(outside.x) && std::isfinite(outside.y));
}

TEST(PairMap, TheCutOffLiesAtADenominatorOf0_00001)
{
    // Identity rule, y = 0: the only term reaching the image pair 1 0 divides by
    // x (1 - x), and without the cut-off x' = x. Either side of x (1 - x) = 0.00001 it
    // is kept or dropped.
    const BlockMapPlan plan = planBlockMap(cellRule(ProgramId::Bench21, centreCell), 2);
    struct Case {
        double x;
        bool kept;
    };
    for (const Case c : {Case{1.01e-5, true}, Case{1.0001e-5, true}, Case{0.9999e-5, false}, Case{0.99e-5, false}}) {
        const PairPoint image = pairMap(plan, c.x, 0.0);
        EXPECT_NEAR(image.x, c.kept ? c.x : 0.0, 1e-12 * c.x) << c.x;
        EXPECT_EQ(image.y, 0.0) << c.x;
    }
    // Under the rule that sends everything to 1 every block adds to Q(1 1), and all
    // blocks together add exactly 1. The blocks with both interior cells 1 have the
    // denominator x^2 and add y between them; the other denominators are far above
    // the cut-off. So y' is 1 when x^2 is just above 0.00001 and 1 - y just below.
    const BlockMapPlan ones = planBlockMap(cellRule(ProgramId::Bench21, allOne), 2);
    const double above = 0.0031626;  // x^2 = 1.00020e-5
    const double below = 0.0031619;  // x^2 = 0.99976e-5
    EXPECT_NEAR(pairMap(ones, above, above / 2).y, 1.0, 1e-12);
    EXPECT_NEAR(pairMap(ones, below, below / 2).y, 1.0 - below / 2, 1e-12);
}

// The map as first written: every extended block in index order, its blocks found by
// division, its weight and denominator multiplied leftmost first, the term added
// straight into its image block. The planned map must give the same doubles, bit for
// bit: the charts draw and print them.
struct DirectMap {
    int k, n, w;
    std::vector<int> image;

    DirectMap(const StepRule& rule, int order) : k(rule.k), n(order), w(2 * rule.r + 1)
    {
        for (int e = 0; e < power(n + w - 1); ++e) {
            int b = 0;
            for (int i = 0; i < n; ++i)
                b = b * k + neighbourhoodNext(rule, (e / power(n - 1 - i)) % power(w));
            image.push_back(b);
        }
    }
    int power(int exponent) const { return exponent <= 0 ? 1 : k * power(exponent - 1); }
    int block(int e, int j) const { return (e / power(w - 1 - j)) % power(n); }
    int interior(int e, int j) const { return (e / power(w - j)) % power(n - 1); }

    template <typename Term>
    std::vector<double> sum(const double* P, const double* m, Term term) const
    {
        std::vector<double> Q(static_cast<size_t>(power(n)), 0.0);
        for (int e = 0; e < static_cast<int>(image.size()); ++e) {
            double weight = P[block(e, 0)];
            for (int j = 1; j < w; ++j)
                weight *= P[block(e, j)];
            double denominator = n >= 2 ? m[interior(e, 1)] : 1.0;
            for (int j = 2; j < w && n >= 2; ++j)
                denominator *= m[interior(e, j)];
            Q[static_cast<size_t>(image[static_cast<size_t>(e)])] += term(weight, denominator);
        }
        return Q;
    }
};

static void expectSameBits(double planned, double direct, const std::string& what)
{
    std::uint64_t a, b;
    std::memcpy(&a, &planned, sizeof a);
    std::memcpy(&b, &direct, sizeof b);
    ASSERT_EQ(a, b) << what << ": " << planned << " against " << direct;
}

// The maps with or without their AVX divisions for as long as it lives.
struct AvxSetting {
    bool before;
    explicit AvxSetting(bool allowed) : before(allowBlockMapAvx(allowed)) {}
    ~AvxSetting() { allowBlockMapAvx(before); }
};

TEST(BlockMap, PlannedMapGivesTheDirectSumsBitForBit)
{
    std::set<int> streams;  // the widths of the image sums met: each has its own loop
    for (const bool avx : {true, false}) {
        const AvxSetting setting(avx);
        std::mt19937 random(17);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        struct Shape {
            int k, r, orders;
        };
        // The programs' states and radii at all their orders, and k = 3 with r = 2.
        for (const Shape shape : {Shape{4, 1, 5}, Shape{3, 1, 5}, Shape{2, 1, 6}, Shape{2, 2, 6}, Shape{3, 2, 3}})
            for (int trial = 0; trial < 4; ++trial) {
                std::string digits;
                for (int e = 0; e < stepRuleEntries(shape.k, shape.r, false); ++e)
                    digits += static_cast<char>('0' + (trial == 0 ? e % 2 : random() % shape.k));
                const StepRule rule = makeStepRule(shape.k, shape.r, digits.c_str(), false);
                for (int n = 1; n <= shape.orders; ++n) {
                    const BlockMapPlan plan = planBlockMap(rule, n);
                    streams.insert(plan.sums.streams);
                    const DirectMap direct(rule, n);
                    // The plan used twice, as the charts use it every generation: the
                    // workspace (kept for the program) holds the sums of the maps before,
                    // under this plan and others, when each begins.
                    for (int use = 0; use < 2; ++use) {
                        // A random distribution with some blocks exactly 0, so that some
                        // weights and marginals are 0.
                        BlockDistribution P(static_cast<size_t>(blockCount(shape.k, n)));
                        double total = 0.0;
                        for (double& p : P)
                            total += p = random() % 4 == 0 ? 0.0 : unit(random);
                        for (double& p : P)
                            p /= total;
                        BlockDistribution Q;
                        applyBlockMap(plan, P, Q);
                        const BlockDistribution m =
                            n >= 2 ? leadingMarginal(P, shape.k, n, n - 1) : BlockDistribution{1.0};
                        const std::vector<double> expected =
                            direct.sum(P.data(), m.data(), [n](double weight, double d) {
                                return n >= 2 && weight != 0.0 ? weight / d : weight;
                            });
                        ASSERT_EQ(Q.size(), expected.size());
                        for (size_t b = 0; b < Q.size(); ++b)
                            expectSameBits(Q[b], expected[b], digits + " order " + std::to_string(n));
                    }
                }
            }
    }
    EXPECT_EQ(streams, (std::set<int>{1, 2, 4, 8, 16}));
}

// The maps share one workspace, and a schedule's padding is never written: what an
// earlier map left there (here not-a-number everywhere, from a distribution of NaN
// under the largest plan) must not reach a later map's sums, whatever its schedule.
TEST(BlockMap, WhatTheWorkspaceHeldReachesNoLaterMap)
{
    std::mt19937 random(29);
    const auto randomRule = [&](int k, int r) {
        std::string digits;
        for (int e = 0; e < stepRuleEntries(k, r, false); ++e)
            digits += static_cast<char>('0' + random() % k);
        return makeStepRule(k, r, digits.c_str(), false);
    };
    const BlockMapPlan largest = planBlockMap(randomRule(4, 1), 5);
    int padded = 0;
    for (const bool avx : {true, false})
        for (const int n : {3, 4, 5}) {
            const AvxSetting setting(avx);
            BlockDistribution Q;
            applyBlockMap(largest, BlockDistribution(1024, std::nan("")), Q);
            const StepRule rule = randomRule(4, 1);
            const BlockMapPlan plan = planBlockMap(rule, n);
            padded += plan.sums.places > plan.extended;
            const BlockDistribution P(static_cast<size_t>(blockCount(4, n)), 1.0 / blockCount(4, n));
            applyBlockMap(plan, P, Q);
            const BlockDistribution m = leadingMarginal(P, 4, n, n - 1);
            const std::vector<double> expected = DirectMap(rule, n).sum(
                P.data(), m.data(), [](double weight, double d) { return weight != 0.0 ? weight / d : weight; });
            for (size_t b = 0; b < Q.size(); ++b)
                expectSameBits(Q[b], expected[b], "order " + std::to_string(n));
        }
    EXPECT_GT(padded, 0) << "no schedule with padding met";
}

TEST(PairMap, PlannedMapGivesTheDirectSumsBitForBit)
{
    for (const bool avx : {true, false}) {
        const AvxSetting setting(avx);
        std::mt19937 random(19);
        for (const int r : {1, 2})
            for (int trial = 0; trial < 20; ++trial) {
                // The constant rules first: every term in one image block.
                std::string digits;
                for (int e = 0; e < stepRuleEntries(2, r, false); ++e)
                    digits += static_cast<char>('0' + (trial < 2 ? trial : random() % 2));
                const StepRule rule = makeStepRule(2, r, digits.c_str(), false);
                const BlockMapPlan plan = planBlockMap(rule, 2);
                const DirectMap direct(rule, 2);
                // The pair graph's lattice, coarser, with its edges where denominators
                // fall under the cut-off, and points beyond the valid region.
                for (int i = 0; i <= 20; ++i)
                    for (int j = 0; j <= 20; ++j) {
                        const double x = j / 20.0 - (trial % 2) * 1e-6, y = i / 20.0;
                        const double P[4] = {y + (1 - 2 * x), x - y, x - y, y};
                        const double m[2] = {1 - x, x};
                        const std::vector<double> Q =
                            direct.sum(P, m, [](double weight, double d) { return d > 0.00001 ? weight / d : 0.0; });
                        const PairPoint image = pairMap(plan, x, y);
                        expectSameBits(image.x, Q[2] + Q[3], digits);
                        expectSameBits(image.y, Q[3], digits);
                        // Two points at once, this one in either lane.
                        const double other[2] = {(i + 1) / 20.0, (j + 3) / 20.0};
                        for (int lane = 0; lane < 2; ++lane) {
                            const double xs[2] = {lane == 0 ? x : other[1], lane == 0 ? other[1] : x};
                            const double ys[2] = {lane == 0 ? y : other[0], lane == 0 ? other[0] : y};
                            PairPoint images[2];
                            pairMaps(plan, xs, ys, pairDenominators(plan, xs), images);
                            const PairPoint alone = pairMap(plan, other[1], other[0]);
                            expectSameBits(images[lane].x, image.x, digits);
                            expectSameBits(images[lane].y, image.y, digits);
                            expectSameBits(images[1 - lane].x, alone.x, digits);
                            expectSameBits(images[1 - lane].y, alone.y, digits);
                        }
                    }
            }
    }
}

TEST(BlockMap, SharedPlanIsThePlanOfTheRuleAndOrderAskedFor)
{
    // Rules that differ in one neighbourhood, in how the table is read (by sums) and
    // in radius, at two orders: more pairs than are kept, asked for in turns, so that
    // plans are found, made and dropped.
    std::string digits(stepRuleEntries(2, 1, false), '0');
    digits[5] = '1';
    std::string changed = digits;
    changed[6] = '1';
    const StepRule rules[] = {makeStepRule(2, 1, digits.c_str(), false), makeStepRule(2, 1, changed.c_str(), false),
                              makeStepRule(2, 1, "0110", true), makeStepRule(2, 2, "010110", true)};
    const BlockMapPlan* last[4][2] = {};
    for (int round = 0; round < 3; ++round)
        for (int r = 0; r < 4; ++r)
            for (const int n : {2, 3}) {
                const BlockMapPlan& shared = sharedBlockMapPlan(rules[r], n);
                const BlockMapPlan made = planBlockMap(rules[r], n);
                const std::string what = "rule " + std::to_string(r) + " order " + std::to_string(n);
                ASSERT_EQ(shared.n, n) << what;
                ASSERT_EQ(shared.w, made.w) << what;
                ASSERT_EQ(shared.extended, made.extended) << what;
                ASSERT_EQ(shared.sums.place, made.sums.place) << what;
                ASSERT_EQ(shared.sums.keep, made.sums.keep) << what;
                ASSERT_EQ(shared.sums.last, made.sums.last) << what;
                // Asked for again at once, the same plan is found.
                EXPECT_EQ(&sharedBlockMapPlan(rules[r], n), &shared) << what;
                last[r][n - 2] = &shared;
            }
    EXPECT_NE(last[0][0], last[1][0]);
}

// The sums' schedule as first written: each image block dealt in turn to the first
// stream with the fewest terms (std::min_element), 16 streams or fewer by halving
// where that saves more than a quarter of the places, then the extended blocks
// placed in index order, the keep bit set at every term of an image but its first.
static SumSchedule directSchedule(const std::vector<int>& image, int nBlocks, int maxStreams)
{
    std::vector<int> count(static_cast<size_t>(nBlocks), 0);
    for (const int b : image)
        if (b >= 0)
            ++count[static_cast<size_t>(b)];
    std::vector<int> stream(count.size()), start(count.size());
    const auto deal = [&](int streams) {
        std::vector<int> length(static_cast<size_t>(streams), 0);
        for (size_t b = 0; b < count.size(); ++b) {
            const auto s = std::min_element(length.begin(), length.end()) - length.begin();
            stream[b] = static_cast<int>(s);
            start[b] = length[static_cast<size_t>(s)];
            length[static_cast<size_t>(s)] += count[b];
        }
        return streams * *std::max_element(length.begin(), length.end());
    };
    int streams = maxStreams, places = deal(maxStreams);
    for (int fewer = maxStreams / 2; fewer >= 1; fewer /= 2)
        if (const int fewerPlaces = deal(fewer); 4 * fewerPlaces < 3 * places) {
            streams = fewer;
            places = fewerPlaces;
        }
    deal(streams);
    SumSchedule sums;
    sums.streams = streams;
    sums.places = places;
    sums.keep.assign(static_cast<size_t>((places + 3) / 4), 0);
    sums.place.assign(image.size(), -1);
    sums.last.assign(count.size(), -1);
    for (size_t e = 0; e < image.size(); ++e) {
        if (image[e] < 0)
            continue;
        const size_t b = static_cast<size_t>(image[e]);
        const int place = start[b]++ * streams + stream[b];
        if (sums.last[b] >= 0)
            sums.keep[static_cast<size_t>(place / 4)] |= static_cast<uint8_t>(4 << place % 4);
        sums.place[e] = sums.last[b] = place;
    }
    return sums;
}

static void expectSameSchedule(const SumSchedule& planned, const SumSchedule& direct, const std::string& what)
{
    EXPECT_EQ(planned.streams, direct.streams) << what;
    EXPECT_EQ(planned.places, direct.places) << what;
    EXPECT_EQ(planned.place, direct.place) << what;
    EXPECT_EQ(planned.keep, direct.keep) << what;
    EXPECT_EQ(planned.last, direct.last) << what;
}

TEST(BlockMap, PlanIsTheDirectImagesAndSchedule)
{
    std::mt19937 random(23);
    struct Shape {
        int k, r, orders;
    };
    for (const Shape shape : {Shape{4, 1, 5}, Shape{3, 1, 5}, Shape{2, 1, 6}, Shape{2, 2, 6}, Shape{2, 3, 3},
                              Shape{3, 2, 3}, Shape{5, 1, 3}})
        for (int trial = 0; trial < 6; ++trial) {
            // The constant rules (one image block takes every term: one stream), one
            // rule that copies the left cell, random rules, one by sums.
            const bool bySum = trial == 5;
            const auto digit = [&](int e) {
                if (trial < 2)
                    return trial;
                if (trial == 2)
                    return e / blockCount(shape.k, 2 * shape.r) % shape.k;  // the left cell
                return static_cast<int>(random() % shape.k);
            };
            std::string digits;
            for (int e = 0; e < stepRuleEntries(shape.k, shape.r, bySum); ++e)
                digits += static_cast<char>('0' + digit(e));
            const StepRule rule = makeStepRule(shape.k, shape.r, digits.c_str(), bySum);
            for (int n = 1; n <= shape.orders; ++n) {
                const std::string what = digits + " order " + std::to_string(n);
                const BlockMapPlan plan = planBlockMap(rule, n);
                const DirectMap direct(rule, n);
                ASSERT_EQ(plan.extended, static_cast<int>(direct.image.size())) << what;
                expectSameSchedule(plan.sums, directSchedule(direct.image, blockCount(shape.k, n), 16), what);
                if (shape.k != 2 || n != 2)
                    continue;
                // The pair maps' prefixes: those whose first image cell is 1.
                std::vector<int> prefixes, used(direct.image.size(), -1);
                for (size_t x = 0; 2 * x < used.size(); ++x)
                    if (direct.image[2 * x] >= 2) {
                        prefixes.push_back(static_cast<int>(x));
                        used[2 * x] = direct.image[2 * x];
                        used[2 * x + 1] = direct.image[2 * x + 1];
                    }
                EXPECT_EQ(plan.pairPrefixes, prefixes) << what;
                expectSameSchedule(plan.pairSums, directSchedule(used, 4, 8), what);
            }
        }
}
