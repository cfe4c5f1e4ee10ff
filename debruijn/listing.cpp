#include "listing.h"

#include <cstring>

#include "console/console.h"
#include "ring.h"
#include "state.h"

const StatusTexts StatusSetA = {" Pass1a", " Pass2i", " Pass2o", " Pass3 ", " pass4 "};
const StatusTexts StatusSetB = {" pass1 ", " pass2i", " pass2o", " pass3 ", " pass4 "};

namespace {

constexpr int PromptRow = 24;
constexpr int WindowRight = 14;
constexpr int HighlightColour = 3;

// What draws the highlights a listing has not drawn yet (see PendingHighlights), while
// one is printing: before a page pause and before a new line that scrolls.
void (*drawPendingHighlights)() = nullptr;

void drawPending()
{
    if (drawPendingHighlights)
        drawPendingHighlights();
}

// The page pause, out of line: the pager's common steps inline into the listing's loop.
[[gnu::noinline]] void turnPage()
{
    drawPending();
    ListingPager& p = deBruijn.pager;
    p.pageLine = 1;
    // The prompt and its erasure as plain text of known length, then the carriage
    // return: a page turn every 23 lines.
    static constexpr char Prompt[] = " press any key to continue";
    static constexpr char Blanks[] = "                          ";  // as many blanks
    static_assert(sizeof Prompt == sizeof Blanks);
    printPlain(Prompt, sizeof Prompt - 1);
    printString("\r");
    showingScreen(HelpScreen::PagePause);
    readKey();
    printPlain(Blanks, sizeof Blanks - 1);
    printString("\r");
    clearTextWindow();
    printString("\n");
}

void pauseWhenFull()
{
    if (deBruijn.pager.pageLine == PromptRow)
        turnPage();
}

// A new line on the last row scrolls the whole screen, ring included: what waits to be
// drawn on the ring (by `draw`) is drawn before it and the highlights forgotten. The
// pager's steps take `draw` as a parameter: the listing's lines in the text window
// draw their own highlights directly (see windowLines), not through the pointer.
template <class Draw>
void guardScroll(Draw draw)
{
    if (cursorRow() == PromptRow) {
        draw();
        forgetHighlights();
    }
}

// The pager's new line: true when the page pause is due.
template <class Draw>
bool breakLine(Draw draw)
{
    ListingPager& p = deBruijn.pager;
    guardScroll(draw);
    printNewLine();
    ++p.pageLine;
    return p.pageLine == PromptRow;
}

void newScreenLine()
{
    deBruijn.pager.lineItems = 0;
    if (breakLine(drawPending))
        turnPage();
}

// The item counted on its line; true when the line was full, so that "&" and a new line
// go before it (the line after them counted already).
template <class Draw>
bool countOnLine(Draw draw)
{
    ListingPager& p = deBruijn.pager;
    if (p.lineItems == p.itemsPerLine) {
        guardScroll(draw);
        p.lineItems = 1;
        ++p.pageLine;
        return true;
    }
    ++p.lineItems;
    return false;
}

bool countLineItem() { return countOnLine(drawPending); }

void startItem()
{
    if (countLineItem()) {
        printChar('&');
        printNewLine();
    }
    pauseWhenFull();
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

void newLine() { newScreenLine(); }

bool countItem() { return countLineItem(); }

void beforeItem() { startItem(); }

}  // namespace pager

void printStatus(const char* text)
{
    printString(text);
    printString("\r");
}

namespace {

// startNode and endNode by multiplies: a listing asks for both at every edge, and the
// two divisions (by k and by the node count) were on the way to the edge's highlight.
// For x and d up to 2^20, M = floor(2^40 / d) + 1 exceeds 2^40 / d by at most 1, so
// x M / 2^40 exceeds x / d by less than 2^-20 <= 1 / d, too little to pass the next
// whole number: floor(x M / 2^40) = floor(x / d). Larger diagrams divide.
struct EdgeEnds {
    static constexpr int Shift = 40;
    static constexpr int Limit = 1 << 20;
    int k;
    int nodes;
    std::uint64_t byK = 0;  // 0: divide
    std::uint64_t byNodes = 0;

