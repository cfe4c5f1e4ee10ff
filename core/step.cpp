#include "step.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#define TORV_VECTOR_STEP 1
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#define TORV_VECTOR_STEP 1
#endif

#include "bytes.h"
#include "cpu.h"
#include "out_of_line.h"
#include "tables.h"

// Entries of the table of a rule of k states over neighbourhoods of n cells.
static constexpr int ruleEntries(int k, int n, bool bySum)
{
    if (bySum)
        return (k - 1) * n + 1;
    int entries = 1;
    for (int i = 0; i < n; ++i)
        entries *= k;
    return entries;
}

int stepRuleEntries(int k, int r, bool bySum) { return ruleEntries(k, 2 * r + 1, bySum); }

int neighbourhoodNext(const StepRule& rule, int index)
{
    if (!rule.bySum)
        return rule.next[static_cast<std::size_t>(index)];
    int sum = 0;
    for (int j = 0; j < 2 * rule.r + 1; ++j, index /= rule.k)
        sum += index % rule.k;
    return rule.next[static_cast<std::size_t>(sum)];
}

namespace {

// The step works on pairs of cells: the n + 1 cells that cover two neighbouring
// neighbourhoods select one entry of a pair table that holds both new states, so each
// look-up and each store yields two cells. For a rule evolved by sums the index is
// (first cell, sum of the n - 1 shared cells, last cell).
constexpr int MaxRadius = 3;
constexpr int MaxPairEntries = 4 * 19 * 4;  // k = 4, n = 7 by sums; k^(n+1) <= 256 for complete rules

template <int Cells, bool BySum, int K>
constexpr int pairEntries()
{
    int entries = K * K;
    if (BySum)
        return entries * ((K - 1) * (Cells - 1) + 1);
    for (int i = 1; i < Cells; ++i)
        entries *= K;
    return entries;
}

template <int Cells, bool BySum, int K>
constexpr bool hasPairTable()
{
    return pairEntries<Cells, BySum, K>() <= MaxPairEntries;
}

// Calls f(cells, bySum, k) with each as a compile-time constant where the rule is one
// the paired step handles (k 2..4, r 1..3); returns false for any other rule.
template <class F>
bool withRuleConstants(const StepRule& rule, F f)
{
    if (rule.k < 2 || rule.k > 4 || rule.r < 1 || rule.r > MaxRadius)
        return false;
    const auto byRadius = [&](auto bySum, auto k) {
        switch (rule.r) {
        case 1:
            f(std::integral_constant<int, 3>{}, bySum, k);
            break;
        case 2:
            f(std::integral_constant<int, 5>{}, bySum, k);
            break;
        default:
            f(std::integral_constant<int, 7>{}, bySum, k);
            break;
        }
    };
    const auto byStates = [&](auto bySum) {
        switch (rule.k) {
        case 2:
            byRadius(bySum, std::integral_constant<int, 2>{});
            break;
        case 3:
            byRadius(bySum, std::integral_constant<int, 3>{});
            break;
        default:
            byRadius(bySum, std::integral_constant<int, 4>{});
            break;
        }
    };
    if (rule.bySum)
        byStates(std::true_type{});
    else
        byStates(std::false_type{});
    return true;
}

inline std::uint32_t packPair(std::int16_t left, std::int16_t right)
{
    return static_cast<std::uint16_t>(left) | static_cast<std::uint32_t>(static_cast<std::uint16_t>(right)) << 16;
}

template <int Cells, bool BySum, int K>
void buildPairTable(StepRule& rule)
{
    if constexpr (hasPairTable<Cells, BySum, K>()) {
        const std::int16_t* table = rule.next.data();
        rule.pairs.assign(static_cast<std::size_t>(pairEntries<Cells, BySum, K>()), 0);
        if (BySum) {
            constexpr int Sums = (K - 1) * (Cells - 1) + 1;
            for (int a = 0; a < K; ++a)
                for (int m = 0; m < Sums; ++m)
                    for (int b = 0; b < K; ++b)
                        rule.pairs[static_cast<std::size_t>((a * Sums + m) * K + b)] =
                            packPair(table[a + m], table[m + b]);
        } else {
            constexpr int Entries = pairEntries<Cells, BySum, K>() / K;
            for (int p = 0; p < Entries * K; ++p)
                rule.pairs[static_cast<std::size_t>(p)] = packPair(table[p / K], table[p % Entries]);
        }
    }
}

// The ring unrolled: cell i of the line at position i + r, the r cells of each end
// copied beyond the other, every state outside 0..k-1 read as 0.
template <int K, class Cell>
void unrollRing(const Cell* cells, int r, std::uint8_t* padded)
{
    for (int i = 0; i < LineCells; ++i)
        padded[r + i] = static_cast<std::uint8_t>(cellState(cells[i], K));
    for (int j = 0; j < r; ++j) {
        padded[j] = padded[LineCells + j];
        padded[LineCells + r + j] = padded[r + j];
    }
}

// The pair table for lines of Cell: both next states in the cells' own width.
inline const std::uint32_t* pairTable(const StepRule& rule, const std::int16_t*) { return rule.pairs.data(); }
inline const std::uint16_t* pairTable(const StepRule& rule, const std::uint8_t*) { return rule.bytePairs.data(); }

// The whole old line is unrolled before any cell is written: the ring is the old
// generation and the line receives the new one, so the update is synchronous. The
// pair indices are computed each on its own, so that loop vectorises; the look-ups
// follow in a second pass.
template <int Cells, bool BySum, int K, class Cell>
void stepPairs(const StepRule& rule, Cell* __restrict cells)
{
    if constexpr (hasPairTable<Cells, BySum, K>()) {
        constexpr int Sums = (K - 1) * (Cells - 1) + 1;
        const auto* __restrict pair = pairTable(rule, cells);
        std::uint8_t padded[LineCells + 2 * MaxRadius];
        std::uint16_t index[LineCells / 2];
        unrollRing<K>(cells, Cells / 2, padded);
        for (int j = 0; j < LineCells / 2; ++j) {
            // 16-bit arithmetic throughout (every index is below MaxPairEntries), so
            // the loop vectorises on 16-bit lanes.
            const std::uint8_t* w = padded + 2 * j;
            std::uint16_t value = 0;
            if (BySum) {
                std::uint16_t shared = 0;
                for (int o = 1; o < Cells; ++o)
                    shared = static_cast<std::uint16_t>(shared + w[o]);
                value = static_cast<std::uint16_t>((w[0] * Sums + shared) * K + w[Cells]);
            } else {
                for (int o = 0; o <= Cells; ++o)
                    value = static_cast<std::uint16_t>(value * K + w[o]);
            }
            index[j] = value;
        }
        for (int j = 0; j < LineCells / 2; ++j)
            std::memcpy(cells + 2 * j, &pair[index[j]], sizeof *pair);
    }
}

// The step of a line of bytes works on four cells where the table stays small: the
// n + 3 cells that cover four neighbouring neighbourhoods, read as a base-k number
// (leftmost most significant, for either kind of rule), select four new states at
// once. Two states only, r = 1 and 2 (at most 256 entries, the n + 3 cells one byte of
// bits): for r = 3 the timed screens were no faster than with the pairs, and for three
// states, r = 1 (729 entries), the quads took no fewer instructions.
template <int Cells, int K>
constexpr int quadEntries()
{
    int entries = 1;
    for (int i = 0; i < Cells + 3; ++i)
        entries *= K;
    return entries;
}

template <int Cells, int K>
constexpr bool hasQuadTable()
{
    return K == 2 && Cells + 3 <= 8;
}

static_assert(LineCells % 4 == 0, "the quad step covers the line in fours");

template <int Cells, int K>
void buildQuadTable(StepRule& rule)
{
    if constexpr (hasQuadTable<Cells, K>()) {
        constexpr int Entries = quadEntries<Cells, K>();
        constexpr int Neighbourhoods = quadEntries<Cells - 3, K>();
        rule.byteQuads.assign(static_cast<std::size_t>(Entries), 0);
        for (int q = 0; q < Entries; ++q) {
            // Neighbourhood t (t = 0 leftmost) is digits t..t+n-1 of q from the left.
            std::uint8_t states[4];
            for (int t = 0, shift = K * K * K; t < 4; ++t, shift /= K)
                states[t] = static_cast<std::uint8_t>(neighbourhoodNext(rule, q / shift % Neighbourhoods));
            std::memcpy(&rule.byteQuads[static_cast<std::size_t>(q)], states, sizeof states);
        }
    }
}

// The cells w[0..7] (states 0 and 1) as the bits of one byte, w[0] the most
// significant: the multiply moves bit 0 of byte i to bit 63 - i, with no carries
// since the eight products land in distinct bits.
inline unsigned packEightBits(const std::uint8_t* w)
{
    return static_cast<unsigned>((loadWord(w) * 0x8040201008040201ULL) >> 56);
}

// As stepPairs, four cells per look-up, for lines of bytes: the n + 3 cells of a quad
// read as bits by packEightBits, the index and the look-up in one pass.
template <int Cells, int K>
void stepQuads(const StepRule& rule, std::uint8_t* __restrict cells)
{
    if constexpr (hasQuadTable<Cells, K>()) {
        constexpr int Bits = Cells + 3;
        const std::uint32_t* __restrict quad = rule.byteQuads.data();
        // Slack beyond the ring for the eight cells read at the last quad.
        std::uint8_t padded[LineCells + 16] = {};
        unrollRing<K>(cells, Cells / 2, padded);
        for (int j = 0; j < LineCells / 4; ++j) {
            const std::uint8_t* w = padded + 4 * j;
            const unsigned value = packEightBits(w) >> (8 - Bits);
            std::memcpy(cells + 4 * j, &quad[value], sizeof *quad);
        }
    }
}

// The vector step: 16 or 32 cells a register, each cell's neighbourhood index (base-k
// digits or sum) computed in its own byte, the new states looked up a register at a
// time with pshufb in `StepRule::shuffles`. Rules whose index stays below 256 (complete
// rules of at most 256 entries and every rule by sums); complete two-state rules of
// 32 entries and more (r = 2, 3) look up a bit per cell, the whole table in one
// register, and complete four-state rules of r = 1 two bits per cell, also in one
// register (see shufflesStateBits).
template <int Cells, bool BySum, int K>
constexpr int shuffleEntries()
{
    return ruleEntries(K, Cells, BySum);
}

template <int Cells, bool BySum, int K>
constexpr bool shufflesBits()
{
    return !BySum && K == 2 && shuffleEntries<Cells, BySum, K>() >= 32;
}

// Complete four-state rules of r = 1 (64 entries, four registers of states) look up
// both bits of the new state in one register instead: byte 4a + b holds the states of
// neighbourhoods (a, b, c) for c = 0..3, the low bit of each at bit c and the high bit
// at bit 4 + c. One look-up by the first two cells and one mask by the last take the
// place of four look-ups and the index's third digit.
template <int Cells, bool BySum, int K>
constexpr bool shufflesStateBits()
{
    return !BySum && K == 4 && Cells == 3;
}

template <int Cells, bool BySum, int K>
constexpr bool hasShuffles()
{
    return shuffleEntries<Cells, BySum, K>() <= 256;
}

template <int Cells, bool BySum, int K>
void buildShuffles(StepRule& rule)
{
    if constexpr (hasShuffles<Cells, BySum, K>()) {
        constexpr int Entries = shuffleEntries<Cells, BySum, K>();
        if (shufflesBits<Cells, BySum, K>()) {
            rule.shuffles.assign(16, 0);
            for (int e = 0; e < Entries; ++e)
                rule.shuffles[static_cast<std::size_t>(e / 8)] |=
                    static_cast<std::uint8_t>(rule.next[static_cast<std::size_t>(e)] << (e % 8));
        } else if (shufflesStateBits<Cells, BySum, K>()) {
            rule.shuffles.assign(16, 0);
            for (int e = 0; e < Entries; ++e) {
                const int state = rule.next[static_cast<std::size_t>(e)];
                rule.shuffles[static_cast<std::size_t>(e / 4)] |=
                    static_cast<std::uint8_t>(((state & 1) | (state >> 1) << 4) << (e % 4));
            }
        } else {
            rule.shuffles.assign(static_cast<std::size_t>((Entries + 15) / 16 * 16), 0);
            for (int e = 0; e < Entries; ++e)
                rule.shuffles[static_cast<std::size_t>(e)] =
                    static_cast<std::uint8_t>(rule.next[static_cast<std::size_t>(e)]);
        }
    }
}

#if defined(__x86_64__)

// The kernels below pass 32-byte registers by value between functions that are all
// inlined into the AVX2 entry points, so the ABI the warning is about never applies.
// (Not popped: GCC warns where it emits the templates, at the end of the file.)
#pragma GCC diagnostic ignored "-Wpsabi"

// The vector step in registers of 16 bytes (SSSE3) or 32 (AVX2, two lanes of 16 that
// pshufb and palignr treat each on its own): the same operations under one name for
// both, so that one kernel serves either width. The kernels are flattened into entry
// points compiled for their instruction set, which inlines these.
struct Ssse3 {
    using V = __m128i;
    static constexpr int Width = 16;
    __attribute__((target("ssse3"))) static V load(const std::uint8_t* p)
    {
        return _mm_loadu_si128(reinterpret_cast<const V*>(p));
    }
    __attribute__((target("ssse3"))) static void store(std::uint8_t* p, V v)
    {
        _mm_storeu_si128(reinterpret_cast<V*>(p), v);
    }
    // 16 entries of the table, in every lane.
    __attribute__((target("ssse3"))) static V table(const std::uint8_t* p) { return load(p); }
    __attribute__((target("ssse3"))) static V splat(int byte) { return _mm_set1_epi8(static_cast<char>(byte)); }
    __attribute__((target("ssse3"))) static V add(V a, V b) { return _mm_add_epi8(a, b); }
    __attribute__((target("ssse3"))) static V sub(V a, V b) { return _mm_sub_epi8(a, b); }
    __attribute__((target("ssse3"))) static V addSaturated(V a, V b) { return _mm_adds_epu8(a, b); }
    __attribute__((target("ssse3"))) static V subSaturated(V a, V b) { return _mm_subs_epu8(a, b); }
    __attribute__((target("ssse3"))) static V equal(V a, V b) { return _mm_cmpeq_epi8(a, b); }
    __attribute__((target("ssse3"))) static V both(V a, V b) { return _mm_and_si128(a, b); }
    __attribute__((target("ssse3"))) static V either(V a, V b) { return _mm_or_si128(a, b); }
    __attribute__((target("ssse3"))) static V least(V a, V b) { return _mm_min_epu8(a, b); }
    __attribute__((target("ssse3"))) static V twice(V a) { return add(a, a); }
    __attribute__((target("ssse3"))) static V times4(V a) { return _mm_slli_epi16(a, 2); }
    __attribute__((target("ssse3"))) static V shuffle(V table, V index) { return _mm_shuffle_epi8(table, index); }
    // The entries of a table register at index - 16c for the indices in it, 0 for the
    // others: plus 0x70 with saturation keeps the low four bits of the indices in it
    // and sets the top bit (pshufb's zero) for all others.
    __attribute__((target("ssse3"))) static V chunk(V table, V offsetIndex)
    {
        return shuffle(table, addSaturated(offsetIndex, splat(0x70)));
    }
    // The cells `Offset` places from those of `cur` (-16 < Offset < 16).
    template <int Offset>
    __attribute__((target("ssse3"))) static V shifted(V prev, V cur, V next)
    {
        if constexpr (Offset < 0)
            return _mm_alignr_epi8(cur, prev, 16 + Offset);
        else if constexpr (Offset > 0)
            return _mm_alignr_epi8(next, cur, Offset);
        else
            return cur;
    }
};

struct Avx2 {
    using V = __m256i;
    static constexpr int Width = 32;
    __attribute__((target("avx2"))) static V load(const std::uint8_t* p)
    {
        return _mm256_loadu_si256(reinterpret_cast<const V*>(p));
    }
    __attribute__((target("avx2"))) static void store(std::uint8_t* p, V v)
    {
        _mm256_storeu_si256(reinterpret_cast<V*>(p), v);
    }
    __attribute__((target("avx2"))) static V table(const std::uint8_t* p)
    {
        return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    }
    __attribute__((target("avx2"))) static V splat(int byte) { return _mm256_set1_epi8(static_cast<char>(byte)); }
    __attribute__((target("avx2"))) static V add(V a, V b) { return _mm256_add_epi8(a, b); }
    __attribute__((target("avx2"))) static V sub(V a, V b) { return _mm256_sub_epi8(a, b); }
    __attribute__((target("avx2"))) static V addSaturated(V a, V b) { return _mm256_adds_epu8(a, b); }
    __attribute__((target("avx2"))) static V subSaturated(V a, V b) { return _mm256_subs_epu8(a, b); }
    __attribute__((target("avx2"))) static V equal(V a, V b) { return _mm256_cmpeq_epi8(a, b); }
    __attribute__((target("avx2"))) static V both(V a, V b) { return _mm256_and_si256(a, b); }
    __attribute__((target("avx2"))) static V either(V a, V b) { return _mm256_or_si256(a, b); }
    __attribute__((target("avx2"))) static V least(V a, V b) { return _mm256_min_epu8(a, b); }
    __attribute__((target("avx2"))) static V twice(V a) { return add(a, a); }
    __attribute__((target("avx2"))) static V times4(V a) { return _mm256_slli_epi16(a, 2); }
    __attribute__((target("avx2"))) static V shuffle(V table, V index) { return _mm256_shuffle_epi8(table, index); }
    __attribute__((target("avx2"))) static V chunk(V table, V offsetIndex)
    {
        return shuffle(table, addSaturated(offsetIndex, splat(0x70)));
    }
    // palignr shifts each lane on its own: the lane pairs that straddle the registers
    // (the high lane before with the low lane of `cur`, the high lane of `cur` with
    // the low one after) supply the bytes that cross from one lane to the other.
    template <int Offset>
    __attribute__((target("avx2"))) static V shifted(V prev, V cur, V next)
    {
        if constexpr (Offset < 0)
            return _mm256_alignr_epi8(cur, _mm256_permute2x128_si256(prev, cur, 0x21), 16 + Offset);
        else if constexpr (Offset > 0)
            return _mm256_alignr_epi8(_mm256_permute2x128_si256(cur, next, 0x21), cur, Offset);
        else
            return cur;
    }
};

#endif

#if defined(__wasm_simd128__)

// WebAssembly's 128-bit vectors under the names of Ssse3, for the same kernels.
struct Simd128 {
    using V = v128_t;
    static constexpr int Width = 16;
    static V load(const std::uint8_t* p) { return wasm_v128_load(p); }
    static void store(std::uint8_t* p, V v) { wasm_v128_store(p, v); }
    static V table(const std::uint8_t* p) { return load(p); }
    static V splat(int byte) { return wasm_i8x16_splat(static_cast<std::int8_t>(byte)); }
    static V add(V a, V b) { return wasm_i8x16_add(a, b); }
    static V sub(V a, V b) { return wasm_i8x16_sub(a, b); }
    static V addSaturated(V a, V b) { return wasm_u8x16_add_sat(a, b); }
    static V subSaturated(V a, V b) { return wasm_u8x16_sub_sat(a, b); }
    static V equal(V a, V b) { return wasm_i8x16_eq(a, b); }
    static V both(V a, V b) { return wasm_v128_and(a, b); }
    static V either(V a, V b) { return wasm_v128_or(a, b); }
    static V least(V a, V b) { return wasm_u8x16_min(a, b); }
    // A shift of 16-bit lanes (every index doubled is below 256: no bit leaves its
    // byte). As a+a of bytes the compiler would make 3a of withDigit a multiply of
    // bytes, which WebAssembly lacks and which it then makes lane by lane.
    static V twice(V a) { return wasm_i16x8_shl(a, 1); }
    static V times4(V a) { return wasm_i16x8_shl(a, 2); }
    // Every index that the kernels shuffle by is below 16, where swizzle and pshufb
    // agree.
    static V shuffle(V table, V index) { return wasm_i8x16_swizzle(table, index); }
    // The swizzle gives 0 for every index from 16 up, so the indices below 16c, which
    // wrap round to 240 and more, and those beyond the register's 16 both give 0.
    static V chunk(V table, V offsetIndex) { return wasm_i8x16_swizzle(table, offsetIndex); }
    // The cells `Offset` places from those of `cur` (-16 < Offset < 16): one shuffle of
    // the two registers they lie in.
    template <int Offset>
    static V shifted(V prev, V cur, V next)
    {
        if constexpr (Offset < 0)
            return bytesFrom<16 + Offset>(prev, cur, std::make_integer_sequence<int, 16>{});
        else if constexpr (Offset > 0)
            return bytesFrom<Offset>(cur, next, std::make_integer_sequence<int, 16>{});
        else
            return cur;
    }
    // Bytes First .. First + 15 of a followed by b.
    template <int First, int... Lanes>
    static V bytesFrom(V a, V b, std::integer_sequence<int, Lanes...>)
    {
        using Bytes = std::int8_t __attribute__((vector_size(16)));
        return reinterpret_cast<V>(
            __builtin_shufflevector(reinterpret_cast<Bytes>(a), reinterpret_cast<Bytes>(b), (First + Lanes)...));
    }
};

#endif

#if defined(TORV_VECTOR_STEP)

// The bit of each position 0..7 of a byte, for the look-ups in tables of bits.
alignas(16) constexpr std::uint8_t bitValues[16] = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
// Both bits of each state 0..3 of a byte of states (shufflesStateBits), by its place.
alignas(16) constexpr std::uint8_t stateBitValues[16] = {0x11, 0x22, 0x44, 0x88, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

static_assert(LineCells % 32 == 0, "the vector step covers the line in whole registers");

// The index so far with one more cell: one more digit, or one more term of the sum.
template <class W, bool BySum, int K>
typename W::V withDigit(typename W::V index, typename W::V cell)
{
    if (BySum)
        return W::add(index, cell);
    if (K == 2)
        return W::add(W::twice(index), cell);
    if (K == 3)
        return W::add(W::add(index, W::twice(index)), cell);
    return W::add(W::times4(index), cell);  // every index below 256: no bit leaves its byte
}

// The cells, states outside 0..k-1 read as 0.
template <class W, int K>
typename W::V validStates(typename W::V raw)
{
    if (K == 2)
        return W::both(W::equal(raw, W::splat(1)), W::splat(1));
    return W::both(raw, W::equal(W::subSaturated(raw, W::splat(K - 1)), W::splat(0)));
}

// The neighbourhood index of each cell of `cur`: offsets -r..r, leftmost the most
// significant digit, or their sum.
template <class W, bool BySum, int K, int... Offsets>
typename W::V neighbourhoodIndices(typename W::V prev, typename W::V cur, typename W::V next,
                                   std::integer_sequence<int, Offsets...>)
{
    constexpr int R = static_cast<int>(sizeof...(Offsets)) / 2;
    auto index = W::splat(0);
    ((index = withDigit<W, BySum, K>(index, W::template shifted<Offsets - R>(prev, cur, next))), ...);
    return index;
}

// The new states of the indices. Each register of the table holds 16 entries, looked up
// by chunk at index - 16c for the one of entries 16c..16c+15.
template <class W, int Cells, bool BySum, int K>
typename W::V lookUpStates(const typename W::V* table, typename W::V index)
{
    constexpr int Chunks = (shuffleEntries<Cells, BySum, K>() + 15) / 16;
    if constexpr (Chunks == 1) {
        return W::shuffle(table[0], index);
    } else {
        auto states = W::chunk(table[0], index);
        for (int c = 1; c < Chunks; ++c) {
            index = W::sub(index, W::splat(16));
            states = W::either(states, W::chunk(table[c], index));
        }
        return states;
    }
}

// Whether the kernel builds the indices from windows of two and four cells (below)
// instead of one cell at a time: the tables of bits (r = 2, 3) and the sums of seven
// cells.
template <int Cells, bool BySum, int K>
constexpr bool usesWindows()
{
    return shufflesBits<Cells, BySum, K>() || (BySum && Cells == 7);
}

// The windows of a register, carried from one register to the next: its cells and,
// where usesWindows, the index (two-state digits, or the sum) of the two and of the four
// cells that end at each cell. A window of four takes two steps where the index built
// cell by cell took four.
template <class W>
struct Windows {
    typename W::V one, two, four;
};

template <class W, bool BySum, int K, bool Wide>
Windows<W> windowsOf(const Windows<W>& before, typename W::V cells)
{
    static_assert(!Wide || BySum || K == 2, "windows of complete rules are two-state digits");
    Windows<W> w{cells, cells, cells};
    if constexpr (Wide) {
        const auto pair = W::template shifted<-1>(before.one, cells, cells);
        w.two = BySum ? W::add(pair, cells) : W::add(W::twice(pair), cells);
        const auto pairs = W::template shifted<-2>(before.two, w.two, w.two);
        w.four = BySum ? W::add(pairs, w.two) : W::add(W::times4(pairs), w.two);
    }
    return w;
}

// The new states of the cells of `cur`. In a table of bits entry e is bit e % 8 of
// byte e / 8: the byte by the n - 3 cells left of the last three of the neighbourhood,
// the bit by those three (the window of four cells that ends at the last, since
// pshufb reads the index's low four bits and `bitValues` repeats after eight). A sum
// of seven cells is the two windows of four that meet at the cell, less the cell.
template <class W, int Cells, bool BySum, int K>
typename W::V nextStates(const typename W::V* table, const Windows<W>& prev, const Windows<W>& cur,
                         const Windows<W>& next)
{
    constexpr int R = Cells / 2;
    if constexpr (shufflesStateBits<Cells, BySum, K>()) {
        // The two bits of each cell's new state, the low one in bits 0..3 of `bits`
        // and the high one in bits 4..7. The low one as 1 - (1 - low bits), both
        // saturating: as min(low bits, 1) the compiler makes it a compare for "not
        // zero", which WebAssembly lacks and its engines make of three instructions.
        const auto pair = withDigit<W, BySum, K>(W::template shifted<-1>(prev.one, cur.one, next.one), cur.one);
        const auto last = W::template shifted<1>(prev.one, cur.one, next.one);
        const auto bits = W::both(W::shuffle(table[0], pair), W::shuffle(W::table(stateBitValues), last));
        const auto one = W::splat(1);
        const auto low = W::subSaturated(one, W::subSaturated(one, W::both(bits, W::splat(0x0F))));
        const auto high = W::least(W::subSaturated(bits, W::splat(14)), W::splat(2));
        return W::either(low, high);
    } else if constexpr (shufflesBits<Cells, BySum, K>()) {
        static_assert(Cells == 5 || Cells == 7, "bits are looked up by windows of two or four cells");
        const auto byteIndex = Cells == 7 ? cur.four : W::template shifted<-1>(prev.two, cur.two, cur.two);
        const auto bitIndex = W::template shifted<R>(cur.four, cur.four, next.four);
        const auto byte = W::shuffle(table[0], byteIndex);
        const auto bit = W::shuffle(W::table(bitValues), bitIndex);
        return W::least(W::both(byte, bit), W::splat(1));
    } else if constexpr (usesWindows<Cells, BySum, K>()) {
        const auto sum = W::sub(W::add(cur.four, W::template shifted<R>(cur.four, cur.four, next.four)), cur.one);
        return lookUpStates<W, Cells, BySum, K>(table, sum);
    } else {
        return lookUpStates<W, Cells, BySum, K>(
            table,
            neighbourhoodIndices<W, BySum, K>(prev.one, cur.one, next.one, std::make_integer_sequence<int, Cells>{}));
    }
}

// The line stepped in place, a register at a time from left to right: each register
// is read and its windows made before the one before it is written, and the first
// register's windows are kept for the wrap, so no copy of the ring is made. The
// windows before the first register are the last register's, made without the
// register before that: of those only the last r cells are read, which depend on no
// cell more than one place to their left. The kernel reads states only: unless
// `statesOnly`, every other value is made 0 first, in a pass of its own (not a loop
// of bytes: in the browser build clang widens its compares to 32-bit lanes).
template <class W, int Cells, bool BySum, int K>
void stepVectors(const StepRule& rule, std::uint8_t* cells, bool statesOnly)
{
    if constexpr (hasShuffles<Cells, BySum, K>()) {
        if (!statesOnly)
            for (int i = 0; i < LineCells; i += W::Width)
                W::store(cells + i, validStates<W, K>(W::load(cells + i)));
        constexpr int Chunks = shufflesBits<Cells, BySum, K>() || shufflesStateBits<Cells, BySum, K>()
                                   ? 1
                                   : (shuffleEntries<Cells, BySum, K>() + 15) / 16;
        constexpr int Registers = LineCells / W::Width;
        typename W::V table[Chunks];
        for (int c = 0; c < Chunks; ++c)
            table[c] = W::table(rule.shuffles.data() + 16 * c);
        const auto windows = [cells](const Windows<W>& before, int i) {
            return windowsOf<W, BySum, K, usesWindows<Cells, BySum, K>()>(before, W::load(cells + W::Width * i));
        };
        const auto none = W::splat(0);
        auto prev = windows({none, none, none}, Registers - 1);
        const auto first = windows(prev, 0);
        auto cur = first;
        // Unrolled (as GCC does unasked): the browser's engine compiles the loop as it
        // stands, and its counter, bounds and moves of registers cost as much as a
        // quarter of the step.
#if defined(__clang__)
#pragma clang loop unroll(full)
#endif
        for (int i = 0; i + 1 < Registers; ++i) {
            const auto next = windows(cur, i + 1);
            W::store(cells + W::Width * i, nextStates<W, Cells, BySum, K>(table, prev, cur, next));
            prev = cur;
            cur = next;
        }
        W::store(cells + W::Width * (Registers - 1), nextStates<W, Cells, BySum, K>(table, prev, cur, first));
    }
}

#endif

#if defined(__x86_64__)

template <int Cells, bool BySum, int K>
__attribute__((target("ssse3"), flatten)) void stepSsse3(const StepRule& rule, std::uint8_t* cells, bool statesOnly)
{
    stepVectors<Ssse3, Cells, BySum, K>(rule, cells, statesOnly);
}

template <int Cells, bool BySum, int K>
__attribute__((target("avx2"), flatten)) void stepAvx2(const StepRule& rule, std::uint8_t* cells, bool statesOnly)
{
    stepVectors<Avx2, Cells, BySum, K>(rule, cells, statesOnly);
}

#endif

// The widest vector registers the step has on this processor, in bytes (0 for none),
// read once before main.
const int widestVectors = [] {
#if defined(__x86_64__)
    return cpuHasAvx2() ? Avx2::Width : cpuHasSsse3() ? Ssse3::Width : 0;
#elif defined(__wasm_simd128__)
    return Simd128::Width;
#else
    return 0;
#endif
}();

// One look-up per cell, for any rule and ring length: the old generation is copied
// first, so the update is synchronous.
void stepDirect(const StepRule& rule, std::int16_t* cells, int length)
{
    std::vector<std::int16_t> old(cells, cells + length);
    for (int i = 0; i < length; ++i) {
        int index = 0;
        for (int o = -rule.r; o <= rule.r; ++o) {
            const int cell = cellState(old[static_cast<std::size_t>(((i + o) % length + length) % length)], rule.k);
            index = rule.bySum ? index + cell : index * rule.k + cell;
        }
        cells[i] = rule.next[static_cast<std::size_t>(index)];
    }
}

// Rings up to this length are unrolled on the stack by stepRolling.
constexpr int StackRing = 1024;

// One look-up per cell, for a ring of any length whose rule has constants (k 2..4,
// r 1..3): the ring is unrolled (cell i at i + r, the r cells before and after it
// taken round the ring, states outside 0..k-1 as 0), and the neighbourhood index rolls
// from cell to cell: the leaving cell's digit subtracted and the entering cell
// appended, or, by sums, the leaving cell subtracted and the entering one added. The
// leaving term does not wait for the index, so each cell adds two or three quick
// operations to the chain from one index to the next.
template <int Cells, bool BySum, int K, class Cell>
void stepRolling(const StepRule& rule, Cell* cells, int length)
{
    constexpr int R = Cells / 2;
    // The unrolled ring and one cell of slack, read by the roll after the last cell.
    std::uint8_t local[StackRing + 2 * MaxRadius + 1];
    std::vector<std::uint8_t> heap;
    std::uint8_t* padded = local;
    if (length > StackRing) {
        heap.resize(static_cast<std::size_t>(length + 2 * R + 1));
        padded = heap.data();
    }
    for (int i = 0; i < length; ++i)
        padded[R + i] = static_cast<std::uint8_t>(cellState(cells[i], K));
    for (int j = 0; j < R; ++j) {
        padded[j] = padded[R + ((j - R) % length + length) % length];
        padded[R + length + j] = padded[R + j % length];
    }
    padded[length + 2 * R] = 0;
    const std::int16_t* next = rule.next.data();
    constexpr int Leading = BySum ? 1 : ruleEntries(K, Cells - 1, false);  // K^(Cells - 1)
    constexpr int Step = BySum ? 1 : K;
    int index = 0;
    for (int o = 0; o < Cells; ++o)
        index = index * Step + padded[o];
    for (int i = 0; i < length; ++i) {
        cells[i] = static_cast<Cell>(next[index]);
        index = (index - padded[i] * Leading) * Step + padded[i + Cells];
    }
}

// The step of rules with no table of pairs or quads for the ring: rolling where the
// rule has constants, else direct.
template <class Cell>
void stepEachCell(const StepRule& rule, Cell* cells, int length)
{
    if (withRuleConstants(rule, [&](auto width, auto sum, auto states) {
            stepRolling<decltype(width)::value, decltype(sum)::value, decltype(states)::value>(rule, cells, length);
        }))
        return;
    std::vector<std::int16_t> wide(cells, cells + length);
    stepDirect(rule, wide.data(), length);
    std::copy(wide.begin(), wide.end(), cells);
}

}  // namespace

// Whether the line of bytes has a vector step under the rule, registers of at most
// `vectorBytes` bytes.
static bool hasVectorStep(const StepRule& rule, int vectorBytes)
{
    return std::min(vectorBytes, widestVectors) > 0 && !rule.shuffles.empty();
}

void addPortableStepTables(StepRule& rule)
{
    withRuleConstants(rule, [&](auto cells, auto sum, auto states) {
        buildPairTable<decltype(cells)::value, decltype(sum)::value, decltype(states)::value>(rule);
        buildQuadTable<decltype(cells)::value, decltype(states)::value>(rule);
    });
    rule.bytePairs.resize(rule.pairs.size());
    for (std::size_t p = 0; p < rule.pairs.size(); ++p)
        rule.bytePairs[p] = static_cast<std::uint16_t>((rule.pairs[p] & 0xFF) | ((rule.pairs[p] >> 8) & 0xFF00));
}

StepRule stepRuleFromStates(int k, int r, const std::int16_t* states, bool bySum)
{
    StepRule rule;
    rule.k = k;
    rule.r = r;
    rule.bySum = bySum;
    rule.next.resize(static_cast<std::size_t>(stepRuleEntries(k, r, bySum)));
    for (std::size_t e = 0; e < rule.next.size(); ++e)
        rule.next[e] = static_cast<std::int16_t>(cellState(states[e], k));
    withRuleConstants(rule, [&](auto cells, auto sum, auto states) {
        buildShuffles<decltype(cells)::value, decltype(sum)::value, decltype(states)::value>(rule);
    });
    // Every screen makes its rule again: where the vector step serves every line, the
    // tables only the other steps read are left out (building them took more
    // instructions than a screen's steps).
    if (!hasVectorStep(rule, widestVectors))
        addPortableStepTables(rule);
    return rule;
}

StepRule makeStepRule(int k, int r, const char* digits, bool bySum)
{
    std::vector<std::int16_t> states(static_cast<std::size_t>(stepRuleEntries(k, r, bySum)));
    for (std::size_t e = 0; e < states.size(); ++e)
        states[e] = static_cast<std::int16_t>(digits[e] - '0');
    return stepRuleFromStates(k, r, states.data(), bySum);
}

// The paired step of a line of LineCells cells of type Cell; false where the rule has
// no pair table.
template <class Cell>
static bool stepLinePaired(const StepRule& rule, Cell* cells)
{
    return !rule.pairs.empty() && withRuleConstants(rule, [&](auto width, auto sum, auto states) {
        stepPairs<decltype(width)::value, decltype(sum)::value, decltype(states)::value>(rule, cells);
    });
}

// The vector step of the line of bytes with registers of at most `vectorBytes` bytes,
// for a line of states only where `statesOnly`; false where there is none.
static bool stepLineVectors(const StepRule& rule, std::uint8_t* cells, int vectorBytes, bool statesOnly)
{
#if defined(__x86_64__)
    vectorBytes = std::min(vectorBytes, widestVectors);
    return hasVectorStep(rule, vectorBytes) && withRuleConstants(rule, [&](auto width, auto sum, auto states) {
               constexpr int Cells = decltype(width)::value;
               constexpr bool BySum = decltype(sum)::value;
               constexpr int K = decltype(states)::value;
               if (vectorBytes >= Avx2::Width)
                   stepAvx2<Cells, BySum, K>(rule, cells, statesOnly);
               else
                   stepSsse3<Cells, BySum, K>(rule, cells, statesOnly);
           });
#elif defined(__wasm_simd128__)
    vectorBytes = std::min(vectorBytes, widestVectors);
    return hasVectorStep(rule, vectorBytes) && withRuleConstants(rule, [&](auto width, auto sum, auto states) {
               constexpr int Cells = decltype(width)::value;
               stepVectors<Simd128, Cells, decltype(sum)::value, decltype(states)::value>(rule, cells, statesOnly);
           });
#else
    (void)rule;
    (void)cells;
    (void)vectorBytes;
    (void)statesOnly;
    return false;
#endif
}

// The steps stay out of line: the evolution screens and the phase plot that call them
// poll the keyboard, so the browser build instruments them for Asyncify, and inlined
// (whole-program optimisation) every step of every rule shape would make those one
// large instrumented function, which the browser compiles fully only late.
OUT_OF_LINE void stepRing(const StepRule& rule, std::int16_t* cells, int length)
{
    if (length == LineCells && hasVectorStep(rule, widestVectors)) {
        // The line as bytes for the vector step: converting both ways costs a few
        // registers' work, a small part of the paired step.
        // (16-bit compares, so that both loops vectorise.)
        std::uint8_t bytes[LineCells];
        const std::uint16_t states = static_cast<std::uint16_t>(rule.k);
        for (int i = 0; i < LineCells; ++i) {
            const std::uint16_t cell = static_cast<std::uint16_t>(cells[i]);
            bytes[i] = static_cast<std::uint8_t>(cell < states ? cell : 0);
        }
        stepLineVectors(rule, bytes, widestVectors, true);
        for (int i = 0; i < LineCells; ++i)
            cells[i] = bytes[i];
        return;
    }
    if (length == LineCells && stepLinePaired(rule, cells))
        return;
    stepEachCell(rule, cells, length);
}

void stepLineBytes(const StepRule& rule, std::uint8_t* cells) { stepLineBytesWith(rule, cells, widestVectors); }

OUT_OF_LINE void stepLineStates(const StepRule& rule, std::uint8_t* cells)
{
    if (!stepLineVectors(rule, cells, widestVectors, true))
        stepLineBytesWith(rule, cells, widestVectors);
}

OUT_OF_LINE void stepLineBytesWith(const StepRule& rule, std::uint8_t* cells, int vectorBytes)
{
    if (stepLineVectors(rule, cells, vectorBytes, false))
        return;
    if (!rule.byteQuads.empty() && withRuleConstants(rule, [&](auto width, auto, auto states) {
            stepQuads<decltype(width)::value, decltype(states)::value>(rule, cells);
        }))
        return;
    if (stepLinePaired(rule, cells))
        return;
    stepEachCell(rule, cells, LineCells);
}
