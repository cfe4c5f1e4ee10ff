#include "blocks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

#include "core/cpu.h"
#include "core/out_of_line.h"
#include "core/states.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// AVX kernels for four doubles at a time, called where the processor has AVX (the
// build itself targets plain x86-64).
#define BLOCKS_AVX_KERNEL 1
namespace {
bool haveAvx();
// out[i] = product * factors[i] for the four doubles from out and factors on
// (product given once for each of 4 / Lanes values).
template <typename T>
void multiplyFour(const T* factors, T product, T* out);
}  // namespace
#endif

namespace {

// Two doubles side by side (GCC's and Clang's vector extension): one instruction
// each for both where the target has them (SSE2 here; WebAssembly without SIMD
// takes them one by one), and no branch in a select. The arithmetic of each lane
// is that of a double alone.
using Pair = double __attribute__((vector_size(16)));
using PairMask = std::int64_t __attribute__((vector_size(16)));
// The vector of masks for a vector V of doubles.
template <typename V>
struct MaskOf;
template <>
struct MaskOf<Pair> {
    using Type = PairMask;
};

#if defined(__GNUC__) && !defined(__clang__)
// The loads and the maps' choices (lambdas below) take the AVX kernel's Quads too;
// they are inlined into it, so the ABI of passing Quads without AVX never comes into
// play.
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

double select(bool take, double a, double b) { return take ? a : b; }
// For Pairs and the Quads below: each lane a where take is all ones, b where it is 0
// (a blend where the target has one).
template <typename V, typename Mask>
V select(Mask take, V a, V b)
{
    return take ? a : b;
}

// A T kept in doubles (one or two) or masks, read and written without alignment.
template <typename T, typename Kept>
T load(const Kept* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}
template <typename T>
void store(double* at, T value)
{
    std::memcpy(at, &value, sizeof value);
}
template <typename T>
constexpr int Lanes = sizeof(T) / sizeof(double);
// A Pair's two lanes stored apart, each straight from the vector where the target has
// such a store (WebAssembly's store64_lane, not an extraction and a store).
inline void storeLanes(double* first, double* second, Pair value)
{
#ifdef __wasm_simd128__
    wasm_v128_store64_lane(first, reinterpret_cast<v128_t>(value), 0);
    wasm_v128_store64_lane(second, reinterpret_cast<v128_t>(value), 1);
#else
    *first = value[0];
    *second = value[1];
#endif
}

}  // namespace

static int power(int base, int exponent)
{
    int value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= base;
    return value;
}

int blockCount(int k, int n) { return power(k, n); }

// The H sums of `trailing` values each from p on side by side (independent chains of
// additions), each sum's additions in their order.
template <int H>
static void sumsSideBySide(const double* p, std::size_t trailing, double* out)
{
    double sum[H] = {};
    for (std::size_t t = 0; t < trailing; ++t)
        for (int a = 0; a < H; ++a)
            sum[a] += p[static_cast<std::size_t>(a) * trailing + t];
    std::copy(sum, sum + H, out);
}

// The `count` sums of T values each from p on (the marginal that the maps divide by:
// many short sums), each from 0.0 in order, the trip count known.
template <int T>
static void sumsOfFew(const double* p, std::size_t count, double* out)
{
    for (std::size_t a = 0; a < count; ++a, p += T) {
        double sum = 0.0;
        for (int t = 0; t < T; ++t)
            sum += p[t];
        out[a] = sum;
    }
}

BlockDistribution leadingMarginal(const BlockDistribution& P, int k, int n, int cells)
{
    const std::size_t trailing = static_cast<std::size_t>(blockCount(k, n - cells));
    BlockDistribution marginal(static_cast<std::size_t>(blockCount(k, cells)), 0.0);
    const double* p = P.data();
    // A few long sums (the first-cell marginal every generation of a chart) side by
    // side, else one after another.
    if (marginal.size() == 4)
        sumsSideBySide<4>(p, trailing, marginal.data());
    else if (marginal.size() == 3)
        sumsSideBySide<3>(p, trailing, marginal.data());
    else if (marginal.size() == 2)
        sumsSideBySide<2>(p, trailing, marginal.data());
    else if (trailing == 4)
        sumsOfFew<4>(p, marginal.size(), marginal.data());
    else if (trailing == 3)
        sumsOfFew<3>(p, marginal.size(), marginal.data());
    else if (trailing == 2)
        sumsOfFew<2>(p, marginal.size(), marginal.data());
    else
        for (double& sum : marginal)
#pragma GCC unroll 4
            for (std::size_t t = 0; t < trailing; ++t)
                sum += *p++;
    return marginal;
}

// The steps of each stream after its images are dealt, and the longest.
struct StreamLengths {
    int length[MaxSumStreams] = {};
    int longest = 0;
};

