/*
 * Draws the opening text screen of whichever workbench program is running. Each program has a
 * table of rows and texts, and an array of table views, indexed by the current variant's id, picks
 * the one to write. The tables are constant, so changing a screen means editing its table and not
 * the drawing loop.
 */
#include "start_screen.h"

#include "console/console.h"
#include "variant.h"

namespace {

struct StartLine {
    int row;
    const char* text;
};

constexpr const char* Credits = "A program for experiments with one-dimensional cellular automata.";

// Lines of each workbench program, in the order they are written.
const StartLine bench41Lines[] = {
    {2, Credits},
    {4, "             *** TORV in One Dimension ***"},
    {6, "Four States - Black(0), Cyan(1), Magenta(2), White(3)."},
    {8, "First neighbors - one on each side, three altogether."},
    {10, "Complete transition rule - random, edited, or stored."},
    {12, "Totalistic transition rule - random, edited, or stored."},
    {14, "Initial Cellular Array - random, edited, or patterned."},
    {16, "Submenus in options t(probabilities) and d(de Bruijn)"},
    {17, "will be displayed in response to typing ?"},
    {19, "Use any key to terminate a display in progress."},
    {22, "now, ... press any key to continue."},
};

// Differs from bench41Lines only in row 6, the states, so a change to the other shared wording
// belongs in both tables.
const StartLine bench31Lines[] = {
    {2, Credits},
    {4, "             *** TORV in One Dimension ***"},
    {6, "Three States - Black(0), Cyan(1), Magenta(2)."},
    {8, "First neighbors - one on each side, three altogether."},
    {10, "Complete transition rule - random, edited, or stored."},
    {12, "Totalistic transition rule - random, edited, or stored."},
    {14, "Initial Cellular Array - random, edited, or patterned."},
    {16, "Submenus in options t(probabilities) and d(de Bruijn)"},
    {17, "will be displayed in response to typing ?"},
    {19, "Use any key to terminate a display in progress."},
    {22, "now, ... press any key to continue."},
};

// With no totalistic line, the later lines sit higher than in the tables above: the initial array
// is on row 12, not 14.
const StartLine bench21Lines[] = {
    {2, Credits},
    {4, "              *** TORV in One Dimension ***"},
    {6, "Two States - Black(0), Cyan(1)."},
    {8, "First neighbors - one on each side, three altogether."},
    {10, "Complete transition rule - random, edited, or stored."},
    {12, "Initial Cellular Array - random, edited, or patterned."},
    {14, "Submenus in options t(probabilities) and d(de Bruijn)"},
    {15, "will be displayed in response to typing ?"},
    {17, "Use any key to terminate a display in progress."},
    {21, "Now, ... press any key to continue."},
};

const StartLine bench22Lines[] = {
    {2, Credits},
    {4, "           ***** TORV in One Dimension *****"},
    {6, "Two States - Black(0), Cyan(1)."},
    {8, "Second neighbors - two on each side, five altogether."},
    {10, "Complete transition rule - random, edited, or stored."},
    {12, "Initial Cellular Array - random, edited, or patterned."},
    {14, "Submenus in options t(probabilities) and d(de Bruijn)"},
    {15, "will be displayed in response to typing ?"},
    {17, "Use any key to terminate a display in progress."},
    {21, "Now, ... press any key to continue."},
};

// A view of one table that owns nothing; the count lets tables of 11 and 10 lines share one array.
struct StartScreen {
    const StartLine* lines;
    int count;
};

// N is deduced from the array itself, so adding or removing a line needs no count changed by hand.
template <int N>
constexpr StartScreen screenOf(const StartLine (&lines)[N])
{
    return {lines, N};
}

// The order must match the numeric values of the variant ids, since the id is used directly as the
// index and must lie in 0..3.
const StartScreen startScreens[4] = {screenOf(bench41Lines), screenOf(bench31Lines), screenOf(bench21Lines),
                                     screenOf(bench22Lines)};

} // namespace

// Returns once the last line is written; it reads no key, so waiting for one is left to the
// caller.
void drawStartScreen()
{
    setVideoMode(3);
    const StartScreen& screen = startScreens[static_cast<int>(variant().id)];
    for (int i = 0; i < screen.count; ++i) {
        // Every line starts in column 0, so any indentation comes from spaces in the text; rows
        // absent from the table are not written.
        setCursor(screen.lines[i].row, 0);
        putString(screen.lines[i].text);
    }
}
