#include "start_screen.h"

#include "console/console.h"
#include "core/variant.h"

namespace {

constexpr const char* Credits = "A program for experiments with one-dimensional cellular automata.";

// What differs between the workbench programs' start screens.
struct StartTexts {
    const char* title;
    const char* states;
    const char* neighbours;
    bool totalisticLine;  // bench41 and bench31 also offer totalistic rules here
    const char* pressKey;
};

// Rows of bench41, bench31, bench21, bench22.
const StartTexts startTexts[4] = {
    {"             *** TORV in One Dimension ***", "Four States - Black(0), Cyan(1), Magenta(2), White(3).",
     "First neighbors - one on each side, three altogether.", true, "now, ... press any key to continue."},
    {"             *** TORV in One Dimension ***", "Three States - Black(0), Cyan(1), Magenta(2).",
     "First neighbors - one on each side, three altogether.", true, "now, ... press any key to continue."},
    {"              *** TORV in One Dimension ***", "Two States - Black(0), Cyan(1).",
     "First neighbors - one on each side, three altogether.", false, "Now, ... press any key to continue."},
    {"           ***** TORV in One Dimension *****", "Two States - Black(0), Cyan(1).",
     "Second neighbors - two on each side, five altogether.", false, "Now, ... press any key to continue."},
};

void line(int row, const char* text)
{
    setCursor(row, 0);
    putString(text);
}

} // namespace

void drawStartScreen()
{
    const StartTexts& t = startTexts[static_cast<int>(variant().id)];
    // Without the totalistic line the rows below it move up by two, and the last by one more.
    const int shift = t.totalisticLine ? 0 : 2;
    setVideoMode(3);
    line(2, Credits);
    line(4, t.title);
    line(6, t.states);
    line(8, t.neighbours);
    line(10, "Complete transition rule - random, edited, or stored.");
    if (t.totalisticLine)
        line(12, "Totalistic transition rule - random, edited, or stored.");
    line(14 - shift, "Initial Cellular Array - random, edited, or patterned.");
    line(16 - shift, "Submenus in options t(probabilities) and d(de Bruijn)");
    line(17 - shift, "will be displayed in response to typing ?");
    line(19 - shift, "Use any key to terminate a display in progress.");
    line(t.totalisticLine ? 22 : 21, t.pressKey);
}
