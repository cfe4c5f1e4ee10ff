#include "tables.h"

#include <cstring>

#include "variant.h"

CoreTables core;

void resetCoreTables()
{
    core = CoreTables{};
    const VariantParams& v = variant();
    std::memset(core.ruleTable, '0', static_cast<size_t>(v.entries));
    std::memset(core.totalisticRule, '0', static_cast<size_t>(v.totalisticDigits));
    std::memset(core.ruleMarks, BlankMark, sizeof core.ruleMarks);
}
