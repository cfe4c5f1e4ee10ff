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

int pickStoredRule() { return 1 + nextRandom() % variant().storedRules; }

// After the start screen. The rows cleared with the cyan attribute keep it for text
// written there until the first graphics screen.
void startTwoState()
{
    setVideoMode(3);
    clearWindow(3, 0, 5, 71, 0, 3);
    clearWindow(19, 0, 24, 71, 0, 3);
    loadCompactRule(pickStoredRule());
    randomLine();
}

void startTotalistic()
{
    const int m = pickStoredRule();
    copyCompactRule(m);
    randomLineByFours();
    setVideoMode(3);
    clearWindow(3, 0, 4, 71, 0, 3);
    clearWindow(16, 0, 21, 71, 0, 3);
    showRuleNumber(static_cast<unsigned>(m));
}

struct Family {
    const Command* commands;
    int count;
    void (*startUp)();
};

template <int N>
constexpr Family family(const Command (&commands)[N], void (*startUp)())
{
    return {commands, N, startUp};
}

const Family twoState = family(twoStateCommands, startTwoState);
const Family totalistic = family(totalisticCommands, startTotalistic);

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

void startUp(const Family& f)
{
    selectPalette(1);
    drawCompactStartScreen();
    waitAtStartScreen();
    readKey();
    f.startUp();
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
