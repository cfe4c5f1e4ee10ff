#include "panel.h"

#include "console/console.h"
#include "core/variant.h"

namespace {

// clang-format off
//  panel    help  strip rows  strip y
const ProbabilityLayout layouts[] = {
    {14, 22, 14,   23, 24,     184, 199},  // bench41
    {13, 21, 13,   22, 23,     176, 191},  // bench31
    { 3, 11,  3,    1,  2,       8,  21},  // bench21
    { 3, 11,  3,    1,  2,       8,  20},  // bench22
};
// clang-format on

constexpr int HelpLines = 9;

struct Help {
    bool clearsPanel;
    const char* lines[HelpLines];
};

const Help helps[] = {
    {false,
     {"a     - a priori estimates",
      "m,g,G - sample evolution",
      "pqrs  - prob of states",
      "t,u,v - sq, odd-even",
      "12345 - n-block bar charts",
      "+-    - change color quad",
      "e     - 16 lines evolution",
      "z/?   - clear panel, screen; show menu",
      "<cr>  - exit"}},
    {false,
     {"a     - a priori estimates",
      "m,g,G - sample evolution",
      "s     - graph probabilities in stereo",
      "t     - graph 2 block probabilities",
      "12345 - n-block bar charts",
      "+-    - change color pallette",
      "e     - 16 lines evolution",
      "z/?   - clear panel, screen; show menu",
      "<cr>  - exit"}},
    {true,
     {"a       - a priori estimates",
      "m,M,g,G - sample evolution",
      "xyzwv   - selfconsistent probabilities",
      "xij     - iterated s-c probabilities",
      "t       - graph 2 block probabilities",
      "123456  - n-block bar charts",
      "+-      - change color pallette",
      "e       - 12 lines evolution",
      "/?(clear screen, show menu), <cr>(exit)"}},
    {true,
     {"a       - a priori estimates",
      "m,M,g,G - sample evolution",
      "xyz     - selfconsistent probabilities",
      "xij     - iterated s-c probabilities",
      "t       - graph 2 block probabilities",
      "123456  - n-block bar charts",
      "+-      - change color pallette",
      "e       - 12 lines evolution",
      "/?(clear screen, show menu), <cr>(exit)"}},
};

} // namespace

// The workbench programs are the first four of the program list.
int workbenchRow()
{
    const int row = static_cast<int>(variant().id);
    return row < 4 ? row : 0;
}

const ProbabilityLayout& probabilityLayout() { return layouts[workbenchRow()]; }

void clearPanel()
{
    const ProbabilityLayout& layout = probabilityLayout();
    clearWindow(layout.panelTop, 0, layout.panelBottom, 40, 0, 0);
}

void showHelp()
{
    const Help& help = helps[workbenchRow()];
    if (help.clearsPanel)
        clearPanel();
    setCursor(probabilityLayout().helpRow, 0);
    for (const char* line : help.lines)
        printText("%s\n", line);
}

bool keyboardAbort()
{
    if (!keyAvailable())
        return false;
    readKey();
    return true;
}
