// The arithmetic of the rule editor and the grid editor: moves and tabs over the
// rule, neighbourhoods on the 40-cell rings of the display rows, teaching, the check
// colours and the undetermined state.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/random.h"
#include "console/screen.h"
#include "core/line.h"
#include "core/line_editors.h"
#include "workbench/grid_editor.h"
#include "core/rule_editor.h"
#include "core/tables.h"
#include "core/variant.h"
#include "fake_keyboard.h"

TEST(RuleEditorMoves, WrapAtBothEndsAndTabToTheNextBlock)
{
    struct Case {
        ProgramId program;
        KeyCode key;
        int from, to;
    };
    const Case cases[] = {
        {ProgramId::Bench41, KeyTab, 50, 0},       {ProgramId::Bench41, KeyTab, 5, 16},
        {ProgramId::Bench41, KeyTab, 48, 0},       {ProgramId::Bench41, KeyTab, 47, 48},
        {ProgramId::Bench41, KeyBackspace, 0, 63}, {ProgramId::Bench41, KeyLeft, 10, 9},
        {ProgramId::Bench41, ' ', 63, 0},          {ProgramId::Bench41, KeyRight, 62, 63},
        {ProgramId::Bench41, 'a', 17, 17},         {ProgramId::Bench41, KeyUp, 17, 17},
        {ProgramId::Bench31, KeyTab, 8, 9},        {ProgramId::Bench31, KeyTab, 9, 18},
        {ProgramId::Bench31, KeyTab, 26, 0},       {ProgramId::Bench31, KeyRight, 26, 0},
        {ProgramId::Bench31, KeyLeft, 0, 26},      {ProgramId::Bench21, KeyRight, 7, 0},
        {ProgramId::Bench21, KeyBackspace, 0, 7},  {ProgramId::Bench21, KeyTab, 5, 5},  // no blocks without marks
        {ProgramId::Bench22, KeyLeft, 0, 31},      {ProgramId::Bench22, KeyTab, 3, 3},
    };
    for (const Case& c : cases) {
        selectVariant(c.program);
        EXPECT_EQ(moveRuleCursor(c.key, c.from), c.to)
            << variant().name << " key " << int(c.key) << " from " << c.from;
    }
}

class GridArithmetic : public ::testing::Test {
protected:
    void SetUp() override
    {
        selectVariant(ProgramId::Bench41);
        resetCoreTables();
    }
    static void setCell(int i, int j, int value) { core.cellLine[40 * i + j] = static_cast<std::int16_t>(value); }
    static int cell(int i, int j) { return core.cellLine[40 * i + j]; }
    std::string rule() const { return std::string(core.ruleTable, 64); }
    std::string marks() const { return std::string(core.ruleMarks, 64); }
};

TEST_F(GridArithmetic, NeighbourhoodsWrapRoundTheRowRing)
{
    setCell(0, 39, 1);
    setCell(0, 0, 2);
    setCell(0, 1, 3);
    setCell(1, 0, 3);  // cells of the row itself play no part
    EXPECT_EQ(neighbourhoodAbove(1, 0), 1 * 16 + 2 * 4 + 3);
    EXPECT_EQ(neighbourhoodAbove(1, 39), 0 * 16 + 1 * 4 + 2);  // 38, 39, 0
    EXPECT_EQ(neighbourhoodAbove(1, 1), 2 * 16 + 3 * 4 + 0);
    // Row 7's ring is cells 280..319: column 0 does not reach into row 6.
    setCell(6, 39, 2);
    EXPECT_EQ(neighbourhoodAbove(7, 0), 2 * 16);
    EXPECT_EQ(neighbourhoodAbove(0, 5), -1);  // no row above row 0
}