    explicit EdgeEnds(const SearchDiagram& d) : k(d.k), nodes(d.nodes)
    {
        if (d.edges <= Limit && d.k > 0 && d.nodes > 0) {
            byK = (std::uint64_t{1} << Shift) / static_cast<std::uint64_t>(d.k) + 1;
            byNodes = (std::uint64_t{1} << Shift) / static_cast<std::uint64_t>(d.nodes) + 1;
        }
    }

    int start(int edge) const
    {
        return byK ? static_cast<int>(static_cast<std::uint64_t>(edge) * byK >> Shift) : edge / k;
    }
    int end(int edge) const
    {
        return byNodes ? edge - static_cast<int>(static_cast<std::uint64_t>(edge) * byNodes >> Shift) * nodes
                       : edge % nodes;
    }
};

// The separator as the edges take it: plain (no control character in it) and at most
// Padded characters long, it goes out with the edge's text, copied as one word.
struct Separator {
    static constexpr int Padded = 8;
    const char* text;
    int length = 0;
    bool plain = true;
    char padded[Padded] = {};

    explicit Separator(const char* separator) : text(separator)
    {
        for (; separator[length]; ++length)
            plain = plain && static_cast<unsigned char>(separator[length]) >= ' ';
        plain = plain && length <= Padded;
        if (plain)
            std::memcpy(padded, separator, static_cast<std::size_t>(length));
    }
};

// The edge's text and the separator as printEdge writes them (a word of a diagram
// numbered by int has at most 31 cells, so the text and a separator's word fit in
// `out`, of 64 characters); a separator not plain is left out. Returns the end.
char* writeItem(const SearchDiagram& diagram, int edge, const Separator& separator, char* out)
{
    char* end = writeEdgeText(diagram, edge, out);
    if (separator.plain) {
        std::memcpy(end, separator.padded, Separator::Padded);
        end += separator.length;
    }
    return end;
}

// printEdge, with the item's text made already when `text` is not null (`length`
// characters, the separator plain).
void printEdgeWith(const SearchDiagram& diagram, const EdgeEnds& ends, int edge, const Separator& separator,
                   const char* text = nullptr, int length = 0)
{
    pager::beforeItem();
    // The text goes out unscanned; a separator not plain goes on after.
    char item[64];
    if (!text) {
        text = item;
        length = static_cast<int>(writeItem(diagram, edge, separator, item) - item);
    }
    printPlain(text, length);
    if (!separator.plain)
        printString(separator.text);
    highlightEdge(deBruijn.ringSize, ends.start(edge), ends.end(edge), HighlightColour);
}

// The listing's items, made at its first print with this separator and kept (at most
// MaxKeptText characters of them; a larger listing makes each item as it prints it).
constexpr std::size_t MaxKeptText = std::size_t{1} << 22;

bool keepItems(const SubdiagramListing& listing, const Separator& separator)
{
    if (listing.textStride > 0 && listing.textSeparator == separator.text)
        return true;
    const std::size_t count = listing.walks.size();
    const int stride = listing.diagram.length + 1 + separator.length;
    listing.textStride = 0;
    listing.textSeparator.clear();
    if (!separator.plain || count == 0 || count * static_cast<std::size_t>(stride) > MaxKeptText)
        return false;
    // Every character is written: each entry's text and separator, and the last one's
    // padded separator to the end. Left unfilled before.
    listing.texts.reset(new char[(count - 1) * static_cast<std::size_t>(stride) +
                                 static_cast<std::size_t>(listing.diagram.length) + Separator::Padded + 1]);
    writeEntryTexts(listing.diagram, listing.walks.data(), count, separator.padded, stride, listing.texts.get());
    listing.textSeparator = separator.text;
    listing.textStride = stride;
    return true;
}

}  // namespace

void printEdge(const SearchDiagram& diagram, int edge, const char* separator)
{
    printEdgeWith(diagram, EdgeEnds(diagram), edge, Separator(separator));
}

SubdiagramListing planListing(EdgeMarks& marks)
{
    SubdiagramListing listing;
    listing.diagram = marks.diagram;
    pruneSubdiagram(marks, [&](EdgeMarks& m, PruneDirection direction) {
        ++(direction == PruneDirection::Forward ? listing.forwardPasses : listing.backwardPasses);
        return prunePass(m, direction);
    });
    listing.walks = walkEntries(marks);
    return listing;
}

// The lines of a listing that end in the text window, printed a page at a time.
namespace windowLines {

// The highlights of the edges printed since the last page pause or scroll, drawn
// together (highlightEdges) before the next one or when 64 are waiting. The walks'
// text lies in the text window and the ring to the right of it, so on the rows above
// the page prompt the two never meet and the order between them does not show. One
// listing's at a time: the pager draws it through drawPendingHighlights.
class PendingHighlights {
public:
    explicit PendingHighlights(const SearchDiagram& diagram) : ends_(diagram)
    {
        active = this;
        drawPendingHighlights = [] { active->draw(); };
    }
    ~PendingHighlights()
    {
        draw();
        drawPendingHighlights = nullptr;
        active = nullptr;
    }
    PendingHighlights(const PendingHighlights&) = delete;
    PendingHighlights& operator=(const PendingHighlights&) = delete;

