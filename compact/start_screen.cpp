#include "start_screen.h"

#include "console/console.h"
#include "core/variant.h"

namespace {

struct CommonLine {
    int row;
    const char* text;
};

const CommonLine commonLines[] = {
    {2, "A program for experiments with one-dimensional cellular automata."},
    {12, "Initial Cellular Array - random, edited, or patterned."},
    {14, "Some rules are fragile and require several tries before"},
    {15, "manifesting an interesting evolutionary pattern."},
    {17, "Use any key to terminate a display in progress."},
};

void writeLine(int row, const char* text)
{
    setCursor(row, 0);
    putString(text);
}

} // namespace

void drawCompactStartScreen()
{
    setVideoMode(3);
    const StartScreenSheet& t = variant().startScreen;
    writeLine(4, t.banner);
    writeLine(6, t.states);
    writeLine(8, t.neighbours);
    writeLine(10, t.rule);
    for (const CommonLine& line : commonLines)
        writeLine(line.row, line.text);
    writeLine(21, t.pressKey);
}
