/*
 * Places the text of the probability screen from the running program's layout and help sheets, and
 * lets a waiting key stop a long computation.
 */
#include "panel.h"

#include "console/console.h"
#include "core/variant.h"

const ProbabilityLayout& probabilityLayout() { return workbenchSheet().probability.layout; }

void clearPanel()
{
    const ProbabilityLayout& layout = probabilityLayout();
    clearWindow(layout.panelTop, 0, layout.panelBottom, 40, 0, 0);
}

void showHelp()
{
    const ProbabilityHelp& help = workbenchSheet().probability.help;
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
    // Left unread, the key would still be waiting for the next reader.
    readKey();
    return true;
}
