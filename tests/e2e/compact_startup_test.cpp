// Start-up and the text screen of the six compact programs.
#include <gtest/gtest.h>

#include <string>

#include "run_program.h"

namespace {

// Fills text with blanks up to width, so padded("abc", 5) gives "abc" and two blanks. The text
// must not be longer than width: the subtraction is unsigned and would wrap to a huge count.
std::string padded(const std::string& text, int width) { return text + std::string(width - text.size(), ' '); }

}  // namespace

// Each program runs with no keys at all, so its last frame still shows the start screen, and that
// run must end with status 0.
TEST(CompactStartScreen, TextsOfEachProgram)
{
    struct Case {
        const char* program;
        const char* banner;
        const char* states;
        const char* neighbours;
        const char* rule;
    };
    const char* wide = "      ******* TORV in One Dimension *******";
    const char* narrow = "        ***** TORV in One Dimension *****";
    const char* two = "Two States - Black(0), Cyan(1).";
    const char* three = "Three States - Black(0), Cyan(1), Magenta(2).";
    const char* four = "Four States - Black(0), Cyan(1), Magenta(2), White(3).";
    const char* third = "Third neighbors - three on each side, seven altogether.";
    const char* second = "Second neighbors - two on each side, five altogether.";
    const char* complete = "Complete transition rule - random, edited, or stored.";
    const char* totalistic = "Totalistic transition rule - random, edited, or stored.";
    // The first digit of a program's name is its number of states, the second its neighbours on
    // each side: view42 has four states and second neighbours. Third-neighbour programs take the
    // wide banner, second-neighbour ones the narrow. The two-state programs announce a complete
    // rule, the others a totalistic one.
    const Case cases[] = {
        {"view23", wide, two, third, complete},       {"view22", narrow, two, second, complete},
        {"view42", narrow, four, second, totalistic}, {"view43", wide, four, third, totalistic},
        {"view33", wide, three, third, totalistic},   {"view32", narrow, three, second, totalistic},
    };
    for (const Case& c : cases) {
        const RunResult run = runProgram(c.program, "");
        // An assertion, not an expectation, so that a failed run ends the test before its frames
        // are read.
        ASSERT_EQ(run.status, 0) << run.errors;
        const Frame& f = run.frames.back();
        EXPECT_EQ(f.mode, 3);
        // Whole 80-column rows are compared, so stray characters to the right of a text fail too.
        EXPECT_EQ(f.text[4], padded(c.banner, 80)) << c.program;
        EXPECT_EQ(f.text[6], padded(c.states, 80)) << c.program;
        EXPECT_EQ(f.text[8], padded(c.neighbours, 80)) << c.program;
        EXPECT_EQ(f.text[10], padded(c.rule, 80)) << c.program;
        EXPECT_EQ(f.text[12], padded("Initial Cellular Array - random, edited, or patterned.", 80));
        EXPECT_EQ(f.text[14], padded("Some rules are fragile and require several tries before", 80));
        EXPECT_EQ(f.text[15], padded("manifesting an interesting evolutionary pattern.", 80));
        EXPECT_EQ(f.text[17], padded("Use any key to terminate a display in progress.", 80));
        EXPECT_EQ(f.text[21], padded("now, press any key to continue ...", 80));
        EXPECT_EQ(f.state.at("seed"), "1");
    }
}

// With the 90 stored rules of view42, 346 mod 90 is 76, so rule 77 must be loaded and shown; with
// the 8 of view22, 346 mod 8 is 2, which gives rule 3.
TEST(CompactStartUp, LoadsTheStoredRuleThatTheGeneratorPicks)
{
    // A plain first key leaves the generator at seed 1, whose first result 346 picks
    // stored rule 1 + 346 mod N; the next results fill the line.
    struct Case {
        const char* program;
        const char* rule;        // the frame's rule line
        const char* totalistic;  // the frame's totalistic line
        int numberColumn;
        const char* number;
    };
    // A program that has only a totalistic rule reports "-" as its complete rule. The rule number
    // stands at column 40 in view22 and at column 30 in the others.
    const Case cases[] = {
        {"view22", "01000110000011111011011000110100", "010000", 40, "  3"},
        {"view42", "-", "2300013111213330", 30, " 77"},
        {"view43", "-", "0000012133331121000000", 30, "  5"},
        {"view33", "-", "102111211202020", 30, "  7"},
        {"view32", "-", "01010122220", 30, "  7"},
    };
    for (const Case& c : cases) {
        const RunResult run = runProgram(c.program, "k");
        ASSERT_EQ(run.status, 0) << run.errors;
        const Frame& f = run.frames.back();
        EXPECT_EQ(f.state.at("rule"), c.rule) << c.program;
        EXPECT_EQ(f.state.at("totalistic"), c.totalistic) << c.program;
        // Reads the three-column, right-aligned number and the blank after it, so a leftover
        // fourth digit would show.
        EXPECT_EQ(f.textAt(1, c.numberColumn, 4), std::string(c.number) + " ") << c.program;
    }
}

