/*
 * Runs a one-key menu loop over a graphics screen that combines a text window with a ring drawing.
 * Each key is looked up first in a small table shared by the workbench programs, then in the
 * current program's row of key runs, where its distance from the run's first key becomes a ring
 * index, a state, an offset or a shift. That number goes either to the ring drawing routines or,
 * as a search, to the listing. Drawing and listing are linked by deBruijn.ringSize, which has to
 * be set before overlays or highlighted edges are placed.
 */
#include "menu.h"

#include "console/console.h"
#include "core/command_loop.h"
#include "core/evolution.h"
#include "core/program_rule.h"
#include "core/variant.h"
#include "listing.h"
#include "ring.h"
#include "search.h"
#include "state.h"

namespace {

enum class Action { Ring, ImageOverlay, ShiftOverlay, Precursors, Listing };

// A run of consecutive keys: key first + i does the action with argument + i * step
// (a ring-size index, a state, an offset or a shift).
struct KeyRun {
    char first;
    // Inclusive: the run 'a' to 'd' covers four keys.
    char last;
    Action action;
    // Read for Listing runs alone; the other actions ignore it.
    int period;
    int argument;
    int step;
};

// The bench31 and bench21 rows fill all eight. Shorter rows are padded with zeroed runs, which
// command() recognises by first == 0, so a longer row needs this raised.
constexpr int MaxKeyRuns = 8;

// The ring sizes and help lines are the program's DeBruijnSheet.
struct MenuProgram {
    KeyRun keys[MaxKeyRuns];
};

// ORDER: ProgramId (bench41, bench31, bench21, bench22).
// clang-format off
const MenuProgram menuPrograms[WorkbenchCount] = {
    {   // bench41
        {{'a', 'd', Action::Precursors,   1,  0,  1},
         {'e', 'g', Action::Listing,      1,  1, -1},
         {'h', 'l', Action::Listing,      2, -2,  1},
         {'m', 's', Action::Listing,      3, -3,  1},
         {'A', 'D', Action::ImageOverlay, 0,  0,  1},
         {'E', 'G', Action::ShiftOverlay, 0, -1,  1},
         {'1', '4', Action::Ring,         0,  0,  1}}},
    {   // bench31
        {{'a', 'c', Action::Listing,      1,  1, -1},
         {'d', 'h', Action::Listing,      2, -2,  1},
         {'i', 'o', Action::Listing,      3, -3,  1},
         {'p', 'x', Action::Listing,      4, -4,  1},
         {'A', 'C', Action::ImageOverlay, 0,  0,  1},
         {'D', 'F', Action::ShiftOverlay, 0, -1,  1},
         {'G', 'I', Action::Precursors,   1,  0,  1},
         {'1', '6', Action::Ring,         0,  0,  1}}},
    {   // bench21
        {{'a', 'c', Action::Listing,      1,  1, -1},
         {'d', 'h', Action::Listing,      2, -2,  1},
         {'i', 'o', Action::Listing,      3, -3,  1},
         {'p', 'x', Action::Listing,      4, -4,  1},
         {'A', 'B', Action::ImageOverlay, 0,  0,  1},
         {'C', 'E', Action::ShiftOverlay, 0, -1,  1},
         {'F', 'G', Action::Precursors,   1,  0,  1},
         {'1', '6', Action::Ring,         0,  0,  1}}},
    {   // bench22
        {{'a', 'b', Action::Precursors,   1,  0,  1},
         {'c', 'g', Action::Listing,      1, -2,  1},
         {'h', 'p', Action::Listing,      2, -4,  1},
         {'A', 'B', Action::ImageOverlay, 0,  0,  1},
         {'C', 'G', Action::ShiftOverlay, 0, -2,  1},
         {'1', '5', Action::Ring,         0,  0,  1}}},
};
// clang-format on

constexpr int PromptColumn = 36;
constexpr int EchoColumn = 38;
constexpr int MenuColour = 2;
constexpr int RingColour = 2;
constexpr int OverlayColour = 1;

// Null when workbenchRow() is negative, that is, when the running program has no row here.
const MenuProgram* menuProgram()
{
    const int row = workbenchRow();
    return row >= 0 ? &menuPrograms[row] : nullptr;
}

// k^(2r): the nodes of the rule's own diagram.
int defaultRingSize()
{
    const VariantParams& v = variant();
    int size = 1;
    // Starts at 1 to multiply n - 1 times: k = 4 and n = 3 give 4 * 4 = 16.
    for (int i = 1; i < v.n; ++i)
        size *= v.k;
    return size;
}

void drawRuleRing(int size)
{
    // Stored before drawing because the overlays, and the edges highlighted by a later listing,
    // take their ring size from here.
    deBruijn.ringSize = static_cast<std::int16_t>(size);
    drawRing(size, variant().k, RingColour);
}

void printTitle(const Search& search)
{
    // The order of the tests matters: a non-zero shift is a glider at whatever period, so (1,-1)
    // must be caught before the period 1 test, which then means static.
    if (search.kind == Search::Kind::Precursors)
        printText("Precursors %d*:", search.state);
    else if (search.shift != 0)
        printText("(%d,%d) gliders:", search.period, search.shift);
    else if (search.period == 1)
        printText("(1,0) static:");
    else
        printText("(%d,0) cycles:", search.period);
}

void list(const Search& search)
{
    pager::newLine();
    printTitle(search);
    pager::newLine();
    runSearch(search);
}

// Goes back to the default size even if a number key chose another ring, since the overlay's edges
// run between the nodes of the rule's own diagram.
void overlayRing() { drawRuleRing(defaultRingSize()); }

void act(const KeyRun& run, int argument)
{
    switch (run.action) {
    case Action::Ring:
        showRingScreen();
        drawRuleRing(workbenchSheet().deBruijn.ringSizes[argument]);
        break;
    case Action::ImageOverlay:
        overlayRing();
        drawImageOverlay(deBruijn.ringSize, programStepRule(), argument, OverlayColour);
        break;
    case Action::ShiftOverlay:
        overlayRing();
        // Turns an offset from the centre cell into a cell index counted from the left: with r =
        // 1, offsets -1, 0, 1 become cells 0, 1, 2.
        drawShiftOverlay(deBruijn.ringSize, programStepRule(), argument + variant().r, OverlayColour);
        break;
    case Action::Precursors:
        list(precursorSearch(argument));
        break;
    case Action::Listing:
        list(periodSearch(run.period, argument));
        break;
    }
}

// The keys every workbench program's menu has; the runs of its row do the rest.
const Command commands[] = {
    {'+', ProgramSets::Workbench, {selectPalette, 1}, 0},
    {'-', ProgramSets::Workbench, {selectPalette, 2}, 0},
    {'/', ProgramSets::Workbench, showRingScreen, 0},
    {'?', ProgramSets::Workbench, showRingScreen, 0},
};

void command(KeyCode key)
{
    // The shared keys win over the program's runs.
    if (const Command* row = findCommand(commandTable(commands), key)) {
        row->action();
        return;
    }
    for (const KeyRun& run : menuProgram()->keys) {
        if (run.first == 0 || key < run.first || key > run.last)
            continue;
        // For bench31, 'c' lies in the run from 'a' with argument 1 and step -1, giving 1 + 2 * -1
        // = -1: period 1, shift -1. A key in no run does nothing.
        act(run, run.argument + (key - run.first) * run.step);
        return;
    }
}

}  // namespace

