#include "marking.h"

namespace {

constexpr int MaxWordCells = 9;  // bench31 and bench21 at period 4, bench22 at period 2

} // namespace

int wordImage(const SearchDiagram& d, int word, int r, int generations, const std::int16_t* rule)
{
    const int k = d.k;
    int cells[MaxWordCells];
    int length = d.length;
    if (length > MaxWordCells)
        return -1;
    for (int i = length - 1; i >= 0; --i) {
        cells[i] = word % k;
        word /= k;
    }
    const int window = 2 * r + 1;
    for (int g = 0; g < generations && length >= window; ++g) {
        // In place: new cell i needs old cells i .. i + 2r, and only cell i is overwritten.
        for (int i = 0; i + window <= length; ++i) {
            int index = 0;
            for (int j = 0; j < window; ++j)
                index = index * k + cells[i + j];
            cells[i] = rule[index];
        }
        length -= 2 * r;
    }
    return cells[0];
}

void markSearchWords(EdgeMarks& marks, const Search& search, int r, const std::int16_t* rule)
{
    const SearchDiagram& d = marks.diagram;
    const int generations = searchPeriod(search);
    const bool precursors = search.kind == Search::Kind::Precursors;
    const int target = search.shift + generations * r;
    for (int w = 0; w < d.edges; ++w) {
        const int wanted = precursors ? search.state : wordCell(d, w, target);
        marks.mark[static_cast<std::size_t>(w)] = wordImage(d, w, r, generations, rule) == wanted ? MarkIn : MarkOut;
    }
}
