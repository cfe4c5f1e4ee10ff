#include "tables.h"

#include <cstring>

#include "variant.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

CoreTables core;

#if defined(__SANITIZE_ADDRESS__)
// The tables are sized for the largest program; the part of the rule, marks, stack and
// totalistic tables that the selected program does not use is poisoned in the
// sanitizer build, so that an index past its entries or digits stops the program
// there, even where it stays inside the array.
static void unpoisonTables() { ASAN_UNPOISON_MEMORY_REGION(&core, sizeof core); }

// Poisons the elements of `table` from index `used` to its end.
template <typename T, size_t N>
static void poisonFrom(T (&table)[N], int used)
{
    ASAN_POISON_MEMORY_REGION(table + used, (N - static_cast<size_t>(used)) * sizeof(T));
}

static void poisonUnusedTails()
{
    const VariantParams& v = variant();
    // The step table is left whole: it is working storage that the step fills and reads
    // from the rule, not a table that keys index.
    poisonFrom(core.ruleTable, v.entries + 1);  // the digits and their NUL
    poisonFrom(core.totalisticRule, v.totalisticDigits + 1);
    poisonFrom(core.ruleMarks, v.entries);
    for (auto& slot : core.ruleStack)
        poisonFrom(slot, v.entries);
}
#else
static void unpoisonTables() {}
static void poisonUnusedTails() {}
#endif

void resetCoreTables()
{
    unpoisonTables();
    core = CoreTables{};
    const VariantParams& v = variant();
    std::memset(core.ruleTable, '0', static_cast<size_t>(v.entries));
    std::memset(core.totalisticRule, '0', static_cast<size_t>(v.totalisticDigits));
    std::memset(core.ruleMarks, BlankMark, sizeof core.ruleMarks);
    poisonUnusedTails();
}
