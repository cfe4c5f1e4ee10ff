// In the sanitizer build the parts of the tables that the selected program does not
// use are poisoned: an index past its entries stops the program even inside the array.
#include <gtest/gtest.h>

#include "core/tables.h"
#include "core/variant.h"

#if defined(__SANITIZE_ADDRESS__)
TEST(RobustTables, AnIndexPastTheProgramsEntriesStopsTheProgram)
{
    selectVariant(ProgramId::Bench31);  // 27 entries, 7 totalistic digits
    resetCoreTables();
    volatile char* rule = core.ruleTable;
    volatile char* marks = core.ruleMarks;
    rule[26] = '2';
    EXPECT_EQ(rule[27], '\0');  // the terminating NUL is part of the rule
    EXPECT_DEATH(rule[28] = '1', "use-after-poison");
    EXPECT_DEATH(marks[27] = '+', "use-after-poison");
    EXPECT_DEATH(core.ruleStack[10][30] = '1', "use-after-poison");
    EXPECT_DEATH(core.totalisticRule[8] = '1', "use-after-poison");
    // A program without a complete rule: its whole rule table is the NUL.
    selectVariant(ProgramId::View43);
    resetCoreTables();
    core.totalisticRule[21] = '3';
    EXPECT_DEATH(rule[1] = '1', "use-after-poison");
}
#endif
