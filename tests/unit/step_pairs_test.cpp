// The step looks up two or four cells at a time in a table derived from the rule's next
// states: cells outside the states must still read as 0, and a rule built from changed
// states must be the one the next step uses, even one with the same table bytes and
// other neighbourhoods.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/step.h"
#include "core/tables.h"
#include "core/variant.h"

namespace {

int directNext(const StepRule& rule, const std::int16_t* states, const std::int16_t* line, int i)
{
    int index = 0, sum = 0;
    for (int offset = -rule.r; offset <= rule.r; ++offset) {
        const int raw = line[((i + offset) % LineCells + LineCells) % LineCells];
        const int cell = raw >= 0 && raw < rule.k ? raw : 0;
        index = index * rule.k + cell;
        sum += cell;
    }
    return states[rule.bySum ? sum : index];
}

// Both steps of the line, the one of 16-bit cells and the one of byte cells (from the
// same line with every cell outside the states read as 0, and again with cells of
// every byte value beyond the states), against the direct rule; the byte step with
// each vector width (32, 16 bytes, none) the processor has, and the step of a line of
// states only.
void expectDirectStep(StepRule rule, const std::int16_t* states, std::int16_t* line, const char* name,
                      const char* what)
{
    // The tables of the steps without vectors too, as other processors have them.
    addPortableStepTables(rule);
    std::int16_t before[LineCells];
    std::copy(line, line + LineCells, before);
    stepRing(rule, line, LineCells);
    for (int i = 0; i < LineCells; ++i)
        ASSERT_EQ(line[i], directNext(rule, states, before, i)) << name << " " << what << " cell " << i;
    for (int vectorBytes : {32, 16, 0})
        for (bool anyByte : {false, true}) {
            std::uint8_t bytes[LineCells];
            for (int i = 0; i < LineCells; ++i) {
                const bool inStates = before[i] >= 0 && before[i] < rule.k;
                bytes[i] = static_cast<std::uint8_t>(inStates  ? before[i]
                                                     : anyByte ? rule.k + i % (256 - rule.k)
                                                               : 0);
            }
            // A line of states only: the step that trusts its cells to be states too.
            std::uint8_t states[LineCells];
            std::copy(bytes, bytes + LineCells, states);
            if (vectorBytes == 32 && !anyByte)
                stepLineBytes(rule, bytes);
            else
                stepLineBytesWith(rule, bytes, vectorBytes);
            for (int i = 0; i < LineCells; ++i)
                ASSERT_EQ(bytes[i], line[i]) << name << " " << what << " byte cell " << i << " vectors "
                                             << vectorBytes << (anyByte ? " any byte" : "");
            if (vectorBytes == 32 && !anyByte) {
                stepLineStates(rule, states);
                for (int i = 0; i < LineCells; ++i)
                    ASSERT_EQ(states[i], line[i]) << name << " " << what << " states only, cell " << i;
            }
        }
}

}  // namespace

TEST(StepPairs, CellsOutsideTheStatesReadAsZeroAndEachNewRuleIsUsed)
{
    std::mt19937 random(11);
    const std::int16_t strange[] = {-1, 4, 99, -32768, 32767};
    std::int16_t line[LineCells];
    for (const VariantParams& v : variants) {
        const bool bySum = v.entries == 0;
        const int count = stepRuleEntries(v.k, v.r, bySum);
        for (int trial = 0; trial < 3; ++trial) {
            std::vector<std::int16_t> states(static_cast<size_t>(count));
            for (std::int16_t& s : states)
                s = static_cast<std::int16_t>(random() % v.k);
            for (std::int16_t& cell : line)
                cell = random() % 4 == 0 ? strange[random() % 5] : static_cast<std::int16_t>(random() % v.k);
            expectDirectStep(stepRuleFromStates(v.k, v.r, states.data(), bySum), states.data(), line, v.name,
                             "random rule");
            // One entry changed, nothing else: the next step must see it.
            std::int16_t& changed = states[random() % count];
            changed = static_cast<std::int16_t>((changed + 1) % v.k);
            expectDirectStep(stepRuleFromStates(v.k, v.r, states.data(), bySum), states.data(), line, v.name,
                             "one entry changed");
        }
    }
    // Two programs' rules with the same table bytes but different neighbourhoods.
    std::int16_t states[MaxEntries];
    for (int e = 0; e < MaxEntries; ++e)
        states[e] = static_cast<std::int16_t>(e % 3 == 0);
    for (ProgramId id : {ProgramId::Bench22, ProgramId::View22, ProgramId::Bench22}) {
        const VariantParams& v = variants[static_cast<int>(id)];
        expectDirectStep(stepRuleFromStates(v.k, v.r, states, v.entries == 0), states, line, v.name, "same bytes");
    }
    // A complete rule too large for a pair table (k = 3, r = 2): both steps take one
    // look-up per cell.
    std::vector<std::int16_t> large(static_cast<std::size_t>(stepRuleEntries(3, 2, false)));
    for (std::int16_t& s : large)
        s = static_cast<std::int16_t>(random() % 3);
    expectDirectStep(stepRuleFromStates(3, 2, large.data(), false), large.data(), line, "k 3 r 2", "no pairs");
}

// Every shape of rule the steps have constants for (k 2..4, r 1..3, complete and by
// sums), not only the programs' own: the vector kernels build indices by windows of
// cells for some shapes and cell by cell for others, and each must meet the direct
// rule at both ends of the line and, in registers of 32 bytes, where its halves meet.
TEST(StepPairs, EveryShapeOfRuleAtEveryVectorWidth)
{
    std::mt19937 random(5);
    std::int16_t line[LineCells];
    for (int k = 2; k <= 4; ++k)
        for (int r = 1; r <= 3; ++r)
            for (bool bySum : {false, true}) {
                std::vector<std::int16_t> states(static_cast<size_t>(stepRuleEntries(k, r, bySum)));
                for (std::int16_t& s : states)
                    s = static_cast<std::int16_t>(random() % k);
                for (std::int16_t& cell : line)
                    cell = static_cast<std::int16_t>(random() % 8 == 0 ? k + 1 : random() % k);
                const std::string name =
                    "k " + std::to_string(k) + " r " + std::to_string(r) + (bySum ? " sums" : "");
                expectDirectStep(stepRuleFromStates(k, r, states.data(), bySum), states.data(), line, name.c_str(),
                                 "random rule");
            }
}
