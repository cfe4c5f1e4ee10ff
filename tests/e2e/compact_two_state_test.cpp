// The commands of the two-state compact programs view23 and view22.
#include <gtest/gtest.h>

#include <string>

#include "compact_frames.h"

namespace {

// The 128 entries of view23 as its 32 hexadecimal columns: entry 4n + b is bit b.
std::string hexColumns(const std::string& rule)
{
    std::string text;
    // Takes four entries at a time and would drop an incomplete group at the end; 128 entries give
    // 32 columns.
    for (size_t n = 0; n + 3 < rule.size(); n += 4) {
        int value = 0;
        // The first entry of a group is the lowest bit, so "1000" becomes 1 and "0101" becomes 2 +
        // 8, shown as A.
        for (int b = 0; b < 4; ++b)
            value |= (rule[n + b] - '0') << b;
        text += "0123456789ABCDEF"[value];
    }
    return text;
}

// Takes the rule by value, so the shared all-0 rules stay unchanged. The entries are not
// range-checked and must be smaller than the rule's length.
std::string withOnes(std::string rule, std::initializer_list<int> entries)
{
    for (int e : entries)
        rule[static_cast<size_t>(e)] = '1';
    return rule;
}

// A complete two-state rule has one entry per neighbourhood: 2 to the 7th is 128 for seven cells,
// 2 to the 5th is 32 for five.
const std::string zeros23(128, '0');
const std::string zeros22(32, '0');

}  // namespace

TEST(CompactStoredRules, NumbersAreClampedAndShown)
{
    struct Case {
        const char* program;
        const char* keys;
        const char* columns;  // the rule as the header shows it
        const char* shown;
    };
    // Zero selects rule 1 and 999 the last one, 14 in view23. View22 turns 65537 into rule 1, its
    // low 16 bits, and not into its last rule, 8.
    const Case cases[] = {
        {"view23", " #7{cr}", "11000100000010110111001011001100", "  7"},
        {"view23", " #0{cr}", "00AC324A8D30329A99A108A46C9FDCB7", "  1"},
        {"view23", " #999{cr}", "D2BF4202000000005CEDB7C000000000", " 14"},
        {"view23", " #x", "00AC324A8D30329A99A108A46C9FDCB7", "  1"},  // x ends the number, is not run
        {"view22", " #8{cr}", "11010110011001111011101111100101", "  8"},
        {"view22", " #65537{cr}", "00100110010000001011110001011101", "  1"},
    };
    for (const Case& c : cases) {
        const Frame f = finalFrame(c.program, c.keys);
        // The rule starts at column 6 of row 3, behind "Rule: ", and takes 32 columns in both
        // programs: hexadecimal digits in view23, single entries in view22.
        EXPECT_EQ(f.textAt(3, 6, 32), c.columns) << c.program << c.keys;
        EXPECT_EQ(f.textAt(1, 40, 3), c.shown) << c.program << c.keys;
    }
    // View23's rule 7 holds only 0 and 1: each '1' column sets entry 4n alone.
    const std::string columns = "11000100000010110111001011001100";
    const std::string rule = finalFrame("view23", " #7{cr}").state.at("rule");
    for (size_t n = 0; n < 32; ++n)
        EXPECT_EQ(rule.substr(4 * n, 4), columns[n] == '1' ? "1000" : "0000") << "column " << n;
    // While the number is typed the display shows how many rules there are.
    const RunResult run = runProgram("view23", " #{dump}3{cr}");
    EXPECT_EQ(run.frames.at(0).textAt(1, 40, 3), " 14");
}

