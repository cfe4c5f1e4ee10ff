/*
 * Takes a program from its start screen to its quit key, turning each key into the action of its
 * table row. The family supplies the drawing, clearing and loading functions, and the flags of the
 * row decide which of them run around the action. Keys g and q are handled before the table is
 * searched, so a row for either would not be reached.
 */
#include "command_loop.h"

#include "evolution.h"
#include "line.h"
#include "tables.h"

// Each constructor sets one pointer and leaves the others null, so the last branch needs no test.
void Action::operator()() const
{
    if (none)
        none();
    else if (one)
        one(arguments[0]);
    else if (two)
        two(arguments[0], arguments[1]);
    else
        three(arguments[0], arguments[1], arguments[2]);
}

const Command* findCommand(const CommandTable& table, KeyCode key)
{
    for (int i = 0; i < table.count; ++i)
        if (table.rows[i].key == key && table.rows[i].programs.hasRunning())
            return &table.rows[i];
    return nullptr;
}

static void redraw(const CommandFamily& family, unsigned flags)
{
    if (flags & RedrawHeader)
        family.drawHeader();
    if (flags & RedrawLine)
        drawLine();
}

static void run(const CommandFamily& family, const Command& command)
{
    // Clearing comes first so that it can't wipe out what the action writes.
    if (command.flags & ClearFirst)
        family.clear();
    command.action();
    if (command.flags & CursorAfterRule)
        setCursor(variant().rowAfterRule, 0);
    else if (command.flags & CursorAfterLine)
        setCursor(variant().rowAfterLine, 0);
    redraw(family, command.flags);
}

void runCommandLoop(const CommandFamily& family)
{
    resetCoreTables();
    selectPalette(1);
    family.drawStartScreen();
    waitAtStartScreen();
    // The window's wait leaves the key in its queue. Without this read it would be taken as the
    // first command.
    readKey();
    setVideoMode(3);
    for (const RowSpan& rows : variant().startBlank)
        clearWindow(rows.top, 0, rows.bottom, 71, 0, 3);
    family.loadFirstRule();
    redraw(family, RedrawAll);
    for (;;) {
        // Set again on every pass, because an evolution screen or its prompt names a help screen
        // of its own.
        showingScreen(HelpScreen::CommandLoop);
        const KeyCode key = readKey();
        if (key == 'q')
            break;
        if (key == 'g') {
            if (!evolutionPrompt())
                break;
            redraw(family, RedrawAll);
        } else if (const Command* command = findCommand(family.commands, key)) {
            run(family, *command);
        }
    }
    setVideoMode(3);
}
