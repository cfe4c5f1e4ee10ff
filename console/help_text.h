// The help texts: for every screen the keys it reads, each with a few words, and what
// the bare numbers and marks on it mean. The F1 overlay shows them and the manual's
// section "KEYS AND MARKS OF EVERY SCREEN" is made from them (helpManualSection), so
// both say the same.
#pragma once

#include <string>
#include <vector>

#include "help.h"

struct HelpLine {
    // The programs the line is for, names separated by blanks; null: all ten.
    const char* programs;
    // The keys, alternatives separated by ", "; a key's arguments follow it after a
    // blank or in lower case ("#nn", "B a b"). Named keys: Enter, Esc, Space,
    // Backspace, Tab, Up, Down, Left, Right, Ctrl-J, Ctrl-K, Ctrl-L; "any" is any key;
    // "0..3" a range. Null: the line explains numbers and marks on the screen.
    const char* keys;
    const char* text;
};

struct HelpPage {
    HelpScreen screen;
    const char* title;
    std::vector<HelpLine> lines;
};

const HelpPage& helpPage(HelpScreen screen);
// Whether `line` is for `program`.
bool helpLineFor(const HelpLine& line, const char* program);
// The roff text of the manual's section, every screen with every program's lines.
std::string helpManualSection();
