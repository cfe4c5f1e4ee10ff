/*
 * Draws the top of the screen from core.ruleTable and the program's sheet: index rows, rule,
 * totalistic number and menu. The cursor ends at the start of the menu.
 */
#include "rule_header.h"

#include "console/console.h"
#include "core/number_display.h"
#include "core/tables.h"
#include "core/totalistic.h"
#include "core/variant.h"

// Row j spells cell j (0 the leftmost) of every neighbourhood in index order.
static void drawIndexRows(const VariantParams& v)
{
    for (int j = 0; j < v.n; ++j) {
        // The six blanks match the width of "Rule: ", so each neighbourhood stands above its own
        // entry.
        char row[6 + MaxEntries + 1] = "      ";
        int weight = 1;
        // The weight is k to the power of the cells right of j. With n = 3, k = 2 and e = 5 the
        // weights 4, 2, 1 give 1, 0, 1 down the column.
        for (int t = j + 1; t < v.n; ++t)
            weight *= v.k;
        for (int e = 0; e < v.entries; ++e)
            row[6 + e] = static_cast<char>('0' + (e / weight) % v.k);
        row[6 + v.entries] = '\0';
        putStringAt(j, 0, row);
    }
}

// Where the rule is totalistic, its number; the place is blanked first.
static void showTotalisticNumber(const TotalisticNumberSheet& place, bool totalistic)
{
    if (place.inRuleNumberDisplay) {
        if (totalistic)
            showRuleNumber(totalisticNumber());
        return;
    }
    putStringAt(place.row, place.column, place.blank);
    setCursor(place.row, place.column);
    if (totalistic)
        printText(place.format, totalisticNumber());
}

void drawRuleHeader()
{
    const VariantParams& v = variant();
    drawIndexRows(v);
    putStringAt(v.ruleRow, 0, "Rule: ");
    for (int e = 0; e < v.entries; ++e)
        putCharTty(core.ruleTable[e], 1);
    const HeaderSheet& header = workbenchSheet().header;
    // refreshTotalistic is evaluated as an argument, so it has run before totalisticNumber is
    // asked for.
    showTotalisticNumber(header.totalisticNumber, refreshTotalistic());
    for (int i = 0; i < 3; ++i)
        putStringAt(v.menuRow + i, 0, header.menuLines[i]);
    setCursor(v.menuRow, 0);
}