// Each image dealt to the stream with the fewest terms so far (the first of them
// where several tie): cursor[b] is the place of image b's first term. The stream is
// found by a tournament over the streams: each node holds the least key (length
// above, stream below, so a tie goes to the first stream) of its two halves, and a
// deal takes the root and renews the nodes above the stream it dealt to, log2(streams)
// minima without a branch, the key on its way up in a register.
static StreamLengths dealImages(const std::vector<int>& count, int streams, std::vector<int>& cursor)
{
    std::uint64_t key[2 * MaxSumStreams] = {};  // node j's halves are 2j and 2j + 1, stream s is leaf streams + s
    for (int s = 0; s < streams; ++s)
        key[streams + s] = static_cast<std::uint64_t>(s);
    for (int node = streams - 1; node >= 1; --node)
        key[node] = std::min(key[2 * node], key[2 * node + 1]);
    std::uint64_t root = key[1];
    for (std::size_t b = 0; b < count.size(); ++b) {
        const int s = static_cast<int>(root & 0xffffffff);
        cursor[b] = static_cast<int>(root >> 32) * streams + s;
        std::uint64_t now = root + (static_cast<std::uint64_t>(count[b]) << 32);
        int node = streams + s;
        key[node] = now;
        for (; node > 1; node /= 2) {
            now = std::min(now, key[node ^ 1]);
            key[node / 2] = now;
        }
        root = now;
    }
    StreamLengths lengths;
    for (int s = 0; s < streams; ++s)
        lengths.length[s] = static_cast<int>(key[streams + s] >> 32);
    lengths.longest = *std::max_element(lengths.length, lengths.length + streams);
    return lengths;
}

// A keep byte with the bits of its four places set, and a place's bit cleared.
constexpr std::uint8_t KeepAll = 15 << 2;
static void restartAt(std::vector<std::uint8_t>& keep, int place)
{
    keep[static_cast<std::size_t>(place / 4)] &= static_cast<std::uint8_t>(~(4 << place % 4));
}

// The extended blocks grouped by image (in index order within each) in streams,
// padded with 0.0 terms up to the longest; those of image -1 are left out (place -1).
// count[b] is the number of extended blocks of image b.
static SumSchedule scheduleSums(std::vector<int> image, const std::vector<int>& count, int maxStreams)
{
    const std::size_t nBlocks = count.size();
    std::vector<int> cursor(nBlocks), fewerCursor(nBlocks);
    // maxStreams, or fewer (halving) where one image has so many extended blocks that
    // more would be mostly padding. No deal takes fewer places than there are terms,
    // so once the places are within a third more than the terms, no fewer streams
    // can save a quarter of them and the deals stop.
    int streams = maxStreams;
    StreamLengths lengths = dealImages(count, maxStreams, cursor);
    int places = maxStreams * lengths.longest;
    int terms = 0;
    for (const int c : count)
        terms += c;
    for (int fewer = maxStreams / 2; fewer >= 1 && 4 * terms < 3 * places; fewer /= 2) {
        const StreamLengths fewerLengths = dealImages(count, fewer, fewerCursor);
        const int fewerPlaces = fewer * fewerLengths.longest;
        if (4 * fewerPlaces < 3 * places) {
            streams = fewer;
            places = fewerPlaces;
            lengths = fewerLengths;
            cursor.swap(fewerCursor);
        }
    }
    SumSchedule sums;
    sums.streams = streams;
    // Every term but the first of its image adds to the sum before it; the first ones
    // start sums, and so does the padding after a stream's last image, whose sums no
    // image reads (the bits of the last byte beyond the places are cleared too).
    sums.places = places;
    sums.keep.assign(static_cast<std::size_t>((places + 3) / 4), KeepAll);
    sums.last.resize(nBlocks);
    for (std::size_t b = 0; b < nBlocks; ++b) {
        const int first = cursor[b], imageTerms = count[b];
        if (imageTerms > 0)
            restartAt(sums.keep, first);
        sums.last[b] = imageTerms > 0 ? first + (imageTerms - 1) * streams : -1;
    }
    for (int s = 0; s < streams; ++s)
        for (int step = lengths.length[s]; step < lengths.longest; ++step)
            restartAt(sums.keep, step * streams + s);
    for (int beyond = places; beyond < 4 * static_cast<int>(sums.keep.size()); ++beyond)
        restartAt(sums.keep, beyond);
    // Each image replaced by its place in the buffer it came in: one buffer fewer for
    // a new plan to touch.
    for (int& at : image) {
        if (at < 0)
            continue;
        int& next = cursor[static_cast<std::size_t>(at)];
        at = next;
        next += streams;
    }
    sums.place = std::move(image);
    return sums;
}

// The keep bits of `sums` as masks for terms of two doubles a place: each place's twice.
static std::vector<std::int64_t> keepTwice(const SumSchedule& sums)
{
    std::vector<std::int64_t> twice;
    for (int p = 0; p < sums.places; ++p) {
        const std::int64_t mask = (sums.keep[static_cast<std::size_t>(p / 4)] >> (2 + p % 4) & 1) != 0 ? -1 : 0;
        twice.insert(twice.end(), {mask, mask});
    }
    return twice;
}

