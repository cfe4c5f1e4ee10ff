#include "start_screen.h"

#include "console/console.h"
#include "core/variant.h"

namespace {

constexpr const char* Credits = "A program for experiments with one-dimensional cellular automata.";

void line(int row, const char* text)
{
    setCursor(row, 0);
    putString(text);
}

} // namespace

void drawStartScreen()
{
    const StartScreenSheet& t = variant().startScreen;
    // Without the second rule line the rows below it move up by two, and the last by one more.
    const int shift = t.secondRule ? 0 : 2;
    setVideoMode(3);
    line(2, Credits);
    line(4, t.banner);
    line(6, t.states);
    line(8, t.neighbours);
    line(10, t.rule);
    if (t.secondRule)
        line(12, t.secondRule);
    line(14 - shift, "Initial Cellular Array - random, edited, or patterned.");
    line(16 - shift, "Submenus in options t(probabilities) and d(de Bruijn)");
    line(17 - shift, "will be displayed in response to typing ?");
    line(19 - shift, "Use any key to terminate a display in progress.");
    line(t.secondRule ? 22 : 21, t.pressKey);
}
