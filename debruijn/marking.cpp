#include "marking.h"

#include <vector>

namespace {

constexpr int MaxWordCells = 9;  // bench31 and bench21 at period 4, bench22 at period 2

}  // namespace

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

namespace {

// The marks of a diagram of 2 r generations + 1 cells, from tables instead of word by
// word (what wordImage gives): the one-step image of a word of l cells is the one-step
// image of its first l - 1 cells followed by the rule's digit for its last 2r + 1
// cells, and the image after g generations is the image after g - 1 generations of
// the one-step image. The last step is not stored: each word's image is compared with
// its target as it comes. Rule digits outside 0..k-1 read as 0, which a StepRule never
// holds. `target` is the target cell, inside the word, or -1 for precursors of `state`.
void markByTables(EdgeMarks& marks, int r, int generations, const std::int16_t* rule, int target, int state)
{
    const SearchDiagram& d = marks.diagram;
    const int k = d.k;
    const int window = 2 * r + 1;
    int windowWords = 1;
    for (int i = 0; i < window; ++i)
        windowWords *= k;
    std::vector<int> digit(static_cast<std::size_t>(windowWords));
    for (int w = 0; w < windowWords; ++w)
        digit[static_cast<std::size_t>(w)] = rule[w] >= 0 && rule[w] < k ? rule[w] : 0;
    std::uint8_t* mark = marks.mark.data();
    if (generations == 1) {
        for (int w = 0; w < d.edges; ++w) {
            const int wanted = target < 0 ? state : wordCell(d, w, target);
            mark[w] = digit[static_cast<std::size_t>(w)] == wanted ? MarkIn : MarkOut;
        }
        return;
    }
    // oneStep[l]: the one-step image of every word of l cells, up to the words' length
    // less one. Word w = prefix k + c: its first l - 1 cells are the prefix, and its
    // last 2r + 1 cells the prefix's last 2r followed by c (one division per prefix).
    const int windowPrefixes = windowWords / k;
    std::vector<std::vector<int>> oneStep(static_cast<std::size_t>(d.length));
    oneStep[static_cast<std::size_t>(window)] = digit;
    for (int l = window + 1, words = windowWords * k; l < d.length; ++l, words *= k) {
        const std::vector<int>& shorter = oneStep[static_cast<std::size_t>(l) - 1];
        std::vector<int>& step = oneStep[static_cast<std::size_t>(l)];
        step.resize(static_cast<std::size_t>(words));
        for (int prefix = 0, w = 0; prefix < words / k; ++prefix) {
            const int head = shorter[static_cast<std::size_t>(prefix)] * k;
            const int windowBase = (prefix % windowPrefixes) * k;
            for (int c = 0; c < k; ++c, ++w)
                step[static_cast<std::size_t>(w)] = head + digit[static_cast<std::size_t>(windowBase + c)];
        }
    }
    // The image after generations - 1 generations, of the words of 2 r (generations - 1)
    // + 1 cells: what the one-step image of a whole word is looked up in.
    std::vector<int> image = digit;
    for (int g = 2; g < generations; ++g) {
        const std::vector<int>& step = oneStep[static_cast<std::size_t>(2 * r * g + 1)];
        std::vector<int> next(step.size());
        for (std::size_t w = 0; w < step.size(); ++w)
            next[w] = image[static_cast<std::size_t>(step[w])];
        image.swap(next);
    }
    // The whole words, prefix by prefix. The target cell is the last (c itself) or a
    // cell of the prefix, which changes every `period` prefixes.
    const std::vector<int>& shorter = oneStep[static_cast<std::size_t>(d.length) - 1];
    const bool lastCell = target == d.length - 1;
    int period = 1;
    for (int i = target + 1; i < d.length - 1; ++i)
        period *= k;
    int prefixCell = 0;
    int untilNext = period;
    for (int prefix = 0, w = 0; prefix < d.edges / k; ++prefix) {
        const int head = shorter[static_cast<std::size_t>(prefix)] * k;
        const int windowBase = (prefix % windowPrefixes) * k;
        const int wanted = target < 0 ? state : prefixCell;
        for (int c = 0; c < k; ++c, ++w) {
            const int after = image[static_cast<std::size_t>(head + digit[static_cast<std::size_t>(windowBase + c)])];
            mark[w] = after == (lastCell ? c : wanted) ? MarkIn : MarkOut;
        }
        if (--untilNext == 0) {
            untilNext = period;
            prefixCell = prefixCell + 1 == k ? 0 : prefixCell + 1;
        }
    }
}

}  // namespace

void markSearchWords(EdgeMarks& marks, const Search& search, int r, const std::int16_t* rule)
{
    const SearchDiagram& d = marks.diagram;
    const int generations = searchPeriod(search);
    const bool precursors = search.kind == Search::Kind::Precursors;
    const int target = search.shift + generations * r;
    const bool inside = target >= 0 && target < d.length;
    if (d.length == 2 * r * generations + 1 && d.length <= MaxWordCells && generations >= 1 &&
        (precursors || inside)) {
        markByTables(marks, r, generations, rule, precursors ? -1 : target, search.state);
        return;
    }
    for (int w = 0; w < d.edges; ++w) {
        const int wanted = precursors ? search.state : wordCell(d, w, target);
        marks.mark[static_cast<std::size_t>(w)] = wordImage(d, w, r, generations, rule) == wanted ? MarkIn : MarkOut;
    }
}