TEST_F(GridArithmetic, UndeterminedNeighbourhoodsHaveNoEntry)
{
    core.ruleTable[0] = '2';
    setCell(2, 11, 4);
    EXPECT_EQ(neighbourhoodAbove(3, 10), -1);
    EXPECT_EQ(neighbourhoodAbove(3, 12), -1);
    EXPECT_EQ(ruleValueAbove(3, 10, false), 4);
    EXPECT_EQ(ruleValueAbove(3, 13, false), 2);
    // Free entries are undetermined only for /.
    EXPECT_EQ(ruleValueAbove(3, 13, true), 4);
    core.ruleMarks[0] = ProtectedMark;
    EXPECT_EQ(ruleValueAbove(3, 13, true), 2);
    // Values that are no state at all count as undetermined too.
    setCell(2, 20, -3);
    setCell(2, 30, 200);
    EXPECT_EQ(ruleValueAbove(3, 21, false), 4);
    EXPECT_EQ(ruleValueAbove(3, 30, false), 4);
}

TEST_F(GridArithmetic, ComputedRowFollowsTheRuleOnTheRing)
{
    for (int e = 0; e < 64; ++e)
        core.ruleTable[e] = static_cast<char>('0' + e / 16);  // copy the left cell
    setCell(0, 39, 3);
    setCell(0, 5, 2);
    setCell(0, 20, 4);
    computeGridRow(1, false);
    EXPECT_EQ(cell(1, 0), 3);
    EXPECT_EQ(cell(1, 6), 2);
    for (int j : {19, 20, 21})
        EXPECT_EQ(cell(1, j), 4) << j;
    EXPECT_EQ(cell(1, 22), 0);
}

TEST_F(GridArithmetic, TeachingWritesDigitAndMarkAndLaterColumnsWin)
{
    setCell(0, 39, 1);
    setCell(0, 0, 2);
    setCell(0, 1, 3);
    setCell(1, 0, 1);
    teachCell(1, 0);
    EXPECT_EQ(core.ruleTable[27], '1');
    EXPECT_EQ(core.ruleMarks[27], '1');

    // Row 2 above row 3 is all 0: every column teaches entry 0, the last one stays.
    setCell(3, 4, 3);
    setCell(3, 39, 2);
    for (int j = 0; j < 40; ++j)
        teachCell(3, j);
    EXPECT_EQ(core.ruleTable[0], '2');
    EXPECT_EQ(core.ruleMarks[0], '2');
}

TEST_F(GridArithmetic, NothingIsTaughtFromUndeterminedCells)
{
    const std::string before = rule(), marksBefore = marks();
    setCell(2, 7, 4);
    teachCell(3, 8);  // undetermined neighbourhood
    setCell(5, 20, 4);
    teachCell(5, 20);  // undetermined cell
    teachCell(0, 3);   // no row above
    EXPECT_EQ(rule(), before);
    EXPECT_EQ(marks(), marksBefore);
}

TEST_F(GridArithmetic, CheckColours)
{
    core.ruleTable[0] = '1';
    setCell(1, 3, 1);  // agrees with entry 0
    setCell(0, 30, 4);
    EXPECT_EQ(checkAttribute(0, 3, false), 7);
    EXPECT_EQ(checkAttribute(0, 3, true), 7);  // row 0 has nothing above it
    EXPECT_EQ(checkAttribute(1, 3, false), 7);
    EXPECT_EQ(checkAttribute(1, 4, false), 4);
    EXPECT_EQ(checkAttribute(1, 30, false), 4);  // undetermined neighbourhood
    EXPECT_EQ(checkAttribute(1, 3, true), 4);    // entry 0 is free
    core.ruleMarks[0] = '1';
    EXPECT_EQ(checkAttribute(1, 3, true), 7);
}

