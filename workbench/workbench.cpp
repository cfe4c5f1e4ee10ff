#include "workbench.h"

#include "console/console.h"
#include "core/evolution.h"
#include "core/line.h"
#include "core/line_editors.h"
#include "core/number_display.h"
#include "core/rule_commands.h"
#include "core/rule_editor.h"
#include "grid_editor.h"
#include "number_commands.h"
#include "rule_header.h"
#include "start_screen.h"
#include "stored_rules.h"
#include "core/tables.h"
#include "core/totalistic_commands.h"

namespace {

// Programs a command belongs to.
enum : unsigned { B41 = 1, B31 = 2, B21 = 4, B22 = 8, All = 15 };

// What the loop redraws after a command.
enum : unsigned { RedrawNone = 0, RedrawHeader = 1, RedrawLine = 2 };

// Where the cursor goes after the command, before the redraw.
enum class CursorAfter { Stay, Rule, Line };

WorkbenchMenus menus;

void probabilityMenu() { menus.probability(); }
void deBruijnMenu() { menus.deBruijn(); }

void editLine()
{
    if (variant().hasMarks)
        editLineGrid();
    else
        editLineCursor();
}

void repeat40() { repeatCells(40); }
void repeat20() { repeatCells(20); }
void repeat10() { repeatCells(10); }

struct Command {
    KeyCode key;
    unsigned programs;
    bool clearNumber;   // clear the number display(s) first
    void (*action)();
    CursorAfter cursor;
    unsigned redraw;
};

// The command table; g and q are handled by the loop itself.
// clang-format off
const Command commands[] = {
    {'r', All,       true,  editRule,                CursorAfter::Rule, RedrawHeader},
    {'l', All,       true,  editLine,                CursorAfter::Line, RedrawLine},
    {'#', All,       false, commandStoredRule,       CursorAfter::Stay, RedrawHeader},
    {'D', All,       false, showAllStoredRules,      CursorAfter::Stay, RedrawHeader | RedrawLine},
    {'x', All,       true,  randomRuleFree,          CursorAfter::Stay, RedrawHeader},
    {'X', B41 | B31, true,  randomRuleAll,           CursorAfter::Stay, RedrawHeader},
    {'y', All,       true,  randomLine,              CursorAfter::Stay, RedrawLine},
    {'u', All,       true,  unitLine,                CursorAfter::Stay, RedrawLine},
    {'z', B41 | B31, false, zeroLine,                CursorAfter::Stay, RedrawLine},
    {'=', All,       false, repeat40,                CursorAfter::Stay, RedrawLine},
    {'~', B31 | B21 | B22, false, repeat20,          CursorAfter::Stay, RedrawLine},
    {':', B41,       false, repeat20,                CursorAfter::Stay, RedrawLine},
    {';', B41,       false, repeat10,                CursorAfter::Stay, RedrawLine},
    {'@', All,       false, commandTotalisticNumber, CursorAfter::Stay, RedrawNone},
    {'$', All,       false, commandTotalisticDozen,  CursorAfter::Stay, RedrawHeader | RedrawLine},
    {'T', All,       true,  commandEditTotalistic,   CursorAfter::Stay, RedrawNone},
    {'w', B21 | B22, false, commandWolfram,          CursorAfter::Stay, RedrawHeader},
    {'.', All,       false, stepOnce,                CursorAfter::Stay, RedrawNone},
    {',', B41 | B31, false, phasePlot,               CursorAfter::Stay, RedrawHeader | RedrawLine},
    {'Y', All,       false, symmetriseRule,          CursorAfter::Stay, RedrawHeader},
    {'B', All,       false, setEntriesB,             CursorAfter::Stay, RedrawHeader},
    {'E', All,       false, setEntriesE,             CursorAfter::Stay, RedrawHeader},
    {'L', All,       false, setEntryL,               CursorAfter::Stay, RedrawHeader},
    {'R', All,       false, setEntryR,               CursorAfter::Stay, RedrawHeader},
    {'S', All,       false, setEntryS,               CursorAfter::Stay, RedrawHeader},
    {'U', B41 | B31, false, pushRule,                CursorAfter::Stay, RedrawNone},
    {'V', B41 | B31, false, popRule,                 CursorAfter::Stay, RedrawHeader},
    {'G', B41 | B31, false, peekRule,                CursorAfter::Stay, RedrawHeader},
    {'m', B41,       true,  memoryRule,              CursorAfter::Stay, RedrawHeader},
    {'p', B41,       true,  productRule,             CursorAfter::Stay, RedrawHeader},
    {'1', B41,       false, fixedRule1,              CursorAfter::Stay, RedrawHeader},
    {'2', B41,       false, fixedRule2,              CursorAfter::Stay, RedrawHeader},
    {'t', All,       false, probabilityMenu,         CursorAfter::Stay, RedrawHeader | RedrawLine},
    {'d', All,       false, deBruijnMenu,            CursorAfter::Stay, RedrawHeader | RedrawLine},
};
// clang-format on

unsigned programBit() { return 1u << static_cast<int>(variant().id); }

const Command* findCommand(KeyCode key)
{
    for (const Command& command : commands)
        if (command.key == key && (command.programs & programBit()))
            return &command;
    return nullptr;
}

void redraw(unsigned what)
{
    if (what & RedrawHeader)
        drawRuleHeader();
    if (what & RedrawLine)
        drawLine();
}

void startUp()
{
    const VariantParams& v = variant();
    selectPalette(1);
    drawStartScreen();
    waitAtStartScreen();
    readKey();
    setVideoMode(3);
    for (const RowSpan& rows : v.startBlank)
        clearWindow(rows.top, 0, rows.bottom, 71, 0, 3);
    loadStoredRule(1 + nextRandom() % v.storedRules);
    randomLine();
    for (int e = 0; e < v.entries; ++e)
        core.ruleMarks[e] = BlankMark;
}

void commandLoop()
{
    redraw(RedrawHeader | RedrawLine);
    for (;;) {
        const KeyCode key = readKey();
        if (key == 'q')
            return;
        if (key == 'g') {
            if (!evolutionPrompt())
                return;
            redraw(RedrawHeader | RedrawLine);
            continue;
        }
        const Command* command = findCommand(key);
        if (!command)
            continue;
        if (command->clearNumber)
            clearNumberDisplay();
        command->action();
        if (command->cursor == CursorAfter::Rule)
            setCursor(variant().rowAfterRule, 0);
        else if (command->cursor == CursorAfter::Line)
            setCursor(variant().rowAfterLine, 0);
        redraw(command->redraw);
    }
}

} // namespace

void runWorkbench(const WorkbenchMenus& workbenchMenus)
{
    menus = workbenchMenus;
    resetCoreTables();
    startUp();
    commandLoop();
    setVideoMode(3);
}
