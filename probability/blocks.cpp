#include "blocks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>


static int power(int base, int exponent)
{
    int value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= base;
    return value;
}

int blockCount(int k, int n) { return power(k, n); }

BlockDistribution leadingMarginal(const BlockDistribution& P, int k, int n, int cells)
{
    const std::size_t trailing = static_cast<std::size_t>(blockCount(k, n - cells));
    BlockDistribution marginal(static_cast<std::size_t>(blockCount(k, cells)), 0.0);
    const double* p = P.data();
    for (double& sum : marginal)
        for (std::size_t t = 0; t < trailing; ++t)
            sum += *p++;
    return marginal;
}

// The extended blocks grouped by image (in index order within each), the images
// dealt to the streams in turn, each stream padded with 0.0 terms into its last
// image up to the longest.
static void scheduleSums(BlockMapPlan& plan, int nBlocks)
{
    const int extended = static_cast<int>(plan.image.size());
    std::vector<std::vector<int>> members(static_cast<std::size_t>(nBlocks));
    for (int e = 0; e < extended; ++e)
        members[static_cast<std::size_t>(plan.image[static_cast<std::size_t>(e)])].push_back(e);
    struct Entry {
        int term, target;
        bool first;
    };
    std::vector<Entry> streams[SumStreams];
    int used = 0;
    for (int b = 0; b < nBlocks; ++b) {
        const std::vector<int>& group = members[static_cast<std::size_t>(b)];
        std::vector<Entry>& stream = streams[used++ % SumStreams];
        for (std::size_t i = 0; i < group.size(); ++i)
            stream.push_back({group[i], b, i == 0});
        if (group.empty())
            --used;
    }
    std::size_t steps = 0;
    for (const std::vector<Entry>& stream : streams)
        steps = std::max(steps, stream.size());
    plan.sumTerm.assign(steps * SumStreams, extended);
    plan.sumTarget.assign(steps * SumStreams, 0);
    plan.sumKeep.assign(steps * SumStreams, 0);
    for (int s = 0; s < SumStreams; ++s) {
        const std::vector<Entry>& stream = streams[s];
        for (std::size_t i = 0; i < steps; ++i) {
            const std::size_t at = i * SumStreams + static_cast<std::size_t>(s);
            if (i < stream.size()) {
                plan.sumTerm[at] = stream[i].term;
                plan.sumTarget[at] = stream[i].target;
                plan.sumKeep[at] = stream[i].first ? 0 : -1;
            } else {
                // A stream without images stores its 0.0 into the dummy block
                // nBlocks; one that has ended adds 0.0 to its last sum, which is
                // never -0.0 (it began at +0.0), so it stays as it is.
                plan.sumTarget[at] = stream.empty() ? nBlocks : stream.back().target;
                plan.sumKeep[at] = stream.empty() ? 0 : -1;
            }
        }
    }
}

BlockMapPlan planBlockMap(const StepRule& rule, int n)
{
    const int k = rule.k;
    BlockMapPlan plan;
    plan.k = k;
    plan.n = n;
    plan.w = 2 * rule.r + 1;
    const int w = plan.w;
    const int extended = power(k, n + w - 1);
    const int neighbourhoods = power(k, w), nBlocks = power(k, n);
    // The image of the first i + 1 cells' neighbourhoods, one string of w + i cells
    // longer at a time: the next image cell is what the rule gives the last w cells.
    std::vector<int> next(static_cast<std::size_t>(neighbourhoods));
    for (int c = 0; c < neighbourhoods; ++c)
        next[static_cast<std::size_t>(c)] = neighbourhoodNext(rule, c);
    plan.image = next;
    for (int i = 1, strings = neighbourhoods; i < n; ++i, strings *= k) {
        std::vector<int> longer(static_cast<std::size_t>(strings * k));
        extendByWindow(plan.image.data(), strings, next.data(), k, neighbourhoods, longer.data(),
                       [k](int image, int cell) { return image * k + cell; });
        plan.image.swap(longer);
    }
    scheduleSums(plan, nBlocks);
    return plan;
}

static double times(double product, double factor) { return product * factor; }

void windowProducts(const double* factors, int k, int cells, int levels, double* out)
{
    const int windows = power(k, cells);
    if (levels == 0) {
        for (int b = 0; b < windows; ++b)
            out[b] = factors[b];
        return;
    }
    // Each level from the one before (the first from the factors themselves), the
    // last straight into out.
    const int longest = windows * power(k, levels - 1);
    ProductBuffer odd(levels > 1 ? longest : 0), even(levels > 2 ? longest : 0);
    const double* from = factors;
    for (int j = 1, strings = windows; j <= levels; ++j, strings *= k) {
        double* to = j == levels ? out : j % 2 != 0 ? odd.get() : even.get();
        extendByWindow(from, strings, factors, k, windows, to, times);
        from = to;
    }
}

