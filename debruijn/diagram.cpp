#include "diagram.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "core/bytes.h"
#include "core/states.h"

SearchDiagram searchDiagram(int k, int length)
{
    SearchDiagram d;
    d.k = k;
    d.length = length;
    d.nodes = 1;
    for (int i = 1; i < length; ++i)
        d.nodes *= k;
    d.edges = d.nodes * k;
    return d;
}

int wordCell(const SearchDiagram& d, int word, int t)
{
    for (int i = t + 1; i < d.length; ++i)
        word /= d.k;
    return word % d.k;
}

EdgeMarks makeEdgeMarks(const SearchDiagram& diagram)
{
    return EdgeMarks{diagram, std::vector<std::uint8_t>(static_cast<std::size_t>(diagram.edges), MarkOut)};
}

namespace {

// Three states: the loops over a node's three edges, strided by 3, need byte shuffles
// to vectorise, which the baseline instruction set lacks. Eight nodes (24 edges, three
// 64-bit words) go at a time instead, their touches and in-tests read as the bits of a
// byte and spread or gathered through tables.
constexpr int GroupNodes = 8;
constexpr std::uint64_t EveryByte = 0x0101010101010101ULL;

struct ThreeStateTables {
    std::uint64_t spread[256][3];   // node bits -> MarkTouched on each set node's three edges
    std::uint8_t nodesOf[1 << 12];  // bits 0, 3, 6, 9 of 12 edge bits -> 4 node bits
    std::uint64_t touches[256];     // node bits -> MarkTouched in each set node's byte
};

const ThreeStateTables threeStateTables = [] {
    ThreeStateTables tables{};
    for (int bits = 0; bits < 256; ++bits)
        for (int node = 0; node < GroupNodes; ++node) {
            if (!(bits >> node & 1))
                continue;
            tables.touches[bits] |= static_cast<std::uint64_t>(MarkTouched) << (8 * node);
            for (int e = 3 * node; e < 3 * node + 3; ++e)
                tables.spread[bits][e / 8] |= static_cast<std::uint64_t>(MarkTouched) << (8 * (e % 8));
        }
    for (int bits = 0; bits < 1 << 12; ++bits)
        for (int node = 0; node < 4; ++node)
            tables.nodesOf[bits] |= static_cast<std::uint8_t>((bits >> (3 * node) & 1) << node);
    return tables;
}();


void storeWord(std::uint8_t* p, std::uint64_t word)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(p, &word, sizeof word);
#else
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<std::uint8_t>(word >> (8 * i));
#endif
}

// Bit 7 of each byte of `flags` as bit i of the result, for byte i: the multiply moves
// bit 0 of byte i to bit 56 + i, with no carries since the eight products land in
// distinct bits.
unsigned byteFlags(std::uint64_t flags)
{
    return static_cast<unsigned>((((flags >> 7) & EveryByte) * 0x0102040810204080ULL) >> 56);
}

// Bit i: byte i of the word is `value`.
unsigned equalFlags(std::uint64_t word, std::uint8_t value)
{
#if defined(__SSE2__) && defined(__x86_64__)
    // x86-64 always has SSE2, whose byte compare and mask of sign bits do it at once
    // (the register's upper eight bytes are 0; `value` is never 0 here).
    const __m128i m = _mm_cvtsi64_si128(static_cast<long long>(word));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(m, _mm_set1_epi8(static_cast<char>(value)))));
#else
    // A byte equal to `value` is a zero byte of v, and the test for a zero byte carries
    // into no other byte.
    const std::uint64_t v = word ^ (value * EveryByte);
    const std::uint64_t low = 0x7F * EveryByte;
    return byteFlags(~(((v & low) + low) | v));
#endif
}

// Bit i: byte i of the word is 'Y' or 'y': after the OR with the touch bit, 'y'.
unsigned inFlags(std::uint64_t marks) { return equalFlags(marks | MarkTouched * EveryByte, MarkInTouched); }

#if defined(__wasm_simd128__)

// WebAssembly has the byte shuffles that the baseline x86 lacks, and clang widens the
// byte loops over the marks to 32-bit lanes there (four marks a step, far slower than
// the 64-bit groups): so the browser takes sixteen nodes (48 edges, three vectors) at a
// time. The node loops return the nodes they did; the loops below do the rest.
constexpr int VectorNodes = 16;

v128_t splatMark(std::uint8_t mark) { return wasm_i8x16_splat(static_cast<std::int8_t>(mark)); }