    void add(int edge)
    {
        from_[count_] = ends_.start(edge);
        to_[count_] = ends_.end(edge);
        if (++count_ == Size)
            draw();
    }

    void draw()
    {
        highlightEdges(deBruijn.ringSize, from_, to_, count_, HighlightColour);
        count_ = 0;
    }

private:
    static constexpr int Size = 64;
    static PendingHighlights* active;
    EdgeEnds ends_;
    int count_ = 0;
    int from_[Size];
    int to_[Size];
};

PendingHighlights* PendingHighlights::active = nullptr;

// Whether a line of the listing (itemsPerLine items of `stride` characters and the
// "&") ends in the text window, left of every pixel of the ring.
bool fit(int stride) { return deBruijn.pager.itemsPerLine * stride + 1 <= WindowRight + 1; }

// How far the lines have got: the next entry and its text, and whether its item was
// counted on its line already (the page pause came between the count and the text).
struct Lines {
    const int* entry;
    const int* end;
    const char* text;
    int stride;
    bool counted;
};

// The entries from `lines` on, as printListing's loop over printEdge and the pager
// prints them, until the end or the page pause (true: the caller turns the page and
// calls again). The "&" of a full line goes out with its last item, one call for the
// two: a line that ends in the text window meets nothing else on the screen, so the
// pixels come out the same. This never reads a key: out of line, and exported in the
// browser build (Binaryen inlines a function with one caller whatever the compiler
// was told, unless it is exported), it stays out of the function that turns the
// pages, which Asyncify instruments for the key read, and runs as it is.
OUT_OF_LINE bool printUntilPause(Lines& lines, PendingHighlights& pending)
{
    ListingPager& p = deBruijn.pager;
    Lines at = lines;  // in registers, not through the reference at every entry
    const auto pause = [&] {
        lines = at;
        return true;
    };
    const auto draw = [&] { pending.draw(); };
    while (at.entry != at.end) {
        if (!at.counted) {
            at.counted = true;
            if (countOnLine(draw))
                printNewLine();  // its "&" went out with its last item
            if (p.pageLine == PromptRow)
                return pause();
        }
        at.counted = false;
        const int entry = *at.entry++;
        if (entry >= 0 && p.lineItems == p.itemsPerLine && at.entry != at.end)
            printPlainThen(at.text, at.stride, '&');
        else
            printPlain(at.text, at.stride);
        at.text += at.stride;
        pending.add(entry < 0 ? ~entry : entry);
        if (entry < 0) {
            p.lineItems = 0;
            if (breakLine(draw))
                return pause();
        }
    }
    lines = at;
    return false;
}

}  // namespace windowLines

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
    const EdgeEnds ends(listing.diagram);
    const Separator between(separator);
    const bool kept = keepItems(listing, between);
    const char* text = kept ? listing.texts.get() : nullptr;
    if (kept && windowLines::fit(listing.textStride)) {
        windowLines::PendingHighlights pending(listing.diagram);
        const int* entries = listing.walks.data();
        windowLines::Lines lines{entries, entries + listing.walks.size(), text, listing.textStride, false};
        while (windowLines::printUntilPause(lines, pending))
            turnPage();
        return;
    }
    for (const int entry : listing.walks) {
        printEdgeWith(listing.diagram, ends, entry < 0 ? ~entry : entry, between, text, listing.textStride);
        if (kept)
            text += listing.textStride;
        if (entry < 0)
            pager::newLine();
    }
}

void listSubdiagram(EdgeMarks& marks, const StatusTexts& texts, const char* separator)
{
    printListing(planListing(marks), texts, separator);
}
