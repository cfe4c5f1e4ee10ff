// The complete rule of view23 packed four entries to a hexadecimal digit, view22's
// binary columns, and the stored catalogues of the six compact programs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "compact/catalogue.h"
#include "compact/rule_columns.h"
#include "console/screen.h"
#include "core/evolution.h"
#include "core/tables.h"
#include "core/variant.h"

namespace {

// The selection is global state: variant(), and through it ruleTable(), follows the program chosen
// last, so each test calls this before touching the tables.
void use(ProgramId id)
{
    selectVariant(id);
    resetCoreTables();
}

// What writeCompactRule shows on the graphics screen's top row.
std::string shownRule()
{
    // Mode 4 is needed because the text is read back from gridChar, and the cursor must be at (0,
    // 0) for the rule to start in the first cell.
    setVideoMode(4);
    setCursor(0, 0);
    writeCompactRule();
    std::string text;
    // The count is fixed at 32, the rule width of view23, so a narrower program's rule would come
    // back with the cells after it.
    for (int c = 0; c < 32; ++c)
        text += static_cast<char>(screen.gridChar[0][c]);
    return text;
}

// The length comes from the selected program's entry count, so the table needs no terminator.
std::string ruleTable() { return std::string(core.ruleTable, static_cast<size_t>(variant().entries)); }

}  // namespace

TEST(CompactColumns, DigitBitsGoToTheFourEntriesOfTheirColumn)
{
    use(ProgramId::View23);
    struct Case {
        char digit;
        const char* entries;  // entries 4n .. 4n+3 for column n
    };
    // The lowest bit goes to the first entry: '8' is binary 1000 and gives "0001", while '1' gives
    // "1000".
    const Case cases[] = {{'F', "1111"}, {'8', "0001"}, {'1', "1000"}, {'6', "0110"}, {'0', "0000"}};
    for (const Case& c : cases) {
        // Refilling with ones before each case means that zero bits must really be written, and
        // that a write into a neighbouring column shows.
        std::memset(core.ruleTable, '1', 128);
        // Column 5 covers entries 20 to 23, since 4 * 5 = 20.
        setRuleColumn(5, columnValue(c.digit, false));
        EXPECT_EQ(ruleTable().substr(20, 4), c.entries) << c.digit;
        EXPECT_EQ(ruleTable().substr(16, 4), "1111") << "the column before is untouched";
        EXPECT_EQ(ruleTable().substr(24, 4), "1111") << "the column after is untouched";
    }
    std::memset(core.ruleTable, '1', 128);
    EXPECT_EQ(shownRule(), std::string(32, 'F'));
}

TEST(CompactColumns, WhichCharactersCountAsDigits)
{
    use(ProgramId::View23);
    EXPECT_EQ(columnValue('a', true), 10) << "the editor takes lower case";
    EXPECT_EQ(columnValue('a', false), -1) << "the catalogue loader does not";
    EXPECT_EQ(columnValue('f', true), 15);
    EXPECT_EQ(columnValue('G', true), -1);
    // '/' is the character just before '0', so this tests the lower edge of the digit range as 'G'
    // does the upper edge after 'F'.
    EXPECT_EQ(columnValue('/', true), -1);
    // The same function now judges by view22's binary digits, so '2' and 'A' are refused even with
    // the editor's flag.
    use(ProgramId::View22);
    EXPECT_EQ(columnValue('1', false), 1);
    EXPECT_EQ(columnValue('2', true), -1);
    EXPECT_EQ(columnValue('A', true), -1);
}

TEST(CompactColumns, LoaderLeavesColumnsOfNonDigitsUnchanged)
{
    use(ProgramId::View23);
    std::memset(core.ruleTable, '1', 128);
    // 'G' stands in column 1 and 'z' in column 30, hence the checks at entries 4 and 120.
    loadRuleColumns("0G0000000000000000000000000000z8");
    EXPECT_EQ(ruleTable().substr(0, 4), "0000");
    EXPECT_EQ(ruleTable().substr(4, 4), "1111") << "G is no hexadecimal digit";
    EXPECT_EQ(ruleTable().substr(120, 4), "1111") << "z is no hexadecimal digit";
    EXPECT_EQ(ruleTable().substr(124, 4), "0001");
    // The two skipped columns still hold four ones, which show as 'F'.
    EXPECT_EQ(shownRule(), "0F0000000000000000000000000000F8");
}