// The pair maps' prefixes and schedule (see BlockMapPlan): the extended blocks 2x
// and 2x + 1 of prefix x share the first image cell.
static void schedulePairSums(const std::vector<int>& image, BlockMapPlan& plan)
{
    std::vector<int> used(image.size(), -1), count(4, 0);
    for (std::size_t x = 0; 2 * x < image.size(); ++x)
        if (image[2 * x] >= 2) {
            plan.pairPrefixes.push_back(static_cast<int>(x));
            for (const std::size_t e : {2 * x, 2 * x + 1})
                ++count[static_cast<std::size_t>(used[e] = image[e])];
        }
    plan.pairSums = scheduleSums(std::move(used), count, MaxSumStreams / 2);
    plan.pairKeep = keepTwice(plan.pairSums);
}

// Strings one cell longer: from the values of the `strings` strings of L cells (in
// index order, the first cell most significant), to[x k + c] = combine(from[x],
// window[w]) for the string x followed by cell c, where w is the window of its last
// `windows` = k^cells cells (cells <= L + 1; strings a multiple of k^(cells - 1)). A
// product over windows is extended one window at a time, so the strings that begin
// alike share their partial product. The strings go from the last one back, so `to`
// may be `from` itself (no string is overwritten before it is extended). K, where it
// is not 0, is k as a constant.
template <int K = 0, typename T, typename W, typename Combine>
static void extendByWindow(const T* from, int strings, const W* window, int k, int windows, T* to, Combine combine)
{
    const int states = K > 0 ? K : k;
    const int heads = windows / states;  // the window's first cells - 1 are x mod heads
    for (int x = strings - 1, head = heads - 1; x >= 0; --x) {
        const T value = from[x];
        const W* last = window + head * states;
        T* out = to + x * states;
        for (int c = 0; c < states; ++c)
            out[c] = combine(value, last[c]);
        if (--head < 0)
            head = heads - 1;
    }
}

// The image of each neighbourhood of w cells: all of the rule that a plan reads.
static std::vector<int> neighbourhoodImages(const StepRule& rule)
{
    std::vector<int> next(static_cast<std::size_t>(power(rule.k, 2 * rule.r + 1)));
    for (std::size_t c = 0; c < next.size(); ++c)
        next[c] = neighbourhoodNext(rule, static_cast<int>(c));
    return next;
}

// The image of the first i + 1 cells' neighbourhoods of every string of w + i cells,
// one cell longer at a time in place, up to the extended blocks (i = n - 1): the next
// image cell is what the rule gives the last w cells. count[b] is the number of
// extended blocks of image b.
template <int K>
static void extendedImages(int k, const std::vector<int>& next, int n, std::vector<int>& image,
                           std::vector<int>& count)
{
    const int states = K > 0 ? K : k, neighbourhoods = static_cast<int>(next.size());
    image.resize(static_cast<std::size_t>(neighbourhoods * power(states, n - 1)));
    std::copy(next.begin(), next.end(), image.begin());
    int strings = neighbourhoods;
    for (int i = 1; i < n - 1; ++i, strings *= states)
        extendByWindow<K>(image.data(), strings, next.data(), k, neighbourhoods, image.data(),
                          [=](int prefix, int cell) { return prefix * states + cell; });
    int* counted = count.data();
    if (n == 1) {
        for (const int b : image)
            ++counted[b];
        return;
    }
    extendByWindow<K>(image.data(), strings, next.data(), k, neighbourhoods, image.data(), [=](int prefix, int cell) {
        const int b = prefix * states + cell;
        ++counted[b];
        return b;
    });
}

// Out of line, with all it calls: the charts that ask for plans poll the keyboard,
// so the browser build instruments them for Asyncify (see applyBlockMap).
__attribute__((noinline)) static BlockMapPlan planFromImages(int k, int w, const std::vector<int>& next, int n)
{
    BlockMapPlan plan;
    plan.k = k;
    plan.n = n;
    plan.w = w;
    std::vector<int> count(static_cast<std::size_t>(power(k, n)), 0);
    std::vector<int> image;
    withStates(k, [&](auto K) { extendedImages<K>(k, next, n, image, count); });
    plan.extended = static_cast<int>(image.size());
    if (k == 2 && n == 2)
        schedulePairSums(image, plan);
    plan.sums = scheduleSums(std::move(image), count, MaxSumStreams);
    return plan;
}

BlockMapPlan planBlockMap(const StepRule& rule, int n)
{
    return planFromImages(rule.k, 2 * rule.r + 1, neighbourhoodImages(rule), n);
}

namespace {
struct SharedPlan {
    int k;
    int w;
    int n;
    std::vector<int> next;
    BlockMapPlan plan;
};

// The plans kept, the most recently asked for first.
std::vector<std::unique_ptr<SharedPlan>>& keptPlans()
{
    static std::vector<std::unique_ptr<SharedPlan>> kept;
    return kept;
}
}  // namespace