TEST(LineDisplay, UndeterminedStateShowsAsItsDigitInBrown)
{
    selectVariant(ProgramId::Bench31);
    resetCoreTables();
    setVideoMode(3);       // an earlier test in this process may have left graphics mode
    core.cellLine[0] = 3;  // undetermined in bench31
    core.cellLine[1] = 2;
    core.cellLine[41] = 1;
    drawLineColoured();
    EXPECT_EQ(screen.textChar[9][0], '3');
    EXPECT_EQ(screen.textAttr[9][0], 6);
    EXPECT_EQ(screen.textChar[9][1], '2');
    EXPECT_EQ(screen.textAttr[9][1], 5);
    EXPECT_EQ(screen.textChar[9][2], '.');
    EXPECT_EQ(screen.textAttr[9][2], 2);
    EXPECT_EQ(screen.textAttr[10][1], 3);
}

// The compact programs run the cursor editor with their own rows, texts and digits.
TEST(CursorEditorInCompactPrograms, OwnRowsTextsAndDigits)
{
    struct Case {
        ProgramId program;
        const char* firstHelpLine;
        int helpRow, lineRow;
        const char* keys;
        const char* row4;  // display row 4 afterwards (cell 120 on)
    };
    const Case cases[] = {
        {ProgramId::View42, "insert states using 0, 1, 2, 3", 16, 6, "3214", "32100000"},
        {ProgramId::View32, "insert states using 0, 1, 2", 16, 6, "2131", "21100000"},
        {ProgramId::View23, "insert states using 0, 1", 19, 9, "1021", "10100000"},
    };
    for (const Case& c : cases) {
        selectVariant(c.program);
        resetCoreTables();
        setVideoMode(3);
        useFakeKeyboard(c.keys);
        // The keyboard runs out while the editor waits: its screen is still up.
        EXPECT_THROW(editLineCursor(), std::runtime_error);
        const std::string help(reinterpret_cast<const char*>(screen.textChar[c.helpRow]), 31);
        EXPECT_EQ(help.substr(0, std::strlen(c.firstHelpLine) + 1), std::string(c.firstHelpLine) + " ")
            << variant().name;
        const std::string last(reinterpret_cast<const char*>(screen.textChar[c.helpRow + 5]), 21);
        EXPECT_EQ(last, "carriage return exits") << variant().name;
        std::string row4;
        for (int j = 0; j < 8; ++j)
            row4 += static_cast<char>('0' + core.cellLine[120 + j]);
        EXPECT_EQ(row4, c.row4) << variant().name;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(screen.textChar[c.lineRow + 3]), 8), c.row4);

        useFakeKeyboard("\r");
        editLineCursor();
        for (int row = c.helpRow; row < c.helpRow + 6; ++row)
            for (int column = 0; column <= 70; ++column) {
                ASSERT_EQ(screen.textChar[row][column], ' ') << variant().name << " " << row << "," << column;
                ASSERT_EQ(screen.textAttr[row][column], 3);
            }
    }
}

TEST(LineGenerators, RandomLineTakesEightDigitsFromEachValueLowestFirst)
{
    selectVariant(ProgramId::Bench21);
    resetCoreTables();
    randomState.seed = 1;  // the values 346 and 130 come first
    randomLine();
    std::string first16;
    for (int i = 0; i < 16; ++i)
        first16 += static_cast<char>('0' + core.cellLine[i]);
    EXPECT_EQ(first16, "0101101001000001");

    // Four states: the eighth digit of a 15-bit value is 0 or 1.
    selectVariant(ProgramId::Bench41);
    for (std::uint32_t seed : {1u, 77u, 123456789u}) {
        randomState.seed = seed;
        randomLine();
        for (int i = 7; i < LineCells; i += 8)
            ASSERT_LT(core.cellLine[i], 2) << "cell " << i;
    }
}

TEST(LineGenerators, UnitLineHasExactlyFourOnes)
{
    selectVariant(ProgramId::Bench41);
    resetCoreTables();
    for (std::int16_t& cell : core.cellLine)
        cell = 3;
    unitLine();
    for (int i = 0; i < LineCells; ++i)
        EXPECT_EQ(core.cellLine[i], (i == 80 || i == 160 || i == 240 || i == 242) ? 1 : 0) << i;
}
