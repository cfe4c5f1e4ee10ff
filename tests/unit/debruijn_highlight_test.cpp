// A listing highlights each printed edge on the ring, and a line already highlighted is
// not drawn again. The screen must be what drawing every line again gives, at every
// page pause (the prompt writes over the ring's lowest lines) and at the end.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/host.h"
#include "console/screen.h"
#include "core/tables.h"
#include "core/variant.h"
#include "debruijn/diagram.h"
#include "debruijn/listing.h"
#include "debruijn/marking.h"
#include "debruijn/ring.h"
#include "debruijn/search.h"
#include "debruijn/state.h"

namespace {

std::vector<std::size_t>* pages = nullptr;

std::size_t screenHash()
{
    return std::hash<std::string>{}(std::string(reinterpret_cast<const char*>(screen.pixels()), sizeof(PixelPlane)));
}

KeyCode notePage()
{
    pages->push_back(screenHash());
    return ' ';
}

// bench31 under the identity rule, (4,0) cycles: every one of the 19683 words is listed,
// one to a line, over 800 pages, on the ring of 2187 positions, whose lowest lines pass
// under the prompt's cells; words w and w + 6561 are the same line there.
EdgeMarks prepare(std::vector<std::size_t>& pageHashes)
{
    selectVariant(ProgramId::Bench31);
    resetCoreTables();
    std::int16_t rule[27];
    for (int w = 0; w < 27; ++w)
        rule[w] = static_cast<std::int16_t>((w / 3) % 3);
    pages = &pageHashes;
    host.readKey = notePage;
    resetDeBruijnState();
    setVideoMode(4);
    deBruijn.ringSize = 2187;
    drawRing(2187, 3, 2);
    clearTextWindow();
    pager::reset();
    deBruijn.pager.itemsPerLine = 1;
    EdgeMarks marks = makeEdgeMarks(searchDiagram(3, 9));
    markSearchWords(marks, periodSearch(4, 0), 1, rule);
    return marks;
}

}  // namespace

TEST(DeBruijnHighlights, EveryPageShowsWhatDrawingEachLineAgainShows)
{
    std::vector<std::size_t> listed, redrawn;
    EdgeMarks marks = prepare(listed);
    listSubdiagram(marks, StatusSetB, " ");
    listed.push_back(screenHash());

    EdgeMarks again = prepare(redrawn);
    while (prunePass(again, PruneDirection::Forward, StatusSetB)) {
    }
    while (prunePass(again, PruneDirection::Backward, StatusSetB)) {
    }
    printStatus(StatusSetB.extraction);
    const SearchDiagram d = again.diagram;
    walkPaths(
        again,
        [&](int edge) {
            printEdge(d, edge, " ");
            drawEdge(2187, startNode(d, edge), endNode(d, edge), 3);
        },
        [] { pager::newLine(); });
    redrawn.push_back(screenHash());

    ASSERT_GT(listed.size(), 800u);
    ASSERT_EQ(listed.size(), redrawn.size());
    for (std::size_t page = 0; page < listed.size(); ++page)
        ASSERT_EQ(listed[page], redrawn[page]) << "page " << page;
}