void forgetBlockMapPlans() { keptPlans().clear(); }

const BlockMapPlan& sharedBlockMapPlan(const StepRule& rule, int n)
{
    constexpr std::size_t Kept = 4;
    std::vector<std::unique_ptr<SharedPlan>>& kept = keptPlans();
    const int w = 2 * rule.r + 1;
    std::vector<int> next = neighbourhoodImages(rule);
    auto found = std::find_if(kept.begin(), kept.end(), [&](const std::unique_ptr<SharedPlan>& shared) {
        return shared->k == rule.k && shared->w == w && shared->n == n && shared->next == next;
    });
    if (found == kept.end()) {
        if (kept.size() == Kept)
            kept.pop_back();
        BlockMapPlan plan = planFromImages(rule.k, w, next, n);
        kept.push_back(std::make_unique<SharedPlan>(SharedPlan{rule.k, w, n, std::move(next), std::move(plan)}));
        found = kept.end() - 1;
    }
    std::rotate(kept.begin(), found, found + 1);
    return kept.front()->plan;
}

// The strings that extend one whose product so far is `product` and whose last
// window is `window`, by Levels more cells, depth first (so in index order) into
// out: the partial products stay in registers. windows = K^cells.
// With Quads (K values of T making four doubles) the last level is one AVX product,
// else for doubles with an even K a Pair of products at a time.
template <int K, int Levels, bool Quads, typename T>
static void extendDepthFirst(const T* factors, int windows, T product, int window, T*& out)
{
    if constexpr (Levels == 0) {
        *out++ = product;
    } else {
        const int head = (window & (windows / K - 1)) * K;  // windows / K is a power of 2
#ifdef BLOCKS_AVX_KERNEL
        if constexpr (Quads && Levels == 1) {
            multiplyFour(factors + head, product, out);
            out += K;
            return;
        }
#endif
        if constexpr (Levels == 1 && std::is_same_v<T, double> && K % 2 == 0) {
            const Pair product2 = {product, product};
            for (int c = 0; c < K; c += 2)
                store(out + c, product2 * load<Pair>(factors + head + c));
            out += K;
            return;
        }
        for (int c = 0; c < K; ++c)
            extendDepthFirst<K, Levels - 1, Quads>(factors, windows, product * factors[head + c], head + c, out);
    }
}

// The window products of 1 .. 3 levels depth first.
template <int K, bool Quads, int Levels, typename T>
static void depthFirstProductsOf(const T* factors, int windows, T* out)
{
    for (int b = 0; b < windows; ++b)
        extendDepthFirst<K, Levels, Quads>(factors, windows, factors[b], b, out);
}
template <int K, bool Quads, typename T>
static void depthFirstProducts(const T* factors, int windows, int levels, T* out)
{
    if (levels == 1)
        depthFirstProductsOf<K, Quads, 1>(factors, windows, out);
    else if (levels == 2)
        depthFirstProductsOf<K, Quads, 2>(factors, windows, out);
    else
        depthFirstProductsOf<K, Quads, 3>(factors, windows, out);
}

#ifdef BLOCKS_AVX_KERNEL
template <int K, typename T>
__attribute__((target("avx"), flatten)) static void depthFirstProductsAvx(const T* factors, int windows, int levels,
                                                                          T* out)
{
    depthFirstProducts<K, true>(factors, windows, levels, out);
}
#endif

// k = K where K is not 0; T a double or a Pair (below) of them.
template <int K, typename T>
static void windowProductsOf(const T* factors, int k, int cells, int levels, T* out)
{
    const int windows = power(k, cells);
    if (levels == 0) {
        for (int b = 0; b < windows; ++b)
            out[b] = factors[b];
        return;
    }
    // Two or four states, up to three levels (the programs' graphs and pair maps):
    // depth first.
    if constexpr (K == 2 || K == 4) {
        if (levels <= 3) {
#ifdef BLOCKS_AVX_KERNEL
            if constexpr (K * sizeof(T) == 4 * sizeof(double)) {
                if (haveAvx()) {
                    depthFirstProductsAvx<K>(factors, windows, levels, out);
                    return;
                }
            }
#endif
            depthFirstProducts<K, false>(factors, windows, levels, out);
            return;
        }
    }
    // Else level by level, each from the one before (the first from the factors
    // themselves), the last straight into out.
    const int longest = windows * power(k, levels - 1);
    ProductBuffer<T> odd(levels > 1 ? longest : 0), even(levels > 2 ? longest : 0);
    const T* from = factors;
    for (int j = 1, strings = windows; j <= levels; ++j, strings *= k) {
        T* to = j == levels ? out : j % 2 != 0 ? odd.get() : even.get();
        extendByWindow<K>(from, strings, factors, k, windows, to,
                          [](T product, T factor) { return product * factor; });
        from = to;
    }
}