namespace {

// Two doubles side by side (GCC's and Clang's vector extension): one instruction
// each for both where the target has them (SSE2 here; WebAssembly without SIMD
// takes them one by one), and no branch in a select.
using Pair = double __attribute__((vector_size(16)));
using PairMask = std::int64_t __attribute__((vector_size(16)));

double select(bool take, double a, double b) { return take ? a : b; }
Pair select(PairMask take, Pair a, Pair b) { return reinterpret_cast<Pair>((reinterpret_cast<PairMask>(a) & take) | (reinterpret_cast<PairMask>(b) & ~take)); }

// The terms of the extended blocks x k + c (k = K where K is 2 or 4): the weight over
// the first w - 1 blocks, weight[x], times the last block's P, divided by the
// denominator of cells 1 .. n + w - 3 (the last n + w - 3 cells of x) as
// choose(weight, denominator, quotient) decides. The windows of the last block begin
// at x mod heads, the denominators at x mod denominators.
template <int K, typename Choose>
void divideTerms(int k, int prefixes, const double* weight, const double* P, int heads, const double* d,
                 int denominators, double* terms, Choose choose)
{
    const int cells = K > 0 ? K : k;
    for (int x = 0, y = 0, head = 0; x < prefixes; ++x) {
        const double prefix = weight[x], under = d[y];
        const double* last = P + head * cells;
        double* out = terms + x * cells;
        if constexpr (K == 0) {
            for (int c = 0; c < cells; ++c) {
                const double product = prefix * last[c];
                out[c] = choose(product, under, product / under);
            }
        } else {
            const Pair prefixes2 = {prefix, prefix}, under2 = {under, under};
            for (int c = 0; c < K; c += 2) {
                Pair product;
                std::memcpy(&product, last + c, sizeof product);
                product = prefixes2 * product;
                const Pair quotient = choose(product, under2, product / under2);
                std::memcpy(out + c, &quotient, sizeof quotient);
            }
        }
        if (++y == denominators)
            y = 0;
        if (++head == heads)
            head = 0;
    }
}

// The terms of every extended block: the product of P over its w n-blocks, divided
// by that of m over its w - 1 interior (n - 1)-blocks as divide(weight, denominator)
// decides (order n >= 2); then Q[b] is the sum of the terms of the extended blocks of
// image b, in index order, from 0.0.
template <typename Divide>
void sumTerms(const BlockMapPlan& plan, const double* P, const double* m, double* Q, Divide divide)
{
    const int k = plan.k, n = plan.n, w = plan.w;
    const int extended = static_cast<int>(plan.image.size());
    const int nBlocks = power(k, n);
    // The weights over the first w - 1 blocks, one per string of n + w - 2 cells; the
    // last block's factor follows with the division.
    const int prefixes = extended / k;
    ProductBuffer weight(prefixes);
    windowProducts(P, k, n, w - 2, weight.get());
    ProductBuffer termBuffer(extended + 1);
    double* terms = termBuffer.get();
    if (n >= 2) {
        const int denominators = power(k, n + w - 3);
        ProductBuffer denominator(denominators);
        windowProducts(m, k, n - 1, w - 2, denominator.get());
        const double* d = denominator.get();
        const int heads = nBlocks / k;
        switch (k) {
        case 2:
            divideTerms<2>(k, prefixes, weight.get(), P, heads, d, denominators, terms, divide);
            break;
        case 4:
            divideTerms<4>(k, prefixes, weight.get(), P, heads, d, denominators, terms, divide);
            break;
        default:
            divideTerms<0>(k, prefixes, weight.get(), P, heads, d, denominators, terms, divide);
            break;
        }
    } else {
        extendByWindow(weight.get(), prefixes, P, k, nBlocks, terms, times);
    }
    terms[extended] = 0.0;
    // Q and the dummy block after it.
    ProductBuffer sums(nBlocks + 1);
    double* q = sums.get();
    for (int b = 0; b < nBlocks; ++b)
        q[b] = 0.0;
    // Streams 2 h and 2 h + 1 side by side; a sum starts again from its bits
    // cleared, +0.0.
    const int* term = plan.sumTerm.data();
    const int* target = plan.sumTarget.data();
    const std::int64_t* keep = plan.sumKeep.data();
    Pair sum[SumStreams / 2] = {};
    for (std::size_t at = 0; at < plan.sumTerm.size(); at += SumStreams)
        for (int h = 0; h < SumStreams / 2; ++h) {
            const std::size_t i = at + 2 * static_cast<std::size_t>(h);
            const Pair added = {terms[term[i]], terms[term[i + 1]]};
            PairMask kept;
            std::memcpy(&kept, keep + i, sizeof kept);
            sum[h] = reinterpret_cast<Pair>(reinterpret_cast<PairMask>(sum[h]) & kept) + added;
            q[target[i]] = sum[h][0];
            q[target[i + 1]] = sum[h][1];
        }
    for (int b = 0; b < nBlocks; ++b)
        Q[b] = q[b];
}

}  // namespace

void applyBlockMap(const BlockMapPlan& plan, const BlockDistribution& P, BlockDistribution& Q)
{
    Q.resize(P.size());
    const BlockDistribution m = plan.n >= 2 ? leadingMarginal(P, plan.k, plan.n, plan.n - 1) : BlockDistribution();
    // A weight of exactly 0.0 is kept as it is (the quotient is formed either way).
    sumTerms(plan, P.data(), m.data(), Q.data(),
             [](auto weight, auto, auto quotient) { return select(weight != 0.0, quotient, weight); });
}

BlockDistribution blockMap(const StepRule& rule, const BlockDistribution& P, int n)
{
    BlockDistribution Q;
    applyBlockMap(planBlockMap(rule, n), P, Q);
    return Q;
}

PairPoint pairMap(const BlockMapPlan& plan, double x, double y)
{
    const double P[4] = {y + (1 - 2 * x), x - y, x - y, y};
    const double m[2] = {1 - x, x};
    double Q[4];
    sumTerms(plan, P, m, Q,
             [](auto, auto denominator, auto quotient) {
                 return select(denominator > 0.00001, quotient, decltype(quotient){});
             });
    return {Q[2] + Q[3], Q[3]};
}
