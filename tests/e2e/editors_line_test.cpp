// The line editors of command l, run headless: the grid editor of bench41 and
// bench31 (moves, cell keys, rows by the rule, teaching, checks, the undetermined
// state) and the cursor editor of bench21 and bench22 (moves, clamps, digits), with
// their help lines.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "editors_cases.h"

namespace {

// Keys that give bench41 the rule "next state = left cell" (entry e = e div 16),
// typed from entry 0, where the rule editor stands at start-up and after 64 digits.
std::string copyLeftRule()
{
    std::string keys = "r";
    for (int e = 0; e < 64; ++e)
        keys += static_cast<char>('0' + e / 16);
    return keys + "{cr}";
}

// A line of 0s with the given cells set.
std::string lineWith(const std::map<int, char>& cells)
{
    std::string line(320, '0');
    for (const auto& [cell, digit] : cells)
        line[cell] = digit;
    return line;
}

// The plain display of bench41 and bench31 for a line: '.' for 0.
std::string shown(const std::string& cells)
{
    std::string out = cells;
    for (char& c : out)
        if (c == '0')
            c = '.';
    return out;
}

}  // namespace

TEST(LineEditorHelp, ShownWhileTheEditorRunsAndBlankedAfter)
{
    struct Case {
        const char* program;
        std::vector<std::string> lines;
    };
    const std::vector<std::string> cursorRest = {
        "move cursor with n(north), s(south), e(east), w(west), or",
        "with keyboard arrows. Space, backspace move right and left.",
        "( seeks left margin, < absolutely, { up one line, [ down one line",
        ") seeks right margin, > absolutely, } up one line, ] down one line",
        "carriage return exits",
    };
    auto cursorHelp = [&](const std::string& first) {
        std::vector<std::string> lines = {first};
        lines.insert(lines.end(), cursorRest.begin(), cursorRest.end());
        return lines;
    };
    const Case cases[] = {
        {"bench41",
         {"insert states with 0, 1, 2, 3; move cursor", "with keyboard arrows, space or backspace.",
          "carriage return exits", "", "", ""}},
        {"bench31",
         {"insert states with 0, 1, 2; move cursor", "with keyboard arrows, space or backspace.",
          "carriage return exits", "", "", ""}},
        {"bench21", cursorHelp("insert states using 0, 1,")},
        {"bench22", cursorHelp("insert states using 0, 1,")},
    };
    for (const Case& c : cases) {
        const RunResult result = runEditors(c.program, " l{dump}{cr}");
        ASSERT_EQ(result.frames.size(), 2u);
        for (int t = 0; t < 6; ++t) {
            const std::string& line = c.lines[t];
            EXPECT_EQ(result.frames[0].textAt(19 + t, 0, 71), line + std::string(71 - line.size(), ' '))
                << c.program << " row " << 19 + t;
            EXPECT_EQ(result.frames[1].textAt(19 + t, 0, 80), std::string(80, ' ')) << c.program;
            EXPECT_EQ(result.frames[1].colour[19 + t].substr(0, 71), std::string(71, '3')) << c.program;
        }
        EXPECT_EQ(result.frames[1].mode, 3);
    }
}

TEST(GridEditor, MovesStopAtTheEdgesAndThePositionIsKept)
{
    expectCursors({
        {"bench41", " l", 9, 20},
        {"bench41", " l{up}{^K}", 9, 20},
        {"bench41", " l{down}{down}{down}{down}{down}{down}{down}{^J}{down}", 16, 20},
        {"bench41", " l>{right}{^L} ", 9, 39},
        {"bench41", " l<{left}{bs}", 9, 0},
        {"bench41", " l{^J}{^L} {bs}{left}{left}", 10, 19},
        {"bench41", " l{down}>{cr}yl", 10, 39},
        {"bench31", " l{down}{down}<{cr}l{right}", 11, 1},
    });
}