void showRingScreen()
{
    setVideoMode(4);
    selectPalette(2);
    setCursor(0, 0);
    writeCompactRule();
    setCursor(3, 0);
    for (const char* line : workbenchSheet().deBruijn.help) {
        // A null entry ends the help early, so a program may have fewer lines than the array
        // holds.
        if (!line)
            break;
        printText("%s\n", line);
    }
}

void deBruijnMenu()
{
    // Leaves before the screen is touched; command() relies on this, as it uses menuProgram()
    // without a null test.
    if (!menuProgram())
        return;
    showRingScreen();
    drawRuleRing(defaultRingSize());
    for (;;) {
        setCursor(0, PromptColumn);
        putCharTty('?', MenuColour);
        showingScreen(HelpScreen::DeBruijnMenu);
        const KeyCode key = readKey();
        if (key == KeyReturn) {
            selectPalette(1);
            setVideoMode(3);
            return;
        }
        setCursor(0, EchoColumn);
        putCharTty(key, MenuColour);
        setCursor(0, PromptColumn);
        putCharTty(' ', MenuColour);
        // The window is blanked and the pager restarted before the command, so that its output
        // starts at the top with a fresh row count. This also wipes the help text, which '/' or
        // '?' brings back.
        clearTextWindow();
        pager::reset();
        command(key);
    }
}
