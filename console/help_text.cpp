/*
 * Holds the help texts as one table of pages, built at first use, and serves them in two ways. The
 * F1 panel fetches one screen's page with helpPage and asks helpLineFor, line by line, whether the
 * running program's name is in that line's list. helpManualSection walks the same table without
 * that filter, naming the programs beside the lines limited to them, with roff and programList
 * preparing the text. The table is constant once built, so the order of calls does not matter, and
 * an edit to a row reaches both the panel and the manual.
 */
#include "help_text.h"

#include <cstring>

namespace {

// Groups of programs whose keys differ from the others'.
constexpr const char* Bench4131 = "bench41 bench31";
// In these lists one blank stands between names and none at the ends. helpLineFor accepts a name
// only between blanks or the ends of the list, and programList turns each blank into a comma, so a
// doubled blank would print as ", , ".
constexpr const char* Bench2122 = "bench21 bench22";
// programList compares a row's list with this text as a whole. A row that wrote the same four
// names in another order would still match the programs, but the manual would spell the names out
// instead of saying "workbench programs".
constexpr const char* Workbench = "bench41 bench31 bench21 bench22";
// The second list that programList replaces by a family name. A list that merely contains these
// six, as LineCursorEditors does, is still spelled out name by name.
constexpr const char* Compact = "view23 view22 view42 view43 view33 view32";
// With TotalisticCompact this splits Compact in two. A key that means something else in the two
// halves gets a row for each: in the command loop, r is "rule entry" here and "totalistic rule
// entry" there.
constexpr const char* TwoStateCompact = "view23 view22";
// These four enter their rule as one digit per neighbourhood sum, so their rule editor rows speak
// of digits where the other programs' rows speak of entries.
constexpr const char* TotalisticCompact = "view42 view43 view33 view32";
// Splits TotalisticCompact by the digits the editors take: 0..3 here, 0..2 in ThreeStateCompact.
// The u row of the command loop differs in the same way, with cells set to 1,2,3 here and 1,2,1
// there.
constexpr const char* FourStateCompact = "view42 view43";
// Together with FourStateCompact this must cover TotalisticCompact. A program in neither would
// lose its digit row in the rule and line editors, and the panel would give no sign of it.
constexpr const char* ThreeStateCompact = "view33 view32";
// The programs whose digit keys are 0..1, used in that sense by the rule, line and totalistic
// editor pages. It is not the list of programs that have the CursorEditor screen; that is
// LineCursorEditors, which adds the four programs with more states.
constexpr const char* CursorEditors = "bench21 bench22 view23 view22";
// The eight programs whose l key opens the CursorEditor screen; bench41 and bench31 have
// GridEditor in its place. Their names match no row of the CursorEditor page, so for them the
// panel would show a title without keys.
constexpr const char* LineCursorEditors = "bench21 bench22 view23 view22 view42 view43 view33 view32";
// The programs with a totalistic editor of their own, opened by T or t. The rule editor page
// writes the same six names out in its rows, so a change to this list does not reach those rows.
constexpr const char* TotalisticEditors = "bench41 bench31 bench21 bench22 view23 view22";

// Made at the first look-up: built before main, the pages' vectors cost every run, and
// a headless one seldom shows them, 14,000 instructions and two pages of heap.
const std::vector<HelpPage>& pages()
{
    // Row order is display order: the panel fills its left column, then the right one, with the
    // key rows as they stand here, and puts the notes (null keys) below. Words beside a key wrap
    // at 26 characters: "random rule (free entries)" just fits on one row, "next row, free entries
    // unknown" takes two. Keys longer than 10 characters take a row of their own and are cut at
    // 37. Rows past the panel's 23 are dropped, so after adding lines check the `fits` result of
    // helpPanelText for the programs concerned.
    static const std::vector<HelpPage> all = {
        {HelpScreen::StartScreen,
         "start screen",
         {
             {nullptr, "any", "goes on to the command loop; the key does nothing else"},
             {nullptr, nullptr,
              "The random generator runs while this screen waits, so every run starts with another "
              "random stored rule and random line."},
         }},
        {HelpScreen::CommandLoop,
         "command loop",
         {
             {Workbench, "g", "evolution screens"},
             {Workbench, "q", "quit"},
             {Workbench, "r", "rule editor"},
             {Workbench, "l", "line editor"},
             {Workbench, "#nn", "stored rule nn"},
             {Workbench, "D", "every stored rule in turn"},
             {Bench4131, "x", "random rule (free entries)"},
             {Bench2122, "x", "random rule"},
             {Bench4131, "X", "random rule, all entries"},
             {Workbench, "y", "random line"},
             {Workbench, "u", "unit line"},
             {Bench4131, "z", "all cells 0"},
             {Workbench, "=", "repeat cells 0-39"},
             {"bench31 bench21 bench22", "~", "repeat cells 0-19"},
             {"bench41", ":, ;", "repeat cells 0-19, 0-9"},
             {Workbench, "@nn", "totalistic rule nn"},
             {Workbench, "$nn", "totalistic rules nn..nn+11"},
             {Workbench, "T", "totalistic rule editor"},
             {Bench2122, "wnn", "Wolfram rule nn"},
             {Workbench, ".", "one generation"},
             {Bench4131, ",", "phase plot"},
             {Workbench, "Y", "make the rule symmetric"},
             {Workbench, "B a b", "a with right b stays a"},
             {Workbench, "E a b", "b with left a stays b"},
             {Workbench, "L a b c", "(a,b,c) goes to c"},
             {Workbench, "R a b c", "(a,b,c) goes to a"},
             {Workbench, "S a b c", "(a,b,c) goes to b"},
             {Bench4131, "U, V, G", "rule stack: push, pop, top"},
             {"bench41", "m nn", "elementary rule nn, memory"},
             {"bench41", "p nn nn", "two elementary rules"},
             {"bench41", "1, 2", "fixed rule patches"},
             {Workbench, "t", "probability menu"},
             {Workbench, "d", "de Bruijn menu"},

             {TwoStateCompact, "r", "rule entry"},
             {TotalisticCompact, "r", "totalistic rule entry"},
             {Compact, "l", "line editor"},
             {Compact, "#nn", "stored rule nn"},
             {Compact, "g", "evolution screens"},
             {Compact, "q", "quit"},
             {Compact, "x", "random rule"},
             {Compact, "y", "random line"},
             {TwoStateCompact, "u", "unit line"},
             {FourStateCompact, "u", "cells 80,160,240 = 1,2,3"},
             {ThreeStateCompact, "u", "cells 80,160,240 = 1,2,1"},
             {TwoStateCompact, "@nn", "totalistic rule nn"},
             {TwoStateCompact, "$nn", "totalistic rules nn..nn+11"},
             {TwoStateCompact, "t", "totalistic rule editor"},
             {TwoStateCompact, "=", "repeat cells 0-39"},
             {TwoStateCompact, "~", "repeat cells 0-19"},
             {TwoStateCompact, "D", "every stored rule in turn"},
             {TwoStateCompact, "Y", "make the rule symmetric"},
             {TwoStateCompact, "B a b", "2a+b (+16, +32) = a"},
             {TwoStateCompact, "E a b", "4a+2b (+1, +2) = b"},
             {TwoStateCompact, "L a b c", "entry 4a+2b+c = c"},
             {TwoStateCompact, "R a b c", "entry 4a+2b+c = a"},
             {TwoStateCompact, "S a b c", "entry 4a+2b+c = b"},

             {"bench41 bench31 bench21 view23 view22", nullptr,
              "Top rows: the neighbourhood of each rule entry, read downwards; \"Rule:\" the next state "
              "for it."},
             {"bench22", nullptr,
              "Rows 0-4: the neighbourhood of each rule entry, read downwards; \"Rule:\" the next "
              "state for it; (T-nn): the totalistic number, when the rule is totalistic."},
             {Bench4131, nullptr,
              "Number at the right: the stored rule loaded, the count of stored rules while #nn is "
              "typed, the rule stack depth after U, the totalistic number when the rule is totalistic."},
             {"bench21", nullptr, "Number after the rule: the totalistic number, when the rule is totalistic."},
             {Bench2122, nullptr,
              "Upper number at the right: the stored rule (the count of stored rules while #nn is typed, "
              "the totalistic number after T); lower: the Wolfram number typed with w."},
             {Bench4131, nullptr, "The line: 8 rows of 40 cells, one ring of 320; '.' is state 0."},
             {"bench21 bench22 view23 view22 view42 view43 view33 view32", nullptr,
              "The line: 8 rows of 40 cells, one ring of 320."},
             {"view23", nullptr,
              "Each rule digit is hexadecimal: four entries, bit b for the two rightmost cells b."},
             {TwoStateCompact, nullptr,
              "Number after the rule: the totalistic number, when the rule is totalistic. Number at "
              "the top right: the stored rule (the count while #nn is typed, the totalistic number "
              "after t)."},
             {TotalisticCompact, nullptr,
              "Top row: each sum of a neighbourhood; the digit v stands over the sum of v everywhere. "
              "\"Rule:\" digit s is the next state for sum s. The number: the stored rule (the count "
              "while #nn is typed)."},
         }},
        {HelpScreen::RuleEditor,
         "rule editor",
         {
             {"bench41", "0..3", "set the entry, move right"},
             {"bench31", "0..2", "set the entry, move right"},
             {CursorEditors, "0..1", "set the entry, move right"},
             {"view23", "0..9, a..f, A..F", "set four entries, move right"},
             {FourStateCompact, "0..3", "set the digit, move right"},
             {ThreeStateCompact, "0..2", "set the digit, move right"},
             {"bench41 bench31 bench21 bench22 view23 view22", "Space, Right", "move right"},
             {"bench41 bench31 bench21 bench22 view23 view22", "Backspace, Left", "move left"},
             {TotalisticCompact, "Space", "move right"},
             {TotalisticCompact, "Backspace", "move left"},
             {Bench4131, "Tab", "next block of k*k entries"},
             {Bench4131, "Up, Ctrl-K", "protect the entry"},
             {Bench4131, "Down, Ctrl-J", "free the entry"},
             {nullptr, "Enter", "leave the editor"},
             {"bench41 bench31 bench21 bench22 view23 view22", nullptr,
              "The cursor stands under the entry; moves wrap round at both ends."},
             {Bench4131, nullptr,
              "Cyan entries are free, brown ones protected: x leaves protected entries as they are."},
             {TotalisticCompact, nullptr,
              "Digit s is the next state for neighbourhood sum s. Passing the last digit also leaves."},
         }},
        {HelpScreen::GridEditor,
         "grid line editor",
         {
             {"bench41", "0..3", "set the cell"},
             {"bench31", "0..2", "set the cell"},
             {Bench4131, "Down, Ctrl-J", "row down"},
             {Bench4131, "Up, Ctrl-K", "row up"},
             {Bench4131, "Right, Ctrl-L, Space", "column right"},
             {Bench4131, "Left, Backspace", "column left"},
             {Bench4131, "<", "first column"},
             {Bench4131, ">", "last column"},
             {Bench4131, "z", "row to 0"},
             {Bench4131, "Z", "whole line to 0"},
             {Bench4131, "^", "copy the row above"},
             {Bench4131, "x", "free every rule entry"},
             {Bench4131, "=", "teach: entry of the cell"},
             {Bench4131, "*", "teach: entries of the row"},
             {Bench4131, ".", "cell from the rule"},
             {Bench4131, "?", "next row by the rule"},
             {Bench4131, "/", "next row, free entries unknown"},
             {"bench41", "c", "check the rows"},
             {"bench41", "C", "check, free entries red"},
             {"bench41", "q", "all rows cyan again"},
             {Bench4131, "Enter", "leave the editor"},
             {Bench4131, nullptr,
              "Each row is a ring of 40 cells and the row above is its previous generation. Teaching "
              "sets and protects the entry of the neighbourhood above the cell."},
             {"bench41", nullptr,
              "'.' is state 0; the digit 4 is an unknown state. After c or C: grey cells agree with "
              "the rule, red ones do not."},
             {"bench31", nullptr, "'.' is state 0; the digit 3 is an unknown state."},
         }},
        {HelpScreen::CursorEditor,
         "line editor",
         {
             {CursorEditors, "0..1", "set the cell, move right"},
             {FourStateCompact, "0..3", "set the cell, move right"},
             {ThreeStateCompact, "0..2", "set the cell, move right"},
             {LineCursorEditors, "Up, Ctrl-K, n", "row up"},
             {LineCursorEditors, "Down, Ctrl-J, s", "row down"},
             {LineCursorEditors, "Right, Ctrl-L, Space, e", "right"},
             {LineCursorEditors, "Left, Backspace, w", "left"},
             {LineCursorEditors, "(", "left margin"},
             {LineCursorEditors, ")", "right margin"},
             {LineCursorEditors, "<", "top left cell"},
             {LineCursorEditors, ">", "bottom right cell"},
             {LineCursorEditors, "{", "row up, left margin"},
             {LineCursorEditors, "}", "row up, right margin"},
             {LineCursorEditors, "[", "row down, left margin"},
             {LineCursorEditors, "]", "row down, right margin"},
             {LineCursorEditors, "Enter", "leave the editor"},
             {LineCursorEditors, nullptr, "The cursor stops at the edges of the 8 rows of 40 cells."},
         }},
        {HelpScreen::TotalisticEditor,
         "totalistic rule editor",
         {
             {"bench41", "0..3", "set the digit, move right"},
             {"bench31", "0..2", "set the digit, move right"},
             {CursorEditors, "0..1", "set the digit, move right"},
             {TotalisticEditors, "Space, Right", "move right"},
             {TotalisticEditors, "Backspace, Left", "move left"},
             {"bench41", "x", "random totalistic rule"},
             {TotalisticEditors, "Enter", "leave, expand the rule"},
             {TotalisticEditors, nullptr,
              "Digit s is the next state for neighbourhood sum s; the label d stands over the sum of "
              "d everywhere. Passing the last digit also leaves."},
         }},
        {HelpScreen::Evolution,
         "evolution screen",
         {
             {nullptr, "any", "stop this screen"},
             {"bench41", nullptr, "Top row: ':' and the rule, two entries per hexadecimal digit."},
             {"bench31 bench22 view22", nullptr, "Top row: ':' and the rule."},
             {"bench21", nullptr, "Top row: the rule and its Wolfram number."},
             {"view23", nullptr, "Top row: ':' and the rule in hexadecimal digits."},
             {TotalisticCompact, nullptr, "Top row: the totalistic rule."},
             {nullptr, nullptr,
              "One pixel row per generation, 320 cells; states 0-3 black, cyan, magenta, white. The "
              "magenta column at the right: rows not drawn yet."},
         }},
        {HelpScreen::EvolutionPrompt,
         "evolution prompt",
         {
             {nullptr, "Enter", "next screen, same evolution"},
             {nullptr, "n", "end the program"},
             {nullptr, "y, any", "back to the command loop"},
             {nullptr, nullptr, "\"?\" or \"More?\" and \"y/n/cr\" at the top: the prompt waits for a key."},
         }},
        {HelpScreen::PhasePlot,
         "phase plot",
         {
             {Bench4131, "any", "back to the command loop"},
             {Bench4131, nullptr,
              "Magenta dots: a grid of k*k+1 per side. Cyan points: 200 generations; across: the "
              "centre cell and the cells to its right, up: the cells to its left, as base-k "
              "fractions. The white dot: the plot is done."},
         }},
        {HelpScreen::ProbabilityMenu,
         "probability menu",
         {
             {Workbench, "a", "a priori estimates"},
             {Bench4131, "m", "one-step frequencies"},
             {Bench2122, "m", "sample, 1 generation"},
             {Bench2122, "M", "sample, 50 generations"},
             {Bench4131, "g", "sample evolution, 50"},
             {Bench4131, "G", "sample evolution, 200"},
             {Bench2122, "g", "return map, 50"},
             {Bench2122, "G", "return map, 200"},
             {Bench4131, "1..5", "n-block bar chart"},
             {Bench2122, "1..6", "n-block bar chart"},
             {Workbench, "e", "strip of the evolution"},
             {"bench41", "t", "bands, whole tetrahedron"},
             {"bench31", "t", "bands over the triangle"},
             {Bench2122, "t", "2-block displacement graph"},
             {"bench41", "p, q, r, s", "change maps, states 0-3"},
             {"bench41", "u, v, U, V", "bands on cross-sections"},
             {"bench41", "h", "tetrahedron edges"},
             {"bench41", "k", "lattice"},
             {"bench41", "B, E", "projection set B or E"},
             {"bench31", "s", "stereo graph"},
             {"bench21", "x, y, z, w, v", "self-consistent, 1-5 gens"},
             {"bench22", "x, y, z", "self-consistent, 1-3 gens"},
             {Bench2122, "i, j", "iterated 2, 3 times"},
             {Bench4131, "z", "clear the panel"},
             {Workbench, "/", "clear the screen"},
             {Workbench, "?", "help lines"},
             {Workbench, "+, -", "colours cyan.. / green.."},
             {Workbench, "Enter", "back to the command loop"},
             {Workbench, nullptr,
              "Top row: the rule; \"?\" at column 36 waits for a key, column 38 shows the last key. "
              "The panel rows hold the numbers of the last analysis. Long drawings stop at any key."},
             {"bench41", nullptr, "The rule is in hexadecimal, two entries per digit."},
             {"bench21", nullptr, "Top row: the Wolfram number of the rule."},
         }},
        {HelpScreen::DeBruijnMenu,
         "de Bruijn menu",
         {
             {"bench41", "a, b, c, d", "ancestors of 0*, 1*, 2*, 3*"},
             {"bench41", "e, f, g", "(1,1) (1,0) (1,-1)"},
             {"bench41", "h..l", "(2,-2) .. (2,2)"},
             {"bench41", "m..s", "(3,-3) .. (3,3)"},
             {"bench41", "A..D", "edges to state 0..3"},
             {"bench41", "E, F, G", "shift -1, 0, +1 edges"},
             {"bench41", "1..4", "ring of 16, 64, 256, 1024"},
             {"bench31 bench21", "a, b, c", "(1,1) (1,0) (1,-1)"},
             {"bench31 bench21", "d..h", "(2,-2) .. (2,2)"},
             {"bench31 bench21", "i..o", "(3,-3) .. (3,3)"},
             {"bench31 bench21", "p..x", "(4,-4) .. (4,4)"},
             {"bench31", "A, B, C", "edges to state 0, 1, 2"},
             {"bench31", "D, E, F", "shift -1, 0, +1 edges"},
             {"bench31", "G, H, I", "ancestors of 0*, 1*, 2*"},
             {"bench31", "1..6", "ring of 9 .. 2187"},
             {"bench21", "A, B", "edges to state 0, 1"},
             {"bench21", "C, D, E", "shift -1, 0, +1 edges"},
             {"bench21", "F, G", "ancestors of 0*, 1*"},
             {"bench21", "1..6", "ring of 4 .. 128"},
             {"bench22", "a, b", "ancestors of 0*, 1*"},
             {"bench22", "c..g", "(1,-2) .. (1,2)"},
             {"bench22", "h..p", "(2,-4) .. (2,4)"},
             {"bench22", "A, B", "edges to state 0, 1"},
             {"bench22", "C..G", "shift -2 .. +2 edges"},
             {"bench22", "1..5", "ring of 16,256,32,64,128"},
             {Workbench, "+, -", "colours cyan.. / green.."},
             {Workbench, "/, ?", "clear, show the help"},
             {Workbench, "Enter", "back to the command loop"},
             {Workbench, nullptr,
              "(p,q): cycles (q = 0) or gliders of period p and shift q. Top row: the rule; \"?\" "
              "at column 36 waits for a key, column 38 shows the last key. The ring: the de Bruijn "
              "diagram, a node per block of 2r cells; listed edges light up on it. Pass1a .. pass4: "
              "the search at work; '&' continues a line."},
         }},
        {HelpScreen::PagePause,
         "page pause",
         {
             {Workbench, "any", "next page of the listing"},
             {Workbench, nullptr, "\"press any key to continue\": the listing window is full."},
         }},
    };
    // The vector lives until the program ends and is never changed, so callers may keep references
    // to its pages and lines.
    return all;
}

// Roff text with its special characters escaped; a line never starts with a dot.
std::string roff(const char* text)
{
    // Double quotes pass through unchanged. That suits running text, but helpManualSection sets
    // the keys inside a quoted macro argument, so a keys string must not contain one.
    std::string out;
    // One pass over the source characters, so a backslash added by an escape is not escaped again:
    // "Ctrl-J" becomes "Ctrl\-J".
    for (const char* p = text; *p; ++p) {
        // In roff a backslash starts an escape; \e prints one.
        if (*p == '\\')
            out += "\\e";
        else if (*p == '-')
            out += "\\-";
        else
            out += *p;
    }
    // An apostrophe at the start of a line marks a roff request just as a dot does, so both get
    // the zero-width \& in front: the key "." becomes "\&.". Testing the escaped text is enough,
    // because a text that began with a hyphen or backslash now begins with a backslash. An empty
    // text stays empty.
    if (!out.empty() && (out[0] == '.' || out[0] == '\''))
        out = "\\&" + out;
    return out;
}

// "bench41, bench31" for "bench41 bench31"; the two families by their names.
std::string programList(const char* programs)
{
    // Compared by content, not by pointer, so a row that spells the list out gets the family name
    // too. `programs` must not be null here; helpManualSection calls this only for rows that have
    // a list.
    if (std::strcmp(programs, Workbench) == 0)
        return "workbench programs";
    if (std::strcmp(programs, Compact) == 0)
        return "compact programs";
    std::string out;
    // Both branches make a std::string because the conditional needs one common type; the second
    // is a string of the single character *p.
    for (const char* p = programs; *p; ++p)
        out += *p == ' ' ? std::string(", ") : std::string(1, *p);
    return out;
}

}  // namespace

