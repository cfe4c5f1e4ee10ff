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

// What wordImage gives for every word of a diagram of 2 r generations + 1 cells, built
// from tables instead of word by word: the one-step image of a word of l cells is the
// one-step image of its first l - 1 cells followed by the rule's digit for its last
// 2r + 1 cells, and the image after g generations is the image after g - 1
// generations of the one-step image. Rule digits outside 0..k-1 read as 0, which a
// StepRule never holds.
std::vector<int> allWordImages(const SearchDiagram& d, int r, int generations, const std::int16_t* rule)
{
    const int k = d.k;
    const int window = 2 * r + 1;
    int windowWords = 1;
    for (int i = 0; i < window; ++i)
        windowWords *= k;
    std::vector<int> digit(static_cast<std::size_t>(windowWords));
    for (int w = 0; w < windowWords; ++w)
        digit[static_cast<std::size_t>(w)] = rule[w] >= 0 && rule[w] < k ? rule[w] : 0;
    // oneStep[l]: the one-step image of every word of l cells.
    std::vector<std::vector<int>> oneStep(static_cast<std::size_t>(d.length) + 1);
    oneStep[static_cast<std::size_t>(window)] = digit;
    for (int l = window + 1, words = windowWords * k; l <= d.length; ++l, words *= k) {
        const std::vector<int>& shorter = oneStep[static_cast<std::size_t>(l) - 1];
        std::vector<int>& step = oneStep[static_cast<std::size_t>(l)];
        step.resize(static_cast<std::size_t>(words));
        // Word w = prefix k + c: its first l - 1 cells are the prefix, and its last 2r + 1
        // cells the prefix's last 2r followed by c (one division per prefix, not two per word).
        const int windowPrefixes = windowWords / k;
        for (int prefix = 0, w = 0; prefix < words / k; ++prefix) {
            const int head = shorter[static_cast<std::size_t>(prefix)] * k;
            const int windowBase = (prefix % windowPrefixes) * k;
            for (int c = 0; c < k; ++c, ++w)
                step[static_cast<std::size_t>(w)] = head + digit[static_cast<std::size_t>(windowBase + c)];
        }
    }
    std::vector<int> image = digit;  // one generation, words of 2r + 1 cells
    for (int g = 2; g <= generations; ++g) {
        const std::vector<int>& step = oneStep[static_cast<std::size_t>(2 * r * g + 1)];
        std::vector<int> next(step.size());
        for (std::size_t w = 0; w < step.size(); ++w)
            next[w] = image[static_cast<std::size_t>(step[w])];
        image.swap(next);
    }
    return image;
}

}  // namespace

void markSearchWords(EdgeMarks& marks, const Search& search, int r, const std::int16_t* rule)
{
    const SearchDiagram& d = marks.diagram;
    const int generations = searchPeriod(search);
    const bool precursors = search.kind == Search::Kind::Precursors;
    const int target = search.shift + generations * r;
    const bool whole = d.length == 2 * r * generations + 1 && d.length <= MaxWordCells && generations >= 1;
    const std::vector<int> images = whole ? allWordImages(d, r, generations, rule) : std::vector<int>();
    // The target cell's place value, when it lies inside the word.
    int place = 0;
    if (target >= 0 && target < d.length) {
        place = 1;
        for (int i = target + 1; i < d.length; ++i)
            place *= d.k;
    }
    for (int w = 0; w < d.edges; ++w) {
        const int wanted = precursors ? search.state : place ? (w / place) % d.k : wordCell(d, w, target);
        const int image = whole ? images[static_cast<std::size_t>(w)] : wordImage(d, w, r, generations, rule);
        marks.mark[static_cast<std::size_t>(w)] = image == wanted ? MarkIn : MarkOut;
    }
}