TEST(GridEditor, CellKeysOnAZeroLine)
{
    struct Case {
        const char* program;
        const char* keys;  // after " z": the line is all 0
        std::map<int, char> cells;
    };
    const Case cases[] = {
        {"bench41", "l3", {{20, '3'}}},
        {"bench41", "l3{left}1{down}^", {{19, '1'}, {20, '3'}, {59, '1'}, {60, '3'}}},
        {"bench41", "l3{down}^z", {{20, '3'}}},
        {"bench41", "l3{down}^{down}2Z", {}},
        {"bench41", "l3^", {{20, '3'}}},  // ^ on row 0 does nothing
        {"bench31", "l3{right}2", {{21, '2'}}},
    };
    for (const Case& c : cases) {
        const RunResult result = runEditors(c.program, std::string(" z") + c.keys);
        ASSERT_FALSE(result.frames.empty());
        const Frame& f = result.frames.back();
        const std::string expected = lineWith(c.cells);
        EXPECT_EQ(f.state.at("line"), expected) << c.program << " " << c.keys;
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(f.textAt(9 + i, 0, 40), shown(expected.substr(40 * i, 40))) << c.keys << " row " << i;
    }
}

TEST(GridEditor, NextRowsByTheRuleWrapRoundAndScrollFromTheLastRow)
{
    // Row 0 holds 1 at column 20 and 2 at column 39; under "copy the left cell" row i
    // holds 1 at 20 + i and 2 at i - 1 (the 2 comes round the ring from column 39).
    const std::string start = " " + copyLeftRule() + "zl1>2<";
    const RunResult result = runEditors("bench41", start + "???????{dump}?");
    ASSERT_EQ(result.frames.size(), 2u);
    std::map<int, char> rows;
    for (int i = 0; i < 8; ++i) {
        rows[40 * i + 20 + i] = '1';
        rows[40 * i + (i + 39) % 40] = '2';
    }
    const Frame& full = result.frames[0];
    EXPECT_EQ(full.state.at("line"), lineWith(rows));
    EXPECT_EQ(full.cursorRow, 16);
    EXPECT_EQ(full.cursorColumn, 0);

    // ? on row 7: old row 1 is row 0, and row 7 comes from old row 7.
    std::map<int, char> scrolled;
    for (int i = 0; i < 8; ++i) {
        scrolled[40 * i + 21 + i] = '1';
        scrolled[40 * i + i] = '2';
    }
    const std::string expected = lineWith(scrolled);
    const Frame& after = result.frames[1];
    EXPECT_EQ(after.state.at("line"), expected);
    EXPECT_EQ(after.cursorRow, 16);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(after.textAt(9 + i, 0, 40), shown(expected.substr(40 * i, 40))) << "row " << i;
}

TEST(GridEditor, DotComputesOneCellFromTheRowAbove)
{
    const RunResult result = runEditors("bench41", " " + copyLeftRule() + "zl3.{down}{right}.{right}.<.");
    ASSERT_FALSE(result.frames.empty());
    // . on row 0 does nothing; (1, 21) takes the 3 above-left; (1, 22) and (1, 0)
    // take 0s.
    EXPECT_EQ(result.frames.back().state.at("line"), lineWith({{20, '3'}, {61, '3'}}));
}

TEST(GridEditor, UndeterminedRowsFromFreeEntriesAndUndeterminedNeighbourhoods)
{
    // Marks are blank at start-up: / makes the whole next row undetermined (4), and
    // ? and . below an undetermined row stay undetermined.
    const RunResult result = runEditors("bench41", " zl/{dump}?{down}.{cr}{dump}");
    ASSERT_EQ(result.frames.size(), 3u);
    const std::string fours(40, '4');
    EXPECT_EQ(result.frames[0].state.at("line"), std::string(40, '0') + fours + std::string(240, '0'));
    EXPECT_EQ(result.frames[0].textAt(10, 0, 40), fours);
    const Frame& closed = result.frames[1];
    EXPECT_EQ(closed.state.at("line").substr(0, 160),
              std::string(40, '0') + fours + fours + std::string(20, '0') + "4" + std::string(19, '0'));
    // The plain display of the command loop shows them as the digit 4.
    EXPECT_EQ(closed.textAt(10, 0, 40), fours);
    EXPECT_EQ(closed.textAt(11, 0, 40), fours);

    // A protected entry is used by /: teaching row 1 from row 0 (all 0) marks entry 0.
    const RunResult taught = runEditors("bench41", " zl{down}*{up}/");
    ASSERT_FALSE(taught.frames.empty());
    EXPECT_EQ(taught.frames.back().state.at("line"), std::string(320, '0'));
    EXPECT_EQ(taught.frames.back().state.at("marks"), "0" + std::string(63, '.'));
}

