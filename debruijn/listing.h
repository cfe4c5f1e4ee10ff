// The listing of a marked subdiagram in the text window of the ring screen: the pruning
// passes with their status texts, the paths printed edge by edge (each edge also
// highlighted on the ring drawn last) and the pager that continues long lines with "&"
// and waits for a key at every full page. All text goes out through the console's
// teletype (printString, or printPlain, printChar and printNewLine where the listing
// knows its text has no control character).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/out_of_line.h"
#include "diagram.h"

// What each step writes at the start of the current line before it works; every text
// is followed by a carriage return, so the next output overwrites it.
struct StatusTexts {
    const char* marking;
    const char* forward;
    const char* backward;
    const char* commit;
    const char* extraction;
};

extern const StatusTexts StatusSetA;  // " Pass1a", " Pass2i", " Pass2o", " Pass3 ", " pass4 "
extern const StatusTexts StatusSetB;  // " pass1 ", " pass2i", " pass2o", " pass3 ", " pass4 "

// The pager of deBruijn.pager. Each operation ends with the page pause when the output
// has reached row 24: " press any key to continue" there, one key read, the prompt
// erased, the text window cleared and the output going on at row 1.
namespace pager {
void reset();       // before every menu command
void newLine();     // a new screen line
void beforeItem();  // before each edge: "&" and a new line when the line is full
bool countItem();   // beforeItem's count alone: true when the "&" and new line are due
}  // namespace pager

void printStatus(const char* text);

// Blanks rows 1..24, columns 0..14 and puts the cursor at (0, 0).
void clearTextWindow();

// The word's cells but the last, "-", the last cell and the separator; then the edge
// highlighted in colour 3 on the ring of deBruijn.ringSize positions.
void printEdge(const SearchDiagram& diagram, int edge, const char* separator);

// What listing a subdiagram prints, worked out before anything is printed: the pruning
// passes (forward passes until one removes nothing, backward passes likewise) and the
// walks' edges in the order walkPaths hands them out, each walk's last edge as ~edge.
struct SubdiagramListing {
    SearchDiagram diagram;
    int forwardPasses = 0;
    int backwardPasses = 0;
    std::vector<int> walks;
    // What printListing writes for each walk entry (the edge's text and the separator,
    // textStride characters), made by its first print with textSeparator and kept with
    // the plan for the next; null until then, and for listings too large to keep.
    mutable std::unique_ptr<char[]> texts;
    mutable std::string textSeparator;
    mutable int textStride = 0;
};

// Prunes the marks and breaks what is left into walks; prints nothing.
SubdiagramListing planListing(EdgeMarks& marks);

// The listing as it goes to the text window: each pass's status texts, the extraction's,
// then the walks, one output line each, through the pager.
void printListing(const SubdiagramListing& listing, const StatusTexts& texts, const char* separator);

// planListing, then printListing.
void listSubdiagram(EdgeMarks& marks, const StatusTexts& texts, const char* separator);
