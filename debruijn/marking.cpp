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
// the one-step image. The last step is not stored: each word's mark is looked up from
// its one-step image as it comes. Rule digits outside 0..k-1 read as 0, which a
// StepRule never holds. `target` is the target cell, inside the word, or -1 for
// precursors of `state`. K is k as a constant (0: only known at run time), so the
// loops over a prefix's k words unroll for the programs' 2, 3 and 4 states.
template <int K>
class TableMarking {
public:
    TableMarking(int runtimeK, int r, int generations, const std::int16_t* rule)
        : runtimeK(runtimeK), window(2 * r + 1)
    {
        const int k = states();
        windowWords = 1;
        for (int i = 0; i < window; ++i)
            windowWords *= k;
        windowPrefixes = windowWords / k;
        digit.resize(static_cast<std::size_t>(windowWords));
        for (int w = 0; w < windowWords; ++w)
            digit[static_cast<std::size_t>(w)] = rule[w] >= 0 && rule[w] < k ? rule[w] : 0;
        // The one-step images of the words of 2r cells are the empty word; those of 2r + 1
        // cells the digits. The image after 0 generations of a one-cell word is itself.
        shorter.assign(static_cast<std::size_t>(windowPrefixes), 0);
        image.resize(static_cast<std::size_t>(k));
        for (int c = 0; c < k; ++c)
            image[static_cast<std::size_t>(c)] = c;
        for (int l = window, words = windowWords; l < 2 * r * generations + 1; ++l, words *= k) {
            std::vector<int> longer(static_cast<std::size_t>(words));
            forEachWord(words, [&](int w, int oneStep) { longer[static_cast<std::size_t>(w)] = oneStep; });
            shorter.swap(longer);
            // The image after g generations, of the words of 2 r g + 1 cells, once their
            // one-step images are known: what the last step looks the one-step images of
            // whole words up in.
            if ((l - 1) % (2 * r) == 0 && (l - 1) / (2 * r) < generations) {
                std::vector<int> next(shorter.size());
                for (std::size_t w = 0; w < shorter.size(); ++w)
                    next[w] = image[static_cast<std::size_t>(shorter[w])];
                image.swap(next);
            }
        }
    }

    // Every word of the diagram, prefix by prefix: `mark` for state s (target < 0) or
    // for the target cell's state. The target cell is the last (c itself) or a cell of
    // the prefix, which changes every `period` prefixes.
    void markWords(std::uint8_t* mark, int words, int length, int target, int state) const
    {
        const int k = states();
        // markOf[s]: the mark of a word whose one-step image is x, for target state s.
        std::vector<std::uint8_t> markOf(image.size() * static_cast<std::size_t>(k));
        for (int s = 0; s < k; ++s)
            for (std::size_t x = 0; x < image.size(); ++x)
                markOf[static_cast<std::size_t>(s) * image.size() + x] = image[x] == s ? MarkIn : MarkOut;
        const std::uint8_t* const ofState = markOf.data();
        const std::size_t stride = image.size();
        if (target == length - 1) {
            forEachPrefix(words, [&](int w, int head, const int* digits) {
                for (int c = 0; c < k; ++c)
                    mark[w + c] = ofState[static_cast<std::size_t>(c) * stride + static_cast<std::size_t>(head + digits[c])];
            });
            return;
        }
        int period = 1;
        for (int i = target + 1; i < length - 1; ++i)
            period *= k;
        int prefixCell = target < 0 ? state : 0;
        int untilNext = target < 0 ? -1 : period;
        const std::uint8_t* of = ofState + static_cast<std::size_t>(prefixCell) * stride;
        forEachPrefix(words, [&](int w, int head, const int* digits) {
            const std::uint8_t* at = of + head;
            for (int c = 0; c < k; ++c)
                mark[w + c] = at[digits[c]];
            if (--untilNext == 0) {
                untilNext = period;
                prefixCell = prefixCell + 1 == k ? 0 : prefixCell + 1;
                of = ofState + static_cast<std::size_t>(prefixCell) * stride;
            }
        });
    }

private:
    // f(w, one-step image of w) for the words of one cell more than `shorter` holds.
    template <class F>
    void forEachWord(int words, F f) const
    {
        const int k = states();
        forEachPrefix(words, [&](int w, int head, const int* digits) {
            for (int c = 0; c < k; ++c)
                f(w + c, head + digits[c]);
        });
    }

    // f(first word, head, digits) for each prefix of `shorter`, in order: the prefix's k
    // words start at the first, and the one-step image of word c is head + digits[c].
    // The prefix's last 2r cells, which with c make the last window, count up with it
    // through blocks of windowPrefixes prefixes (prefixes of at least 2r cells fill whole
    // blocks).
    template <class F>
    void forEachPrefix(int words, F f) const
    {
        const int k = states();
        // Locals: a store through a byte pointer could otherwise change the members.
        const int prefixes = words / k;
        const int blockSize = windowPrefixes;
        const int* const head = shorter.data();
        const int* const firstDigits = digit.data();
        for (int block = 0; block < prefixes; block += blockSize) {
            const int* digits = firstDigits;
            for (int prefix = block; prefix < block + blockSize; ++prefix, digits += k)
                f(prefix * k, head[prefix] * k, digits);
        }
    }

    int states() const { return K ? K : runtimeK; }

    const int runtimeK;
    const int window;
    int windowWords = 1;
    int windowPrefixes = 1;
    std::vector<int> digit;
    std::vector<int> shorter;  // one-step images of the words of length - 1 cells
    std::vector<int> image;    // images after generations - 1 generations
};

void markByTables(EdgeMarks& marks, int r, int generations, const std::int16_t* rule, int target, int state)
{
    const SearchDiagram& d = marks.diagram;
    std::uint8_t* mark = marks.mark.data();
    switch (d.k) {
    case 2:
        TableMarking<2>(2, r, generations, rule).markWords(mark, d.edges, d.length, target, state);
        break;
    case 3:
        TableMarking<3>(3, r, generations, rule).markWords(mark, d.edges, d.length, target, state);
        break;
    case 4:
        TableMarking<4>(4, r, generations, rule).markWords(mark, d.edges, d.length, target, state);
        break;
    default:
        TableMarking<0>(d.k, r, generations, rule).markWords(mark, d.edges, d.length, target, state);
        break;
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
