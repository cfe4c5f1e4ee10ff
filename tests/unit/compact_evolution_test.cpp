// The totalistic programs' sum-driven step, and the digit draws of the compact
// programs' random rules and lines.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "compact/random_rules.h"
#include "core/rule_commands.h"
#include "console/console.h"
#include "console/random.h"
#include "core/evolution.h"
#include "core/program_rule.h"
#include "core/tables.h"
#include "core/variant.h"

namespace {

// The tests share the global core, so each case starts by selecting its program and resetting the
// tables. The digits are copied after the reset so that it cannot overwrite them; without them the
// table stays as the reset left it. The copy is not bounded, so the string and its terminator must
// fit the table.
void use(ProgramId id, const char* totalistic = nullptr)
{
    selectVariant(id);
    resetCoreTables();
    if (totalistic)
        std::strcpy(core.totalisticRule, totalistic);
}

// The next `count` results of the generator, which is left where it was.
std::vector<int> upcomingRandoms(int count)
{
    // The generator's whole state is global and is copied back after the look ahead. Callers ask
    // for more values than the code under test should draw, so that the next one can prove where
    // it stopped.
    const RandomState saved = randomState;
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(nextRandom());
    randomState = saved;
    return values;
}

}  // namespace

// Only the middle cell of each group has all five of its cells in its neighbourhood, so cells 12,
// 102 and 202 are the ones checked. Sum 10 selects the digit at index 10 of the rule, a 3.
TEST(CompactStepBySums, NextStateIsTheDigitOfTheNeighbourhoodSum)
{
    use(ProgramId::View42, "0000012233331111");
    // Five 3s (sum 15) at 10..14, five 1s (sum 5) at 100..104, 3 3 2 1 1 (sum 10) at 200..204.
    for (int i = 10; i <= 14; ++i)
        core.cellLine[i] = 3;
    for (int i = 100; i <= 104; ++i)
        core.cellLine[i] = 1;
    const int mixed[5] = {3, 3, 2, 1, 1};
    for (int i = 0; i < 5; ++i)
        core.cellLine[200 + i] = static_cast<std::int16_t>(mixed[i]);
    stepProgramLine(programStepRule());
    EXPECT_EQ(core.cellLine[12], 1) << "sum 15";
    EXPECT_EQ(core.cellLine[102], 1) << "sum 5";
    EXPECT_EQ(core.cellLine[202], 3) << "sum 10";
    EXPECT_EQ(core.cellLine[50], 0) << "sum 0";
}

// A rule has one digit for each possible sum: seven cells of at most 2 reach 14, so View33 has 15
// digits, and five reach 10, so View32 has 11. First digits of 2 and 1 also show that the step
// really writes the line.
TEST(CompactStepBySums, AllZeroLineTakesDigitZero)
{
    struct Case {
        ProgramId id;
        const char* rule;
        int expected;
    };
    const Case cases[] = {{ProgramId::View43, "0000002311131003311110", 0},
                          {ProgramId::View33, "210201000201020", 2},
                          {ProgramId::View32, "11021000021", 1}};
    for (const Case& c : cases) {
        use(c.id, c.rule);
        stepProgramLine(programStepRule());
        for (int i = 0; i < LineCells; ++i)
            ASSERT_EQ(core.cellLine[i], c.expected) << variant().name << " cell " << i;
    }
}

// Only digit 1 is not 0, so a neighbourhood that counted the cell twice would have sum 2 and fail
// just like one that missed it.
TEST(CompactStepBySums, NeighbourhoodsWrapRoundTheRing)
{
    // Digit 1 for sum 1, else 0: a single 1 at cell 0 reaches cells 317..319 and 0..3
    // (r = 3), or 318..319 and 0..2 (r = 2).
    struct Case {
        ProgramId id;
        const char* rule;
        int r;
    };
    const Case cases[] = {{ProgramId::View33, "010000000000000", 3}, {ProgramId::View32, "01000000000", 2}};
    for (const Case& c : cases) {
        use(c.id, c.rule);
        core.cellLine[0] = 1;
        stepProgramLine(programStepRule());
        for (int i = 0; i < LineCells; ++i) {
            const bool near = i <= c.r || i >= LineCells - c.r;
            ASSERT_EQ(core.cellLine[i], near ? 1 : 0) << variant().name << " cell " << i;
        }
    }
}