void windowProducts(const double* factors, int k, int cells, int levels, double* out)
{
    withStates(k, [&](auto K) { windowProductsOf<K>(factors, k, cells, levels, out); });
}

namespace {


// The masks of four lanes for each four bits j of keep: lane i of entry j all ones
// where bit i of j is set. A keep byte (the bits two up) is the offset of its entry.
struct KeepMasks {
    alignas(32) std::int64_t lanes[4 * 16];
};
constexpr KeepMasks makeKeepMasks()
{
    KeepMasks masks{};
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 4; ++i)
            masks.lanes[4 * j + i] = (j >> i & 1) != 0 ? -1 : 0;
    return masks;
}
constexpr KeepMasks keepMasks = makeKeepMasks();

// The masks of the q-th four doubles of the terms: keep holds a byte for each four
// doubles (a schedule's keep bits), or a mask for each double.
inline const std::int64_t* keepQuad(const std::uint8_t* keep, int q) { return keepMasks.lanes + keep[q]; }
inline const std::int64_t* keepQuad(const std::int64_t* keep, int q) { return keep + 4 * q; }
// The masks from that of the d-th double on.
inline const std::int64_t* keepLanes(const std::uint8_t* keep, int d)
{
    return keepQuad(keep, static_cast<int>(static_cast<unsigned>(d) / 4)) + (d & 3);
}
inline const std::int64_t* keepLanes(const std::int64_t* keep, int d) { return keep + d; }

// The partial sums of D / Lanes<V> streams of V each (a step of D doubles), over
// `doubles` doubles of terms, each in place of the last term it adds, a lane starting
// again from its bits cleared where its keep mask is 0. Each vector's lanes are the
// sums of their streams alone, so any V gives the same sums. Where a step is whole
// fours of doubles, the masks of each four are looked up once (one keep byte) and the
// terms addressed from the step's start: in WebAssembly, where the vectors are Pairs,
// this leaves a load, a mask, an add and a store per Pair with the sums in locals.
template <typename V, int D, typename Keep>
__attribute__((always_inline)) inline void sumSteps(double* terms, const Keep* keep, int doubles)
{
    using Mask = typename MaskOf<V>::Type;
    constexpr int L = Lanes<V>;
    // The doubles of one look-up of masks, and the keep entries of four doubles.
    constexpr int Group = D % 4 == 0 ? 4 : D;
    constexpr int KeepOfFour = std::is_same_v<Keep, std::uint8_t> ? 1 : 4;
    V sum[D / L] = {};
    const Keep* stepKeep = keep;
    for (int at = 0; at < doubles; at += D, stepKeep += D / 4 * KeepOfFour) {
        double* step = terms + at;
        for (int g = 0; g < D; g += Group) {
            const std::int64_t* kept = D % 4 == 0 ? keepQuad(stepKeep, g / 4) : keepLanes(keep, at + g);
            for (int i = 0; i < Group; i += L) {
                V& s = sum[(g + i) / L];
                s = reinterpret_cast<V>(reinterpret_cast<Mask>(s) & load<Mask>(kept + i)) + load<V>(step + g + i);
                store(step + g + i, s);
            }
        }
    }
}

#ifdef BLOCKS_AVX_KERNEL
// Four doubles side by side, for the AVX kernels.
using Quad = double __attribute__((vector_size(32)));

// divideTerms where each prefix has four quotients: four states of one point (L = 1
// double a value) or two states of two points (L = 2, Pairs). One AVX division makes
// all four; each lane is the division of that term alone, as in divideTerms. Chosen:
// the prefixes are chosen[0 .. prefixes - 1], else 0 .. prefixes - 1.
template <int L, bool Chosen, typename Choose>
__attribute__((target("avx"))) void divideFourAtOnce(int prefixes, const int* chosen, const double* weight,
                                                     const double* P, int heads, const double* d, int denominators,
                                                     const int* place, double* terms, Choose choose)
{
    constexpr int Cells = 4 / L;
    // Two prefixes a round: the three counts are powers of 2, each at least 2 (order
    // n >= 2), so x + 1 takes the window and denominator after those of an even x.
    for (int pair = 0; pair < prefixes; pair += 2)
#pragma GCC unroll 2
        for (int i = pair; i < pair + 2; ++i) {
            if (Chosen && i == prefixes)
                break;
            const int x = Chosen ? chosen[i] : i;
            const int head = Chosen ? x & (heads - 1) : (pair & (heads - 1)) + (x - pair);
            const int y = Chosen ? x & (denominators - 1) : (pair & (denominators - 1)) + (x - pair);
            const double* prefix = weight + L * x;
            const double* under = d + L * y;
            const Quad prefixes4 = L == 1 ? Quad{prefix[0], prefix[0], prefix[0], prefix[0]}
                                          : Quad{prefix[0], prefix[L - 1], prefix[0], prefix[L - 1]};
            const Quad under4 = L == 1 ? Quad{under[0], under[0], under[0], under[0]}
                                       : Quad{under[0], under[L - 1], under[0], under[L - 1]};
            const Quad product = prefixes4 * load<Quad>(P + 4 * head);
            const Quad quotient = choose(product, under4, product / under4);
            const int* at = place + x * Cells;
            double lanes[4];
            store(lanes, quotient);
            for (int c = 0; c < Cells; ++c)
                std::memcpy(terms + L * at[c], lanes + L * c, sizeof(double) * L);
        }
}

