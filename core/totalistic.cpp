/*
 * Converts a rule between three forms: a digit per neighbourhood, a digit per neighbourhood sum,
 * and a number holding those digits in base k, lowest first. The functions given k and n work
 * purely on their arguments; the rest take their sizes from variant() and, where they need a rule,
 * its tables in core. refreshTotalistic derives the sum digits from the complete table and
 * expandTotalistic goes the other way, so a change to one table reaches the other when the
 * matching function runs.
 */
#include "totalistic.h"

#include "tables.h"
#include "variant.h"

int neighbourhoodSum(int k, int n, int index)
{
    int sum = 0;
    for (int j = 0; j < n; ++j) {
        sum += index % k;
        index /= k;
    }
    return sum;
}

// Cells from the left as large as possible: fill k-1 from the leftmost cell on.
int representativeIndex(int k, int n, int sum)
{
    // With k = 3, n = 3 and sum 3 the cells come out as 2, 1, 0, giving index 2 * 9 + 1 * 3 + 0 =
    // 21.
    int index = 0;
    for (int j = 0; j < n; ++j) {
        const int cell = sum < k - 1 ? sum : k - 1;
        index = index * k + cell;
        sum -= cell;
    }
    return index;
}

void expandTotalistic(int k, int n, const char* digits, char* rule)
{
    int entries = 1;
    for (int j = 0; j < n; ++j)
        entries *= k;
    for (int e = 0; e < entries; ++e)
        rule[e] = digits[neighbourhoodSum(k, n, e)];
}

void digitsFromNumber(std::uint64_t value, int k, int count, char* digits)
{
    for (int i = 0; i < count; ++i) {
        digits[i] = static_cast<char>('0' + value % static_cast<unsigned>(k));
        value /= static_cast<unsigned>(k);
    }
}

std::uint64_t numberFromDigits(const char* digits, int k, int count)
{
    std::uint64_t number = 0, weight = 1;
    for (int i = 0; i < count; ++i) {
        number += static_cast<std::uint64_t>(digits[i] - '0') * weight;
        weight *= static_cast<unsigned>(k);
    }
    return number;
}

int largestSum() { return (variant().k - 1) * variant().n; }

int neighbourhoodSum(int index) { return neighbourhoodSum(variant().k, variant().n, index); }

int representativeIndex(int sum) { return representativeIndex(variant().k, variant().n, sum); }

// Programs that hold only a totalistic rule have no complete rule to read it from.
bool refreshTotalistic()
{
    const VariantParams& v = variant();
    if (v.entries == 0)
        return true;
    // The sum digits are overwritten before the check below, so a false result still leaves the
    // representatives' digits in core.totalisticRule.
    for (int s = 0; s <= largestSum(); ++s)
        core.totalisticRule[s] = core.ruleTable[representativeIndex(s)];
    core.totalisticRule[largestSum() + 1] = '\0';
    for (int e = 0; e < v.entries; ++e)
        if (core.ruleTable[e] != core.totalisticRule[neighbourhoodSum(e)])
            return false;
    return true;
}

void expandTotalistic()
{
    const VariantParams& v = variant();
    if (v.entries > 0)
        expandTotalistic(v.k, v.n, core.totalisticRule, core.ruleTable);
}

void totalisticFromNumber(std::uint16_t value)
{
    digitsFromNumber(value, variant().k, largestSum() + 1, core.totalisticRule);
    core.totalisticRule[largestSum() + 1] = '\0';
}

std::uint16_t totalisticNumber()
{
    return static_cast<std::uint16_t>(numberFromDigits(core.totalisticRule, variant().k, largestSum() + 1));
}

// A 16-bit value reaches entries 0 to 15; later entries become '0'.
void ruleFromWolfram(std::uint16_t value) { digitsFromNumber(value, 2, variant().entries, core.ruleTable); }

std::uint32_t wolframNumber()
{
    // The result has 32 bits, so entries from 32 on do not count.
    const int entries = variant().entries < 32 ? variant().entries : 32;
    return static_cast<std::uint32_t>(numberFromDigits(core.ruleTable, 2, entries));
}
