// The commands of the totalistic compact programs view42, view43, view33, view32.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "compact_frames.h"

TEST(CompactTotalisticRules, StoredRulesAreClamped)
{
    struct Case {
        const char* program;
        const char* keys;
        const char* rule;
        const char* shown;
    };
    // A number past the last rule selects the last (91 gives 90 in view42), and an empty number
    // selects rule 1. A letter ends the number just as carriage return does.
    const Case cases[] = {
        {"view42", " #90{cr}", "2332212222200001", " 90"}, {"view42", " #91{cr}", "2332212222200001", " 90"},
        {"view42", " #28{cr}", "0010321000321010", " 28"}, {"view43", " #{cr}", "0000002311131003311110", "  1"},
        {"view33", " #10{cr}", "211220020020222", " 10"},  {"view32", " #999u", "21000221212", " 17"},
    };
    for (const Case& c : cases) {
        const Frame f = finalFrame(c.program, c.keys);
        EXPECT_EQ(f.state.at("totalistic"), c.rule) << c.program << c.keys;
        // The extra column after the digits must be blank, which catches remains of longer text.
        EXPECT_EQ(f.textAt(1, 0, 6 + static_cast<int>(std::string(c.rule).size()) + 1),
                  "Rule: " + std::string(c.rule) + " ")
            << c.program << c.keys;
        EXPECT_EQ(f.textAt(1, 30, 3), c.shown) << c.program << c.keys;
    }
    // The frame is taken after # and before the 5, when the display holds the number of stored
    // rules instead of the current one.
    EXPECT_EQ(runProgram("view42", " #{dump}5{cr}").frames.at(0).textAt(1, 30, 3), " 90");
}

TEST(CompactTotalisticRules, EditorOnTheRuleRow)
{
    struct Case {
        const char* program;
        const char* keys;
        const char* rule;  // from #1
    };
    // The cases load rule 1 first so that the start is known. In view42 that is 0000012233331111;
    // the keys 3, 2 and 1 land on sums 0, 1 and 2, while the arrows and x between them leave the
    // position alone.
    const Case cases[] = {
        // Digits are stored and move on; a digit above k-1 and the arrows do nothing.
        {"view42", " #1{cr}r3{right}{left}x21{cr}", "3210012233331111"},
        {"view33", " #1{cr}r3{cr}", "000011201210000"},
        // Backspace goes back one digit, but not before the first.
        {"view33", " #1{cr}r{bs}2{bs}1{cr}", "100011201210000"},
        {"view32", " #1{cr}r22{bs}{bs}1{cr}", "12012012000"},
        // Blanks move over digits unchanged; passing the last digit ends the editor,
        // so the key after it is a command again (u: the unit line).
        {"view32", " #1{cr}r          2u", "00012012002"},
        {"view32", " #1{cr}r           u", "00012012000"},
    };
    for (const Case& c : cases) {
        const Frame f = finalFrame(c.program, c.keys);
        EXPECT_EQ(f.state.at("totalistic"), c.rule) << c.program << c.keys;
        EXPECT_EQ(f.textAt(1, 30, 4), "    ") << "r blanks the rule-number display";
    }
    // The rule has eleven digits, so eleven blanks pass the last one and u must reach the command
    // loop, which sets cell 80.
    EXPECT_EQ(finalFrame("view32", " #1{cr}r           u").state.at("line").substr(80, 1), "1");

    // The cursor stands on the digit being edited.
    const RunResult run = runProgram("view33", " r3{dump}1{dump}{bs}{dump}{bs}{bs}{dump}{cr}");
    ASSERT_EQ(run.frames.size(), 5u);
    // Digit 0 is at column 6. View33 refuses the 3, so the cursor stays there; 1 moves it to 7,
    // one backspace returns it to 6, and two more cannot take it further left.
    const int columns[] = {6, 7, 6, 6};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(run.frames[static_cast<size_t>(i)].cursorRow, 1);
        EXPECT_EQ(run.frames[static_cast<size_t>(i)].cursorColumn, columns[i]) << "dump " << i;
    }
}

