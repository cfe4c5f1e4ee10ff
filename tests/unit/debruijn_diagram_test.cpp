// Marking, pruning and path extraction of de Bruijn subdiagrams, with no screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "workbench/stored_rules.h"
#include "core/variant.h"
#include "debruijn/diagram.h"
#include "debruijn/marking.h"
#include "debruijn/search.h"

namespace {

std::vector<std::int16_t> ruleFromDigits(const std::string& digits)
{
    std::vector<std::int16_t> rule;
    for (char d : digits)
        rule.push_back(static_cast<std::int16_t>(d - '0'));
    return rule;
}

// Marks of a k = 2 diagram of 3-cell words: 'Y' for the listed words.
EdgeMarks marksOf(std::initializer_list<int> words)
{
    EdgeMarks marks = makeEdgeMarks(searchDiagram(2, 3));
    for (int w : words)
        marks.mark[static_cast<std::size_t>(w)] = MarkIn;
    return marks;
}

std::string markString(const EdgeMarks& marks) { return std::string(marks.mark.begin(), marks.mark.end()); }

// Passes in one direction until one removes nothing; the number of passes that removed.
int pruneUntilStable(EdgeMarks& marks, PruneDirection direction)
{
    int removing = 0;
    while (prunePass(marks, direction))
        ++removing;
    return removing;
}

void prune(EdgeMarks& marks) { pruneSubdiagram(marks); }

using Paths = std::vector<std::vector<int>>;

Paths extract(EdgeMarks& marks)
{
    Paths paths(1);
    walkPaths(
        marks, [&](int edge) { paths.back().push_back(edge); }, [&] { paths.emplace_back(); });
    EXPECT_TRUE(paths.back().empty()) << "every walk ends with its path end";
    paths.pop_back();
    return paths;
}

Paths markPruneExtract(const std::string& rule, int k, int r, const Search& search)
{
    EdgeMarks marks = searchMarks(makeStepRule(k, r, rule.c_str(), false), search);
    prune(marks);
    return extract(marks);
}

}  // namespace

TEST(DeBruijnMarking, WordsWhoseImageIsTheTarget)
{
    struct Case {
        const char* rule;  // bench21 rules, neighbourhood index order
        Search search;
        const char* marks;  // words 000 .. 111
    };
    const Case cases[] = {
        {"01011010", precursorSearch(0), "YNYNNYNY"},   // left xor right: 000, 010, 101, 111
        {"01010101", periodSearch(1, 1), "YYYYYYYY"},   // the right neighbour: everything glides left
        {"01010101", periodSearch(1, -1), "YNYNNYNY"},  // first cell equals last
        {"00000000", periodSearch(1, 0), "YYNNYYNN"},   // 000, 001, 100, 101
        {"00110011", periodSearch(1, 0), "YYYYYYYY"},   // the identity
    };
    for (const Case& c : cases) {
        const std::vector<std::int16_t> rule = ruleFromDigits(c.rule);
        EdgeMarks marks = makeEdgeMarks(searchDiagram(2, 3));
        markSearchWords(marks, c.search, 1, rule.data());
        EXPECT_EQ(markString(marks), c.marks) << c.rule << " shift " << c.search.shift;
    }
}

TEST(DeBruijnMarking, ImageOverSeveralGenerationsAndRadiusTwo)
{
    // Elementary rule 90 (left xor right) after p generations: the xor of the cells at
    // distance p whenever p is a power of two.
    const std::vector<std::int16_t> rule90 = ruleFromDigits("01011010");
    const SearchDiagram d5 = searchDiagram(2, 5);
    EXPECT_EQ(wordImage(d5, 0b10000, 1, 2, rule90.data()), 1);
    EXPECT_EQ(wordImage(d5, 0b10001, 1, 2, rule90.data()), 0);
    EXPECT_EQ(wordImage(d5, 0b00100, 1, 2, rule90.data()), 0);
    // Radius 2, the rule that takes the cell two places right: 9 -> 5 -> 1 reads cell 8.
    std::vector<std::int16_t> shiftTwo(32);
    for (int w = 0; w < 32; ++w)
        shiftTwo[static_cast<std::size_t>(w)] = static_cast<std::int16_t>(w & 1);
    const SearchDiagram d9 = searchDiagram(2, 9);
    EXPECT_EQ(wordImage(d9, 0b000000001, 2, 2, shiftTwo.data()), 1);
    EXPECT_EQ(wordImage(d9, 0b111111110, 2, 2, shiftTwo.data()), 0);
}

