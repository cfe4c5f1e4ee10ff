#include "blocks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>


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

// Each image dealt to the stream with the fewest terms so far: the stream of each
// and its first step; returns the steps of the longest stream.
static int dealImages(const std::vector<int>& count, int streams, std::vector<int>& stream, std::vector<int>& start)
{
    int length[MaxSumStreams] = {};
    for (std::size_t b = 0; b < count.size(); ++b) {
        const int s = static_cast<int>(std::min_element(length, length + streams) - length);
        stream[b] = s;
        start[b] = length[s];
        length[s] += count[b];
    }
    return *std::max_element(length, length + streams);
}

// The extended blocks grouped by image (in index order within each) in four
// streams, or two where one image has so many extended blocks that four would be
// mostly padding; the streams padded with 0.0 terms up to the longest.
static void scheduleSums(BlockMapPlan& plan, int nBlocks)
{
    const int extended = static_cast<int>(plan.image.size());
    std::vector<int> count(static_cast<std::size_t>(nBlocks), 0);
    for (const int image : plan.image)
        ++count[static_cast<std::size_t>(image)];
    std::vector<int> stream(static_cast<std::size_t>(nBlocks)), start(static_cast<std::size_t>(nBlocks));
    const int two = 2 * dealImages(count, 2, stream, start);
    int streams = MaxSumStreams;
    int places = MaxSumStreams * dealImages(count, MaxSumStreams, stream, start);
    if (4 * two < 3 * places) {
        streams = 2;
        places = 2 * dealImages(count, 2, stream, start);
    }
    plan.streams = streams;
    // Padding keeps its stream's sum (adding 0.0 to a sum that began at +0.0, so is
    // never -0.0, leaves it as it is).
    plan.sumKeep.assign(static_cast<std::size_t>(places), -1);
    plan.sumPlace.resize(static_cast<std::size_t>(extended));
    plan.sumLast.assign(static_cast<std::size_t>(nBlocks), -1);
    std::vector<int>& next = start;
    for (int e = 0; e < extended; ++e) {
        const std::size_t b = static_cast<std::size_t>(plan.image[static_cast<std::size_t>(e)]);
        const int place = next[b]++ * streams + stream[b];
        if (plan.sumLast[b] < 0)
            plan.sumKeep[static_cast<std::size_t>(place)] = 0;
        plan.sumPlace[static_cast<std::size_t>(e)] = place;
        plan.sumLast[b] = place;
    }
    // The workspace; the padding's 0.0 terms are never overwritten.
    plan.terms.assign(static_cast<std::size_t>(places), 0.0);
    plan.partial.assign(static_cast<std::size_t>(places), 0.0);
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

// k = K where K is not 0.
template <int K>
static void windowProductsOf(const double* factors, int k, int cells, int levels, double* out)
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
        extendByWindow<K>(from, strings, factors, k, windows, to, times);
        from = to;
    }
}

// f(std::integral_constant<int, K>()) with K = k for the programs' 2, 3 and 4
// states (the loops over a cell's states unroll), else K = 0.
template <typename F>
static void withStates(int k, F f)
{
    switch (k) {
    case 2:
        f(std::integral_constant<int, 2>());
        break;
    case 3:
        f(std::integral_constant<int, 3>());
        break;
    case 4:
        f(std::integral_constant<int, 4>());
        break;
    default:
        f(std::integral_constant<int, 0>());
        break;
    }
}

void windowProducts(const double* factors, int k, int cells, int levels, double* out)
{
    withStates(k, [&](auto K) { windowProductsOf<K>(factors, k, cells, levels, out); });
}