TEST(CompactCatalogues, HoldTheirCountOfRulesInTheProgramsDigits)
{
    const ProgramId compact[] = {ProgramId::View23, ProgramId::View22, ProgramId::View42,
                                 ProgramId::View43, ProgramId::View33, ProgramId::View32};
    // The widths and digits run parallel to the list of programs; index p ties them together.
    const int widths[] = {32, 32, 16, 22, 15, 11};
    const char* const digits[] = {"0123456789ABCDEF", "01", "0123", "0123", "012", "012"};
    for (int p = 0; p < 6; ++p) {
        use(compact[p]);
        const VariantParams& v = variant();
        EXPECT_EQ(compactRuleWidth(), widths[p]) << v.name;
        // Rules times width leaves no room for separators, so below each rule is read by pointer
        // and width.
        EXPECT_EQ(compactCatalogueLength(), v.storedRules * widths[p]) << v.name;
        for (int m = 1; m <= v.storedRules; ++m) {
            const std::string rule(compactStoredRule(m), static_cast<size_t>(widths[p]));
            EXPECT_EQ(rule.find_first_not_of(digits[p]), std::string::npos) << v.name << " rule " << m;
        }
        // Rules are numbered from 1, and a number beyond either end gives null.
        EXPECT_EQ(compactStoredRule(0), nullptr);
        EXPECT_EQ(compactStoredRule(v.storedRules + 1), nullptr);
    }
}

TEST(CompactCatalogues, View23RulesShowAsTheirOwnText)
{
    use(ProgramId::View23);
    for (int m = 1; m <= 14; ++m) {
        copyCompactRule(m);
        EXPECT_EQ(shownRule(), std::string(compactStoredRule(m), 32)) << "rule " << m;
    }
    // Rule 7 is made of 0 and 1 only: a '1' column sets entry 4n alone.
    copyCompactRule(7);
    // The round trip above would also pass if loading and showing reversed the bits alike;
    // comparing the table itself with the text rules that out.
    const std::string text(compactStoredRule(7), 32);
    for (int n = 0; n < 32; ++n)
        EXPECT_EQ(ruleTable().substr(4 * n, 4), text[n] == '1' ? "1000" : "0000") << "column " << n;
}

TEST(CompactCatalogues, ContentsAndRepeats)
{
    use(ProgramId::View22);
    copyCompactRule(6);
    // A copy is kept because loading rule 7 overwrites the same table.
    const std::string six = ruleTable();
    copyCompactRule(7);
    const std::string seven = ruleTable();
    for (int e = 0; e < 32; ++e)
        EXPECT_EQ(six[e] == seven[e], e != 29) << "view22 rules 6 and 7 differ in entry 29 alone; entry " << e;

    struct Same {
        ProgramId id;
        int a, b;
    };
    const Same repeats[] = {{ProgramId::View42, 7, 28},
                            {ProgramId::View42, 36, 60},
                            {ProgramId::View42, 56, 59},
                            {ProgramId::View43, 10, 11}};
    for (const Same& s : repeats) {
        use(s.id);
        // The width depends on the selected program, so it is read after use().
        const size_t width = static_cast<size_t>(compactRuleWidth());
        EXPECT_EQ(std::string(compactStoredRule(s.a), width), std::string(compactStoredRule(s.b), width))
            << variant().name << " rules " << s.a << " and " << s.b;
    }
    use(ProgramId::View42);
    copyCompactRule(90);
    // These digits land in totalisticRule, not ruleTable, and the string comparison also requires
    // the text to end right after them.
    EXPECT_STREQ(core.totalisticRule, "2332212222200001");
    use(ProgramId::View32);
    copyCompactRule(17);
    EXPECT_STREQ(core.totalisticRule, "21000221212");
}