TEST(CompactRuleEntry, View23EditsHexadecimalColumns)
{
    // From the all-0 rule: F, 8 and a over columns 0, 1, 2.
    const RunResult run = runProgram("view23", " @0{cr}rF8a{dump}{cr}");
    ASSERT_EQ(run.frames.size(), 2u);
    // The first frame is taken with the editor still open, the second after carriage return has
    // redrawn the row.
    const Frame& editing = run.frames[0];
    EXPECT_EQ(editing.textAt(3, 6, 4), "F8a0") << "a typed letter shows as typed";
    EXPECT_EQ(editing.colourAt(3, 8), '3');
    EXPECT_EQ(editing.cursorRow, 3);
    // Three digits were typed from column 6 on, so the cursor waits at column 9.
    EXPECT_EQ(editing.cursorColumn, 9);
    const Frame& after = run.frames[1];
    EXPECT_EQ(after.textAt(3, 6, 4), "F8A0") << "the redraw shows upper case";
    // F sets entries 0 to 3; 8 is bit 3 alone and sets entry 7; A is bits 1 and 3 and sets entries
    // 9 and 11.
    EXPECT_EQ(after.state.at("rule").substr(0, 12), "111100010101");
    EXPECT_EQ(after.state.at("rule").substr(12), std::string(116, '0'));

    struct Case {
        std::string keys;
        std::string rule;
        int cursorColumn;  // where the editor stood at the dump
    };
    const std::string rights(32, ' ');
    // Unlike the totalistic editor, this one wraps at both ends and is left by carriage return. A
    // digit 5 in column 31 sets bits 0 and 2 of entries 124 to 127, hence 124 and 126, and the
    // cursor moves round to column 6.
    const Case cases[] = {
        {" @0{cr}r{left}5{dump}{cr}", withOnes(zeros23, {124, 126}), 6},      // left from 0 wraps to 31
        {" @0{cr}r" + rights + "3{dump}{cr}", withOnes(zeros23, {0, 1}), 7},  // 32 blanks come round
        {" @0{cr}r{right}gz{f1}1{dump}{cr}", withOnes(zeros23, {4}), 8},      // non-digits do nothing
    };
    for (const Case& c : cases) {
        const RunResult r = runProgram("view23", c.keys);
        ASSERT_EQ(r.frames.size(), 2u) << c.keys;
        EXPECT_EQ(r.frames[0].cursorColumn, c.cursorColumn) << c.keys;
        EXPECT_EQ(r.frames[1].state.at("rule"), c.rule) << c.keys;
        EXPECT_EQ(r.frames[1].textAt(3, 6, 32), hexColumns(c.rule)) << c.keys;
    }
}

TEST(CompactRuleEntry, View22EditsBinaryEntries)
{
    // The first 1 goes to entry 0; two steps left wrap to entry 31, which takes the second 1, and
    // the cursor wraps to 0. Three backspaces lead to entry 29 for the third 1. The a and the 2
    // are no binary digits and are ignored.
    const Frame f = finalFrame("view22", " @0{cr}r1{left}{left}1{bs}{bs}{bs}1a2{cr}");
    EXPECT_EQ(f.state.at("rule"), withOnes(zeros22, {0, 29, 31}));
    EXPECT_EQ(f.textAt(3, 0, 38), "Rule: " + withOnes(zeros22, {0, 29, 31}));
}

TEST(CompactTotalisticNumber, ShownExactlyWhenTheRuleIsTotalistic)
{
    struct Case {
        const char* program;
        const char* keys;
        const char* totalistic;
        const char* tail;  // row 3 after the 32 rule columns
    };
    // Digit s of the totalistic rule is bit s of the number: 6 is binary 110, so the sums 1 and 2
    // give 1. View23 has eight digits for the sums 0 to 7, view22 six for 0 to 5.
    const Case cases[] = {
        {"view23", " @256{cr}", "00000000", "         0"},  // 256 keeps its low 8 bits
        {"view23", " @6{cr}", "01100000", "         6"},
        {"view23", " @255{cr}", "11111111", "       255"},
        {"view22", " @6{cr}", "011000", "         6"},
        {"view23", " @6{cr}B00", "01100000", "          "},  // entry 16 (sum 1) now differs from entry 64
        {"view22", " @0{cr}L111", "000000", "          "},   // entry 7 (sum 3) differs from entry 28
    };
    for (const Case& c : cases) {
        const Frame f = finalFrame(c.program, c.keys);
        // The state and the display are checked apart, because they can differ: after B00 the
        // state still holds 01100000, while the number on row 3 is blanked since no number
        // describes the rule any more.
        EXPECT_EQ(f.state.at("totalistic"), c.totalistic) << c.program << c.keys;
        EXPECT_EQ(f.textAt(3, 38, 10), c.tail) << c.program << c.keys;
    }
    // @ expands the number into the complete rule: digit s for every neighbourhood of sum s.
    const std::string rule = finalFrame("view22", " @6{cr}").state.at("rule");
    // An entry's index holds the cells of its neighbourhood as bits, so its count of one bits is
    // the sum. Entry 5 (00101) has sum 2 and must be 1; entry 7 has sum 3 and must be 0.
    for (int e = 0; e < 32; ++e) {
        const int ones = __builtin_popcount(static_cast<unsigned>(e));
        EXPECT_EQ(rule[static_cast<size_t>(e)], ones == 1 || ones == 2 ? '1' : '0') << "entry " << e;
    }
}

