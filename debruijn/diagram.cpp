#include "diagram.h"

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

void touchNeighbours(EdgeMarks& marks, PruneDirection direction)
{
    const SearchDiagram& d = marks.diagram;
    std::uint8_t* mark = marks.mark.data();
    for (int e = 0; e < d.edges; ++e) {
        if (!inSubdiagram(mark[e]))
            continue;
        if (direction == PruneDirection::Forward) {
            const int node = endNode(d, e);
            for (int c = 0; c < d.k; ++c)
                mark[edgeLeaving(d, node, c)] |= MarkTouched;
        } else {
            const int node = startNode(d, e);
            for (int c = 0; c < d.k; ++c)
                mark[edgeEntering(d, node, c)] |= MarkTouched;
        }
    }
}

bool commitTouches(EdgeMarks& marks)
{
    bool changed = false;
    for (std::uint8_t& m : marks.mark) {
        if (m == MarkIn) {
            m = MarkOut;
            changed = true;
        } else if (m == MarkInTouched) {
            m = MarkIn;
        } else {
            m = MarkOut;
        }
    }
    return changed;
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

void walkPaths(EdgeMarks& marks, const std::function<void(int edge)>& onEdge,
               const std::function<void()>& onPathEnd)
{
    const SearchDiagram& d = marks.diagram;
    std::uint8_t* mark = marks.mark.data();
    for (int start = 0; start < d.edges; ++start) {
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
                u = endNode(d, e);
                printed = true;
            }
        }
        if (printed)
            onPathEnd();
    }
}

std::string edgeText(const SearchDiagram& d, int word)
{
    std::string text(static_cast<std::size_t>(d.length + 1), '-');
    for (int t = d.length - 1; t >= 0; --t, word /= d.k)
        text[static_cast<std::size_t>(t + (t == d.length - 1 ? 1 : 0))] = static_cast<char>('0' + word % d.k);
    return text;
}