// The reference points into the shared table and stays valid after the call, which the panel's
// layout relies on while it walks the lines. The page holds the rows of every program; the caller
// filters them with helpLineFor.
const HelpPage& helpPage(HelpScreen screen)
{
    // The pages are searched by their `screen` value, so their order need not follow the enum. If
    // two pages named the same screen, the first would be shown, while the manual would print
    // both.
    for (const HelpPage& page : pages())
        if (page.screen == screen)
            return page;
    // Each present HelpScreen value has a page, so this is reached only by a value added to the
    // enum without one. The panel then shows the first page of the table, which is why the start
    // screen should stay at the front.
    return pages().front();
}

// The match is on whole names, with case counting. A name that is in none of the lists still gets
// the lines with null `programs`, so such a program sees the common keys, for instance "any" on
// the evolution screen.
bool helpLineFor(const HelpLine& line, const char* program)
{
    if (!line.programs)
        return true;
    // This is also the step by which the search moves on, so `program` must not be empty.
    const std::size_t length = std::strlen(program);
    // strstr also finds a name inside a longer one, so both neighbours are checked. In "view23
    // view22", "view22" is found after the blank and ends at the terminator: true. "view2" is
    // found twice, but a 3 and then a 2 follow it, and the search runs out: false. Testing for the
    // start of the list first keeps p[-1] from reading before it, and a step of one name's length
    // lands at the terminator at the latest.
    for (const char* p = line.programs; (p = std::strstr(p, program)); p += length)
        if ((p == line.programs || p[-1] == ' ') && (p[length] == ' ' || p[length] == 0))
            return true;
    return false;
}