TEST(CompactRandom, TwoStateCompleteRules)
{
    // view23 draws before every entry with bit 2 clear, view22 before entries 16h+0..3.
    struct Case {
        ProgramId id;
        int mask;
    };
    for (const Case c : {Case{ProgramId::View23, 4}, Case{ProgramId::View22, 12}}) {
        use(c.id);
        // One value per entry is more than the rule uses, since some entries share a value, so
        // values[next] exists for the last check.
        const std::vector<int> values = upcomingRandoms(variant().entries);
        randomRule(KeepProtected);
        int next = 0, value = 0;
        for (int e = 0; e < variant().entries; ++e) {
            // With mask 12 the value drawn at entry 3 also supplies entries 4 to 15, one bit each
            // from the lowest up. A value that has run down to 0 goes on giving '0' until the next
            // draw.
            if ((e & c.mask) == 0)
                value = values[static_cast<size_t>(next++)];
            ASSERT_EQ(core.ruleTable[e], '0' + value % 2) << variant().name << " entry " << e;
            value /= 2;
        }
        EXPECT_EQ(nextRandom(), values[static_cast<size_t>(next)])
            << variant().name << ": " << next << " values drawn";
    }
}

TEST(CompactRandom, ViewTwentyThreeTakesFourBitsOfOneValueForTheUpperHalfOfEachEight)
{
    use(ProgramId::View23);
    const std::vector<int> values = upcomingRandoms(4);
    randomRule(KeepProtected);
    // Entries 0..3 take bit 0 of the first four values, entries 4..7 bits 1..4 of the fourth.
    for (int e = 0; e < 4; ++e)
        EXPECT_EQ(core.ruleTable[e], '0' + (values[static_cast<size_t>(e)] & 1));
    // If the fourth value were 346, binary 101011010, entry 3 would take its bit 0, a 0, and
    // entries 4 to 7 would read 1011.
    for (int e = 4; e < 8; ++e)
        EXPECT_EQ(core.ruleTable[e], '0' + ((values[3] >> (e - 3)) & 1));
}

TEST(CompactRandom, TotalisticRulesAndLinesTakeFourDigitsPerValue)
{
    use(ProgramId::View33);
    std::vector<int> values = upcomingRandoms(5);
    randomTotalisticRule();
    for (int s = 0; s < 15; ++s) {
        // Digits come off the low end in base 3: a value of 346 gives 1, 1, 2, 0. The fourth value
        // supplies only three digits, and its remainder is dropped.
        int value = values[static_cast<size_t>(s / 4)];
        for (int d = 0; d < s % 4; ++d)
            value /= 3;
        ASSERT_EQ(core.totalisticRule[s], '0' + value % 3) << "digit " << s;
    }
    EXPECT_EQ(core.totalisticRule[15], '\0');
    EXPECT_EQ(nextRandom(), values[4]) << "four values for 15 digits";

    use(ProgramId::View42);
    values = upcomingRandoms(LineCells / 4 + 1);
    randomLineByFours();
    // Four states take two bits per cell, lowest first, so 346 would fill four cells with 2, 2, 1,
    // 1.
    for (int i = 0; i < LineCells; ++i)
        ASSERT_EQ(core.cellLine[i], (values[static_cast<size_t>(i / 4)] >> (2 * (i % 4))) & 3) << "cell " << i;
    EXPECT_EQ(nextRandom(), values[LineCells / 4]) << "80 values for 320 cells";
}

TEST(CompactUnitLine, TotalisticProgramsPlaceOneTwoThreeOrOneTwoOne)
{
    struct Case {
        ProgramId id;
        int states[3];
    };
    const Case cases[] = {{ProgramId::View42, {1, 2, 3}},
                          {ProgramId::View43, {1, 2, 3}},
                          {ProgramId::View33, {1, 2, 1}},
                          {ProgramId::View32, {1, 2, 1}}};
    for (const Case& c : cases) {
        use(c.id);
        // Filling the line with 2 first shows that every cell outside the three marked ones is
        // cleared, not merely left alone.
        for (std::int16_t& cell : core.cellLine)
            cell = 2;
        totalisticUnitLine();
        for (int i = 0; i < LineCells; ++i) {
            // The marks stand at the quarter points of the ring. The three-state programs have no
            // state 3, so their third mark is a 1 again.
            const int expected = i == 80 ? c.states[0] : i == 160 ? c.states[1] : i == 240 ? c.states[2] : 0;
            ASSERT_EQ(core.cellLine[i], expected) << variant().name << " cell " << i;
        }
    }
}
