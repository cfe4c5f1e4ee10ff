#include "random_rules.h"

#include <cstdint>

#include "console/console.h"
#include "core/line.h"
#include "core/tables.h"
#include "core/variant.h"

namespace {

// Digits 0..k-1 for positions 0..count-1; a fresh value is drawn at every position
// whose bits under `drawMask` are all clear.
template <typename Store>
void randomDigits(int count, int k, int drawMask, Store store)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        if ((i & drawMask) == 0)
            value = nextRandom();
        store(i, value % k);
        value /= k;
    }
}

constexpr int TotalisticDrawMask = 3;  // every fourth digit or cell

}  // namespace

void randomTotalisticRule()
{
    const VariantParams& v = variant();
    randomDigits(v.totalisticDigits, v.k, TotalisticDrawMask,
                 [](int s, int digit) { core.totalisticRule[s] = static_cast<char>('0' + digit); });
}

void randomLineByFours()
{
    randomDigits(LineCells, variant().k, TotalisticDrawMask,
                 [](int i, int state) { core.cellLine[i] = static_cast<std::int16_t>(state); });
}

void totalisticUnitLine()
{
    static const int cells[3] = {80, 160, 240};
    const int* states = variant().ruleCommands.unitLineStates;
    zeroLine();
    for (int i = 0; i < 3; ++i)
        core.cellLine[cells[i]] = static_cast<std::int16_t>(states[i]);
}
