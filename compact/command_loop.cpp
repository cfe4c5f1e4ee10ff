/*
 * Binds the compact programs' keys to their actions and hands them to the shared command loop.
 * Each table row names a key, the set of programs it applies to, the action (with a bound argument
 * where braces give one) and flags for clearing and redrawing. A key such as r, x, y or u has two
 * rows, one for each program set, so the running variant decides which action it gets.
 */
#include "compact.h"

#include "catalogue.h"
#include "console/console.h"
#include "core/command_loop.h"
#include "core/evolution.h"
#include "core/line.h"
#include "core/line_editors.h"
#include "core/number_display.h"
#include "core/rule_commands.h"
#include "core/totalistic.h"
#include "core/totalistic_commands.h"
#include "core/variant.h"
#include "entry_setters.h"
#include "header.h"
#include "random_rules.h"
#include "rule_columns.h"
#include "start_screen.h"
#include "totalistic_entry.h"

namespace {

using namespace ProgramSets;

void totalisticByNumber()
{
    // The number must become totalistic digits first, because expandTotalistic then derives the
    // full rule from them.
    totalisticFromNumber(readNumber());
    expandTotalistic();
}

// t: the totalistic editor under its sum header at row 2, column 50; the expanded
// rule, and its totalistic number in the rule-number display.
void editTotalisticDigits()
{
    // The edited digits are expanded before anything is shown. This command's row carries only
    // ClearFirst, so the header is drawn here rather than requested through RedrawHeader.
    editTotalistic();
    expandTotalistic();
    drawCompactHeader();
    showRuleNumber(totalisticNumber());
    setCursor(variant().menuRow, 0);
}

// g and q are the loop's own.
// clang-format off
const Command commands[] = {
    {'r', TwoStateCompact,   editCompleteRule,            ClearFirst | RedrawHeader},
    {'r', TotalisticCompact, editTotalisticRule,          ClearFirst | RedrawHeader},
    {'l', All,               editLineCursor,              ClearFirst | RedrawLine},
    {'#', All,               commandCompactStoredRule,    RedrawHeader},
    {'x', TwoStateCompact,   {randomRule, KeepProtected}, ClearFirst | RedrawHeader},
    {'x', TotalisticCompact, randomTotalisticRule,        ClearFirst | RedrawHeader},
    {'y', TwoStateCompact,   randomLine,                  ClearFirst | RedrawLine},
    {'y', TotalisticCompact, randomLineByFours,           ClearFirst | RedrawLine},
    {'u', TwoStateCompact,   unitLine,                    ClearFirst | RedrawLine},
    {'u', TotalisticCompact, totalisticUnitLine,          ClearFirst | RedrawLine},
    {'@', TwoStateCompact,   totalisticByNumber,          RedrawHeader},
    {'$', TwoStateCompact,   commandTotalisticDozen,      RedrawAll},
    {'t', TwoStateCompact,   editTotalisticDigits,        ClearFirst},
    {'=', TwoStateCompact,   {repeatCells, 40},           RedrawLine},
    {'~', TwoStateCompact,   {repeatCells, 20},           RedrawLine},
    {'D', TwoStateCompact,   showAllCompactRules,         RedrawAll},
    {'B', TwoStateCompact,   compactSetB,                 RedrawHeader},
    {'E', TwoStateCompact,   compactSetE,                 RedrawHeader},
    {'L', TwoStateCompact,   {compactSetOneEntry, 2},     RedrawHeader},
    {'R', TwoStateCompact,   {compactSetOneEntry, 0},     RedrawHeader},
    {'S', TwoStateCompact,   {compactSetOneEntry, 1},     RedrawHeader},
    {'Y', TwoStateCompact,   symmetriseRule,              RedrawHeader},
};
// clang-format on

void loadFirstRule()
{
    // Goes through loadCompactRule, so the randomly chosen rule's number is displayed as well as
    // its rule loaded.
    loadCompactRule(randomStoredRuleNumber());
    // The first line comes from the same generator that key y uses in the running program.
    if (TwoStateCompact.hasRunning())
        randomLine();
    else
        randomLineByFours();
}

}  // namespace

void runCompact()
{
    runCommandLoop(
        {commandTable(commands), drawCompactStartScreen, loadFirstRule, blankRuleNumber, drawCompactHeader});
}
