// The rule header and the rule editor (command r) of the workbench programs, run
// headless: the heading rows, the "Rule: " row, the totalistic number, the editor's
// moves, digits and marks.
#include <gtest/gtest.h>

#include <string>

#include "editors_cases.h"

namespace {

// Returns an empty string when times is zero or negative, since the loop body never runs.
std::string repeat(const std::string& piece, int times)
{
    std::string out;
    for (int t = 0; t < times; ++t)
        out += piece;
    return out;
}

}  // namespace

// Each column, read from top to bottom, is the entry's index in the base of the program's states,
// highest digit first. In bench21, entry 6 stands under 1, 1, 0.
TEST(RuleHeader, HeadingRowsSpellEveryNeighbourhoodAboveItsEntry)
{
    struct Case {
        const char* program;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"bench41",
         {"0000000000000000111111111111111122222222222222223333333333333333", repeat("0000111122223333", 4),
          repeat("0123", 16)}},
        {"bench31", {"000000000111111111222222222", "000111222000111222000111222", "012012012012012012012012012"}},
        {"bench21", {"00001111", "00110011", "01010101"}},
        {"bench22",
         {"00000000000000001111111111111111", repeat("0000000011111111", 2), repeat("00001111", 4), repeat("0011", 8),
          repeat("01", 16)}},
    };
    for (const Case& c : cases) {
        const RunResult result = runEditors(c.program, " ");
        ASSERT_FALSE(result.frames.empty());
        const Frame& f = result.frames.back();
        // The rule row follows the headings directly, so their count is its row: 3 for bench41, 5
        // for bench22.
        const int ruleRow = static_cast<int>(c.rows.size());
        // The six blanks match the width of "Rule: ", which puts a heading column above its entry.
        // The blank after the digits shows that the row ends there.
        for (int j = 0; j < ruleRow; ++j)
            EXPECT_EQ(f.textAt(j, 0, 6 + c.rows[j].size() + 1), "      " + c.rows[j] + " ")
                << c.program << " row " << j;
        const std::string rule = f.state.at("rule");
        EXPECT_EQ(f.textAt(ruleRow, 0, 6 + rule.size()), "Rule: " + rule) << c.program;
    }
}

TEST(RuleHeader, TotalisticNumberShowsOnlyWhileTheRuleIsTotalistic)
{
    struct Case {
        const char* program;
        int entries;
        int row, column;
        std::string shown;  // for the all-0 rule
        std::string blank;  // after entry 1 becomes 1
    };
    const Case cases[] = {
        {"bench21", 8, 3, 16, " 0", "  "},
        {"bench22", 32, 5, 42, "(T- 0)", "      "},
        {"bench41", 64, 12, 56, "    0", "     "},
        {"bench31", 27, 12, 56, "    0", "     "},
    };
    for (const Case& c : cases) {
        // There must be exactly as many zeros as entries. Each digit moves the cursor right, so
        // the last one wraps it to entry 0, and the later {right} reaches entry 1 even in the
        // editors that keep their cursor.
        const std::string zeros = " r" + std::string(c.entries, '0') + "{cr}{dump}";
        const RunResult result = runEditors(c.program, zeros + "r{right}1{cr}");
        ASSERT_EQ(result.frames.size(), 2u) << c.program;
        const int width = static_cast<int>(c.shown.size());
        EXPECT_EQ(result.frames[0].state.at("rule"), std::string(c.entries, '0'));
        EXPECT_EQ(result.frames[0].textAt(c.row, c.column, width), c.shown) << c.program;
        // This rule is not totalistic: in bench21, neighbourhoods 001 and 010 both sum to 1 but
        // now give 1 and 0.
        EXPECT_EQ(result.frames[1].state.at("rule"), "01" + std::string(c.entries - 2, '0'));
        EXPECT_EQ(result.frames[1].textAt(c.row, c.column, width), c.blank) << c.program;
    }
}

