#include "step.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "tables.h"

int stepRuleEntries(int k, int r, bool bySum)
{
    const int n = 2 * r + 1;
    if (bySum)
        return (k - 1) * n + 1;
    int entries = 1;
    for (int i = 0; i < n; ++i)
        entries *= k;
    return entries;
}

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
    std::uint64_t bytes = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(&bytes, w, sizeof bytes);
#else
    for (int i = 0; i < 8; ++i)
        bytes |= static_cast<std::uint64_t>(w[i]) << (8 * i);
#endif
    return static_cast<unsigned>((bytes * 0x8040201008040201ULL) >> 56);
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

}  // namespace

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
        buildPairTable<decltype(cells)::value, decltype(sum)::value, decltype(states)::value>(rule);
        buildQuadTable<decltype(cells)::value, decltype(states)::value>(rule);
    });
    rule.bytePairs.resize(rule.pairs.size());
    for (std::size_t p = 0; p < rule.pairs.size(); ++p)
        rule.bytePairs[p] = static_cast<std::uint16_t>((rule.pairs[p] & 0xFF) | ((rule.pairs[p] >> 8) & 0xFF00));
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

void stepRing(const StepRule& rule, std::int16_t* cells, int length)
{
    if (length == LineCells && stepLinePaired(rule, cells))
        return;
    stepDirect(rule, cells, length);
}

void stepLineBytes(const StepRule& rule, std::uint8_t* cells)
{
    if (!rule.byteQuads.empty() && withRuleConstants(rule, [&](auto width, auto, auto states) {
            stepQuads<decltype(width)::value, decltype(states)::value>(rule, cells);
        }))
        return;
    if (stepLinePaired(rule, cells))
        return;
    std::int16_t wide[LineCells];
    std::copy(cells, cells + LineCells, wide);
    stepDirect(rule, wide, LineCells);
    std::copy(wide, wide + LineCells, cells);
}