TEST(CompactEntrySetters, SetTheirEntriesFromTheTypedStates)
{
    struct Case {
        const char* program;
        const char* keys;
        std::string rule;
    };
    // For L, R and S the three typed digits read as binary are the entry: S110 sets 6. B10 starts
    // at entry 2 and sets three entries, 16 apart in view23 and 4 apart in view22. E01 sets three
    // entries in a row from 2 on, and E11 three from 6 on.
    const Case cases[] = {
        {"view23", " @0{cr}B10", withOnes(zeros23, {2, 18, 34})},
        {"view22", " @0{cr}B10", withOnes(zeros22, {2, 6, 10})},
        {"view23", " @0{cr}B11", withOnes(zeros23, {3, 19, 35})},
        {"view23", " @0{cr}E01", withOnes(zeros23, {2, 3, 4})},
        {"view22", " @0{cr}E11", withOnes(zeros22, {6, 7, 8})},
        {"view23", " @0{cr}L111", withOnes(zeros23, {7})},
        {"view23", " @0{cr}R100", withOnes(zeros23, {4})},
        {"view22", " @0{cr}S010", withOnes(zeros22, {2})},
        {"view23", " @0{cr}S110", withOnes(zeros23, {6})},
        // A following key that is no state digit: nothing is written, and the keys
        // are taken by the command (x would have drawn a random rule).
        {"view23", " @0{cr}B21", zeros23},
        {"view23", " @0{cr}E1x", zeros23},
        {"view22", " @0{cr}L1{cr}1", zeros22},
        {"view22", " @0{cr}R1x1", zeros22},
        {"view23", " @0{cr}S{up}11", zeros23},
    };
    for (const Case& c : cases) {
        const Frame f = finalFrame(c.program, c.keys);
        EXPECT_EQ(f.state.at("rule"), c.rule) << c.program << c.keys;
    }
    // Entries 2, 18 and 34 are bit 2 of columns 0, 4 and 8, which therefore show 4.
    EXPECT_EQ(finalFrame("view23", " @0{cr}B10").textAt(3, 6, 10), "4000400040");
}

TEST(CompactMirror, MakesTheRuleSymmetricFromTheLowerIndex)
{
    struct Case {
        const char* program;
        int n;
    };
    // n is the number of cells in a neighbourhood and so the number of index bits to be reversed.
    for (const Case c : {Case{"view23", 7}, Case{"view22", 5}}) {
        const RunResult run = runProgram(c.program, " {dump}Y{dump}Y");
        ASSERT_EQ(run.frames.size(), 3u);
        const std::string before = run.frames[0].state.at("rule");
        const std::string after = run.frames[1].state.at("rule");
        for (int e = 0; e < static_cast<int>(before.size()); ++e) {
            // Reverses the n bits of the entry, which swaps left and right: in view22 entry 1
            // (00001) mirrors to 16 (10000).
            int mirror = 0;
            for (int j = 0; j < c.n; ++j)
                mirror |= ((e >> j) & 1) << (c.n - 1 - j);
            // Both entries of a pair take the old value of the lower one, so 1 and 16 both get
            // that of entry 1. An entry that is its own mirror keeps its value.
            EXPECT_EQ(after[static_cast<size_t>(e)], before[static_cast<size_t>(e < mirror ? e : mirror)])
                << c.program << " entry " << e;
        }
        EXPECT_EQ(run.frames[2].state.at("rule"), after) << "a second Y changes nothing";
    }
}