// 0xFF in each byte whose edge is in the subdiagram.
v128_t inLanes(v128_t marks)
{
    return wasm_i8x16_eq(wasm_v128_or(marks, splatMark(MarkTouched)), splatMark(MarkInTouched));
}

int spreadSixteenNodes(std::uint8_t* __restrict mark, const std::uint8_t* __restrict t, int nodes)
{
    int node = 0;
    for (; node + VectorNodes <= nodes; node += VectorNodes) {
        const v128_t touch = wasm_v128_load(t + node);
        std::uint8_t* edges = mark + 3 * node;
        // Edge e of the 48 takes node e / 3's touch.
        const v128_t first = wasm_i8x16_shuffle(touch, touch, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
        const v128_t second = wasm_i8x16_shuffle(touch, touch, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
        const v128_t third =
            wasm_i8x16_shuffle(touch, touch, 10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
        wasm_v128_store(edges, wasm_v128_or(wasm_v128_load(edges), first));
        wasm_v128_store(edges + 16, wasm_v128_or(wasm_v128_load(edges + 16), second));
        wasm_v128_store(edges + 32, wasm_v128_or(wasm_v128_load(edges + 32), third));
    }
    return node;
}

// Lane e: the sum of lanes e, e + 1 and e + 2 of the 32 of `low` and `high`.
v128_t sumOfThree(v128_t low, v128_t high)
{
    const v128_t next = wasm_i8x16_shuffle(low, high, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    const v128_t after = wasm_i8x16_shuffle(low, high, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17);
    return wasm_i8x16_add(low, wasm_i8x16_add(next, after));
}

// Lane i: minus the number of node i's three edges that are in the subdiagram, for the
// sixteen nodes whose 48 edges start at `edges`. Node i's edges start at lane 3i of the
// 48: nodes 0-5 in the first vector, 6-10 in the second (lanes 2, 5, .. 14), 11-15 in
// the third (lanes 1, 4, .. 13).
v128_t negatedInCounts(const std::uint8_t* edges)
{
    const v128_t a = inLanes(wasm_v128_load(edges));  // 0 or -1 a lane
    const v128_t b = inLanes(wasm_v128_load(edges + 16));
    const v128_t c = inLanes(wasm_v128_load(edges + 32));
    const v128_t sumA = sumOfThree(a, b);
    const v128_t sumB = sumOfThree(b, c);
    const v128_t sumC = sumOfThree(c, wasm_i8x16_splat(0));
    const v128_t low = wasm_i8x16_shuffle(sumA, sumB, 0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 0, 0, 0, 0, 0);
    return wasm_i8x16_shuffle(low, sumC, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 20, 23, 26, 29);
}

int gatherSixteenNodes(const std::uint8_t* __restrict mark, std::uint8_t* __restrict t, int nodes)
{
    int node = 0;
    for (; node + VectorNodes <= nodes; node += VectorNodes) {
        const v128_t none = wasm_i8x16_eq(negatedInCounts(mark + 3 * node), wasm_i8x16_splat(0));
        wasm_v128_store(t + node, wasm_v128_andnot(splatMark(MarkTouched), none));
    }
    return node;
}

// Marks from `*at` on, sixteen at a time, each first ORed with its byte of `touch` (when
// given, a touch per mark): 'y' becomes 'Y', anything else 'N'; true when one was 'Y'.
// Leaves `*at` at the first mark not done.
bool commitSixteenMarks(std::uint8_t* __restrict mark, const std::uint8_t* __restrict touch, std::size_t size,
                        std::size_t* at)
{
    v128_t left = wasm_i8x16_splat(0);
    std::size_t i = *at;
    for (; i + 16 <= size; i += 16) {
        v128_t m = wasm_v128_load(mark + i);
        if (touch)
            m = wasm_v128_or(m, wasm_v128_load(touch + i));
        left = wasm_v128_or(left, wasm_i8x16_eq(m, splatMark(MarkIn)));
        const v128_t stays = wasm_i8x16_eq(m, splatMark(MarkInTouched));
        wasm_v128_store(mark + i, wasm_v128_bitselect(splatMark(MarkIn), splatMark(MarkOut), stays));
    }
    *at = i;
    return wasm_v128_any_true(left);
}

#else

int spreadSixteenNodes(std::uint8_t*, const std::uint8_t*, int) { return 0; }
int gatherSixteenNodes(const std::uint8_t*, std::uint8_t*, int) { return 0; }
bool commitSixteenMarks(std::uint8_t*, const std::uint8_t*, std::size_t, std::size_t*) { return false; }

#endif

// The commit of one touched mark: 'y' becomes 'Y', anything else 'N'; `left` becomes
// non-zero when it was 'Y', an edge that leaves.
std::uint8_t commitMark(std::uint8_t mark, std::uint8_t& left)
{
    left |= static_cast<std::uint8_t>(mark == MarkIn);
    return mark == MarkInTouched ? MarkIn : MarkOut;
}

// The commit of `size` marks, each ORed first with its byte of `touch` when given.
// Branch-free over the marks, so the loop vectorises (in WebAssembly sixteen at a time
// first, see commitSixteenMarks); true when an edge left.
bool commitMarks(std::uint8_t* __restrict mark, const std::uint8_t* __restrict touch, std::size_t size)
{
    std::size_t i = 0;
    std::uint8_t left = commitSixteenMarks(mark, touch, size, &i) ? 1 : 0;
    if (touch) {
        for (; i < size; ++i)
            mark[i] = commitMark(mark[i] | touch[i], left);
    } else {
        for (; i < size; ++i)
            mark[i] = commitMark(mark[i], left);
    }
    return left != 0;
}

// Every mark 'Y'; 64 at a time with no exit inside, so the test of each run vectorises.
bool everyMarkIn(const std::uint8_t* mark, std::size_t size)
{
    constexpr std::size_t Run = 64;
    std::size_t i = 0;
    for (; i + Run <= size; i += Run) {
        std::uint8_t differs = 0;
        for (std::size_t j = 0; j < Run; ++j)
            differs |= static_cast<std::uint8_t>(mark[i + j] ^ MarkIn);
        if (differs != 0)
            return false;
    }
    for (; i < size; ++i)
        if (mark[i] != MarkIn)
            return false;
    return true;
}

// Forward, the strided loop: each node's touch to its three leaving edges.
void spreadTouchesOverThree(std::uint8_t* __restrict mark, const std::uint8_t* __restrict t, int nodes)
{
    int node = spreadSixteenNodes(mark, t, nodes);
    for (; node + GroupNodes <= nodes; node += GroupNodes) {
        const unsigned bits = byteFlags(loadWord(t + node) << 2);  // MarkTouched is bit 5
        if (bits == 0)
            continue;
        std::uint8_t* edges = mark + 3 * node;
        for (int w = 0; w < 3; ++w)
            storeWord(edges + 8 * w, loadWord(edges + 8 * w) | threeStateTables.spread[bits][w]);
    }
    for (; node < nodes; ++node)
        for (int c = 0; c < 3; ++c)
            mark[node * 3 + c] |= t[node];
}

// Bit e: edge e of a group's 24 is in the subdiagram (node i's edges are bits 3i .. 3i + 2).
unsigned groupInFlags(const std::uint8_t* edges)
{
    return inFlags(loadWord(edges)) | inFlags(loadWord(edges + 8)) << 8 | inFlags(loadWord(edges + 16)) << 16;
}

// Backward, the strided loop: t[node] is MarkTouched when any of the node's three
// leaving edges is in, else 0 (every byte written).
void gatherTouchesOverThree(const std::uint8_t* __restrict mark, std::uint8_t* __restrict t, int nodes)
{
    int node = gatherSixteenNodes(mark, t, nodes);
    for (; node + GroupNodes <= nodes; node += GroupNodes) {
        const unsigned in = groupInFlags(mark + 3 * node);
        const unsigned any = in | in >> 1 | in >> 2;  // bit 3i: any edge of node i
        const unsigned bits = threeStateTables.nodesOf[any & 0xFFF] | threeStateTables.nodesOf[any >> 12 & 0xFFF]
                                                                          << 4;
        storeWord(t + node, threeStateTables.touches[bits]);
    }
    for (; node < nodes; ++node) {
        t[node] = 0;
        for (int c = 0; c < 3; ++c)
            t[node] |= inSubdiagram(mark[node * 3 + c]) ? MarkTouched : 0;
    }
}

// A node's touch goes to k edges when any of its k edges on the other side is in the
// subdiagram: forward the edges leaving a node are touched when an edge entering it is
// in, backward the other way round. Node by node, in loops over contiguous marks, so
// they vectorise (the touch bit does not change what is in the subdiagram). K is k as
// a constant (0: only known at run time), so the strided loops over a node's k edges
// unroll for the programs' 2, 3 and 4 states; for 3 they go by groups of nodes.
template <int K>
class NodeTouches {
public:
    // t[node]: MarkTouched when an edge on the node's other side is in, else 0.
    NodeTouches(const std::uint8_t* __restrict mark, std::uint8_t* __restrict t, int runtimeK, int nodes,
                PruneDirection direction)
        : touches(t), states(runtimeK), nodeCount(nodes), forward(direction == PruneDirection::Forward)
    {
        const int k = K ? K : states;
        const auto in = [](std::uint8_t m) { return static_cast<std::uint8_t>(inSubdiagram(m) ? MarkTouched : 0); };
        if (forward) {
            for (int node = 0; node < nodes; ++node)
                t[node] = in(mark[node]);  // the edges entering the node, first cell 0
            for (int c = 1; c < k; ++c)
                for (int node = 0; node < nodes; ++node)
                    t[node] |= in(mark[c * nodes + node]);
        } else if (K == 3) {
            gatherTouchesOverThree(mark, t, nodes);
        } else {
            for (int node = 0; node < nodes; ++node) {
                std::uint8_t touch = 0;
                for (int c = 0; c < k; ++c)
                    touch |= in(mark[node * k + c]);  // the edges leaving it
                t[node] = touch;
            }
        }
    }

    // The touches to the edges: forward those leaving each node, backward those entering.
    void spread(std::uint8_t* __restrict mark) const
    {
        // Locals: a store through a byte pointer could otherwise change the members.
        const std::uint8_t* __restrict t = touches;
        const int k = K ? K : states;
        const int nodes = nodeCount;
        if (forward) {
            if (K == 3) {
                spreadTouchesOverThree(mark, t, nodes);
                return;
            }
            for (int node = 0; node < nodes; ++node)
                for (int c = 0; c < k; ++c)
                    mark[node * k + c] |= t[node];
        } else {
            for (int c = 0; c < k; ++c)
                for (int node = 0; node < nodes; ++node)
                    mark[c * nodes + node] |= t[node];
        }
    }

    // spread and then commitTouches; true when an edge left. Backward each touch goes to
    // k contiguous runs of marks, and the commit goes with it in the same loop; forward
    // the touches go first (the spread vectorises, the commit as well, a loop over them
    // both would not).
    bool spreadAndCommit(std::uint8_t* __restrict mark) const
    {
        const std::uint8_t* __restrict t = touches;
        const int k = K ? K : states;
        const int nodes = nodeCount;
        if (forward) {
            spread(mark);
            return commitMarks(mark, nullptr, static_cast<std::size_t>(nodes) * static_cast<std::size_t>(k));
        }
        bool left = false;
        for (int c = 0; c < k; ++c)
            left = commitMarks(mark + c * nodes, t, static_cast<std::size_t>(nodes)) || left;
        return left;
    }

private:
    const std::uint8_t* touches;
    int states;
    int nodeCount;
    bool forward;
};

// f(touches, marks) with the node touches of a pass made in a buffer of the diagram's
// nodes (every byte written, so none cleared first), for k as a constant where it is 2,
// 3 or 4.
template <class F>
auto withNodeTouches(EdgeMarks& marks, PruneDirection direction, F f)
{
    // Locals and restricted pointers: a store through a byte pointer could otherwise
    // change the diagram's sizes, and the loops would not vectorise.
    const int k = marks.diagram.k;
    const int nodes = marks.diagram.nodes;
    const std::unique_ptr<std::uint8_t[]> touch(new std::uint8_t[static_cast<std::size_t>(nodes)]);
    std::uint8_t* mark = marks.mark.data();
    return withStates(k, [&](auto K) { return f(NodeTouches<K>(mark, touch.get(), k, nodes, direction), mark); });
}

}  // namespace

void touchNeighbours(EdgeMarks& marks, PruneDirection direction)
{
    withNodeTouches(marks, direction, [](const auto& touches, std::uint8_t* mark) {
        touches.spread(mark);
        return 0;
    });
}

bool commitTouches(EdgeMarks& marks) { return commitMarks(marks.mark.data(), nullptr, marks.mark.size()); }

// touchNeighbours and then commitTouches, with the node touches made once (backward the
// touched marks are not stored in between). A diagram with every edge 'Y' (the searches
// under copy and identity rules) is left as it is: every node has its k edges in on
// either side, so every edge is touched and none leaves.
bool prunePass(EdgeMarks& marks, PruneDirection direction)
{
    if (everyMarkIn(marks.mark.data(), marks.mark.size()))
        return false;
    return withNodeTouches(marks, direction,
                           [](const auto& touches, std::uint8_t* mark) { return touches.spreadAndCommit(mark); });
}

void pruneSubdiagram(EdgeMarks& marks, const PrunePassFunction& pass)
{
    while (pass(marks, PruneDirection::Forward)) {
    }
    while (pass(marks, PruneDirection::Backward)) {
    }
}

void pruneSubdiagram(EdgeMarks& marks)
{
    pruneSubdiagram(marks, [](EdgeMarks& m, PruneDirection direction) { return prunePass(m, direction); });
}

namespace {

// The walks' view of the subdiagram, a few bits a node: bit c of `entering[v]` is set
// while the edge entering node v with first cell c is 'Y' (a walk back can take it); bit
// c of `leaving[v]` while the edge leaving v with last cell c is 'y' (the replays, every
// edge walked back, read these), and bit c + YShift while it is 'Y'. A step of a walk is then its node's bits, their lowest set
// bit and the next node, with no branch on the marks; the marks are stored as before
// (the walks' contract leaves them so) but not read. K is k as a constant (0: known at
// run time, bits of 64-bit words, so k up to 32).
template <int K>
struct NodeBits {
    using Bits = std::conditional_t<K == 0, std::uint64_t, std::uint8_t>;
    static constexpr int YShift = K == 0 ? 32 : 4;
    // Past the nodes: the starts' test reads a word of bits at any node.
    static constexpr std::size_t Padding = 8;
    std::unique_ptr<Bits[]> entering, leaving;
    std::size_t in = 0;  // edges 'Y' or 'y'

    explicit NodeBits(const EdgeMarks& marks)
        : entering(new Bits[static_cast<std::size_t>(marks.diagram.nodes) + Padding]),
          leaving(new Bits[static_cast<std::size_t>(marks.diagram.nodes) + Padding])
    {
        const SearchDiagram& d = marks.diagram;
        const int k = K ? K : d.k;
        const int nodes = d.nodes;
        const std::uint8_t* __restrict mark = marks.mark.data();
        Bits* __restrict enter = entering.get();
        Bits* __restrict leave = leaving.get();
        std::fill(enter + nodes, enter + nodes + Padding, Bits{0});
        std::fill(leave + nodes, leave + nodes + Padding, Bits{0});
        // By first cell and by node, as the pruning sweeps go: contiguous marks.
        for (int node = 0; node < nodes; ++node)
            enter[node] = mark[node] == MarkIn ? 1 : 0;
        for (int c = 1; c < k; ++c)
            for (int node = 0; node < nodes; ++node)
                enter[node] |= static_cast<Bits>(mark[c * nodes + node] == MarkIn ? Bits{1} << c : 0);
        // Leaving: the marks' flags eight at a time ('Y' and 'y' apart), then each node's k
        // bits out of them.
        const std::size_t groups = (static_cast<std::size_t>(d.edges) + 7) / 8;
        const std::unique_ptr<std::uint8_t[]> flags(new std::uint8_t[2 * groups + 16]);
        std::uint8_t* const flagIn = flags.get();
        std::uint8_t* const flagTouched = flags.get() + groups + 8;
        std::size_t g = 0;
        for (; g + 1 < groups || (g < groups && d.edges % 8 == 0); ++g) {
            const std::uint64_t word = loadWord(mark + 8 * g);
            flagIn[g] = static_cast<std::uint8_t>(equalFlags(word, MarkIn));
            flagTouched[g] = static_cast<std::uint8_t>(equalFlags(word, MarkInTouched));
        }
        if (g < groups) {
            flagIn[g] = flagTouched[g] = 0;
            for (int e = static_cast<int>(8 * g); e < d.edges; ++e) {
                flagIn[g] |= static_cast<std::uint8_t>((mark[e] == MarkIn ? 1 : 0) << (e % 8));
                flagTouched[g] |= static_cast<std::uint8_t>((mark[e] == MarkInTouched ? 1 : 0) << (e % 8));
            }
        }
        std::memset(flagIn + groups, 0, 8);
        std::memset(flagTouched + groups, 0, 8);
        const std::uint64_t cells = (std::uint64_t{1} << k) - 1;
        for (int node = 0, bit = 0; node < nodes; ++node, bit += k) {
            const std::size_t at = static_cast<std::size_t>(bit) / 8;
            const int shift = bit % 8;
            std::uint64_t yes = 0;
            std::uint64_t touched = 0;
            std::memcpy(&yes, flagIn + at, sizeof yes);
            std::memcpy(&touched, flagTouched + at, sizeof touched);
            yes = yes >> shift & cells;
            touched = touched >> shift & cells;
            leave[node] = static_cast<Bits>(touched | yes << YShift);
        }
        for (std::size_t at = 0; at < groups; at += 8)
            in += bitCount(loadWord(flagIn + at) | loadWord(flagTouched + at));
    }

    // The bits of the word set (the baseline x86-64 has no population count).
    static std::size_t bitCount(std::uint64_t v)
    {
        v -= v >> 1 & 0x5555555555555555ULL;
        v = (v & 0x3333333333333333ULL) + (v >> 2 & 0x3333333333333333ULL);
        v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
        return static_cast<std::size_t>((v * EveryByte) >> 56);
    }
};

int lowestBit(std::uint64_t bits) { return __builtin_ctzll(bits); }

// The walks of walkEntries with K, k as a constant (0: only known at run time), over
// the node bits. A step's next node is worked out from the node alone (backward its
// quotient by k, forward the end of its first leaving edge) while its bits load, and
// the cell found is added last. The entries go from `out` on; returns their end.
template <int K>
int* walkEntriesFor(EdgeMarks& marks, NodeBits<K>& bits, int* out, int* const last)
{
    using Bits = typename NodeBits<K>::Bits;
    constexpr int YShift = NodeBits<K>::YShift;
    constexpr Bits One = 1;
    const SearchDiagram& d = marks.diagram;
    const int k = K ? K : d.k;
    const int nodes = d.nodes;
    const int below = nodes / k;  // a first cell's weight in a node
    std::uint8_t* __restrict mark = marks.mark.data();
    Bits* __restrict entering = bits.entering.get();
    Bits* __restrict leaving = bits.leaving.get();
    const Bits cells = static_cast<Bits>((std::uint64_t{1} << k) - 1);
    // The first cell of node u's leaving edges, u k / nodes: for k a constant by
    // comparisons, none waiting for another.
    const auto firstCell = [=](int u) {
        if (K == 0)
            return u * k / nodes;
        int c = 0;
        for (int i = 1; i < k; ++i)
            c += u * k >= i * nodes ? 1 : 0;
        return c;
    };
    // Each edge in the subdiagram is handed out once at most (`last` is `out` and their
    // number): once they all are, no walk can hand out another, so the remaining starts
    // are skipped. The start's end node, start node and last cell step along with it.
    int startEnd = 0;
    int startFrom = 0;
    int lastCell = 0;
    for (int start = 0; start < d.edges && out != last; ++start) {
        if constexpr (K != 0) {
            // Eight starts at once while none of their end nodes has an edge 'Y' entering
            // and none of their start nodes (the first few from startFrom on) an edge in
            // leaving: most starts of a large diagram come after their edges were handed
            // out.
            constexpr int Skip = 8;
            const int spanned = (lastCell + Skip - 1) / K + 1;
            if (startEnd + Skip <= nodes && start + Skip <= d.edges && loadWord(entering + startEnd) == 0 &&
                (loadWord(leaving + startFrom) & ((std::uint64_t{1} << 8 * spanned) - 1)) == 0) {
                start += Skip - 1;
                if ((startEnd += Skip) == nodes)
                    startEnd = 0;
                lastCell += Skip;
                startFrom += lastCell / K;
                lastCell %= K;
                continue;
            }
        }
        int node = startEnd;
        int u = startFrom;
        if (++startEnd == nodes)
            startEnd = 0;
        if (++lastCell == k) {
            lastCell = 0;
            ++startFrom;
        }
        if ((entering[node] | leaving[u]) == 0)
            continue;  // no walk back, and none forward from the start's own node
        // Back from the end node, marking the walk 'y': the edge entering with first cell
        // c comes from node / k + c * below, where its bit moves from 'Y' to 'y'.
        if (Bits enter = entering[node]) {
            do {
                const int c = lowestBit(enter);
                const int from = static_cast<int>(static_cast<unsigned>(node) / static_cast<unsigned>(k)) + c * below;
                const int cell = node - static_cast<int>(static_cast<unsigned>(node) / static_cast<unsigned>(k)) * k;
                entering[node] = static_cast<Bits>(enter & (enter - 1));
                leaving[from] ^= static_cast<Bits>((One | One << YShift) << cell);
                mark[c * nodes + node] = MarkInTouched;
                node = from;
                enter = entering[node];
            } while (enter);
            u = node;
        }
        // Forward: first over the walk's edges, then over unvisited ones, each of which
        // leaves the bits of its end node's entering edges. The end of u's edge with last
        // cell c is (u mod below) k + c.
        int* const walk = out;
        for (Bits l; (l = static_cast<Bits>(leaving[u] & cells)) != 0;) {
            const int c = lowestBit(l);
            const int e = u * k + c;
            leaving[u] ^= static_cast<Bits>(One << c);
            *out++ = e;
            mark[e] = MarkOut;
            u = e - firstCell(u) * nodes;
        }
        for (Bits l; (l = static_cast<Bits>(leaving[u] >> YShift)) != 0;) {
            const int c = lowestBit(l);
            const int e = u * k + c;
            const int first = firstCell(u);
            leaving[u] ^= static_cast<Bits>(One << YShift << c);
            *out++ = e;
            mark[e] = MarkOut;
            u = e - first * nodes;
            entering[u] &= static_cast<Bits>(~(One << first));
        }
        if (out != walk)
            out[-1] = ~out[-1];
    }
    return out;
}

}  // namespace

std::vector<int> walkEntries(EdgeMarks& marks)
{
    return withStates(marks.diagram.k, [&](auto K) {
        NodeBits<K> bits(marks);
        std::vector<int> entries(bits.in);
        int* const first = entries.data();
        int* const end = walkEntriesFor<K>(marks, bits, first, first + bits.in);
        entries.resize(static_cast<std::size_t>(end - first));
        return entries;
    });
}

void walkPaths(EdgeMarks& marks, const std::function<void(int edge)>& onEdge, const std::function<void()>& onPathEnd)
{
    for (const int entry : walkEntries(marks)) {
        onEdge(entry < 0 ? ~entry : entry);
        if (entry < 0)
            onPathEnd();
    }
}

// For k a constant of 2, 3 or 4 states: every block of ChunkCells cells (8 for two
// states, else 4) as its characters, first cell first. The
// start node's cells come a block per look-up, so the divisions, whose chain is what
// costs, are one a block instead of one a cell.
template <int K>
struct CellChunks {
    static constexpr int ChunkCells = K == 2 ? 8 : 4;
    static constexpr unsigned Values = K == 2 ? 256 : K * K * K * K;
    char text[Values][ChunkCells] = {};

    constexpr CellChunks()
    {
        for (unsigned v = 0; v < Values; ++v) {
            unsigned rest = v;
            for (int t = ChunkCells - 1; t >= 0; --t, rest /= K)
                text[v][t] = static_cast<char>('0' + rest % K);
        }
    }
};

template <int K>
static constexpr CellChunks<K> cellChunks{};

// The cells from the last back, with k a constant for 2, 3 and 4 states (K = 0: the
// general k, a cell at a time).
template <int K>
static char* writeEdgeCells(char* out, int word, int runtimeK, int length)
{
    if (length < 1) {
        out[0] = '-';
        return out + 1;
    }
    const unsigned k = K ? K : static_cast<unsigned>(runtimeK);
    unsigned rest = static_cast<unsigned>(word);
    out[length] = static_cast<char>('0' + rest % k);
    out[length - 1] = '-';
    rest /= k;
    int t = length - 1;  // the start node's cells still to write: 0 .. t - 1
    if constexpr (K != 0) {
        using Chunks = CellChunks<K>;
        for (; t >= Chunks::ChunkCells; t -= Chunks::ChunkCells, rest /= Chunks::Values)
            std::memcpy(out + t - Chunks::ChunkCells, cellChunks<K>.text[rest % Chunks::Values], Chunks::ChunkCells);
    }
    for (; t > 0; --t, rest /= k)
        out[t - 1] = static_cast<char>('0' + rest % k);
    return out + length + 1;
}

char* writeEdgeText(const SearchDiagram& d, int word, char* out)
{
    return withStates(d.k, [&](auto K) { return writeEdgeCells<K>(out, word, d.k, d.length); });
}

namespace {

// writeEntryTexts with k a constant for 2, 3 and 4 states (0: the general k) and the
// start node's cells Words words long (0: known at run time). The start nodes' cells
// come from a table of every node's, a row padded to whole words so that it goes by
// word copies: a few instructions a node, then an edge is a row's copy, the dash, its
// last cell and the suffix.
template <int K, int Words>
void writeEntryTextsFor(const SearchDiagram& d, const int* entries, std::size_t count, const char* suffix, int stride,
                        char* out)
{
    constexpr int Word = 8;
    const int k = K ? K : d.k;
    const int cells = d.length - 1;
    const int words = Words ? Words : (cells + Word - 1) / Word;
    const int width = words * Word;
    const auto copyRow = [&](char* to, const char* from) {
        for (int w = 0; w < words; ++w)
            std::memcpy(to + w * Word, from + w * Word, Word);
    };
    // Row n is row n / k moved one cell to the left (its first cell dropped) with n's
    // last cell after: the rows read lie far before the one written, so no row waits for
    // the stores of the one before. A row's copy reads one byte past the row.
    std::vector<char> rows(static_cast<std::size_t>(d.nodes) * static_cast<std::size_t>(width) + Word);
    std::memset(rows.data(), '0', static_cast<std::size_t>(cells));
    for (int node = 1, quotient = 0, last = 0; node < d.nodes; ++node) {
        if (++last == k) {
            last = 0;
            ++quotient;
        }
        char* row = rows.data() + static_cast<std::size_t>(node) * static_cast<std::size_t>(width);
        copyRow(row, rows.data() + static_cast<std::size_t>(quotient) * static_cast<std::size_t>(width) + 1);
        row[cells - 1] = static_cast<char>('0' + last);
    }
    // What follows the start node's cells, for each last cell: the dash, the cell and
    // the suffix's first six characters, one word; the rest of the suffix after it when
    // the stride reaches past them.
    std::vector<char> tails(static_cast<std::size_t>(k) * Word);
    for (int c = 0; c < k; ++c) {
        tails[static_cast<std::size_t>(c) * Word] = '-';
        tails[static_cast<std::size_t>(c) * Word + 1] = static_cast<char>('0' + c);
        std::memcpy(&tails[static_cast<std::size_t>(c) * Word + 2], suffix, Word - 2);
    }
    const bool longSuffix = stride > cells + Word;
    const char* const table = rows.data();
    for (std::size_t i = 0; i < count; ++i, out += stride) {
        const int entry = entries[i];
        const unsigned edge = static_cast<unsigned>(entry < 0 ? ~entry : entry);
        const unsigned node = edge / static_cast<unsigned>(k);
        copyRow(out, table + static_cast<std::size_t>(node) * static_cast<std::size_t>(width));
        std::memcpy(out + cells, &tails[(edge - node * static_cast<unsigned>(k)) * Word], Word);
        if (longSuffix)
            std::memcpy(out + cells + 2, suffix, Word);
    }
}

// writeEntryTextsFor with the node's cells in one or two words as constants.
template <int K>
void writeEntryTextsByWords(const SearchDiagram& d, const int* entries, std::size_t count, const char* suffix,
                            int stride, char* out)
{
    if (d.length <= 9)
        return writeEntryTextsFor<K, 1>(d, entries, count, suffix, stride, out);
    if (d.length <= 17)
        return writeEntryTextsFor<K, 2>(d, entries, count, suffix, stride, out);
    return writeEntryTextsFor<K, 0>(d, entries, count, suffix, stride, out);
}

}  // namespace

void writeEntryTexts(const SearchDiagram& d, const int* entries, std::size_t count, const char* suffix, int stride,
                     char* out)
{
    // The table costs about as much as a few edges written one by one for each of its
    // nodes: fewer edges than a quarter of the nodes, or a diagram of one node, go so.
    if (d.length < 2 || count < static_cast<std::size_t>(d.nodes) / 4) {
        for (std::size_t i = 0; i < count; ++i, out += stride) {
            const int entry = entries[i];
            std::memcpy(writeEdgeText(d, entry < 0 ? ~entry : entry, out), suffix, 8);
        }
        return;
    }
    switch (d.k) {
    case 2:
        return writeEntryTextsByWords<2>(d, entries, count, suffix, stride, out);
    case 3:
        return writeEntryTextsByWords<3>(d, entries, count, suffix, stride, out);
    case 4:
        return writeEntryTextsByWords<4>(d, entries, count, suffix, stride, out);
    default:
        return writeEntryTextsFor<0, 0>(d, entries, count, suffix, stride, out);
    }
}

std::string edgeText(const SearchDiagram& d, int word)
{
    std::string text(static_cast<std::size_t>(d.length + 1), '-');
    writeEdgeText(d, word, &text[0]);
    return text;
}