TEST(RuleEditor, CursorMovesWrapTabAndWhereEachEditorStarts)
{
    // Expected column is 6 plus the entry, so {bs} from entry 0 of bench41 wraps to 63, column 69.
    // Tab goes to the next multiple of 16 in bench41 (5 to 16, 50 round to 0) and of 9 in bench31.
    expectCursors({
        {"bench41", " r", 3, 6},
        {"bench41", " r{bs}", 3, 69},
        {"bench41", " r{left}{tab}", 3, 6},
        {"bench41", " r{right}{right}{right}{right}{right}{tab}", 3, 22},
        {"bench41", " r{tab}{tab}{tab}{right}{right}{tab}", 3, 6},
        {"bench41", " r{right}{right}{cr}r", 3, 8},  // kept for the whole run
        {"bench41", " r{right}{cr}xyr{right} ", 3, 9},
        {"bench31", " r{bs}", 3, 32},
        {"bench31", " r{tab}{tab}", 3, 24},
        {"bench31", " r{right}{right}{right}{cr}r", 3, 9},
        {"bench21", " r{left}", 3, 13},
        {"bench21", " r{left}{right}", 3, 6},
        {"bench21", " r{tab}", 3, 6},
        {"bench21", " r{right}{right}{cr}r", 3, 6},  // back at entry 0 on every opening
        {"bench22", " r{left}", 5, 37},
        {"bench22", " r{right} {cr}r", 5, 6},
    });
}

TEST(RuleEditor, DigitsOfTheProgramSetTheEntryAndMoveRightOthersDoNothing)
{
    struct Case {
        const char* program;
        const char* keys;  // after the first frame, which shows the rule before
        // With -1 the whole rule must stay as it was, and digit is not read.
        int entry;         // entry changed, or -1
        char digit;
        int column;  // cursor column at the end
    };
    const Case cases[] = {
        {"bench31", "r{bs}2", 26, '2', 6},          {"bench31", "r3", -1, 0, 6},
        {"bench41", "r{right}3", 1, '3', 8},        {"bench41", "r4", -1, 0, 6},
        {"bench21", "r{left}1", 7, '1', 6},         {"bench21", "r2", -1, 0, 6},
        {"bench22", "r{right}{right}0", 2, '0', 9},
    };
    for (const Case& c : cases) {
        const RunResult result = runEditors(c.program, std::string(" {dump}") + c.keys);
        ASSERT_EQ(result.frames.size(), 2u);
        // Patching the rule dumped before the editor opens avoids fixing the start-up rule here,
        // and also checks that the other entries are untouched.
        std::string expected = result.frames[0].state.at("rule");
        if (c.entry >= 0)
            expected[c.entry] = c.digit;
        const Frame& f = result.frames[1];
        EXPECT_EQ(f.state.at("rule"), expected) << c.program << " " << c.keys;
        EXPECT_EQ(f.cursorColumn, c.column) << c.program << " " << c.keys;
        if (c.entry >= 0) {
            // The keys end with the editor still open, so the cursor's row is the rule row.
            EXPECT_EQ(f.textAt(f.cursorRow, 6 + c.entry, 1), std::string(1, c.digit));
            EXPECT_EQ(f.colourAt(f.cursorRow, 6 + c.entry), '3');
        }
    }
}

TEST(RuleEditor, MarksProtectAndFreeEntriesAndShowInBrownAndCyan)
{
    // {up} and {^K} protect the entry under the cursor, {down} and {^J} free it. Four {dump}s and
    // the frame at the end of the keys make five.
    const RunResult result = runEditors("bench41", " r{up}{right}{^K}{right}{^K}{dump}"
                                                   "{left}{down}{left}{^J}{dump}{cr}{dump}r{dump}");
    ASSERT_EQ(result.frames.size(), 5u);
    // Entries 3 to 63 are never marked: 64 - 3 = 61.
    const std::string freeAfter3(61, '.');
    const Frame& protectedThree = result.frames[0];
    EXPECT_EQ(protectedThree.state.at("marks"), "+++" + freeAfter3);
    // Colour 6 is brown, for protected entries, and 3 is cyan, for free ones.
    EXPECT_EQ(protectedThree.colour[3].substr(6, 64), "666" + std::string(61, '3'));
    EXPECT_EQ(protectedThree.cursorColumn, 8);  // marking does not move

    const Frame& twoFreed = result.frames[1];
    EXPECT_EQ(twoFreed.state.at("marks"), "..+" + freeAfter3);
    // Entries 1 and 0 were freed in that order, so only entry 2 is still brown.
    EXPECT_EQ(twoFreed.colour[3].substr(6, 4), "3363");
    EXPECT_EQ(twoFreed.cursorColumn, 6);

    // The marks outlive the editor and show again when it reopens.
    EXPECT_EQ(result.frames[2].state.at("marks"), "..+" + freeAfter3);
    // Frame 2 was taken after {cr} closed the editor, frame 3 after r opened it again.
    EXPECT_EQ(result.frames[3].colour[3].substr(6, 4), "3363");
    EXPECT_EQ(result.frames[3].cursorColumn, 6);
}
