#include "marking.h"

#include <algorithm>
#include <vector>

#include "core/states.h"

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
// image of its first l - m cells followed by the one-step image of its last 2r + m
// cells (m windows), and the image after g generations is the image after g - 1
// generations of the one-step image. The last step is not stored: each word's mark is
// looked up from its one-step image as it comes, m cells a prefix. Rule digits
// outside 0..k-1 read as 0, which a StepRule never holds. K is k as a constant (0:
// only known at run time), so the loops over a prefix's k words unroll for the
// programs' 2, 3 and 4 states.
template <int K>
class TableMarking {
public:
    TableMarking(int runtimeK, int r, int generations, const std::int16_t* rule)
        : runtimeK(runtimeK), window(2 * r + 1), length(2 * r * generations + 1)
    {
        const int k = states();
        // The last step's tails: as many cells as keep the prefix at least 2r cells long
        // and the image of the last generation within the prefixes' lengths, up to about
        // eight words a prefix.
        tailCells = std::min({length - 2 * r, 2 * r, k == 2 ? 3 : 2});
        int windowWords = 1;
        for (int i = 0; i < window; ++i)
            windowWords *= k;
        windowPrefixes = windowWords / k;
        std::vector<int> digit(static_cast<std::size_t>(windowWords));
        for (int w = 0; w < windowWords; ++w)
            digit[static_cast<std::size_t>(w)] = rule[w] >= 0 && rule[w] < k ? rule[w] : 0;
        // The one-step images of the tails of 2r + m cells, a cell at a time.
        tailImage = digit;
        for (int m = 1, words = windowWords * k; m < tailCells; ++m, words *= k)
            tailImage = withOneCellMore(tailImage, digit, words);
        // The one-step images of the words of 2r cells are the empty word; those of 2r + 1
        // cells the digits. The image after 0 generations of a one-cell word is itself.
        shorter.assign(static_cast<std::size_t>(windowPrefixes), 0);
        image.resize(static_cast<std::size_t>(k));
        for (int c = 0; c < k; ++c)
            image[static_cast<std::size_t>(c)] = c;
        for (int l = window, words = windowWords; l <= length - tailCells; ++l, words *= k) {
            shorter = withOneCellMore(shorter, digit, words);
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

    // Every word's mark, prefix by prefix: 'Y' when its image is `state` (target < 0) or
    // the state of its cell `target`. That cell is in the tail or in the prefix, where
    // it changes every `period` prefixes.
    void markWords(std::uint8_t* mark, int target, int state) const
    {
        const int k = states();
        // markOf[s * stride + x]: the mark of a word whose one-step image is x, for the
        // target state s.
        const std::size_t stride = image.size();
        std::vector<std::uint8_t> markOf(stride * static_cast<std::size_t>(k));
        for (int s = 0; s < k; ++s)
            for (std::size_t x = 0; x < stride; ++x)
                markOf[static_cast<std::size_t>(s) * stride + x] = image[x] == s ? MarkIn : MarkOut;
        int tails = 1;
        for (int i = 0; i < tailCells; ++i)
            tails *= k;
        const int prefixLength = length - tailCells;
        // Each tail's image, and in the tail's target state's table when the target cell
        // is in the tail.
        std::vector<int> offset(tailImage);
        if (target >= prefixLength) {
            int place = 1;
            for (int i = target + 1; i < length; ++i)
                place *= k;
            for (std::size_t j = 0; j < offset.size(); ++j)
                offset[j] += static_cast<int>(stride) * (static_cast<int>(j) / place % k);
        }
        int period = 1;
        for (int i = target + 1; i < prefixLength; ++i)
            period *= k;
        int prefixCell = target < 0 ? state : 0;
        int untilNext = target < 0 || target >= prefixLength ? -1 : period;
        const std::uint8_t* const ofState = markOf.data();
        const MarkTables tables{ofState, stride, period, tails, k};
        switch (tails) {  // the tail's words unrolled for the programs' shapes
        case 4:
            markPrefixes<4>(tables, mark, offset.data(), prefixCell, untilNext);
            break;
        case 8:
            markPrefixes<8>(tables, mark, offset.data(), prefixCell, untilNext);
            break;
        case 9:
            markPrefixes<9>(tables, mark, offset.data(), prefixCell, untilNext);
            break;
        case 16:
            markPrefixes<16>(tables, mark, offset.data(), prefixCell, untilNext);
            break;
        default:
            markPrefixes<0>(tables, mark, offset.data(), prefixCell, untilNext);
            break;
        }
    }

private:
    int states() const { return K ? K : runtimeK; }

    // What markPrefixes needs of markWords.
    struct MarkTables {
        const std::uint8_t* ofState;
        std::size_t stride;
        int period;
        int tails;
        int k;
    };

    // The marks of every prefix's tails, prefix by prefix. Tails is the tails a prefix as
    // a constant (0: only known at run time). `out` is not restricted: with it the
    // compiler gathers a prefix's marks into words, a shift and an OR a byte more.
    template <int Tails>
    void markPrefixes(const MarkTables& tables, std::uint8_t* out, const int* firstOffset, int prefixCell,
                      int untilNext) const
    {
        // Locals: a store through a byte pointer could otherwise change the members.
        const int tails = Tails ? Tails : tables.tails;
        const std::uint8_t* of = tables.ofState + static_cast<std::size_t>(prefixCell) * tables.stride;
        const int prefixes = static_cast<int>(shorter.size());
        const int blockSize = windowPrefixes;
        const int* const head = shorter.data();
        // The prefix's last 2r cells, which begin the tail, count up through blocks of
        // windowPrefixes prefixes (prefixes of at least 2r cells fill whole blocks).
        for (int block = 0; block < prefixes; block += blockSize) {
            const int* o = firstOffset;
            for (int prefix = block; prefix < block + blockSize; ++prefix, o += tails, out += tails) {
                const std::uint8_t* at = of + head[prefix] * tails;
                for (int t = 0; t < tails; ++t)
                    out[t] = at[o[t]];
                if (--untilNext == 0) {
                    untilNext = tables.period;
                    prefixCell = prefixCell + 1 == tables.k ? 0 : prefixCell + 1;
                    of = tables.ofState + static_cast<std::size_t>(prefixCell) * tables.stride;
                }
            }
        }
    }

    // The one-step images of the `words` words of one cell more than those `images`
    // holds: the image of the word's first cells, then the digit of its last window.
    std::vector<int> withOneCellMore(const std::vector<int>& images, const std::vector<int>& digit, int words) const
    {
        const int k = states();
        std::vector<int> longer(static_cast<std::size_t>(words));
        int* out = longer.data();
        const int* const in = images.data();
        const int prefixes = words / k;
        const int blockSize = windowPrefixes;
        for (int block = 0; block < prefixes; block += blockSize) {
            const int* d = digit.data();
            for (int prefix = block; prefix < block + blockSize; ++prefix, d += k) {
                const int head = in[prefix] * k;
                for (int c = 0; c < k; ++c)
                    *out++ = head + d[c];
            }
        }
        return longer;
    }

    const int runtimeK;
    const int window;
    const int length;
    int tailCells = 1;
    int windowPrefixes = 1;
    std::vector<int> tailImage;  // one-step images of the words of 2r + tailCells cells
    std::vector<int> shorter;    // one-step images of the words of length - tailCells cells
    std::vector<int> image;      // images after generations - 1 generations
};

void markByTables(EdgeMarks& marks, int r, int generations, const std::int16_t* rule, int target, int state)
{
    const SearchDiagram& d = marks.diagram;
    std::uint8_t* mark = marks.mark.data();
    withStates(d.k, [&](auto K) { TableMarking<K>(d.k, r, generations, rule).markWords(mark, target, state); });
}

}  // namespace

void markSearchWords(EdgeMarks& marks, const Search& search, int r, const std::int16_t* rule)
{
    const SearchDiagram& d = marks.diagram;
    const int generations = searchPeriod(search);
    const bool precursors = search.kind == Search::Kind::Precursors;
    const int target = search.shift + generations * r;
    const bool inside = target >= 0 && target < d.length;
    if (d.length == 2 * r * generations + 1 && d.length <= MaxWordCells && generations >= 1 && r >= 1 &&
        (precursors || inside)) {
        markByTables(marks, r, generations, rule, precursors ? -1 : target, search.state);
        return;
    }
    for (int w = 0; w < d.edges; ++w) {
        const int wanted = precursors ? search.state : wordCell(d, w, target);
        marks.mark[static_cast<std::size_t>(w)] = wordImage(d, w, r, generations, rule) == wanted ? MarkIn : MarkOut;
    }
}