// Builds the whole section as one string in table order, one subsection per page. It depends on
// nothing but the table, so repeated calls give the same text.
std::string helpManualSection()
{
    // The section opens with its own .SH request and each piece added below ends in a newline.
    // Both matter, because roff recognises a request only at the start of a line.
    std::string out = ".SH KEYS AND MARKS OF EVERY SCREEN\n"
                      "The F1 help of the window shows these lines for the screen the program is on.\n"
                      "Keys marked with programs work in those programs only.\n";
    for (const HelpPage& page : pages()) {
        // .PD 0 takes away the space between paragraphs, so the key lines that follow stand close
        // together like a table.
        out += ".SS " + roff(page.title) + "\n.PD 0\n";
        // The first note of a page restores the normal spacing with .PD, and it holds until the
        // next page. Key rows therefore come before the notes in the table; one placed after a
        // note would be set apart from the others.
        for (const HelpLine& line : page.lines) {
            // Used for key lines only; a note names its programs in front of its text instead. It
            // is empty for a line meant for every program.
            const std::string only = line.programs ? " (" + programList(line.programs) + ")" : "";
            // .TP takes the next input line as its tag, so the keys must stay on one line with the
            // words on the line after. The full stop is added here, after the program names, so a
            // key's words carry none in the table, while notes bring their own. The row for z in
            // the command loop gives .TP 16, then .B "z", then: all cells 0 (bench41, bench31).
            if (line.keys)
                out += ".TP 16\n.B \"" + roff(line.keys) + "\"\n" + roff(line.text) + only + ".\n";
            else
                out += ".PD\n.PP\n" + (line.programs ? programList(line.programs) + ": " : std::string()) +
                       roff(line.text) + "\n";
        }
    }
    // Restores the paragraph spacing once more, so that text placed after this section is set
    // normally even if the last page ended with key lines and no note.
    return out + ".PD\n";
}
