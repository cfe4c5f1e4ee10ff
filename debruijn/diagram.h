// De Bruijn diagrams of blocks of cells, the subdiagrams that a search marks in them,
// the pruning sweeps and the path extraction. Pure calculation: nothing here draws or
// prints; the listing hands the extraction what to do with each edge.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The diagram over k states whose edges are the words of `length` cells and whose
// nodes are the blocks of length - 1 cells. A word is numbered by its cells read as a
// base-k number, first cell most significant; word w goes from node w / k (its first
// length - 1 cells) to node w mod nodes (its last length - 1 cells).
struct SearchDiagram {
    int k = 2;
    int length = 3;
    int nodes = 4;  // k^(length - 1)
    int edges = 8;  // k^length
};

SearchDiagram searchDiagram(int k, int length);

inline int startNode(const SearchDiagram& d, int edge) { return edge / d.k; }
inline int endNode(const SearchDiagram& d, int edge) { return edge % d.nodes; }
// The edge leaving `node` with last cell c, and the edge entering it with first cell c.
inline int edgeLeaving(const SearchDiagram& d, int node, int c) { return node * d.k + c; }
inline int edgeEntering(const SearchDiagram& d, int node, int c) { return c * d.nodes + node; }
// Cell t (0 = first) of a word.
int wordCell(const SearchDiagram& d, int word, int t);
// The word as the listings print it: its cells but the last, "-", the last cell.
std::string edgeText(const SearchDiagram& d, int word);
// The same d.length + 1 characters written from `out` on, with no terminator; returns
// the end.
char* writeEdgeText(const SearchDiagram& d, int word, char* out);
// The texts of `count` walk entries (an edge, or ~edge) from `out` on, one every
// `stride` characters (at least d.length + 1): each edge's text, then the 8 characters
// of `suffix`, those past the stride written over by the next entry's. `out` holds
// (count - 1) * stride + d.length + 9 characters.
void writeEntryTexts(const SearchDiagram& d, const int* entries, std::size_t count, const char* suffix, int stride,
                     char* out);

// One byte per edge. 'Y': in the subdiagram; 'N': not in it (never was, pruned or
// already printed). Touching sets the bit 0x20, giving the transient 'y' and 'n'.
constexpr std::uint8_t MarkIn = 'Y';
constexpr std::uint8_t MarkOut = 'N';
constexpr std::uint8_t MarkTouched = 0x20;
constexpr std::uint8_t MarkInTouched = MarkIn | MarkTouched;    // 'y'
constexpr std::uint8_t MarkOutTouched = MarkOut | MarkTouched;  // 'n'

// The marks of one listing's diagram, made for it and released once the listing is
// planned.
struct EdgeMarks {
    SearchDiagram diagram;
    std::vector<std::uint8_t> mark;
};

// Every edge 'N'.
EdgeMarks makeEdgeMarks(const SearchDiagram& diagram);

inline bool inSubdiagram(std::uint8_t mark) { return (mark | MarkTouched) == MarkInTouched; }

enum class PruneDirection { Forward, Backward };

// The sweep of a pruning pass: every edge in the subdiagram touches its k successors
// (forward) or its k predecessors (backward).
void touchNeighbours(EdgeMarks& marks, PruneDirection direction);

// The commit of a pruning pass: untouched edges of the subdiagram leave it, touched ones
// stay, touched edges outside it lose the touch. True when an edge left.
bool commitTouches(EdgeMarks& marks);

// One pruning pass, the sweep and then the commit; true when an edge left.
bool prunePass(EdgeMarks& marks, PruneDirection direction);

// Forward passes until one removes nothing, then backward passes likewise: what is
// left is every edge on a walk that can go on without end both ways. `pass` runs one
// pass and says whether an edge left (the listing's also writes its status texts);
// without it each pass is prunePass.
using PrunePassFunction = std::function<bool(EdgeMarks& marks, PruneDirection direction)>;
void pruneSubdiagram(EdgeMarks& marks, const PrunePassFunction& pass);
void pruneSubdiagram(EdgeMarks& marks);

// Breaks the subdiagram into walks. For each edge as a start, in index order: walk back
// from its end node over unvisited edges (first cell ascending), then replay forward
// from where the walk stopped over the edges it visited and extend over unvisited ones
// (last cell ascending). Each printed edge goes to `onEdge` and leaves the subdiagram;
// `onPathEnd` follows every walk that handed out at least one edge.
void walkPaths(EdgeMarks& marks, const std::function<void(int edge)>& onEdge, const std::function<void()>& onPathEnd);
// The same walks as one list: the edges in the order walkPaths hands them out, each
// walk's last edge as ~edge.
std::vector<int> walkEntries(EdgeMarks& marks);
