/*
 * Ties the workbench programs together through one table, which gives for each key a handler, the
 * programs that offer it and flags for the clearing and redrawing around it. Handlers take nothing
 * or one int held in the table, so they work on shared state. An entry such as '@' has no redraw
 * flag because its handler draws the header itself. runWorkbench stores the caller's menus and
 * passes the table and four screen and start-up functions to the command loop.
 */
#include "workbench.h"

#include "console/console.h"
#include "core/command_loop.h"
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
#include "core/totalistic_commands.h"

namespace {

using namespace ProgramSets;

// Kept at file scope because the table's handlers have no way to receive it. Both pointers are
// null until runWorkbench fills them in.
WorkbenchMenus menus;

// The values are passed as openMenu's int argument from the 't' and 'd' entries.
enum : int { ProbabilityMenu, DeBruijnMenu };

// Any value but ProbabilityMenu opens the de Bruijn menu, so a third menu needs its own case here.
// The pointer is called without a check: the caller of runWorkbench must supply both.
void openMenu(int menu) { (menu == ProbabilityMenu ? menus.probability : menus.deBruijn)(); }

// The grid editor reads and writes core.ruleMarks, so it is used only where the variant has marks.
void editLine()
{
    if (variant().hasMarks)
        editLineGrid();
    else
        editLineCursor();
}

// The command table; g and q are the loop's own.
// clang-format off
const Command commands[] = {
    {'r', Workbench,         editRule,                         ClearFirst | CursorAfterRule | RedrawHeader},
    {'l', Workbench,         editLine,                         ClearFirst | CursorAfterLine | RedrawLine},
    {'#', Workbench,         commandStoredRule,                RedrawHeader},
    {'D', Workbench,         showAllStoredRules,               RedrawAll},
    {'x', Workbench,         {randomRule, KeepProtected},      ClearFirst | RedrawHeader},
    {'X', Bench41 | Bench31, {randomRule, ReplaceProtected},   ClearFirst | RedrawHeader},
    {'y', Workbench,         randomLine,                       ClearFirst | RedrawLine},
    {'u', Workbench,         unitLine,                         ClearFirst | RedrawLine},
    {'z', Bench41 | Bench31, zeroLine,                         RedrawLine},
    {'=', Workbench,         {repeatCells, 40},                RedrawLine},
    {'~', Bench31 | Bench21 | Bench22, {repeatCells, 20},      RedrawLine},
    {':', Bench41,           {repeatCells, 20},                RedrawLine},
    {';', Bench41,           {repeatCells, 10},                RedrawLine},
    {'@', Workbench,         commandTotalisticNumber,          0},
    {'$', Workbench,         commandTotalisticDozen,           RedrawAll},
    {'T', Workbench,         commandEditTotalistic,            ClearFirst},
    {'w', Bench21 | Bench22, commandWolfram,                   RedrawHeader},
    {'.', Workbench,         stepOnce,                         0},
    {',', Bench41 | Bench31, phasePlot,                        RedrawAll},
    {'Y', Workbench,         symmetriseRule,                   RedrawHeader},
    {'B', Workbench,         {setEntries, 'B'},                RedrawHeader},
    {'E', Workbench,         {setEntries, 'E'},                RedrawHeader},
    {'L', Workbench,         {setEntries, 'L'},                RedrawHeader},
    {'R', Workbench,         {setEntries, 'R'},                RedrawHeader},
    {'S', Workbench,         {setEntries, 'S'},                RedrawHeader},
    {'U', Bench41 | Bench31, pushRule,                         0},
    {'V', Bench41 | Bench31, popRule,                          RedrawHeader},
    {'G', Bench41 | Bench31, peekRule,                         RedrawHeader},
    {'m', Bench41,           memoryRule,                       ClearFirst | RedrawHeader},
    {'p', Bench41,           productRule,                      ClearFirst | RedrawHeader},
    {'1', Bench41,           {setFixedEntries, 1},             RedrawHeader},
    {'2', Bench41,           {setFixedEntries, 2},             RedrawHeader},
    {'t', Workbench,         {openMenu, ProbabilityMenu},      RedrawAll},
    {'d', Workbench,         {openMenu, DeBruijnMenu},         RedrawAll},
};
// clang-format on

void loadFirstRule()
{
    // Going through loadStoredRule also puts the number of the chosen rule in the display.
    loadStoredRule(randomStoredRuleNumber());
    randomLine();
}

}  // namespace

void runWorkbench(const WorkbenchMenus& workbenchMenus)
{
    // Must come before the loop starts, as the menu keys call through this copy.
    menus = workbenchMenus;
    runCommandLoop({commandTable(commands), drawStartScreen, loadFirstRule, clearNumberDisplay, drawRuleHeader});
}