using QuadMask = std::int64_t __attribute__((vector_size(32)));
template <>
struct MaskOf<Quad> {
    using Type = QuadMask;
};

// sumStreams where a step holds D doubles, D a multiple of 4: D / 4 Quads side by side.
template <int D, typename Keep>
__attribute__((target("avx"))) void sumQuads(double* terms, const Keep* keep, int doubles)
{
    sumSteps<Quad, D>(terms, keep, doubles);
}

template <typename T>
__attribute__((always_inline)) inline void multiplyFour(const T* factors, T product, T* out)
{
    const double* p = reinterpret_cast<const double*>(&product);
    const Quad product4 = Lanes<T> == 1 ? Quad{p[0], p[0], p[0], p[0]} : Quad{p[0], p[1], p[0], p[1]};
    store(reinterpret_cast<double*>(out), product4 * load<Quad>(factors));
}

bool avxAllowed = true;

bool haveAvx()
{
    static const bool avx = cpuHasAvx();
    return avx && avxAllowed;
}
#endif

// The terms of prefix x's extended blocks x k + c, c = 0 .. cells - 1: its weight times
// each of the last block's P, divided by its denominator as choose decides, each
// stored at its place.
template <int K, typename T, typename Choose>
__attribute__((always_inline)) inline void divideOne(int cells, T prefix, const T* last, T under, const int* at,
                                                     double* terms, Choose choose)
{
    if constexpr (std::is_same_v<T, double> && K > 0 && K % 2 == 0) {
        const Pair prefixes2 = {prefix, prefix}, under2 = {under, under};
        for (int c = 0; c < K; c += 2) {
            const Pair product = prefixes2 * load<Pair>(last + c);
            const Pair quotient = choose(product, under2, product / under2);
            storeLanes(terms + at[c], terms + at[c + 1], quotient);
        }
    } else {
        for (int c = 0; c < cells; ++c) {
            const T product = prefix * last[c];
            store(terms + Lanes<T> * at[c], choose(product, under, product / under));
        }
    }
}

// The terms of the extended blocks x k + c (k = K where K is not 0): the weight over
// the first w - 1 blocks, weight[x], times the last block's P, divided by the
// denominator of cells 1 .. n + w - 3 (the last n + w - 3 cells of x) as
// choose(weight, denominator, quotient) decides; each stored at its place. The
// windows of the last block begin at x mod heads, the denominators at x mod
// denominators. x runs over 0 .. prefixes - 1, or where `chosen` is not null (K 2 or
// 4 only) over chosen[0 .. prefixes - 1]. Doubles with an even K go two blocks at a time.
template <int K, typename T, typename Choose>
void divideTerms(int k, int prefixes, const int* chosen, const T* weight, const T* P, int heads, const T* d,
                 int denominators, const int* place, double* terms, Choose choose)
{
    const int cells = K > 0 ? K : k;
#ifdef BLOCKS_AVX_KERNEL
    if constexpr (K * Lanes<T> == 4) {
        if (haveAvx()) {
            const auto divide =
                chosen ? divideFourAtOnce<Lanes<T>, true, Choose> : divideFourAtOnce<Lanes<T>, false, Choose>;
            divide(prefixes, chosen, reinterpret_cast<const double*>(weight), reinterpret_cast<const double*>(P),
                   heads, reinterpret_cast<const double*>(d), denominators, place, terms, choose);
            return;
        }
    }
#endif
    if constexpr (K == 2 || K == 4) {
        // Both counts are powers of 2: x mod them is a mask.
        if (chosen) {
            for (int i = 0; i < prefixes; ++i) {
                const int x = chosen[i];
                divideOne<K>(cells, weight[x], P + (x & (heads - 1)) * cells, d[x & (denominators - 1)],
                             place + x * cells, terms, choose);
            }
            return;
        }
    }
    // Runs of prefixes whose windows and denominators both follow on: heads and
    // denominators are powers of k, so the smaller divides the larger, and both divide
    // the number of prefixes.
    const int run = std::min(heads, denominators);
    for (int start = 0; start < prefixes; start += run) {
        const T* prefix = weight + start;
        const T* last = P + start % heads * cells;
        const T* under = d + start % denominators;
        const int* at = place + start * cells;
        for (int j = 0; j < run; ++j, last += cells, at += cells)
            divideOne<K>(cells, prefix[j], last, under[j], at, terms, choose);
    }
}

