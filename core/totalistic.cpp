#include "totalistic.h"

#include "tables.h"
#include "variant.h"

int largestSum() { return (variant().k - 1) * variant().n; }

int neighbourhoodSum(int index)
{
    const VariantParams& v = variant();
    int sum = 0;
    for (int j = 0; j < v.n; ++j) {
        sum += index % v.k;
        index /= v.k;
    }
    return sum;
}

// Cells from the left as large as possible: fill k-1 from the leftmost cell on.
int representativeIndex(int sum)
{
    const VariantParams& v = variant();
    int index = 0;
    for (int j = 0; j < v.n; ++j) {
        const int cell = sum < v.k - 1 ? sum : v.k - 1;
        index = index * v.k + cell;
        sum -= cell;
    }
    return index;
}

// Programs that hold only a totalistic rule have no complete rule to read it from.
bool refreshTotalistic()
{
    const VariantParams& v = variant();
    if (v.entries == 0)
        return true;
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
    for (int e = 0; e < v.entries; ++e)
        core.ruleTable[e] = core.totalisticRule[neighbourhoodSum(e)];
}

void totalisticFromNumber(std::uint16_t value)
{
    const int k = variant().k;
    for (int s = 0; s <= largestSum(); ++s) {
        core.totalisticRule[s] = static_cast<char>('0' + value % k);
        value = static_cast<std::uint16_t>(value / k);
    }
    core.totalisticRule[largestSum() + 1] = '\0';
}

std::uint16_t totalisticNumber()
{
    const int k = variant().k;
    std::uint16_t number = 0, weight = 1;
    for (int s = 0; s <= largestSum(); ++s) {
        number = static_cast<std::uint16_t>(number + (core.totalisticRule[s] - '0') * weight);
        weight = static_cast<std::uint16_t>(weight * k);
    }
    return number;
}

void ruleFromWolfram(std::uint16_t value)
{
    for (int e = 0; e < variant().entries; ++e) {
        core.ruleTable[e] = static_cast<char>('0' + value % 2);
        value = static_cast<std::uint16_t>(value / 2);
    }
}

std::uint32_t wolframNumber()
{
    std::uint32_t number = 0;
    const int entries = variant().entries < 32 ? variant().entries : 32;
    for (int e = 0; e < entries; ++e)
        number |= static_cast<std::uint32_t>(core.ruleTable[e] - '0') << e;
    return number;
}
