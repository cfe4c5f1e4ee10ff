#include "listing.h"

#include "console/console.h"
#include "ring.h"
#include "state.h"

const StatusTexts StatusSetA = {" Pass1a", " Pass2i", " Pass2o", " Pass3 ", " pass4 "};
const StatusTexts StatusSetB = {" pass1 ", " pass2i", " pass2o", " pass3 ", " pass4 "};

namespace {

constexpr int PromptRow = 24;
constexpr int WindowRight = 14;
constexpr int HighlightColour = 3;

void pauseWhenFull()
{
    ListingPager& p = deBruijn.pager;
    if (p.pageLine != PromptRow)
        return;
    p.pageLine = 1;
    printString(" press any key to continue\r");
    showingScreen(HelpScreen::PagePause);
    readKey();
    printString("                          \r");  // 26 blanks
    clearTextWindow();
    printString("\n");
}

}  // namespace

void clearTextWindow()
{
    clearWindow(1, 0, PromptRow, WindowRight, 0, 0);
    setCursor(0, 0);
}

namespace pager {

void reset()
{
    deBruijn.pager.lineItems = 0;
    deBruijn.pager.pageLine = 0;
    pauseWhenFull();
}

// A new line on the last row scrolls the whole screen, ring included.
void scrollGuard()
{
    if (cursorRow() == PromptRow)
        forgetHighlights();
}

void newLine()
{
    ListingPager& p = deBruijn.pager;
    scrollGuard();
    printString("\n");
    p.lineItems = 0;
    ++p.pageLine;
    pauseWhenFull();
}

// The item counted on its line; true when the line was full, so that "&" and a new line
// go before it (the line after them counted already).
bool countItem()
{
    ListingPager& p = deBruijn.pager;
    if (p.lineItems == p.itemsPerLine) {
        scrollGuard();
        p.lineItems = 1;
        ++p.pageLine;
        return true;
    }
    ++p.lineItems;
    return false;
}

void beforeItem()
{
    if (countItem())
        printString("&\n");
    pauseWhenFull();
}

}  // namespace pager

void printStatus(const char* text)
{
    printString(text);
    printString("\r");
}

void printEdge(const SearchDiagram& diagram, int edge, const char* separator)
{
    // pager::beforeItem, with its "&" and new line going out with the edge and its
    // separator as one string, unless the page pause comes between them (a word of a
    // diagram numbered by int has at most 31 cells, so the text fits; a separator too
    // long goes on after).
    char item[64];
    char* end = item;
    if (pager::countItem()) {
        if (deBruijn.pager.pageLine == PromptRow) {
            printString("&\n");
        } else {
            *end++ = '&';
            *end++ = '\n';
        }
    }
    pauseWhenFull();
    end = writeEdgeText(diagram, edge, end);
    const char* rest = separator;
    while (*rest && end < item + sizeof item - 1)
        *end++ = *rest++;
    *end = '\0';
    printString(item);
    if (*rest)
        printString(rest);
    highlightEdge(deBruijn.ringSize, startNode(diagram, edge), endNode(diagram, edge), HighlightColour);
}

SubdiagramListing planListing(EdgeMarks& marks)
{
    SubdiagramListing listing;
    listing.diagram = marks.diagram;
    pruneSubdiagram(marks, [&](EdgeMarks& m, PruneDirection direction) {
        ++(direction == PruneDirection::Forward ? listing.forwardPasses : listing.backwardPasses);
        return prunePass(m, direction);
    });
    std::size_t left = 0;
    for (const std::uint8_t m : marks.mark)
        left += m == MarkIn ? 1 : 0;
    listing.walks.reserve(left);
    walkPaths(
        marks, [&](int edge) { listing.walks.push_back(edge); },
        [&] { listing.walks.back() = ~listing.walks.back(); });
    return listing;
}

void printListing(const SubdiagramListing& listing, const StatusTexts& texts, const char* separator)
{
    // Each pass writes its direction's text before its sweep and the commit's before
    // its commit.
    for (int pass = 0; pass < listing.forwardPasses; ++pass) {
        printStatus(texts.forward);
        printStatus(texts.commit);
    }
    for (int pass = 0; pass < listing.backwardPasses; ++pass) {
        printStatus(texts.backward);
        printStatus(texts.commit);
    }
    printStatus(texts.extraction);
    forgetHighlights();  // the screen may have been drawn on since the last listing
    for (const int entry : listing.walks) {
        printEdge(listing.diagram, entry < 0 ? ~entry : entry, separator);
        if (entry < 0)
            pager::newLine();
    }
}

void listSubdiagram(EdgeMarks& marks, const StatusTexts& texts, const char* separator)
{
    printListing(planListing(marks), texts, separator);
}