TEST(CompactTotalisticRules, RandomRuleAndLine)
{
    const Frame rule = finalFrame("view43", " x");
    EXPECT_EQ(rule.textAt(1, 30, 4), "    ");
    EXPECT_EQ(rule.textAt(1, 0, 28), "Rule: " + rule.state.at("totalistic"));
    // Both runs begin with the same plain key and so load the same rule; the difference can only
    // come from x.
    EXPECT_NE(rule.state.at("totalistic"), finalFrame("view43", " ").state.at("totalistic"));

    const Frame line = finalFrame("view33", " y");
    EXPECT_EQ(line.textAt(1, 30, 4), "    ");
    const std::string cells = line.state.at("line");
    EXPECT_EQ(cells.find_first_not_of("012"), std::string::npos);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(line.textAt(6 + i, 0, 40), cells.substr(40 * static_cast<size_t>(i), 40));

    const Frame unit = finalFrame("view43", " u");
    const std::string u = unit.state.at("line");
    // The unit line of a four-state program holds 1, 2 and 3 at cells 80, 160 and 240 and leaves
    // the other 317 cells at 0.
    EXPECT_EQ(u.substr(80, 1) + u.substr(160, 1) + u.substr(240, 1), "123");
    EXPECT_EQ(std::count(u.begin(), u.end(), '0'), 317);
    EXPECT_EQ(unit.textAt(8, 0, 1), "1") << "cell 80 is on display row 2";
}

TEST(CompactTotalisticRules, LineEditorHelpOnRowsSixteenToTwentyOne)
{
    // The unit line is set first because its cell 120 is 0, so the 3 found there later must come
    // from the editor.
    const RunResult run = runProgram("view42", " u{dump}l{dump}3{cr}");
    ASSERT_EQ(run.frames.size(), 3u);
    const Frame& editing = run.frames[1];
    EXPECT_EQ(editing.textAt(16, 0, 31), "insert states using 0, 1, 2, 3 ");
    EXPECT_EQ(editing.textAt(21, 0, 22), "carriage return exits ");
    EXPECT_EQ(editing.cursorRow, 9) << "row 4 of the line display, which starts on row 6";
    EXPECT_EQ(editing.cursorColumn, 0);
    const Frame& after = run.frames[2];
    // Leaving the editor must blank the help rows completely.
    for (int row = 16; row <= 21; ++row)
        EXPECT_EQ(after.text[static_cast<size_t>(row)], std::string(80, ' ')) << "row " << row;
    EXPECT_EQ(after.state.at("line")[120], '3');
    EXPECT_EQ(after.textAt(9, 0, 1), "3");
    EXPECT_EQ(runProgram("view33", " l{dump}").frames.at(0).textAt(16, 0, 28), "insert states using 0, 1, 2 ");
}

TEST(CompactTotalisticRules, EvolutionScreenHeaderAndPrompt)
{
    // Rule 1 is loaded so that the expected digits are known. Three dumps and the end of the run
    // give four frames: text screen, first graphics screen, second graphics screen, and text
    // screen again after y.
    const RunResult run = runProgram("view42", " #1{cr}{dump}g{dump}{cr}{after 5}x{dump}y");
    ASSERT_EQ(run.frames.size(), 4u);
    const Frame& text = run.frames[0];
    const Frame& first = run.frames[1];
    EXPECT_EQ(first.mode, 4);
    EXPECT_EQ(first.textAt(0, 0, 22), "More? 0000012233331111");
    EXPECT_EQ(first.textAt(0, 30, 6), "y/n/cr");
    // Row 8 is the line; row 9 its next generation by the neighbourhood sums.
    const std::string line = text.state.at("line");
    const std::string rule = "0000012233331111";
    for (int x = 0; x < 320; ++x) {
        ASSERT_EQ(first.pixel(8, x), line[static_cast<size_t>(x)] - '0') << x;
        // The line is a ring, so cell 0 has cells 318 and 319 as its left neighbours; adding 320
        // keeps the index from going negative. The sum is at most 15 and picks one of the 16 rule
        // digits: a sum of 7 gives state 2.
        int sum = 0;
        for (int d = -2; d <= 2; ++d)
            sum += line[static_cast<size_t>((x + d + 320) % 320)] - '0';
        ASSERT_EQ(first.pixel(9, x), rule[static_cast<size_t>(sum)] - '0') << x;
    }
    // The line reported after the first screen is the generation that follows its last row, so it
    // must open the second screen on row 8.
    const Frame& second = run.frames[2];
    for (int x = 0; x < 320; ++x)
        ASSERT_EQ(second.pixel(8, x), first.state.at("line")[static_cast<size_t>(x)] - '0') << "continues at " << x;
    EXPECT_EQ(second.pixel(20, 319), 2) << "cut short after 6 rows: the magenta column stays";
    // The y typed at the prompt leads back to the text screen with the rule unchanged.
    EXPECT_EQ(run.frames[3].mode, 3);
    EXPECT_EQ(run.frames[3].textAt(1, 0, 22), "Rule: 0000012233331111");
}
