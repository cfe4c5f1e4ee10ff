// Start-up and the command loop of the workbench programs.
#include <gtest/gtest.h>

#include "run_program.h"

// Each text is compared with one blank appended, so a longer text on the screen fails as well as a
// shorter one.
TEST(StartScreen, TextsOfEachProgram)
{
    struct Case {
        const char* program;
        int titleRow;
        const char* title;
        int lastRow;
        const char* last;
    };
    const Case cases[] = {
        {"bench41", 4, "             *** TORV in One Dimension ***", 22, "now, ... press any key to continue."},
        {"bench31", 6, "Three States - Black(0), Cyan(1), Magenta(2).", 12,
         "Totalistic transition rule - random, edited, or stored."},
        {"bench21", 4, "              *** TORV in One Dimension ***", 21, "Now, ... press any key to continue."},
        {"bench22", 8, "Second neighbors - two on each side, five altogether.", 15,
         "will be displayed in response to typing ?"},
    };
    for (const Case& c : cases) {
        const RunResult run = runProgram(c.program, "");  // an empty script ends at the start screen
        ASSERT_EQ(run.status, 0) << run.errors;
        ASSERT_EQ(run.frames.size(), 1u);
        const std::string title = c.title, last = c.last;
        EXPECT_EQ(run.frames[0].textAt(c.titleRow, 0, static_cast<int>(title.size()) + 1), title + " ") << c.program;
        EXPECT_EQ(run.frames[0].textAt(c.lastRow, 0, static_cast<int>(last.size()) + 1), last + " ") << c.program;
        EXPECT_EQ(run.frames[0].state.at("seed"), "1") << "the generator has not moved";
    }
}

// For bench21, with seven stored rules, 346 mod 7 is 3, which gives rule 4. For bench41, with 23,
// 346 mod 23 is 1, which gives rule 2.
TEST(StartUp, LoadsTheStoredRuleThatTheGeneratorPicks)
{
    // With a plain first key the generator is still at seed 1, whose first result 346
    // picks stored rule 1 + 346 mod N.
    struct Case {
        const char* program;
        const char* rule;
        int numberRow, numberColumn;
        const char* number;
    };
    const Case cases[] = {
        {"bench41", "0001130130222132112122321212120102111201122311230301231030230321", 12, 56, "    2"},
        {"bench31", "002010000121000021210121012", 12, 56, "    5"},
        {"bench21", "00111001", 1, 40, "  4"},
        {"bench22", "00101110000110101011001111000100", 1, 40, "  4"},
    };
    for (const Case& c : cases) {
        const RunResult run = runProgram(c.program, "k");
        ASSERT_EQ(run.status, 0) << run.errors;
        // The last frame is the one written when the script runs out, so no {dump} is needed after
        // the key.
        const Frame& f = run.frames.back();
        EXPECT_EQ(f.state.at("rule"), c.rule) << c.program;
        EXPECT_EQ(f.textAt(c.numberRow, c.numberColumn, static_cast<int>(std::string(c.number).size())), c.number)
            << c.program;
        // The start key was consumed: the screen is the command loop's, unchanged.
        EXPECT_EQ(f.mode, 3);
    }
}

// Both runs press the same key and differ only in the delay before it. The line is filled from the
// generator, so different lines show that waiting moved the seed.
TEST(StartUp, WaitingAtTheStartScreenAdvancesTheGenerator)
{
    const RunResult quick = runProgram("bench21", " ");
    const RunResult slow = runProgram("bench21", "{after 1000} ");
    ASSERT_EQ(quick.status, 0);
    ASSERT_EQ(slow.status, 0);
    EXPECT_NE(quick.frames.back().state.at("line"), slow.frames.back().state.at("line"));
}

TEST(CommandLoop, ScreenLayoutOfBench22)
{
    const RunResult run = runProgram("bench22", " ");
    const Frame& f = run.frames.back();
    // The header writes each entry's neighbourhood downwards, the leftmost cell in row 0 and the
    // rightmost in row 4. Entry e stands in column 6 + e, above its digit in the rule: entry 16,
    // neighbourhood 10000, is in column 22, where row 0 turns to 1.
    EXPECT_EQ(f.textAt(0, 0, 38), "      00000000000000001111111111111111");
    EXPECT_EQ(f.textAt(4, 0, 38), "      01010101010101010101010101010101");
    EXPECT_EQ(f.textAt(5, 0, 6), "Rule: ");
    EXPECT_EQ(f.textAt(5, 6, 32), f.state.at("rule"));
    EXPECT_EQ(f.textAt(7, 0, 66), "    r(rule), l(line), #nn(stored), g(graph), q(quit), t(prob),    ");
    EXPECT_EQ(f.textAt(9, 0, 58), "         @nn(tot/rule), $nn(12 tot/rules), T(ed tot/rule).");
    // The ring of 320 cells is shown as eight rows of 40, so cell 85 is at row 13, column 5.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(f.textAt(11 + i, 0, 40), f.state.at("line").substr(40 * i, 40));
    // The rows cleared at start-up show cyan text.
    EXPECT_EQ(f.colourAt(5, 0), '3');
    // Column 4 is the r of "r(rule)", the first character of the help text that is not blank.
    EXPECT_EQ(f.colourAt(7, 4), '7');
    EXPECT_EQ(f.cursorRow, 7);
    EXPECT_EQ(f.cursorColumn, 0);
}

