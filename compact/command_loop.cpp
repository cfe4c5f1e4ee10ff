#include "compact.h"

#include "catalogue.h"
#include "console/console.h"
#include "core/evolution.h"
#include "core/line.h"
#include "core/line_editors.h"
#include "core/number_display.h"
#include "core/rule_commands.h"
#include "core/tables.h"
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

// What the loop redraws after a command.
enum : unsigned { RedrawNone = 0, RedrawHeader = 1, RedrawLine = 2 };

struct Command {
    KeyCode key;
    bool blankNumber;  // blank the rule-number display first
    void (*action)();
    unsigned redraw;
};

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

void repeat40() { repeatCells(40); }
void repeat20() { repeatCells(20); }

// g and q are the loop's own.
// clang-format off
const Command twoStateCommands[] = {
    {'r', true,  editCompleteRule,         RedrawHeader},
    {'l', true,  editLineCursor,           RedrawLine},
    {'#', false, commandCompactStoredRule, RedrawHeader},
    {'x', true,  randomRuleFree,           RedrawHeader},
    {'y', true,  randomLine,               RedrawLine},
    {'u', true,  unitLine,                 RedrawLine},
    {'@', false, totalisticByNumber,       RedrawHeader},
    {'$', false, commandTotalisticDozen,   RedrawHeader | RedrawLine},
    {'t', true,  editTotalisticDigits,     RedrawNone},
    {'=', false, repeat40,                 RedrawLine},
    {'~', false, repeat20,                 RedrawLine},
    {'D', false, showAllCompactRules,      RedrawHeader | RedrawLine},
    {'B', false, compactSetB,              RedrawHeader},
    {'E', false, compactSetE,              RedrawHeader},
    {'L', false, compactSetL,              RedrawHeader},
    {'R', false, compactSetR,              RedrawHeader},
    {'S', false, compactSetS,              RedrawHeader},
    {'Y', false, symmetriseRule,           RedrawHeader},
};

const Command totalisticCommands[] = {
    {'r', true,  editTotalisticRule,       RedrawHeader},
    {'l', true,  editLineCursor,           RedrawLine},
    {'#', false, commandCompactStoredRule, RedrawHeader},
    {'x', true,  randomTotalisticRule,     RedrawHeader},
    {'y', true,  randomLineByFours,        RedrawLine},
    {'u', true,  totalisticUnitLine,       RedrawLine},
};
// clang-format on

struct Family {
    const Command* commands;
    int count;
    void (*randomLine)();
    int clearTop, clearBottom;          // the rows under the rule cleared to cyan
    int helpClearTop, helpClearBottom;  // the line-editor help rows, likewise
};

template <int N>
constexpr Family family(const Command (&commands)[N], void (*line)(), int top, int bottom, int helpTop, int helpBottom)
{
    return {commands, N, line, top, bottom, helpTop, helpBottom};
}

const Family twoState = family(twoStateCommands, randomLine, 3, 5, 19, 24);
const Family totalistic = family(totalisticCommands, randomLineByFours, 3, 4, 16, 21);

const Family& currentFamily() { return variant().entries > 0 ? twoState : totalistic; }

const Command* findCommand(const Family& f, KeyCode key)
{
    for (int i = 0; i < f.count; ++i)
        if (f.commands[i].key == key)
            return &f.commands[i];
    return nullptr;
}

void redraw(unsigned what)
{
    if (what & RedrawHeader)
        drawCompactHeader();
    if (what & RedrawLine)
        drawLine();
}

// The rows cleared with the cyan attribute keep it for text written there until the
// first graphics screen.
void startUp(const Family& f)
{
    selectPalette(1);
    drawCompactStartScreen();
    waitAtStartScreen();
    readKey();
    setVideoMode(3);
    clearWindow(f.clearTop, 0, f.clearBottom, 71, 0, 3);
    clearWindow(f.helpClearTop, 0, f.helpClearBottom, 71, 0, 3);
    loadCompactRule(1 + nextRandom() % variant().storedRules);
    f.randomLine();
}

void commandLoop(const Family& f)
{
    for (;;) {
        redraw(RedrawHeader | RedrawLine);
        for (;;) {
            const KeyCode key = readKey();
            if (key == 'q')
                return;
            if (key == 'g') {
                if (!evolutionPrompt())
                    return;
                break;
            }
            const Command* command = findCommand(f, key);
            if (!command)
                continue;
            if (command->blankNumber)
                blankRuleNumber();
            command->action();
            redraw(command->redraw);
        }
    }
}

} // namespace

void runCompact()
{
    resetCoreTables();
    const Family& f = currentFamily();
    startUp(f);
    commandLoop(f);
    setVideoMode(3);
}