TEST(DeBruijnDiagram, EdgeTextIsTheCellsButTheLastADashAndTheLast)
{
    struct Case {
        int k, length, word;
        const char* text;
    };
    const Case cases[] = {
        {2, 3, 0b110, "11-0"},           {3, 9, 19682, "22222222-2"},
        {3, 9, 1 + 3 * 5, "00000012-1"}, {4, 7, 4 * 4 * 4 * 3 + 1, "000300-1"},
        {5, 3, 5 * 7 + 4, "12-4"},       {3, 1, 2, "-2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(edgeText(searchDiagram(c.k, c.length), c.word), c.text) << c.k << " " << c.word;
}

TEST(DeBruijnPruning, EdgesWithoutPredecessorOrSuccessorGo)
{
    struct Case {
        std::initializer_list<int> words;
        int forwardRemoving;  // passes that removed something
        int backwardRemoving;
    };
    const Case cases[] = {
        {{0b000, 0b001, 0b011}, 0, 2},  // the loop 000 and a tail 001 -> 011 leading nowhere
        {{0b000, 0b100}, 1, 0},         // 100 has successors but no predecessor
        {{0b000, 0b010, 0b100}, 2, 0},  // a chain 010 -> 100 into the loop
    };
    for (const Case& c : cases) {
        EdgeMarks marks = marksOf(c.words);
        EXPECT_EQ(pruneUntilStable(marks, PruneDirection::Forward), c.forwardRemoving);
        EXPECT_EQ(pruneUntilStable(marks, PruneDirection::Backward), c.backwardRemoving);
        EXPECT_EQ(markString(marks), "YNNNNNNN");
    }
    // A cycle through two nodes survives whole.
    EdgeMarks cycle = marksOf({0b010, 0b101});
    prune(cycle);
    EXPECT_EQ(markString(cycle), "NNYNNYNN");
}

TEST(DeBruijnPruning, SweepTouchesTheNeighboursOfEveryEdgeIn)
{
    // Every mark value, touched or not, on diagrams whose node counts are and are not
    // multiples of the sweep's groups: each edge must come out touched exactly when an
    // edge before it (forward) or after it (backward) is in the subdiagram, and a pass
    // must leave what the sweep and the commit leave.
    const std::uint8_t values[] = {MarkIn, MarkOut, MarkInTouched, MarkOutTouched};
    std::mt19937 random(11);
    for (const int k : {2, 3, 4, 5})
        for (const int length : {2, 3, 5, 6, 8})
            for (const PruneDirection direction : {PruneDirection::Forward, PruneDirection::Backward}) {
                EdgeMarks marks = makeEdgeMarks(searchDiagram(k, length));
                const SearchDiagram& d = marks.diagram;
                const int percentIn = static_cast<int>(random() % 100);
                for (std::uint8_t& m : marks.mark)
                    m = values[(static_cast<int>(random() % 100) < percentIn ? 0 : 1) + 2 * (random() % 2)];
                std::vector<std::uint8_t> expected = marks.mark;
                for (int e = 0; e < d.edges; ++e) {
                    bool touched = false;
                    for (int c = 0; c < k; ++c) {
                        const int neighbour = direction == PruneDirection::Forward
                                                  ? edgeEntering(d, startNode(d, e), c)
                                                  : edgeLeaving(d, endNode(d, e), c);
                        touched = touched || inSubdiagram(marks.mark[static_cast<std::size_t>(neighbour)]);
                    }
                    if (touched)
                        expected[static_cast<std::size_t>(e)] |= MarkTouched;
                }
                // A pass is the sweep and then the commit, whether or not it stores the
                // touched marks in between.
                EdgeMarks passed = marks;
                const bool left = prunePass(passed, direction);
                touchNeighbours(marks, direction);
                EXPECT_EQ(marks.mark, expected) << k << " " << length << " " << static_cast<int>(direction);
                EXPECT_EQ(commitTouches(marks), left) << k << " " << length;
                EXPECT_EQ(passed.mark, marks.mark) << k << " " << length << " " << static_cast<int>(direction);
            }
}

TEST(DeBruijnPruning, PassOverAFullDiagramAsSweepAndCommit)
{
    // Every edge 'Y' (as under the identity), and every edge 'Y' but one 'n' (which the
    // commit makes 'N'), first, last of the first 64, or last: the pass must leave what
    // the sweep and the commit leave, and say whether an edge left as the commit does.
    for (const int k : {2, 3, 4})
        for (const int length : {3, 5, 7})
            for (const PruneDirection direction : {PruneDirection::Forward, PruneDirection::Backward}) {
                const int edges = searchDiagram(k, length).edges;
                for (const int other : {-1, 0, 63, edges - 1}) {
                    EdgeMarks marks = makeEdgeMarks(searchDiagram(k, length));
                    std::fill(marks.mark.begin(), marks.mark.end(), MarkIn);
                    if (other >= 0 && other < edges)
                        marks.mark[static_cast<std::size_t>(other)] = MarkOutTouched;
                    EdgeMarks passed = marks;
                    const bool left = prunePass(passed, direction);
                    touchNeighbours(marks, direction);
                    EXPECT_EQ(commitTouches(marks), left) << k << " " << length << " " << other;
                    EXPECT_EQ(passed.mark, marks.mark) << k << " " << length << " " << other;
                }
            }
}

TEST(DeBruijnPruning, DanglingChainGoesOneEdgePerPass)
{
    // On 4-cell words: the loop 0000 and the chain 1110 -> 1100 -> 1000 -> 0000 ending in it.
    for (const int length : {1, 2, 3}) {
        EdgeMarks marks = makeEdgeMarks(searchDiagram(2, 4));
        marks.mark[0] = MarkIn;
        const int chain[] = {0b1000, 0b1100, 0b1110};
        for (int i = 0; i < length; ++i)
            marks.mark[static_cast<std::size_t>(chain[i])] = MarkIn;
        EXPECT_EQ(pruneUntilStable(marks, PruneDirection::Forward), length);
        EXPECT_EQ(pruneUntilStable(marks, PruneDirection::Backward), 0);
        for (std::size_t e = 1; e < marks.mark.size(); ++e)
            EXPECT_EQ(marks.mark[e], MarkOut) << e;
    }
}

// The listings' text of a word: its cells but the last, "-", the last cell; for the
// constant-k forms (2, 3, 4 states, which write blocks of cells) and the general one.
TEST(DeBruijnDiagram, EdgeTextIsTheCellsWithADashBeforeTheLast)
{
    const struct {
        int k, length, word;
        const char* text;
    } cases[] = {
        {2, 3, 6, "11-0"},
        {3, 1, 2, "-2"},
        {3, 4, 46, "120-1"},
        {4, 3, 27, "12-3"},
        {5, 3, 124, "44-4"},
        {5, 2, 7, "1-2"},
        // Whole blocks of cells, and cells left over before them.
        {3, 9, 19682, "22222222-2"},
        {2, 11, 1234, "1001101001-0"},
        {4, 6, 1234, "10310-2"},
        {3, 7, 1234, "120020-1"},
        {4, 9, 200000, "30031100-0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(edgeText(searchDiagram(c.k, c.length), c.word), c.text) << c.k << " " << c.word;
}

// Many entries' texts at a stride, as a listing keeps them: every entry (edge or ~edge)
// reads as its own edgeText and the suffix's characters up to the stride, whether the
// texts come from the table of node cells (most of the diagram's edges) or one by one
// (a few), on 2 to 5 states, words of 1 to 12 cells, strides with no suffix left.
TEST(DeBruijnDiagram, EntryTextsAtAStrideAreEachEdgesText)
{
    std::mt19937 random(11);
    const char suffix[8] = {'<', '>', '|', '#', '*', '+', '=', '~'};
    for (const int k : {2, 3, 4, 5})
        for (const int length : {1, 2, 3, 5, 8, 9, 12}) {
            const SearchDiagram d = searchDiagram(k, length);
            if (d.edges > 300000)
                continue;
            for (const int every : {1, 50}) {
                std::vector<int> entries;
                for (int e = 0; e < d.edges; e += every)
                    entries.push_back(random() % 3 == 0 ? ~e : e);
                std::shuffle(entries.begin(), entries.end(), random);
                for (const int extra : {0, 2, 8}) {
                    const int stride = length + 1 + extra;
                    std::vector<char> out((entries.size() - 1) * stride + length + 9, '?');
                    writeEntryTexts(d, entries.data(), entries.size(), suffix, stride, out.data());
                    for (std::size_t i = 0; i < entries.size(); ++i) {
                        const int edge = entries[i] < 0 ? ~entries[i] : entries[i];
                        const std::string expected = edgeText(d, edge) + std::string(suffix, extra);
                        ASSERT_EQ(std::string(&out[i * stride], stride), expected)
                            << k << " " << length << " every " << every << " stride " << stride;
                    }
                }
            }
        }
}

TEST(DeBruijnExtraction, PathsInTheirExactOrder)
{
    struct Case {
        const char* rule;
        Search search;
        Paths paths;
    };
    const Case cases[] = {
        // Every edge survives: 000 001 010 100 | 011 110 101 | 111.
        {"00000000", precursorSearch(0), {{0, 1, 2, 4}, {3, 6, 5}, {7}}},
        {"01011010", precursorSearch(0), {{0}, {2, 5}, {7}}},
        {"01010101", periodSearch(1, -1), {{0}, {2, 5}, {7}}},
        {"00000000", periodSearch(1, 0), {{0}}},
        {"00000000", precursorSearch(1), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(markPruneExtract(c.rule, 2, 1, c.search), c.paths) << c.rule;
}

TEST(DeBruijnExtraction, LeftoverBackwardWalkIsPrintedByALaterReplay)
{
    // Two loops through node 00: 000 and 001 -> 010 -> 100. The walk back from 000's end
    // takes 000, then 100, 010, 001, and the replay from node 00 takes 000 first.
    EdgeMarks marks = marksOf({0b000, 0b001, 0b010, 0b100});
    EXPECT_EQ(extract(marks), (Paths{{0, 1, 2, 4}}));
}

namespace {

// The extraction as its contract reads, edge test by edge test at every start: the
// reference for walkPaths, which passes over starts by counts kept per node.
Paths referenceWalks(EdgeMarks& marks)
{
    const SearchDiagram& d = marks.diagram;
    std::vector<std::uint8_t>& mark = marks.mark;
    const auto first = [&](int node, bool leaving, std::uint8_t wanted) {
        for (int c = 0; c < d.k; ++c) {
            const int e = leaving ? edgeLeaving(d, node, c) : edgeEntering(d, node, c);
            if (mark[static_cast<std::size_t>(e)] == wanted)
                return e;
        }
        return -1;
    };
    Paths paths;
    for (int start = 0; start < d.edges; ++start) {
        int u = startNode(d, start);
        for (int e = first(endNode(d, start), false, MarkIn); e >= 0; e = first(u, false, MarkIn)) {
            mark[static_cast<std::size_t>(e)] = MarkInTouched;
            u = startNode(d, e);
        }
        std::vector<int> path;
        for (const std::uint8_t wanted : {MarkInTouched, MarkIn})
            for (int e = first(u, true, wanted); e >= 0; e = first(u, true, wanted)) {
                path.push_back(e);
                mark[static_cast<std::size_t>(e)] = MarkOut;
                u = endNode(d, e);
            }
        if (!path.empty())
            paths.push_back(path);
    }
    return paths;
}

}  // namespace

TEST(DeBruijnExtraction, SameWalksAsTheEdgeByEdgeReading)
{
    // Random subdiagrams, pruned and not (dead ends, walks back that stop short), from
    // sparse to full, on 2, 3 and 4 states and on 5, which no program has.
    std::mt19937 random(7);
    for (const int k : {2, 3, 4, 5})
        for (const int percent : {5, 30, 60, 90, 100})
            for (const bool pruned : {false, true}) {
                EdgeMarks marks = makeEdgeMarks(searchDiagram(k, k >= 4 ? 5 : 7));
                for (std::uint8_t& m : marks.mark)
                    m = static_cast<int>(random() % 100) < percent ? MarkIn : MarkOut;
                if (pruned)
                    prune(marks);
                EdgeMarks copy = marks;
                EXPECT_EQ(extract(marks), referenceWalks(copy)) << k << " " << percent << " " << pruned;
                EXPECT_EQ(marks.mark, copy.mark);
            }
}

namespace {

// Direct evolution of a ring of m cells, p generations.
std::vector<int> evolveRing(std::vector<int> cells, const std::vector<std::int16_t>& rule, int k, int r, int p)
{
    const int m = static_cast<int>(cells.size());
    for (int g = 0; g < p; ++g) {
        std::vector<int> next(cells.size());
        for (int i = 0; i < m; ++i) {
            int index = 0;
            for (int j = -r; j <= r; ++j)
                index = index * k + cells[static_cast<std::size_t>(((i + j) % m + m) % m)];
            next[static_cast<std::size_t>(i)] = rule[static_cast<std::size_t>(index)];
        }
        cells = next;
    }
    return cells;
}

struct Program {
    ProgramId id;
    int longestPeriod;
};

// Every walk follows the diagram, the walks together print each surviving edge once, and
// every cycle they contain, read as a ring, comes back after p generations moved by q.
void checkListing(const std::string& ruleDigits, int k, int r, const Search& search)
{
    const std::vector<std::int16_t> rule = ruleFromDigits(ruleDigits);
    EdgeMarks marks = makeEdgeMarks(searchDiagram(k, searchWordLength(search, r)));
    const SearchDiagram& d = marks.diagram;
    markSearchWords(marks, search, r, rule.data());
    prune(marks);
    const std::vector<std::uint8_t> surviving = marks.mark;
    const Paths paths = extract(marks);
    std::vector<int> printed(static_cast<std::size_t>(d.edges), 0);
    const std::string context = ruleDigits + " p " + std::to_string(search.period) + " q " +
                                std::to_string(search.shift) + " x " + std::to_string(search.state);
    for (const std::vector<int>& path : paths) {
        ASSERT_FALSE(path.empty());
        std::vector<int> nodes = {startNode(d, path[0])};
        for (std::size_t i = 0; i < path.size(); ++i) {
            ++printed[static_cast<std::size_t>(path[i])];
            if (i > 0) {
                ASSERT_EQ(endNode(d, path[i - 1]), startNode(d, path[i])) << context;
            }
            nodes.push_back(endNode(d, path[i]));
        }
        if (search.kind == Search::Kind::Precursors)
            continue;
        // The shortest cycle from each position of the walk.
        std::vector<int> lastSeen(static_cast<std::size_t>(d.nodes), -1);
        for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
            const int j = lastSeen[static_cast<std::size_t>(nodes[static_cast<std::size_t>(i)])];
            lastSeen[static_cast<std::size_t>(nodes[static_cast<std::size_t>(i)])] = i;
            if (j < 0 || j - i > 200)
                continue;
            std::vector<int> ring;
            for (int t = i; t < j; ++t)
                ring.push_back(wordCell(d, path[static_cast<std::size_t>(t)], 0));
            const std::vector<int> image = evolveRing(ring, rule, k, r, search.period);
            const int m = static_cast<int>(ring.size());
            for (int c = 0; c < m; ++c)
                ASSERT_EQ(image[static_cast<std::size_t>(c)],
                          ring[static_cast<std::size_t>(((c + search.shift) % m + m) % m)])
                    << context << " cycle from " << i << " length " << m;
        }
    }
    for (std::size_t e = 0; e < printed.size(); ++e)
        ASSERT_EQ(printed[e], surviving[e] == MarkIn ? 1 : 0) << context << " edge " << e;
}

}  // namespace

TEST(DeBruijnListingProperty, CyclesHaveThePeriodAndShiftSearchedFor)
{
    const Program programs[] = {{ProgramId::Bench41, 3},
                                {ProgramId::Bench31, 4},
                                {ProgramId::Bench21, 4},
                                {ProgramId::Bench22, 2}};
    std::mt19937 random(20261220);
    for (const Program& program : programs) {
        selectVariant(program.id);
        const VariantParams& v = variant();
        std::vector<std::string> rules;
        for (int m = 1; m <= v.storedRules; ++m)
            rules.emplace_back(storedRule(m));
        for (int extra = 0; extra < 3; ++extra) {
            std::string digits;
            for (int e = 0; e < v.entries; ++e)
                digits += static_cast<char>('0' + random() % static_cast<unsigned>(v.k));
            rules.push_back(digits);
        }
        for (const std::string& rule : rules) {
            for (int x = 0; x < v.k; ++x)
                checkListing(rule, v.k, v.r, precursorSearch(x));
            for (int p = 1; p <= program.longestPeriod; ++p)
                for (int q = -p * v.r; q <= p * v.r; ++q)
                    checkListing(rule, v.k, v.r, periodSearch(p, q));
        }
    }
    selectVariant(ProgramId::Bench21);
}

TEST(DeBruijnListingProperty, StillConfigurationsRecurInLongerCycleSearches)
{
    // Every block of 2p + 1 cells of a still configuration survives the (p, 0) pruning.
    selectVariant(ProgramId::Bench31);
    int checked = 0;
    for (int m = 1; m <= variant().storedRules; ++m) {
        const std::vector<std::int16_t> rule = ruleFromDigits(storedRule(m));
        EdgeMarks still = makeEdgeMarks(searchDiagram(3, 3));
        markSearchWords(still, periodSearch(1, 0), 1, rule.data());
        prune(still);
        // Closed walks of the still listing are still rings.
        std::vector<std::vector<int>> rings;
        for (const std::vector<int>& path : extract(still))
            if (startNode(still.diagram, path.front()) == endNode(still.diagram, path.back())) {
                rings.emplace_back();
                for (int e : path)
                    rings.back().push_back(wordCell(still.diagram, e, 0));
            }
        for (int p = 2; p <= 4; ++p) {
            EdgeMarks cycles = makeEdgeMarks(searchDiagram(3, 2 * p + 1));
            markSearchWords(cycles, periodSearch(p, 0), 1, rule.data());
            prune(cycles);
            for (const std::vector<int>& ring : rings)
                for (std::size_t i = 0; i < ring.size(); ++i) {
                    int word = 0;
                    for (int t = 0; t < 2 * p + 1; ++t)
                        word = word * 3 + ring[(i + static_cast<std::size_t>(t)) % ring.size()];
                    EXPECT_EQ(cycles.mark[static_cast<std::size_t>(word)], MarkIn) << "rule " << m << " p " << p;
                    ++checked;
                }
        }
    }
    EXPECT_GT(checked, 0);
    selectVariant(ProgramId::Bench21);
}