// The partial sums of S streams over `places` terms, each in place of the last term it
// adds, a sum starting again from its bits cleared (+0.0) where its keep bit is 0
// (keep as keepLanes reads it). Doubles go two streams side by side.
template <int S, typename T, typename Keep>
void sumStreams(double* terms, const Keep* keep, int places)
{
#ifdef BLOCKS_AVX_KERNEL
    if constexpr (S * Lanes<T> % 4 == 0) {
        if (haveAvx()) {
            sumQuads<S * Lanes<T>>(terms, keep, places * Lanes<T>);
            return;
        }
    }
#endif
    if constexpr (S == 1) {
        // One stream where one image takes most terms: its sums one after another, the
        // chain of additions not lengthened by the keep masks.
        // The masks four doubles at a time, so 4 / Lanes places.
        T sum{};
        for (int q = 0, i = 0; i < places; ++q) {
            const std::int64_t* kept = keepQuad(keep, q);
            for (int c = 0; c < 4 / Lanes<T> && i < places; ++c, ++i) {
                if (kept[Lanes<T> * c] == 0)
                    sum = T{};
                sum = sum + load<T>(terms + Lanes<T> * i);
                store(terms + Lanes<T> * i, sum);
            }
        }
    } else {
        sumSteps<Pair, S * Lanes<T>>(terms, keep, places * Lanes<T>);
    }
}

// The maps' buffers, kept for the program (one map at a time uses them): a plan made
// afresh, as by the first command under a rule, finds their pages mapped and touched
// (the order-5 chart's terms were some 130 kB of a plan's own, mapped afresh for every
// new plan), and a map allocates no products. terms: a double per place of the schedule
// (two for the pair maps; a schedule's padding holds what was there before, its sums
// are never read); the weights and denominators of the maps of one point.
struct MapWorkspace {
    std::vector<double> terms, weights, denominators;
};
MapWorkspace& mapWorkspace()
{
    static MapWorkspace workspace;
    return workspace;
}
// buffer grown to at least `doubles` if need be (what it held is not kept).
double* atLeast(std::vector<double>& buffer, std::size_t doubles)
{
    if (buffer.size() < doubles) {
        buffer.clear();
        buffer.resize(doubles);
    }
    return buffer.data();
}
// Room for `count` products of a map: for one point in `buffer`, for two (the pair
// maps, a few values) in `here`.
template <typename T>
T* productsIn(std::vector<double>& buffer, ProductBuffer<T>& here, int count)
{
    if constexpr (Lanes<T> == 1)
        return atLeast(buffer, static_cast<std::size_t>(count));
    else
        return here.get();
}

// The terms of every extended block: the product of P over its w n-blocks, divided
// by that of m over its w - 1 interior (n - 1)-blocks as divide(weight, denominator)
// decides (order n >= 2); then Q[b] is the sum of the terms of the extended blocks of
// image b, in index order, from 0.0. The denominators are `given` where that is not
// null (made as they would be from m). terms is the maps' workspace, keep the plan's
// keep bits for T.
template <int K, typename T, typename Keep, typename Divide>
void sumTermsOf(const BlockMapPlan& plan, const SumSchedule& sums, const std::vector<int>* chosen, const T* P,
                const T* m, const T* given, T* Q, double* terms, const Keep* keep, Divide divide)
{
    const int k = plan.k, n = plan.n, w = plan.w;
    const int extended = plan.extended;
    const int nBlocks = static_cast<int>(sums.last.size());
    // The weights over the first w - 1 blocks, one per string of n + w - 2 cells; the
    // last block's factor follows with the division.
    const int prefixes = extended / k;
    MapWorkspace& workspace = mapWorkspace();
    ProductBuffer<T> weightHere(Lanes<T> == 1 ? 0 : prefixes);
    T* weight = productsIn(workspace.weights, weightHere, prefixes);
    windowProductsOf<K>(P, k, n, w - 2, weight);
    // The terms in the order the sums take them.
    if (n >= 2) {
        const int denominators = prefixes / k;  // k^(n + w - 3)
        ProductBuffer<T> denominatorHere(Lanes<T> == 1 || given ? 0 : denominators);
        const T* denominator = given;
        if (!given) {
            T* made = productsIn(workspace.denominators, denominatorHere, denominators);
            windowProductsOf<K>(m, k, n - 1, w - 2, made);
            denominator = made;
        }
        divideTerms<K>(k, chosen ? static_cast<int>(chosen->size()) : prefixes, chosen ? chosen->data() : nullptr,
                       weight, P, nBlocks / k, denominator, denominators, sums.place.data(), terms, divide);
    } else {
        ProductBuffer<T> product(extended);
        extendByWindow<K>(weight, prefixes, P, k, nBlocks, product.get(),
                          [](T weightNow, T factor) { return weightNow * factor; });
        for (int e = 0; e < extended; ++e)
            store(terms + Lanes<T> * sums.place[static_cast<std::size_t>(e)], product.get()[e]);
    }
    const int places = sums.places;
    if (sums.streams == 1)
        sumStreams<1, T>(terms, keep, places);
    else if (sums.streams == 2)
        sumStreams<2, T>(terms, keep, places);
    else if (sums.streams == 4)
        sumStreams<4, T>(terms, keep, places);
    else if (sums.streams == 8)
        sumStreams<8, T>(terms, keep, places);
    else if constexpr (Lanes<T> == 1)
        sumStreams<16, T>(terms, keep, places);
    for (int b = 0; b < nBlocks; ++b) {
        const int last = sums.last[static_cast<std::size_t>(b)];
        Q[b] = last < 0 ? T{} : load<T>(terms + Lanes<T> * last);
    }
}

