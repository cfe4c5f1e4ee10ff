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

} // namespace

void drawStartScreen()
{
    const StartTexts& t = startTexts[static_cast<int>(variant().id)];
    // Without the totalistic line the rows below it move up by two, and the last by one more.
    const int shift = t.totalisticLine ? 0 : 2;
    setVideoMode(3);
    putStringAt(2, 0, Credits);
    putStringAt(4, 0, t.title);
    putStringAt(6, 0, t.states);
    putStringAt(8, 0, t.neighbours);
    putStringAt(10, 0, "Complete transition rule - random, edited, or stored.");
    if (t.totalisticLine)
        putStringAt(12, 0, "Totalistic transition rule - random, edited, or stored.");
    putStringAt(14 - shift, 0, "Initial Cellular Array - random, edited, or patterned.");
    putStringAt(16 - shift, 0, "Submenus in options t(probabilities) and d(de Bruijn)");
    putStringAt(17 - shift, 0, "will be displayed in response to typing ?");
    putStringAt(19 - shift, 0, "Use any key to terminate a display in progress.");
    putStringAt(t.totalisticLine ? 22 : 21, 0, t.pressKey);
}
