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
    totalisticFromNumber(readNumber());
    expandTotalistic();
}

// t: the totalistic editor under its sum header at row 2, column 50; the expanded
// rule, and its totalistic number in the rule-number display.
void editTotalisticDigits()
{
    editTotalistic();
    expandTotalistic();
    drawCompactHeader();
    showRuleNumber(totalisticNumber());
    setCursor(variant().menuRow, 0);
}

constexpr unsigned Both = RedrawHeader | RedrawLine;
constexpr ProgramSet TwoState = TwoStateCompact, Totalistic = TotalisticCompact;

// g and q are the loop's own.
// clang-format off
const Command commands[] = {
    {'r', TwoState,   editCompleteRule,            ClearFirst | RedrawHeader},
    {'r', Totalistic, editTotalisticRule,          ClearFirst | RedrawHeader},
    {'l', All,        editLineCursor,              ClearFirst | RedrawLine},
    {'#', All,        commandCompactStoredRule,    RedrawHeader},
    {'x', TwoState,   {randomRule, KeepProtected}, ClearFirst | RedrawHeader},
    {'x', Totalistic, randomTotalisticRule,        ClearFirst | RedrawHeader},
    {'y', TwoState,   randomLine,                  ClearFirst | RedrawLine},
    {'y', Totalistic, randomLineByFours,           ClearFirst | RedrawLine},
    {'u', TwoState,   unitLine,                    ClearFirst | RedrawLine},
    {'u', Totalistic, totalisticUnitLine,          ClearFirst | RedrawLine},
    {'@', TwoState,   totalisticByNumber,          RedrawHeader},
    {'$', TwoState,   commandTotalisticDozen,      Both},
    {'t', TwoState,   editTotalisticDigits,        ClearFirst},
    {'=', TwoState,   {repeatCells, 40},           RedrawLine},
    {'~', TwoState,   {repeatCells, 20},           RedrawLine},
    {'D', TwoState,   showAllCompactRules,         Both},
    {'B', TwoState,   compactSetB,                 RedrawHeader},
    {'E', TwoState,   compactSetE,                 RedrawHeader},
    {'L', TwoState,   {compactSetOneEntry, 2},     RedrawHeader},
    {'R', TwoState,   {compactSetOneEntry, 0},     RedrawHeader},
    {'S', TwoState,   {compactSetOneEntry, 1},     RedrawHeader},
    {'Y', TwoState,   symmetriseRule,              RedrawHeader},
};
// clang-format on

void loadFirstRule()
{
    loadCompactRule(randomStoredRuleNumber());
    if (TwoState.hasRunning())
        randomLine();
    else
        randomLineByFours();
}

} // namespace

void runCompact()
{
    runCommandLoop({commandTable(commands), drawCompactStartScreen, loadFirstRule, blankRuleNumber, drawCompactHeader});
}
