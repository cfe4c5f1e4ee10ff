// The marking of a search computes the images of all words from tables; it must agree
// with wordImage, the image of one word, for every search a menu offers.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/variant.h"
#include "debruijn/diagram.h"
#include "debruijn/marking.h"
#include "debruijn/search.h"

namespace {

// Every word's mark against the image of that word alone.
void expectMarksOfEachWord(int k, int r, const std::vector<std::int16_t>& rule, const Search& search,
                           const char* name)
{
    const SearchDiagram d = searchDiagram(k, searchWordLength(search, r));
    EdgeMarks marks = makeEdgeMarks(d);
    markSearchWords(marks, search, r, rule.data());
    const int generations = searchPeriod(search);
    const int target = search.shift + generations * r;
    for (int w = 0; w < d.edges; ++w) {
        const int wanted = search.kind == Search::Kind::Precursors ? search.state : wordCell(d, w, target);
        const bool in = wordImage(d, w, r, generations, rule.data()) == wanted;
        ASSERT_EQ(marks.mark[static_cast<std::size_t>(w)], in ? MarkIn : MarkOut)
            << name << " k " << k << " r " << r << " period " << search.period << " shift " << search.shift
            << " word " << w;
    }
}

}  // namespace

TEST(DeBruijnMarking, AgreesWithTheImageOfEachWord)
{
    std::mt19937 random(5);
    for (ProgramId id : {ProgramId::Bench41, ProgramId::Bench31, ProgramId::Bench21, ProgramId::Bench22}) {
        selectVariant(id);
        const VariantParams& v = variant();
        std::vector<std::int16_t> rule(static_cast<std::size_t>(v.entries));
        for (std::int16_t& digit : rule)
            digit = static_cast<std::int16_t>(random() % v.k);
        std::vector<Search> searches{precursorSearch(0), precursorSearch(v.k - 1)};
        for (int p = 1; p <= longestSearchPeriod(); ++p)
            for (int q = -p * v.r - 1; q <= p * v.r + 1; ++q)  // one beyond the word each way
                searches.push_back(periodSearch(p, q));
        for (const Search& search : searches)
            expectMarksOfEachWord(v.k, v.r, rule, search, v.name);
    }
}

// Shapes no program has: k only known at run time, radius 2 with three states, radius 3.
TEST(DeBruijnMarking, AgreesBeyondTheProgramsShapes)
{
    struct Shape {
        int k, r, longestPeriod;
    };
    std::mt19937 random(11);
    for (const Shape shape : {Shape{5, 1, 2}, Shape{3, 2, 2}, Shape{2, 3, 1}, Shape{4, 1, 2}}) {
        int entries = 1;
        for (int i = 0; i < 2 * shape.r + 1; ++i)
            entries *= shape.k;
        std::vector<std::int16_t> rule(static_cast<std::size_t>(entries));
        for (std::int16_t& digit : rule)
            digit = static_cast<std::int16_t>(random() % shape.k);
        std::vector<Search> searches{precursorSearch(0), precursorSearch(shape.k - 1)};
        for (int p = 1; p <= shape.longestPeriod; ++p)
            for (int q = -p * shape.r; q <= p * shape.r; ++q)
                searches.push_back(periodSearch(p, q));
        for (const Search& search : searches)
            expectMarksOfEachWord(shape.k, shape.r, rule, search, "shape");
    }
}
