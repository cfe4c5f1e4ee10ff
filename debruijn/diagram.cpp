#include "diagram.h"

#include <cstring>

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

// A node's touch goes to k edges when any of its k edges on the other side is in the
// subdiagram: forward the edges leaving a node are touched when an edge entering it is
// in, backward the other way round. Node by node, in two loops over contiguous marks
// each, so both vectorise (the touch bit does not change what is in the subdiagram).
// K is k as a constant (0: only known at run time), so the strided loops over a node's
// k edges unroll for the programs' 2, 3 and 4 states.
template <int K>
static void touchNodes(std::uint8_t* __restrict mark, std::uint8_t* __restrict t, int runtimeK, int nodes,
                       PruneDirection direction)
{
    const int k = K ? K : runtimeK;
    const auto in = [](std::uint8_t m) { return static_cast<std::uint8_t>(inSubdiagram(m) ? MarkTouched : 0); };
    if (direction == PruneDirection::Forward) {
        for (int c = 0; c < k; ++c)
            for (int node = 0; node < nodes; ++node)
                t[node] |= in(mark[c * nodes + node]);  // the edges entering the node
        for (int node = 0; node < nodes; ++node)
            for (int c = 0; c < k; ++c)
                mark[node * k + c] |= t[node];  // the edges leaving it
    } else {
        for (int node = 0; node < nodes; ++node)
            for (int c = 0; c < k; ++c)
                t[node] |= in(mark[node * k + c]);
        for (int c = 0; c < k; ++c)
            for (int node = 0; node < nodes; ++node)
                mark[c * nodes + node] |= t[node];
    }
}

void touchNeighbours(EdgeMarks& marks, PruneDirection direction)
{
    // Locals and restricted pointers: a store through a byte pointer could otherwise
    // change the diagram's sizes, and the loops would not vectorise.
    const int k = marks.diagram.k;
    const int nodes = marks.diagram.nodes;
    std::vector<std::uint8_t> touch(static_cast<std::size_t>(nodes), 0);
    std::uint8_t* mark = marks.mark.data();
    switch (k) {
    case 2:
        touchNodes<2>(mark, touch.data(), k, nodes, direction);
        break;
    case 3:
        touchNodes<3>(mark, touch.data(), k, nodes, direction);
        break;
    case 4:
        touchNodes<4>(mark, touch.data(), k, nodes, direction);
        break;
    default:
        touchNodes<0>(mark, touch.data(), k, nodes, direction);
        break;
    }
}

// Branch-free over the marks, so the loop vectorises: 'y' becomes 'Y', anything else
// 'N', and an untouched 'Y' is an edge that left.
bool commitTouches(EdgeMarks& marks)
{
    std::uint8_t left = 0;
    for (std::uint8_t& m : marks.mark) {
        left |= static_cast<std::uint8_t>(m == MarkIn);
        m = m == MarkInTouched ? MarkIn : MarkOut;
    }
    return left != 0;
}

bool prunePass(EdgeMarks& marks, PruneDirection direction)
{
    touchNeighbours(marks, direction);
    return commitTouches(marks);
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

// The first edge leaving `node` (last cell ascending) with mark `wanted`, or -1.
static int firstLeaving(const EdgeMarks& marks, int node, std::uint8_t wanted)
{
    for (int c = 0; c < marks.diagram.k; ++c) {
        const int e = edgeLeaving(marks.diagram, node, c);
        if (marks.mark[static_cast<std::size_t>(e)] == wanted)
            return e;
    }
    return -1;
}

void walkPaths(EdgeMarks& marks, const std::function<void(int edge)>& onEdge, const std::function<void()>& onPathEnd)
{
    const SearchDiagram& d = marks.diagram;
    std::uint8_t* mark = marks.mark.data();
    // Edges still in the subdiagram: once none is left no walk can hand out an edge, so
    // the remaining starts are skipped.
    int remaining = 0;
    for (int e = 0; e < d.edges; ++e)
        remaining += inSubdiagram(mark[e]) ? 1 : 0;
    for (int start = 0; start < d.edges && remaining > 0; ++start) {
        // Back from the end node, marking the walk 'y'.
        int node = endNode(d, start);
        int u = startNode(d, start);
        for (;;) {
            int entering = -1;
            for (int c = 0; c < d.k && entering < 0; ++c)
                if (mark[edgeEntering(d, node, c)] == MarkIn)
                    entering = edgeEntering(d, node, c);
            if (entering < 0)
                break;
            mark[entering] = MarkInTouched;
            node = startNode(d, entering);
            u = node;
        }
        // Forward: first over the walk's edges, then over unvisited ones.
        bool printed = false;
        for (const std::uint8_t wanted : {MarkInTouched, MarkIn}) {
            for (int e = firstLeaving(marks, u, wanted); e >= 0; e = firstLeaving(marks, u, wanted)) {
                onEdge(e);
                mark[e] = MarkOut;
                --remaining;
                u = endNode(d, e);
                printed = true;
            }
        }
        if (printed)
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
    switch (d.k) {
    case 2:
        return writeEdgeCells<2>(out, word, d.k, d.length);
    case 3:
        return writeEdgeCells<3>(out, word, d.k, d.length);
    case 4:
        return writeEdgeCells<4>(out, word, d.k, d.length);
    default:
        return writeEdgeCells<0>(out, word, d.k, d.length);
    }
}

std::string edgeText(const SearchDiagram& d, int word)
{
    std::string text(static_cast<std::size_t>(d.length + 1), '-');
    writeEdgeText(d, word, &text[0]);
    return text;
}