TEST(GridEditor, TeachingOneEntryUsesTheRingAndShowsTheMark)
{
    // Row 0: 2 at column 0, 3 at 1, 1 at 39; row 1 column 0 holds 3. The neighbourhood
    // (1, 2, 3) is entry 16 + 8 + 3 = 27, which the copy-left rule has as 1.
    const std::string keys = " " + copyLeftRule() + "zl=<2{right}3>1{down}<3=";
    const RunResult result = runEditors("bench41", keys);
    ASSERT_FALSE(result.frames.empty());
    const Frame& f = result.frames.back();
    std::string rule = f.state.at("rule");
    EXPECT_EQ(rule[27], '3');
    rule[27] = '1';
    std::string copyLeft;
    for (int e = 0; e < 64; ++e)
        copyLeft += static_cast<char>('0' + e / 16);
    EXPECT_EQ(rule, copyLeft);  // = on row 0 taught nothing
    EXPECT_EQ(f.state.at("marks"), std::string(27, '.') + "3" + std::string(36, '.'));
    EXPECT_EQ(f.textAt(3, 6 + 27, 1), "3");
    EXPECT_EQ(f.colour[3].substr(6, 64), std::string(27, '3') + "6" + std::string(36, '3'));
    EXPECT_EQ(f.cursorRow, 10);
    EXPECT_EQ(f.cursorColumn, 0);
}

TEST(GridEditor, TeachingARowLetsLaterColumnsOverwrite)
{
    const RunResult result = runEditors("bench41", " zl{down}<1>2*");
    ASSERT_FALSE(result.frames.empty());
    const Frame& f = result.frames.back();
    // Every column of row 1 sits under the neighbourhood 0 0 0: column 39 wins.
    EXPECT_EQ(f.state.at("rule")[0], '2');
    EXPECT_EQ(f.state.at("marks"), "2" + std::string(63, '.'));
    EXPECT_EQ(f.colourAt(3, 6), '6');
}

TEST(GridEditor, CheckShowsCellsThatDisagreeWithTheRuleInRed)
{
    const std::string keys = " " + copyLeftRule() +
                             "zl1???????c{dump}"
                             "{up}{up}{up}{up}<{right}{right}{right}{right}{right}{right}{right}{right}{right}{right}"
                             "3{dump}c{dump}q{dump}C{dump}";
    const RunResult result = runEditors("bench41", keys);
    ASSERT_EQ(result.frames.size(), 6u);
    const std::string grey(40, '7');
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(result.frames[0].colour[9 + i].substr(0, 40), grey) << "row " << i;

    // The 3 typed at (3, 10) is not shown while the check is up.
    EXPECT_EQ(result.frames[1].textAt(12, 10, 1), ".");
    EXPECT_EQ(result.frames[1].colour[12].substr(0, 40), grey);

    // Checked again: the cell itself, and in row 4 only the cell that copies it.
    const Frame& checked = result.frames[2];
    EXPECT_EQ(checked.textAt(12, 10, 1), "3");
    for (int i = 0; i < 8; ++i) {
        std::string expected = grey;
        if (i == 3)
            expected[10] = '4';
        if (i == 4)
            expected[11] = '4';
        EXPECT_EQ(checked.colour[9 + i].substr(0, 40), expected) << "row " << i;
    }

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(result.frames[3].colour[9 + i].substr(0, 40), std::string(40, '3')) << "q, row " << i;

    // C: every entry is free, so rows 1..7 are all red.
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(result.frames[4].colour[9 + i].substr(0, 40), std::string(40, '4')) << "C, row " << i;
    EXPECT_EQ(result.frames[4].colour[9].substr(0, 40), grey);
}

