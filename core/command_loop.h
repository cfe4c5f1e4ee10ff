// The command loop both families run (the workbench and the compact programs) and the
// row shape of every key table, the menus' too: a key, the programs that have it, the
// action with the arguments the row gives it, and what is done around the action.
#pragma once

#include "console/console.h"
#include "variant.h"

// A function of none to three int arguments and the arguments the row passes, so that
// keys that differ only in a number share one function.
class Action {
public:
    constexpr Action(void (*f)()) : none(f) {}
    constexpr Action(void (*f)(int), int a) : one(f), arguments{a, 0, 0} {}
    constexpr Action(void (*f)(int, int), int a, int b) : two(f), arguments{a, b, 0} {}
    constexpr Action(void (*f)(int, int, int), int a, int b, int c) : three(f), arguments{a, b, c} {}
    void operator()() const;

private:
    void (*none)() = nullptr;
    void (*one)(int) = nullptr;
    void (*two)(int, int) = nullptr;
    void (*three)(int, int, int) = nullptr;
    int arguments[3] = {};
};

// What a row asks for around its action: before it, the family's clearing (the number
// display(s); the probability menu's panel); after it, the cursor to the row after
// the rule or after the line, then the redraws.
enum : unsigned {
    ClearFirst = 1,
    CursorAfterRule = 2,
    CursorAfterLine = 4,
    RedrawHeader = 8,
    RedrawLine = 16,
    RedrawAll = RedrawHeader | RedrawLine,
};

struct Command {
    KeyCode key;
    ProgramSet programs;
    Action action;
    unsigned flags;
};

struct CommandTable {
    const Command* rows;
    int count;
};

template <int N>
constexpr CommandTable commandTable(const Command (&rows)[N])
{
    return {rows, N};
}

// The first row for `key` that the running program has, or nullptr: a key without one
// does nothing.
const Command* findCommand(const CommandTable& table, KeyCode key);

// A family of programs: its key table, its start screen, how it loads the first rule
// and line, and its clearing and header for the flags above.
struct CommandFamily {
    CommandTable commands;
    void (*drawStartScreen)();
    void (*loadFirstRule)();
    void (*clear)();
    void (*drawHeader)();
};

// Fresh tables, the start screen until a key, then text mode with the program's
// startBlank rows blanked in cyan (the attribute stays for text written there until
// the first graphics screen) and the first rule and line. Then the loop: g runs the
// evolution prompt (n ends the program), q ends it, every other key its row; header
// and line are redrawn on entry and after g. The screen is left in text mode.
void runCommandLoop(const CommandFamily& family);
