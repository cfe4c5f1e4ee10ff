// One generation of the ring: the sliding neighbourhood index (and the sliding sum of
// the totalistic-only programs) against a direct computation from the definition.
#include <gtest/gtest.h>

#include <random>

#include "core/evolution.h"
#include "core/step.h"
#include "core/tables.h"
#include "core/variant.h"

// The next state of cell i computed from scratch: the 2r+1 cells read as base-k
// digits, leftmost most significant, or summed where only a totalistic rule is held.
static int directNext(const std::int16_t* line, int i)
{
    const VariantParams& v = variant();
    int index = 0, sum = 0;
    for (int offset = -v.r; offset <= v.r; ++offset) {
        const int cell = line[((i + offset) % LineCells + LineCells) % LineCells];
        index = index * v.k + cell;
        sum += cell;
    }
    return v.entries > 0 ? core.ruleTable[index] - '0' : core.totalisticRule[sum] - '0';
}

TEST(StepLine, MatchesTheDirectComputationForEveryProgram)
{
    std::mt19937 random(7);
    for (const VariantParams& v : variants) {
        selectVariant(v.id);
        resetCoreTables();
        for (int trial = 0; trial < 5; ++trial) {
            for (int e = 0; e < v.entries; ++e)
                core.ruleTable[e] = static_cast<char>('0' + random() % v.k);
            for (int s = 0; s < v.totalisticDigits; ++s)
                core.totalisticRule[s] = static_cast<char>('0' + random() % v.k);
            for (std::int16_t& cell : core.cellLine)
                cell = static_cast<std::int16_t>(random() % v.k);
            std::int16_t before[LineCells];
            std::copy(std::begin(core.cellLine), std::end(core.cellLine), before);
            buildStepTable();
            stepLine();
            for (int i = 0; i < LineCells; ++i)
                ASSERT_EQ(core.cellLine[i], directNext(before, i)) << v.name << " cell " << i;
        }
    }
}

TEST(StepLine, TheRingWrapsAtBothEnds)
{
    // Copy the left neighbour (r = 1) or the cell two to the left (r = 2): a single 1
    // at cell 319 (or 318) comes round to cell 0 (or 1 and 0).
    selectVariant(ProgramId::Bench21);
    resetCoreTables();
    for (int e = 0; e < 8; ++e)
        core.ruleTable[e] = static_cast<char>('0' + (e >> 2));  // left cell
    core.cellLine[319] = 1;
    buildStepTable();
    stepLine();
    EXPECT_EQ(core.cellLine[0], 1);
    EXPECT_EQ(core.cellLine[319], 0);

    selectVariant(ProgramId::Bench22);
    resetCoreTables();
    for (int e = 0; e < 32; ++e)
        core.ruleTable[e] = static_cast<char>('0' + (e >> 4));  // leftmost of five
    core.cellLine[318] = 1;
    buildStepTable();
    stepLine();
    EXPECT_EQ(core.cellLine[0], 1);
    EXPECT_EQ(core.cellLine[318], 0);
}

TEST(StepLine, LeftCopyComesBackAfter320Steps)
{
    selectVariant(ProgramId::Bench41);
    resetCoreTables();
    for (int e = 0; e < 64; ++e)
        core.ruleTable[e] = static_cast<char>('0' + e / 16);
    core.cellLine[0] = 1;
    buildStepTable();
    stepLine();
    EXPECT_EQ(core.cellLine[1], 1);
    EXPECT_EQ(core.cellLine[0], 0);
    for (int t = 1; t < 320; ++t)
        stepLine();
    EXPECT_EQ(core.cellLine[0], 1);
    EXPECT_EQ(std::count(std::begin(core.cellLine), std::end(core.cellLine), 1), 1);
}

TEST(StepLine, UndeterminedCellsReadAsZero)
{
    selectVariant(ProgramId::Bench41);
    resetCoreTables();
    for (int e = 0; e < 64; ++e)
        core.ruleTable[e] = e == 0 ? '3' : '1';
    core.cellLine[100] = 4;  // the undetermined state of a four-state program
    buildStepTable();
    stepLine();
    EXPECT_EQ(core.cellLine[99], 3);
    EXPECT_EQ(core.cellLine[100], 3);
    EXPECT_EQ(core.cellLine[101], 3);
}