TEST(GridEditor, CheckKeysBelongToBench41Only)
{
    const RunResult result = runEditors("bench31", " zl1{down}C{dump}q");
    ASSERT_FALSE(result.frames.empty());
    for (const Frame& f : result.frames)
        for (int i = 1; i < 8; ++i)
            EXPECT_EQ(f.colour[9 + i].substr(0, 40), std::string(40, '7')) << "row " << i;
}

TEST(CursorEditor, MovesAndClampsFromRowFourColumnOne)
{
    expectCursors({
        {"bench21", " l", 12, 0},
        {"bench21", " l>", 16, 39},
        {"bench21", " l>{right}{down}s{^J}e", 16, 39},
        {"bench21", " l<{up}{left}n{^K}w{bs}", 9, 0},
        {"bench21", " l{{", 11, 0},
        {"bench21", " l}", 11, 39},
        {"bench21", " l[", 13, 0},
        {"bench21", " l]", 13, 39},
        {"bench21", " l)(", 12, 0},
        {"bench21", " l)", 12, 39},
        {"bench21", " les{^L} {right}", 13, 4},
        {"bench21", " l<{{}", 9, 39},  // { and } on row 1 stay on row 1
        {"bench21", " l>[]", 16, 39},
        {"bench21", " l>{cr}l", 12, 0},  // back at row 4, column 1 on every opening
        {"bench22", " l", 14, 0},
        {"bench22", " l>", 18, 39},
        {"bench22", " l<", 11, 0},
    });
}

TEST(CursorEditor, DigitsSetTheCellAndMoveRight)
{
    for (const char* program : {"bench21", "bench22"}) {
        const RunResult result = runEditors(program, " {dump}l102>1{right}0");
        ASSERT_EQ(result.frames.size(), 2u);
        std::string expected = result.frames[0].state.at("line");
        expected[120] = '1';
        expected[121] = '0';
        expected[319] = '0';  // the 1 and then the 0 both land on the last cell
        const Frame& f = result.frames[1];
        EXPECT_EQ(f.state.at("line"), expected) << program;
        const int lineRow = std::string(program) == "bench21" ? 9 : 11;
        EXPECT_EQ(f.textAt(lineRow + 3, 0, 40), expected.substr(120, 40)) << program;
        EXPECT_EQ(f.textAt(lineRow + 7, 0, 40), expected.substr(280, 40)) << program;
        EXPECT_EQ(f.cursorRow, lineRow + 7);
        EXPECT_EQ(f.cursorColumn, 39);
    }
}

TEST(LineCommands, RepeatKeysCopyTheFirstCellsOverTheLine)
{
    struct Case {
        const char* program;
        const char* key;
        int period;
    };
    const Case cases[] = {
        {"bench41", "=", 40}, {"bench41", ":", 20}, {"bench41", ";", 10},  {"bench31", "~", 20},
        {"bench21", "~", 20}, {"bench22", "=", 40}, {"bench21", ";", 320},  // ; is bench41's only
    };
    for (const Case& c : cases) {
        const RunResult result = runEditors(c.program, std::string(" {dump}") + c.key);
        ASSERT_EQ(result.frames.size(), 2u);
        const std::string before = result.frames[0].state.at("line");
        std::string expected;
        while (expected.size() < before.size())
            expected += before.substr(0, static_cast<size_t>(c.period));
        EXPECT_EQ(result.frames[1].state.at("line"), expected) << c.program << " " << c.key;
    }
}

TEST(LineCommands, OneStepShowsTheColouredLineInTheGridPrograms)
{
    const char attributes[] = {'2', '3', '5', '7'};
    for (const char* program : {"bench41", "bench31"}) {
        const RunResult result = runEditors(program, " .");
        ASSERT_FALSE(result.frames.empty());
        const Frame& f = result.frames.back();
        const std::string line = f.state.at("line");
        for (int i = 0; i < 8; ++i) {
            std::string colours;
            for (int j = 0; j < 40; ++j)
                colours += attributes[line[40 * i + j] - '0'];
            EXPECT_EQ(f.colour[9 + i].substr(0, 40), colours) << program << " row " << i;
            EXPECT_EQ(f.textAt(9 + i, 0, 40), shown(line.substr(40 * i, 40))) << program << " row " << i;
        }
    }
}
