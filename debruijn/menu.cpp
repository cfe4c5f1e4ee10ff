#include "menu.h"

#include "console/console.h"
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
    char last;
    Action action;
    int period;
    int argument;
    int step;
};

constexpr int MaxRingKeys = 6;
constexpr int MaxKeyRuns = 8;
constexpr int MaxHelpLines = 16;

struct MenuProgram {
    int ringSizes[MaxRingKeys];  // for the keys 1, 2, ...
    KeyRun keys[MaxKeyRuns];
    const char* help[MaxHelpLines];  // each printed with a new line; nullptr ends
};

// ORDER: ProgramId (bench41, bench31, bench21, bench22).
// clang-format off
const MenuProgram menuPrograms[4] = {
    {   // bench41
        {16, 64, 256, 1024},
        {{'a', 'd', Action::Precursors,   1,  0,  1},
         {'e', 'g', Action::Listing,      1,  1, -1},
         {'h', 'l', Action::Listing,      2, -2,  1},
         {'m', 's', Action::Listing,      3, -3,  1},
         {'A', 'D', Action::ImageOverlay, 0,  0,  1},
         {'E', 'G', Action::ShiftOverlay, 0, -1,  1},
         {'1', '4', Action::Ring,         0,  0,  1}},
        {"de Bruijn ring", "", "efg   - (1,x)", "EFG   - (all)", "hijkl - (2,x)", "mnopqrs (3,x)",
         "1234  - diagram", "abcd  - x*", "ABCD  - full", "+-  - pallette", "?/  - clr scrn",
         "<cr> - exit", ""},
    },
    {   // bench31
        {9, 27, 81, 243, 729, 2187},
        {{'a', 'c', Action::Listing,      1,  1, -1},
         {'d', 'h', Action::Listing,      2, -2,  1},
         {'i', 'o', Action::Listing,      3, -3,  1},
         {'p', 'x', Action::Listing,      4, -4,  1},
         {'A', 'C', Action::ImageOverlay, 0,  0,  1},
         {'D', 'F', Action::ShiftOverlay, 0, -1,  1},
         {'G', 'I', Action::Precursors,   1,  0,  1},
         {'1', '6', Action::Ring,         0,  0,  1}},
        {"de Bruijn ring", "", "abc   - (1,x)", "ABC   - (all)", "defgh - (2,x)", "ijklmno (3,x)",
         "pqrstuvwx (4)", "123456 -diagram", "DEF  -  0*1*2*", "GHI  -  full n*", "+-   - pallette",
         "z  - clr screen", "<cr> - exit", ""},
    },
    {   // bench21
        {4, 8, 16, 32, 64, 128},
        {{'a', 'c', Action::Listing,      1,  1, -1},
         {'d', 'h', Action::Listing,      2, -2,  1},
         {'i', 'o', Action::Listing,      3, -3,  1},
         {'p', 'x', Action::Listing,      4, -4,  1},
         {'A', 'B', Action::ImageOverlay, 0,  0,  1},
         {'C', 'E', Action::ShiftOverlay, 0, -1,  1},
         {'F', 'G', Action::Precursors,   1,  0,  1},
         {'1', '6', Action::Ring,         0,  0,  1}},
        {"de Bruijn ring", "", "abc   - (1,x)", "ABC   - (all)", "defgh - (2,x)", "ijklmno (3,x)",
         "pqrstuvwx (4)", "123456 -diagram", "DE   -  0*,1*", "FG   -  full n*", "+-   - pallette",
         "?/   - clr scrn", "<cr> - exit", ""},
    },
    {   // bench22
        {16, 256, 32, 64, 128},
        {{'a', 'b', Action::Precursors,   1,  0,  1},
         {'c', 'g', Action::Listing,      1, -2,  1},
         {'h', 'p', Action::Listing,      2, -4,  1},
         {'A', 'B', Action::ImageOverlay, 0,  0,  1},
         {'C', 'G', Action::ShiftOverlay, 0, -2,  1},
         {'1', '5', Action::Ring,         0,  0,  1}},
        {"de Bruijn ring", "", "ab   -  0*,1*", "AB   -  full n*", "cdefg - (1,x)", "CDEFG - (all)",
         "h.l.p - (2,x)", "12345 - diagram", "+-   - pallette", "?/   - clr scrn", "<cr> - exit", ""},
    },
};
// clang-format on

constexpr int PromptColumn = 36;
constexpr int EchoColumn = 38;
constexpr int MenuColour = 2;
constexpr int RingColour = 2;
constexpr int OverlayColour = 1;

const MenuProgram* menuProgram()
{
    const int program = static_cast<int>(variant().id);
    return program < 4 ? &menuPrograms[program] : nullptr;
}

// k^(2r): the nodes of the rule's own diagram.
int defaultRingSize()
{
    const VariantParams& v = variant();
    int size = 1;
    for (int i = 1; i < v.n; ++i)
        size *= v.k;
    return size;
}

void drawRuleRing(int size)
{
    deBruijn.ringSize = static_cast<std::int16_t>(size);
    drawRing(size, variant().k, RingColour);
}

void printTitle(const Search& search)
{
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

void overlayRing()
{
    drawRuleRing(defaultRingSize());
}

void act(const KeyRun& run, int argument)
{
    switch (run.action) {
    case Action::Ring:
        showRingScreen();
        drawRuleRing(menuProgram()->ringSizes[argument]);
        break;
    case Action::ImageOverlay:
        overlayRing();
        drawImageOverlay(deBruijn.ringSize, programStepRule(), argument, OverlayColour);
        break;
    case Action::ShiftOverlay:
        overlayRing();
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

void command(KeyCode key)
{
    switch (key) {
    case '+':
        selectPalette(1);
        return;
    case '-':
        selectPalette(2);
        return;
    case '/':
    case '?':
        showRingScreen();
        return;
    default:
        break;
    }
    for (const KeyRun& run : menuProgram()->keys) {
        if (run.first == 0 || key < run.first || key > run.last)
            continue;
        act(run, run.argument + (key - run.first) * run.step);
        return;
    }
}

} // namespace

void showRingScreen()
{
    setVideoMode(4);
    selectPalette(2);
    setCursor(0, 0);
    writeCompactRule();
    setCursor(3, 0);
    for (const char* line : menuProgram()->help) {
        if (!line)
            break;
        printText("%s\n", line);
    }
}

void deBruijnMenu()
{
    if (!menuProgram())
        return;
    showRingScreen();
    drawRuleRing(defaultRingSize());
    for (;;) {
        setCursor(0, PromptColumn);
        putCharTty('?', MenuColour);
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
        clearTextWindow();
        pager::reset();
        command(key);
    }
}
