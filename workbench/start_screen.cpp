#include "start_screen.h"

#include "console/console.h"
#include "core/variant.h"

namespace {

constexpr const char* Credits = "A program for experiments with one-dimensional cellular automata.";


}  // namespace

void drawStartScreen()
{
    showingScreen(HelpScreen::StartScreen);
    const StartScreenSheet& t = variant().startScreen;
    // Without the second rule line the rows below it move up by two, and the last by one more.
    const int shift = t.secondRule ? 0 : 2;
    setVideoMode(3);
    putStringAt(2, 0, Credits);
    putStringAt(4, 0, t.banner);
    putStringAt(6, 0, t.states);
    putStringAt(8, 0, t.neighbours);
    putStringAt(10, 0, t.rule);
    if (t.secondRule)
        putStringAt(12, 0, t.secondRule);
    putStringAt(14 - shift, 0, "Initial Cellular Array - random, edited, or patterned.");
    putStringAt(16 - shift, 0, "Submenus in options t(probabilities) and d(de Bruijn)");
    putStringAt(17 - shift, 0, "will be displayed in response to typing ?");
    putStringAt(19 - shift, 0, "Use any key to terminate a display in progress.");
    putStringAt(t.secondRule ? 22 : 21, 0, t.pressKey);
}
