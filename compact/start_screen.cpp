/*
 * Composes the start screen from sentences common to the compact programs and five texts of the
 * running one, taken from its variant sheet; it returns without waiting for a key.
 */
#include "start_screen.h"

#include "console/console.h"
#include "core/variant.h"

namespace {

struct CommonLine {
    int row;
    const char* text;
};

// Rows 4, 6, 8, 10 and 21 are left out here because the program's own texts go there.
const CommonLine commonLines[] = {
    {2, "A program for experiments with one-dimensional cellular automata."},
    {12, "Initial Cellular Array - random, edited, or patterned."},
    {14, "Some rules are fragile and require several tries before"},
    {15, "manifesting an interesting evolutionary pattern."},
    {17, "Use any key to terminate a display in progress."},
};

}  // namespace

void drawCompactStartScreen()
{
    showingScreen(HelpScreen::StartScreen);
    setVideoMode(3);
    const StartScreenSheet& t = variant().startScreen;
    putStringAt(4, 0, t.banner);
    putStringAt(6, 0, t.states);
    putStringAt(8, 0, t.neighbours);
    putStringAt(10, 0, t.rule);
    for (const CommonLine& line : commonLines)
        putStringAt(line.row, 0, line.text);
    putStringAt(21, 0, t.pressKey);
}
