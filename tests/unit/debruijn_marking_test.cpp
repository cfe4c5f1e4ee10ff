// The marking of a search computes the images of all words from tables; it must agree
// with wordImage, the image of one word, for every search a menu offers.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/variant.h"
#include "debruijn/diagram.h"
#include "debruijn/marking.h"
#include "debruijn/search.h"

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
        for (const Search& search : searches) {
            const SearchDiagram d = searchDiagram(v.k, searchWordLength(search, v.r));
            EdgeMarks marks = makeEdgeMarks(d);
            markSearchWords(marks, search, v.r, rule.data());
            const int generations = searchPeriod(search);
            const int target = search.shift + generations * v.r;
            for (int w = 0; w < d.edges; ++w) {
                const int wanted = search.kind == Search::Kind::Precursors ? search.state : wordCell(d, w, target);
                const bool in = wordImage(d, w, v.r, generations, rule.data()) == wanted;
                ASSERT_EQ(marks.mark[static_cast<std::size_t>(w)], in ? MarkIn : MarkOut)
                    << v.name << " period " << search.period << " shift " << search.shift << " word " << w;
            }
        }
    }
}
