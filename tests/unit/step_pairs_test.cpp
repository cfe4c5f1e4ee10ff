// The step looks up two cells at a time in a table derived from StepTable: cells
// outside the states must still read as 0, and a rule changed between two steps must
// be the one the next step uses, even in another program with the same table bytes.
#include <gtest/gtest.h>

#include <random>

#include "core/evolution.h"
#include "core/step.h"
#include "core/tables.h"
#include "core/variant.h"

namespace {

int directNext(const std::int16_t* line, int i)
{
    const VariantParams& v = variant();
    int index = 0, sum = 0;
    for (int offset = -v.r; offset <= v.r; ++offset) {
        const int raw = line[((i + offset) % LineCells + LineCells) % LineCells];
        const int cell = raw >= 0 && raw < v.k ? raw : 0;
        index = index * v.k + cell;
        sum += cell;
    }
    return core.stepTable[v.entries > 0 ? index : sum];
}

void expectDirectStep(const char* what)
{
    std::int16_t before[LineCells];
    std::copy(std::begin(core.cellLine), std::end(core.cellLine), before);
    stepLine();
    for (int i = 0; i < LineCells; ++i)
        ASSERT_EQ(core.cellLine[i], directNext(before, i)) << variant().name << " " << what << " cell " << i;
}

} // namespace

TEST(StepPairs, CellsOutsideTheStatesReadAsZeroAndEachNewRuleIsUsed)
{
    std::mt19937 random(11);
    const std::int16_t strange[] = {-1, 4, 99, -32768, 32767};
    for (const VariantParams& v : variants) {
        selectVariant(v.id);
        resetCoreTables();
        for (int trial = 0; trial < 3; ++trial) {
            for (int e = 0; e < v.entries; ++e)
                core.ruleTable[e] = static_cast<char>('0' + random() % v.k);
            for (int s = 0; s < v.totalisticDigits; ++s)
                core.totalisticRule[s] = static_cast<char>('0' + random() % v.k);
            for (std::int16_t& cell : core.cellLine)
                cell = random() % 4 == 0 ? strange[random() % 5] : static_cast<std::int16_t>(random() % v.k);
            buildStepTable();
            expectDirectStep("random rule");
            // One entry changed, nothing else: the next step must see it.
            core.stepTable[random() % (v.entries > 0 ? v.entries : v.totalisticDigits)] ^= 1;
            expectDirectStep("one entry changed");
        }
    }
    // Two programs with the same table bytes but different neighbourhoods.
    for (ProgramId id : {ProgramId::Bench22, ProgramId::View22, ProgramId::Bench22}) {
        selectVariant(id);
        for (int e = 0; e < MaxEntries; ++e)
            core.stepTable[e] = static_cast<std::int16_t>(e % 3 == 0);
        expectDirectStep("same bytes");
    }
}
