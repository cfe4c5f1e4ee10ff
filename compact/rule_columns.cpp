/*
 * Converts characters on the 32 rule columns into entries of core.ruleTable, for loading and for
 * editing. The width of a column follows from the table size, so one set of functions serves both
 * programs; columnValue screens each character before setRuleColumn splits its value into bits.
 */
#include "rule_columns.h"

#include "console/console.h"
#include "core/rule_editor.h"
#include "core/tables.h"
#include "core/variant.h"

constexpr int RuleColumns = 32;
constexpr int RuleStartColumn = 6;  // just after "Rule: "

int entriesPerColumn() { return variant().entries / RuleColumns; }

int columnValue(char character, bool lowerCase)
{
    int value = -1;
    if (character >= '0' && character <= '9')
        value = character - '0';
    else if (character >= 'A' && character <= 'F')
        value = character - 'A' + 10;
    else if (lowerCase && character >= 'a' && character <= 'f')
        value = character - 'a' + 10;
    // The limit is 16 with four entries per column and 2 with one, where a 7 is therefore refused;
    // a -1 from above passes through.
    return value < (1 << entriesPerColumn()) ? value : -1;
}

void setRuleColumn(int n, int value)
{
    const int width = entriesPerColumn();
    if (n < 0 || n >= RuleColumns)
        return;
    // Lowest bit first: 5 in column 2 of view23 sets entries 8 to 11 to 1, 0, 1, 0.
    for (int b = 0; b < width; ++b)
        core.ruleTable[width * n + b] = static_cast<char>('0' + ((value >> b) & 1));
}

void loadRuleColumns(const char* columns)
{
    for (int n = 0; n < RuleColumns; ++n) {
        const int value = columnValue(columns[n], false);
        if (value >= 0)
            setRuleColumn(n, value);
    }
}

static void editHexadecimalRule()
{
    const int row = variant().ruleRow;
    int n = 0;
    for (;;) {
        setCursor(row, RuleStartColumn + n);
        const KeyCode key = readKey();
        if (key == KeyReturn)
            return;
        if (key == KeyBackspace || key == KeyLeft) {
            // Adding 31 instead of subtracting 1 keeps the remainder non-negative, so column 0
            // wraps to 31.
            n = (n + RuleColumns - 1) % RuleColumns;
            continue;
        }
        if (key == ' ' || key == KeyRight) {
            n = (n + 1) % RuleColumns;
            continue;
        }
        const int value = columnValue(static_cast<char>(key), true);
        if (value < 0)
            continue;
        setRuleColumn(n, value);
        putCharAttr(key, 3);  // as typed: a lower-case letter stays so until the next redraw
        n = (n + 1) % RuleColumns;
    }
}

void editCompleteRule()
{
    showingScreen(HelpScreen::RuleEditor);
    if (entriesPerColumn() > 1)
        editHexadecimalRule();
    else
        editRule();
}