// The map of one point over every image block, or that of two points (a pair map) over
// image blocks 1 0 and 1 1.
template <typename T, typename Divide>
void sumTerms(const BlockMapPlan& plan, const T* P, const T* m, const T* given, T* Q, Divide divide)
{
    constexpr bool One = std::is_same_v<T, double>;
    const SumSchedule& sums = One ? plan.sums : plan.pairSums;
    double* terms = atLeast(mapWorkspace().terms, static_cast<std::size_t>(sums.places * Lanes<T>));
    const std::vector<int>* chosen = One ? nullptr : &plan.pairPrefixes;
    withStates(plan.k, [&](auto K) {
        if constexpr (One)
            sumTermsOf<K>(plan, sums, chosen, P, m, given, Q, terms, sums.keep.data(), divide);
        else
            sumTermsOf<K>(plan, sums, chosen, P, m, given, Q, terms, plan.pairKeep.data(), divide);
    });
}

// The pair map at one point or at two side by side.
// The pair map's marginals at x.
template <typename T>
void pairMarginals(T x, T (&m)[2])
{
    m[0] = 1 - x;
    m[1] = x;
}

// The pair map at one point or at two side by side; the denominators `given` where
// that is not null.
template <typename T>
void pairMapOf(const BlockMapPlan& plan, T x, T y, const T* given, T& imageX, T& imageY)
{
    const T P[4] = {y + (1 - 2 * x), x - y, x - y, y};
    T m[2];
    pairMarginals(x, m);
    T Q[4];
    sumTerms(plan, P, m, given, Q, [](auto, auto denominator, auto quotient) {
        return select(denominator > 0.00001, quotient, decltype(quotient){});
    });
    imageX = Q[2] + Q[3];
    imageY = Q[3];
}

}  // namespace

bool allowBlockMapAvx(bool allowed)
{
#ifdef BLOCKS_AVX_KERNEL
    const bool before = avxAllowed;
    avxAllowed = allowed;
    return before;
#else
    return allowed;
#endif
}

// The maps stay out of line: the charts and the pair graph that call them poll the
// keyboard, so the browser build instruments them for Asyncify, and inlined
// (whole-program optimisation) this arithmetic would run in an instrumented function.
OUT_OF_LINE void applyBlockMap(const BlockMapPlan& plan, const BlockDistribution& P, BlockDistribution& Q)
{
    Q.resize(P.size());
    const BlockDistribution m = plan.n >= 2 ? leadingMarginal(P, plan.k, plan.n, plan.n - 1) : BlockDistribution();
    // A weight of exactly 0.0 is kept as it is (the quotient is formed either way).
    sumTerms(plan, P.data(), m.data(), static_cast<const double*>(nullptr), Q.data(),
             [](auto weight, auto, auto quotient) { return select(weight != 0.0, quotient, weight); });
}

BlockDistribution blockMap(const StepRule& rule, const BlockDistribution& P, int n)
{
    BlockDistribution Q;
    applyBlockMap(planBlockMap(rule, n), P, Q);
    return Q;
}

OUT_OF_LINE PairPoint pairMap(const BlockMapPlan& plan, double x, double y)
{
    PairPoint image;
    pairMapOf(plan, x, y, static_cast<const double*>(nullptr), image.x, image.y);
    return image;
}

PairDenominators pairDenominators(const BlockMapPlan& plan, const double (&x)[2])
{
    Pair m[2];
    pairMarginals(Pair{x[0], x[1]}, m);
    const int count = plan.extended / 4;  // 2^(w - 1)
    PairDenominators denominators;
    ProductBuffer<Pair> products(count);
    windowProductsOf<2>(m, 2, 1, plan.w - 2, products.get());  // the pair map's two states
    std::memcpy(denominators.pairs, products.get(), sizeof(Pair) * static_cast<std::size_t>(count));
    return denominators;
}

OUT_OF_LINE void pairMaps(const BlockMapPlan& plan, const double (&x)[2], const double (&y)[2],
                          const PairDenominators& denominators, PairPoint (&images)[2])
{
    Pair imageX, imageY;
    const Pair* given = reinterpret_cast<const Pair*>(denominators.pairs);
    pairMapOf(plan, Pair{x[0], x[1]}, Pair{y[0], y[1]}, given, imageX, imageY);
    images[0] = {imageX[0], imageY[0]};
    images[1] = {imageX[1], imageY[1]};
}
