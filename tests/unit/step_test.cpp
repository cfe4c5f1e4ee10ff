// One generation of the ring: the paired look-up of the 320-cell line and the direct
// step of other lengths against a computation from the definition.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/step.h"
#include "core/tables.h"
#include "core/variant.h"

namespace {

// The next state of cell i computed from scratch: the 2r+1 cells read as base-k
// digits, leftmost most significant, or summed for a rule by sums.
int directNext(const StepRule& rule, const std::string& digits, const std::vector<std::int16_t>& line, int i)
{
    const int length = static_cast<int>(line.size());
    int index = 0, sum = 0;
    for (int offset = -rule.r; offset <= rule.r; ++offset) {
        const int cell = line[static_cast<size_t>(((i + offset) % length + length) % length)];
        index = index * rule.k + cell;
        sum += cell;
    }
    return digits[static_cast<size_t>(rule.bySum ? sum : index)] - '0';
}

std::string randomDigits(std::mt19937& random, int k, int count)
{
    std::string digits;
    for (int e = 0; e < count; ++e)
        digits += static_cast<char>('0' + random() % k);
    return digits;
}

std::vector<std::int16_t> randomLine(std::mt19937& random, int k, int length)
{
    std::vector<std::int16_t> line(static_cast<size_t>(length));
    for (std::int16_t& cell : line)
        cell = static_cast<std::int16_t>(random() % k);
    return line;
}

void expectDirectSteps(std::mt19937& random, int k, int r, bool bySum, int length, const char* what)
{
    const std::string digits = randomDigits(random, k, stepRuleEntries(k, r, bySum));
    const StepRule rule = makeStepRule(k, r, digits.c_str(), bySum);
    std::vector<std::int16_t> line = randomLine(random, k, length);
    const std::vector<std::int16_t> before = line;
    stepRing(rule, line.data(), length);
    for (int i = 0; i < length; ++i)
        ASSERT_EQ(line[static_cast<size_t>(i)], directNext(rule, digits, before, i))
            << what << " k " << k << " r " << r << (bySum ? " by sums" : "") << " length " << length << " cell " << i;
}

// The rule whose next state copies the cell `from` places to the left (complete).
StepRule copyLeft(int k, int r, int from)
{
    std::string digits;
    const int entries = stepRuleEntries(k, r, false);
    int place = 1;
    for (int j = 0; j < r + from; ++j)
        place *= k;
    for (int e = 0; e < entries; ++e)
        digits += static_cast<char>('0' + (e / place) % k);
    return makeStepRule(k, r, digits.c_str(), false);
}

}  // namespace

TEST(StepLine, MatchesTheDirectComputationForEveryProgram)
{
    std::mt19937 random(7);
    for (const VariantParams& v : variants)
        for (int trial = 0; trial < 5; ++trial)
            expectDirectSteps(random, v.k, v.r, v.entries == 0, LineCells, v.name);
}

TEST(StepLine, OtherRingLengthsAndRulesMatchTheDirectComputation)
{
    // Lengths no program has (odd, shorter than a neighbourhood, longer than the line,
    // longer than the rolling step's ring on the stack) and rules no program has
    // (r = 0, k = 5, complete rules of three and four states beyond r = 1).
    struct Case {
        int k, r;
        bool bySum;
    };
    const Case rules[] = {{2, 1, false}, {3, 1, false}, {4, 1, false}, {2, 3, false}, {4, 3, true},
                          {3, 2, true},  {2, 0, false}, {5, 1, false}, {3, 2, false}, {5, 2, true},
                          {4, 2, false}, {3, 3, false}, {4, 3, false}};
    std::mt19937 random(13);
    for (const Case& c : rules)
        for (int length : {1, 2, 5, 7, 100, 319, 320, 321, 1000, 1500})
            expectDirectSteps(random, c.k, c.r, c.bySum, length, "rule");
}

TEST(StepLine, TheRingWrapsAtBothEnds)
{
    // Copy the left neighbour (r = 1) or the cell two to the left (r = 2): a single 1
    // at cell 319 (or 318) comes round to cell 0 (or 1 and 0).
    std::int16_t line[LineCells] = {};
    line[319] = 1;
    stepRing(copyLeft(2, 1, 1), line, LineCells);
    EXPECT_EQ(line[0], 1);
    EXPECT_EQ(line[319], 0);

    std::fill(std::begin(line), std::end(line), 0);
    line[318] = 1;
    stepRing(copyLeft(2, 2, 2), line, LineCells);
    EXPECT_EQ(line[0], 1);
    EXPECT_EQ(line[318], 0);
}

TEST(StepLine, LeftCopyComesBackAfterOneTurnOfTheRing)
{
    for (int length : {LineCells, 37}) {
        std::vector<std::int16_t> line(static_cast<size_t>(length), 0);
        const StepRule rule = copyLeft(4, 1, 1);
        line[0] = 1;
        stepRing(rule, line.data(), length);
        EXPECT_EQ(line[1], 1);
        EXPECT_EQ(line[0], 0);
        for (int t = 1; t < length; ++t)
            stepRing(rule, line.data(), length);
        EXPECT_EQ(line[0], 1) << length;
        EXPECT_EQ(std::count(line.begin(), line.end(), 1), 1) << length;
    }
}

TEST(StepLine, UndeterminedCellsReadAsZero)
{
    std::string digits(64, '1');
    digits[0] = '3';
    const StepRule rule = makeStepRule(4, 1, digits.c_str(), false);
    for (int length : {LineCells, 200}) {
        std::vector<std::int16_t> line(static_cast<size_t>(length), 0);
        line[100] = 4;  // the undetermined state of a four-state program
        stepRing(rule, line.data(), length);
        EXPECT_EQ(line[99], 3) << length;
        EXPECT_EQ(line[100], 3) << length;
        EXPECT_EQ(line[101], 3) << length;
    }
}