TEST(CompactEvolution, TwoStateScreenHeaderAndPrompt)
{
    // Eleven rows, then x stops the screen; carriage return continues the same history.
    const RunResult run = runProgram("view23", " {dump}g{after 10}x{dump}{cr}{after 0}x{dump}n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.frames.size(), 4u);
    const Frame& text = run.frames[0];
    const Frame& first = run.frames[1];
    const Frame& second = run.frames[2];
    EXPECT_EQ(first.mode, 4);
    // The graphics header repeats the 32 rule columns of the text screen after a question mark.
    EXPECT_EQ(first.textAt(0, 0, 33), "?" + text.textAt(3, 6, 32));
    EXPECT_EQ(first.textAt(0, 34, 6), "y/n/cr");
    EXPECT_EQ(first.colourAt(0, 5), '1');
    const std::string line = text.state.at("line");
    for (int x = 0; x < 320; ++x)
        ASSERT_EQ(first.pixel(8, x), line[static_cast<size_t>(x)] - '0') << "column " << x;
    // The eleven rows drawn are 8 to 18, so row 19 is the first that must still show the magenta
    // column, and the rest of it is black.
    EXPECT_EQ(first.pixel(19, 319), 2) << "rows below the last drawn keep the magenta column";
    EXPECT_EQ(first.pixel(199, 319), 2);
    EXPECT_EQ(first.pixel(19, 0), 0);
    // The second screen starts from the generation after the last row drawn.
    const std::string next = first.state.at("line");
    for (int x = 0; x < 320; ++x)
        ASSERT_EQ(second.pixel(8, x), next[static_cast<size_t>(x)] - '0') << "column " << x;
    // n ends the program in text mode.
    EXPECT_EQ(run.frames[3].mode, 3);

    // Answering y at the prompt returns to the text screen, where the rule must be drawn again.
    const RunResult back = runProgram("view22", " gy");
    const Frame& f = back.frames.back();
    EXPECT_EQ(f.mode, 3);
    EXPECT_EQ(f.textAt(3, 0, 38), "Rule: " + f.state.at("rule"));
    EXPECT_EQ(f.colourAt(3, 0), '7') << "text mode after a graphics screen is light grey";
    // Here the keys run out on the graphics screen, so the last frame is that screen with its
    // header.
    const Frame screen = finalFrame("view22", " g");
    EXPECT_EQ(screen.textAt(0, 0, 33), "?" + screen.state.at("rule"));
}

TEST(CompactDemonstrations, DozenAndStoredRules)
{
    // $250 runs the totalistic numbers 250..255 and 0..5: 5 is left in force.
    const Frame dozen = finalFrame("view23", " $250{cr}");
    EXPECT_EQ(dozen.mode, 3);
    // The numbers wrap from 255 to 0, six before and six after, which makes twelve. The last, 5,
    // is binary 101 and sets the digits for the sums 0 and 2.
    EXPECT_EQ(dozen.state.at("totalistic"), "10100000");
    EXPECT_EQ(dozen.textAt(3, 38, 10), "         5");
    EXPECT_EQ(dozen.textAt(9, 0, 40), dozen.state.at("line").substr(0, 40));
    // D shows every stored rule; the last one is left in force.
    const Frame all = finalFrame("view22", " D");
    EXPECT_EQ(all.mode, 3);
    // The rule left behind is number 8, the last of view22.
    EXPECT_EQ(all.state.at("rule"), "11010110011001111011101111100101");
    EXPECT_EQ(all.textAt(3, 0, 38), "Rule: 11010110011001111011101111100101");
    // Row 16 is the last of the eight line rows and holds cells 280 to 319.
    EXPECT_EQ(all.textAt(16, 0, 40), all.state.at("line").substr(280, 40));
}

TEST(CompactTotalisticEditor, CommandTEditsUnderTheSumHeader)
{
    // The 1 sets the digit for sum 0, the blank skips sum 1, and the second 1 sets sum 2, giving
    // the number 1 + 4 = 5.
    const RunResult run = runProgram("view23", " @0{cr}t{dump}1 1{cr}");
    ASSERT_EQ(run.frames.size(), 2u);
    const Frame& editing = run.frames[0];
    // In the header, the 0 and the 1 stand over the sums 0 and 7, the two uniform neighbourhoods
    // of seven cells.
    EXPECT_EQ(editing.textAt(2, 50, 14), "      0......1");
    EXPECT_EQ(editing.textAt(3, 50, 14), "rule: 00000000");
    EXPECT_EQ(editing.textAt(1, 40, 4), "    ") << "t blanks the rule-number display";
    const Frame& after = run.frames[1];
    EXPECT_EQ(after.state.at("totalistic"), "10100000");
    EXPECT_EQ(after.textAt(1, 40, 3), "  5") << "the totalistic number in the rule-number display";
    EXPECT_EQ(after.textAt(3, 38, 10), "         5");
    // Five keys fill the sums 0 to 4 and leave the sixth digit at 0; they are in force although no
    // carriage return follows.
    EXPECT_EQ(finalFrame("view22", " @0{cr}t11111").state.at("totalistic"), "111110")
        << "the sixth position is the last: passing it ends the editor";
}

TEST(CompactLines, EditorsAndGenerators)
{
    // l: the cursor editor on rows 9..16 with its help on rows 19..24.
    const RunResult edit = runProgram("view22", " u{dump}l{dump}1{cr}");
    ASSERT_EQ(edit.frames.size(), 3u);
    EXPECT_EQ(edit.frames[1].textAt(19, 0, 25), "insert states using 0, 1 ");
    EXPECT_EQ(edit.frames[1].textAt(1, 40, 3), "   ");
    EXPECT_EQ(edit.frames[2].text[19], std::string(80, ' '));
    // Each display row holds 40 cells, so the start of the fourth row is cell 120. The unit line
    // has a 0 there, which makes the typed 1 visible.
    EXPECT_EQ(edit.frames[2].state.at("line")[120], '1') << "the editor starts at row 4, column 1";
    const std::string unit = edit.frames[0].state.at("line");
    // The two-state unit line has single ones at cells 80 and 160, and the group 101 at 240 to
    // 242.
    for (int i = 0; i < 320; ++i)
        EXPECT_EQ(unit[static_cast<size_t>(i)], i == 80 || i == 160 || i == 240 || i == 242 ? '1' : '0') << i;

    // The = key fills the line with a pattern of 40 cells repeated 8 times, so all display rows
    // look alike; ~ repeats 20 cells 16 times.
    const std::string forty = finalFrame("view23", " =").state.at("line");
    const std::string twenty = finalFrame("view23", " ~").state.at("line");
    for (int i = 0; i < 320; ++i) {
        EXPECT_EQ(forty[static_cast<size_t>(i)], forty[static_cast<size_t>(i % 40)]) << i;
        EXPECT_EQ(twenty[static_cast<size_t>(i)], twenty[static_cast<size_t>(i % 20)]) << i;
    }
    // Loading rule 3 first puts a number on the display, so that its blanking by y can be seen.
    const Frame random = finalFrame("view23", " #3{cr}y");
    EXPECT_EQ(random.textAt(1, 40, 4), "    ") << "y blanks the rule-number display";
    // The same keys without y give the line to compare with, so a difference is the work of y.
    EXPECT_NE(random.state.at("line"), finalFrame("view23", " #3{cr}").state.at("line"));
}