TEST(CommandLoop, Bench41ShowsZeroAsADot)
{
    const RunResult run = runProgram("bench41", " ");
    const Frame& f = run.frames.back();
    const std::string line = f.state.at("line");
    // The state dump keeps the digit 0 where the screen has a dot, so the cells are compared one
    // by one instead of as whole rows.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 40; ++j)
            EXPECT_EQ(f.text[9 + i][j], line[40 * i + j] == '0' ? '.' : line[40 * i + j]);
    EXPECT_EQ(f.textAt(0, 0, 70), "      0000000000000000111111111111111122222222222222223333333333333333");
}

// The wrap modulo 65536 comes before the clamp to 1..N: 65542 becomes 6, whereas clamping first
// would give 7. bench41 has 23 stored rules, so 24 is clamped to 23.
TEST(StoredRule, NumberIsClampedAndWraps)
{
    struct Case {
        const char* program;
        const char* keys;
        const char* rule;
        const char* shown;
    };
    const Case cases[] = {
        {"bench21", " #{cr}", "00110011", "  1"},       // 0 is clamped to 1
        {"bench21", " #99{cr}", "11111101", "  7"},     // above N gives N
        {"bench21", " #65542{cr}", "10010010", "  6"},  // 65542 wraps to 6
        {"bench21", " #3x", "00111011", "  3"},         // x ends the number and is consumed
        {"bench41", " #24{cr}", "2121123121332313323212113122230113201130210123320020122112012332", "   23"},
    };
    for (const Case& c : cases) {
        const RunResult run = runProgram(c.program, c.keys);
        ASSERT_EQ(run.status, 0) << c.keys;
        const Frame& f = run.frames.back();
        EXPECT_EQ(f.state.at("rule"), c.rule) << c.keys;
        const bool bench41 = std::string(c.program) == "bench41";
        // bench41 shows the number five wide at row 12, bench21 three wide at row 1. The expected
        // strings carry their leading blanks, so the padding is checked too.
        EXPECT_EQ(f.textAt(bench41 ? 12 : 1, bench41 ? 56 : 40, static_cast<int>(std::string(c.shown).size())),
                  c.shown)
            << c.keys;
    }
}

TEST(OneStep, DotAdvancesTheLineOneGeneration)
{
    const RunResult run = runProgram("bench21", " #5{cr}{dump}.");
    // The first frame is dumped before the dot and the second is the one at the end of the script,
    // exactly one generation later.
    const std::string before = run.frames[0].state.at("line");
    const std::string after = run.frames[1].state.at("line");
    const std::string rule = "01101000";
    for (int i = 0; i < 320; ++i) {
        // The left cell counts 4, the cell itself 2 and the right cell 1, so the neighbourhood 1 0
        // 0 is entry 4 and gives 1, while 1 1 0 is entry 6 and gives 0. Adding 319 instead of
        // subtracting 1 keeps the index from going negative at cell 0, whose left neighbour is
        // cell 319.
        const int index = (before[(i + 319) % 320] - '0') * 4 + (before[i] - '0') * 2 + (before[(i + 1) % 320] - '0');
        ASSERT_EQ(after[i], rule[index]) << i;
    }
    // The text screen must show the new line too, not only the state.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(run.frames[1].textAt(9 + i, 0, 40), after.substr(40 * i, 40));
}

TEST(PhasePlot, DrawsTheGridAndWaitsForAKey)
{
    const RunResult run = runProgram("bench41", " ,{dump}k");
    // The first frame is taken while the plot waits for its key, the second at the end of the
    // script, after k has closed it.
    ASSERT_EQ(run.frames.size(), 2u);
    const Frame& plot = run.frames[0];
    ASSERT_EQ(plot.mode, 4);
    // 17 x 17 dots 12 pixels apart in colour 2 (or 1 where a phase point fell on one).
    for (int i = 0; i <= 16; ++i)
        for (int j = 0; j <= 16; ++j)
            EXPECT_NE(plot.pixel(12 * i, 12 * j), 0) << i << "," << j;
    // This point lies to the right of the grid, whose last column of dots is at 192; (6, 6) below
    // is midway between dots and must stay background.
    EXPECT_EQ(plot.pixel(190, 195), 3);
    EXPECT_EQ(plot.pixel(6, 6), 0);
    // Back in the command loop after the key, the header and the line redrawn.
    EXPECT_EQ(run.frames[1].mode, 3);
    EXPECT_EQ(run.frames[1].textAt(3, 0, 6), "Rule: ");
}