TEST(CompactScreen, TwoStateLayout)
{
    const RunResult run = runProgram("view22", " ");
    const Frame& f = run.frames.back();
    // Rows 0 to 2 spell the low three bits of the entry below them, the highest on top: over entry
    // 6 they read 1, 1, 0. Entry 0 stands at screen column 6, after "Rule: ".
    EXPECT_EQ(f.text[0], padded("      ....1111....1111....1111....1111", 80));
    // Only 40 columns are compared, because the rule number starts at column 40 of this row.
    EXPECT_EQ(f.textAt(1, 0, 40), "      ..11..11..11..11..11..11..11..11  ");
    EXPECT_EQ(f.text[2], padded("      01010101010101010101010101010101", 80));
    EXPECT_EQ(f.text[3], padded("Rule: " + f.state.at("rule"), 80)) << "rule 3 is not totalistic";
    EXPECT_EQ(f.text[5], padded("    r(rule), l(line), #nn(stored rule), g(graph), q(quit),", 80));
    EXPECT_EQ(f.text[6], padded("             x(random rule), y(random line), u(unit line),", 80));
    EXPECT_EQ(f.text[7], padded("             @nn(tot/rule), $nn(dzn tot/rules), t(ed tot/rule).", 80));
    // The 320 cells fill eight rows of 40; the 41st column must be blank.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(f.textAt(9 + i, 0, 41), f.state.at("line").substr(40 * i, 40) + " ");
    EXPECT_EQ(f.colourAt(3, 0), '3') << "rows 3..5 were cleared to cyan";
    EXPECT_EQ(f.colourAt(5, 4), '3');
    EXPECT_EQ(f.colourAt(6, 13), '7');
    EXPECT_EQ(f.colourAt(9, 0), '7');
    EXPECT_EQ(f.cursorRow, 5);
    EXPECT_EQ(f.cursorColumn, 0);
}

TEST(CompactScreen, TotalisticLayoutAndSumHeaders)
{
    struct Case {
        const char* program;
        const char* sums;
    };
    // A state digit stands over the sum of a neighbourhood filled with that state. View42 adds
    // five cells, so 1, 2 and 3 stand over the sums 5, 10 and 15; view43 adds seven, which puts
    // them over 7, 14 and 21.
    const Case cases[] = {
        {"view42", "      0....1....2....3"},
        {"view43", "      0......1......2......3"},
        {"view33", "      0......1......2"},
        {"view32", "      0....1....2"},
    };
    for (const Case& c : cases) {
        const RunResult run = runProgram(c.program, " ");
        const Frame& f = run.frames.back();
        EXPECT_EQ(f.text[0], padded(c.sums, 80)) << c.program;
        // The comparison stops before column 30, where the rule number starts; the longest rule,
        // 22 digits in view43, ends at column 27.
        EXPECT_EQ(f.textAt(1, 0, 30), padded("Rule: " + f.state.at("totalistic"), 30)) << c.program;
        EXPECT_EQ(f.text[3], padded("    r(rule), l(line), #nn(stored rule), g(graph), q(quit)", 80));
        EXPECT_EQ(f.text[4], padded("             x(random rule), y(random line), u(unit line).", 80));
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(f.textAt(6 + i, 0, 41), f.state.at("line").substr(40 * i, 40) + " ") << c.program;
        EXPECT_EQ(f.colourAt(3, 4), '3') << "rows 3 and 4 were cleared to cyan";
        EXPECT_EQ(f.colourAt(1, 0), '7');
        EXPECT_EQ(f.cursorRow, 3);
        EXPECT_EQ(f.cursorColumn, 0);
    }
}

TEST(CompactScreen, StrayKeysChangeNothing)
{
    struct Case {
        const char* program;
        const char* keys;
    };
    // Commands depend on case: X and U do nothing in view23 although x and u are commands. The
    // keys for view42 include commands of the two-state programs, such as t, @, $ and D, which
    // must have no effect here.
    const Case cases[] = {
        {"view23", "kXTdUVGzm.,;:12w"},
        {"view42", "t@5{cr}$3{cr}D=~BYRSLEX.T"},
    };
    for (const Case& c : cases) {
        const RunResult run = runProgram(c.program, std::string(" {dump}") + c.keys);
        ASSERT_EQ(run.frames.size(), 2u);
        const Frame& before = run.frames[0];
        const Frame& after = run.frames[1];
        EXPECT_EQ(after.text, before.text) << c.program;
        EXPECT_EQ(after.colour, before.colour) << c.program;
        // The state includes the seed, so a stray key may not even draw from the random generator.
        EXPECT_EQ(after.state, before.state) << c.program;
    }
}
