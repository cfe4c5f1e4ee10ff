/*
 * Turns the digits read by readStateKeys into rule-table indices; setEntry ignores an index
 * outside the running program's table, so the commands do no range checks.
 */
#include "entry_setters.h"

#include "core/rule_commands.h"
#include "core/tables.h"
#include "core/variant.h"

namespace {

void setEntry(int e, int state)
{
    if (e >= 0 && e < variant().entries)
        core.ruleTable[e] = static_cast<char>('0' + state);
}

}  // namespace

void compactSetOneEntry(int takes)
{
    int s[3];
    if (readStateKeys(3, s))
        setEntry(4 * s[0] + 2 * s[1] + s[2], s[takes]);
}

void compactSetB()
{
    int s[2];
    if (!readStateKeys(2, s))
        return;
    // With stride 16, keys 1 0 set entries 2, 18 and 34 to 1.
    const int stride = variant().ruleCommands.stride;
    for (int j = 0; j < 3; ++j)
        setEntry(2 * s[0] + s[1] + j * stride, s[0]);
}

void compactSetE()
{
    int s[2];
    if (!readStateKeys(2, s))
        return;
    for (int j = 0; j < 3; ++j)
        setEntry(4 * s[0] + 2 * s[1] + j, s[1]);
}
