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

// A listing under the identity rule, (p,0) cycles: every word is listed, one to a line,
// over hundreds of pages, on a ring whose lowest lines pass under the prompt's cells.
// bench31 at p = 4 on the ring of 2187 positions, where words w and w + 6561 are the
// same line; bench41 at p = 3 on its rule's ring of 16, where each line comes back
// hundreds of times.
struct Listing {
    ProgramId program;
    int period;
    int ring;
    int itemsPerLine = 1;
};

EdgeMarks prepare(const Listing& listing, std::vector<std::size_t>& pageHashes)
{
    selectVariant(listing.program);
    resetCoreTables();
    const VariantParams& v = variant();
    std::vector<std::int16_t> rule(static_cast<std::size_t>(v.entries));
    for (int w = 0; w < v.entries; ++w)
        rule[static_cast<std::size_t>(w)] = static_cast<std::int16_t>((w / v.k) % v.k);
    pages = &pageHashes;
    host.readKey = notePage;
    resetDeBruijnState();
    setVideoMode(4);
    deBruijn.ringSize = static_cast<std::int16_t>(listing.ring);
    drawRing(listing.ring, v.k, 2);
    clearTextWindow();
    pager::reset();
    deBruijn.pager.itemsPerLine = static_cast<std::int16_t>(listing.itemsPerLine);
    const Search search = periodSearch(listing.period, 0);
    EdgeMarks marks = makeEdgeMarks(searchDiagram(v.k, searchWordLength(search, v.r)));
    markSearchWords(marks, search, v.r, rule.data());
    return marks;
}

}  // namespace

TEST(DeBruijnHighlights, EveryPageShowsWhatDrawingEachLineAgainShows)
{
    // Two edges a line too (bench31's (2,0): 243 words, lines continued with "&"
    // over five page pauses).
    const struct {
        Listing listing;
        std::size_t atLeast;
    } cases[] = {{{ProgramId::Bench31, 4, 2187}, 600},
                 {{ProgramId::Bench41, 3, 16}, 600},
                 {{ProgramId::Bench31, 2, 2187, 2}, 4}};
    for (const auto& [listing, atLeast] : cases) {
        std::vector<std::size_t> listed, redrawn;
        EdgeMarks marks = prepare(listing, listed);
        listSubdiagram(marks, StatusSetB, " ");
        listed.push_back(screenHash());

        EdgeMarks again = prepare(listing, redrawn);
        for (const PruneDirection direction : {PruneDirection::Forward, PruneDirection::Backward}) {
            do {
                printStatus(direction == PruneDirection::Forward ? StatusSetB.forward : StatusSetB.backward);
                printStatus(StatusSetB.commit);
            } while (prunePass(again, direction));
        }
        printStatus(StatusSetB.extraction);
        const SearchDiagram d = again.diagram;
        walkPaths(
            again,
            [&](int edge) {
                printEdge(d, edge, " ");
                drawEdge(listing.ring, startNode(d, edge), endNode(d, edge), 3);
            },
            [] { pager::newLine(); });
        redrawn.push_back(screenHash());

        ASSERT_GT(listed.size(), atLeast) << "ring " << listing.ring << " period " << listing.period;
        ASSERT_EQ(listed.size(), redrawn.size()) << "ring " << listing.ring << " period " << listing.period;
        for (std::size_t page = 0; page < listed.size(); ++page)
            ASSERT_EQ(listed[page], redrawn[page]) << "period " << listing.period << " page " << page;
    }
}

TEST(DeBruijnHighlights, ALineAgainRedrawsWhatTheBlankedPromptTookFromIt)
{
    // Every chord of the rings of 16 and 64, the lowest ones through the prompt's cells
    // at every slope: highlighted, the prompt's cells blanked, highlighted again, as
    // drawn twice.
    selectVariant(ProgramId::Bench41);
    const auto blankPrompt = [] { clearWindow(24, 0, 24, 25, 0, 0); };
    for (const int n : {16, 64}) {
        int throughPrompt = 0;
        for (int from = 0; from < n; ++from)
            for (int to = 0; to < n; ++to) {
                setVideoMode(4);
                drawEdge(n, from, to, 3);
                blankPrompt();
                drawEdge(n, from, to, 3);
                const std::size_t expected = screenHash();
                blankPrompt();
                throughPrompt += screenHash() != expected ? 1 : 0;

                setVideoMode(4);
                forgetHighlights();
                highlightEdge(n, from, to, 3);
                blankPrompt();
                highlightEdge(n, from, to, 3);
                ASSERT_EQ(screenHash(), expected) << n << ": " << from << " -> " << to;
            }
        EXPECT_GT(throughPrompt, n / 4) << n;
    }
}

TEST(DeBruijnHighlights, AChordDrawsWhatDrawEdgeDrawsOnEveryRing)
{
    // The ends' pixels come from a cache filled a block at a time with the sines and
    // cosines turned on from a few; drawEdge takes each from the library. Chords of
    // rings small and large, ends past the ring's own positions as the listings'
    // targets are, in an order that fills the cache's blocks from anywhere, and
    // switching rings between chords.
    selectVariant(ProgramId::Bench31);
    std::uint32_t seed = 12345;
    const auto next = [&seed](int below) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
    };
    for (int round = 0; round < 600; ++round) {
        const int rings[] = {4, 16, 81, 243, 729, 2187, 6561};
        const int n = rings[next(7)];
        const int from = next(n), to = next(3 * n);
        setVideoMode(4);
        drawEdge(n, from, to, 3);
        const std::size_t expected = screenHash();
        setVideoMode(4);
        forgetHighlights();
        highlightEdge(n, from, to, 3);
        ASSERT_EQ(screenHash(), expected) << n << ": " << from << " -> " << to;
    }
}

// A plan keeps the text it printed for the separator it printed with. Printed again
// with a separator, any other one between, or one that is not plain text (a bell in
// it), it shows at every page what a plan made afresh shows with that separator.
TEST(DeBruijnListing, AKeptPlanPrintsWhatAFreshOneDoesWithEachSeparator)
{
    const Listing listing{ProgramId::Bench41, 3, 16};
    std::vector<std::size_t> unused;
    EdgeMarks marks = prepare(listing, unused);
    const SubdiagramListing kept = planListing(marks);
    for (const char* separator : {" ", "  ", " ", "\a ", " "}) {
        std::vector<std::size_t> fromKept, fromFresh;
        EdgeMarks fresh = prepare(listing, fromFresh);
        printListing(planListing(fresh), StatusSetB, separator);
        fromFresh.push_back(screenHash());
        prepare(listing, fromKept);
        printListing(kept, StatusSetB, separator);
        fromKept.push_back(screenHash());
        ASSERT_GT(fromKept.size(), 100u);
        ASSERT_EQ(fromFresh, fromKept) << "separator \"" << separator << "\"";
    }
}