namespace {

// Two doubles side by side (GCC's and Clang's vector extension): one instruction
// each for both where the target has them (SSE2 here; WebAssembly without SIMD
// takes them one by one), and no branch in a select.
using Pair = double __attribute__((vector_size(16)));
using PairMask = std::int64_t __attribute__((vector_size(16)));

double select(bool take, double a, double b) { return take ? a : b; }
Pair select(PairMask take, Pair a, Pair b) { return reinterpret_cast<Pair>((reinterpret_cast<PairMask>(a) & take) | (reinterpret_cast<PairMask>(b) & ~take)); }

// The terms of the extended blocks x k + c (k = K where K is not 0; an even K two at
// a time): the weight over
// the first w - 1 blocks, weight[x], times the last block's P, divided by the
// denominator of cells 1 .. n + w - 3 (the last n + w - 3 cells of x) as
// choose(weight, denominator, quotient) decides. The windows of the last block begin
// at x mod heads, the denominators at x mod denominators.
template <int K, typename Choose>
void divideTerms(int k, int prefixes, const double* weight, const double* P, int heads, const double* d,
                 int denominators, const int* place, double* terms, Choose choose)
{
    const int cells = K > 0 ? K : k;
    for (int x = 0, y = 0, head = 0; x < prefixes; ++x) {
        const double prefix = weight[x], under = d[y];
        const double* last = P + head * cells;
        const int* at = place + x * cells;
        if constexpr (K % 2 != 0 || K == 0) {
            for (int c = 0; c < cells; ++c) {
                const double product = prefix * last[c];
                terms[at[c]] = choose(product, under, product / under);
            }
        } else {
            const Pair prefixes2 = {prefix, prefix}, under2 = {under, under};
            for (int c = 0; c < K; c += 2) {
                Pair product;
                std::memcpy(&product, last + c, sizeof product);
                product = prefixes2 * product;
                const Pair quotient = choose(product, under2, product / under2);
                terms[at[c]] = quotient[0];
                terms[at[c + 1]] = quotient[1];
            }
        }
        if (++y == denominators)
            y = 0;
        if (++head == heads)
            head = 0;
    }
}

// The partial sums of S streams over `places` terms: streams 2 h and 2 h + 1 side by
// side, a sum starting again from its bits cleared (+0.0) where keep is 0.
template <int S>
void sumStreams(const double* terms, const std::int64_t* keep, int places, double* partial)
{
    Pair sum[S / 2] = {};
    for (int at = 0; at < places; at += S)
        for (int h = 0; h < S / 2; ++h) {
            const int i = at + 2 * h;
            Pair added;
            PairMask kept;
            std::memcpy(&added, terms + i, sizeof added);
            std::memcpy(&kept, keep + i, sizeof kept);
            sum[h] = reinterpret_cast<Pair>(reinterpret_cast<PairMask>(sum[h]) & kept) + added;
            std::memcpy(partial + i, &sum[h], sizeof sum[h]);
        }
}

// The terms of every extended block: the product of P over its w n-blocks, divided
// by that of m over its w - 1 interior (n - 1)-blocks as divide(weight, denominator)
// decides (order n >= 2); then Q[b] is the sum of the terms of the extended blocks of
// image b, in index order, from 0.0.
template <int K, typename Divide>
void sumTermsOf(const BlockMapPlan& plan, const double* P, const double* m, double* Q, Divide divide)
{
    const int k = plan.k, n = plan.n, w = plan.w;
    const int extended = static_cast<int>(plan.image.size());
    const int nBlocks = static_cast<int>(plan.sumLast.size());
    // The weights over the first w - 1 blocks, one per string of n + w - 2 cells; the
    // last block's factor follows with the division.
    const int prefixes = extended / k;
    ProductBuffer weight(prefixes);
    windowProductsOf<K>(P, k, n, w - 2, weight.get());
    // The terms in the order the sums take them.
    const int places = static_cast<int>(plan.sumKeep.size());
    double* terms = plan.terms.data();
    if (n >= 2) {
        const int denominators = prefixes / k;  // k^(n + w - 3)
        ProductBuffer denominator(denominators);
        windowProductsOf<K>(m, k, n - 1, w - 2, denominator.get());
        divideTerms<K>(k, prefixes, weight.get(), P, nBlocks / k, denominator.get(), denominators,
                       plan.sumPlace.data(), terms, divide);
    } else {
        ProductBuffer product(extended);
        extendByWindow<K>(weight.get(), prefixes, P, k, nBlocks, product.get(), times);
        for (int e = 0; e < extended; ++e)
            terms[plan.sumPlace[static_cast<std::size_t>(e)]] = product.get()[e];
    }
    if (plan.streams == 2)
        sumStreams<2>(terms, plan.sumKeep.data(), places, plan.partial.data());
    else
        sumStreams<MaxSumStreams>(terms, plan.sumKeep.data(), places, plan.partial.data());
    const double* partial = plan.partial.data();
    for (int b = 0; b < nBlocks; ++b) {
        const int last = plan.sumLast[static_cast<std::size_t>(b)];
        Q[b] = last < 0 ? 0.0 : partial[last];
    }
}

template <typename Divide>
void sumTerms(const BlockMapPlan& plan, const double* P, const double* m, double* Q, Divide divide)
{
    withStates(plan.k, [&](auto K) { sumTermsOf<K>(plan, P, m, Q, divide); });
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
