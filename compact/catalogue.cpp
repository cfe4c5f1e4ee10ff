/*
 * Loads numbered stored rules into the core tables. The single-rule command and the series both go
 * through loadCompactRule, which shows the number before copyCompactRule picks the destination
 * table.
 */
#include "catalogue.h"

#include <cstring>

#include "console/console.h"
#include "core/number_display.h"
#include "core/rule_commands.h"
#include "core/tables.h"
#include "core/variant.h"
#include "rule_columns.h"

int compactRuleWidth() { return variant().catalogue.width; }

int compactCatalogueLength()
{
    int length = 0;
    for (int m = 1; m <= variant().storedRules; ++m)
        length += static_cast<int>(std::strlen(storedRule(m)));
    return length;
}

const char* compactStoredRule(int m) { return storedRule(m); }

void copyCompactRule(int m)
{
    const char* rule = compactStoredRule(m);
    if (!rule)
        return;
    // A variant with zero entries has no table per neighbourhood; its digits are copied unchanged.
    if (variant().entries > 0) {
        loadRuleColumns(rule);
    } else {
        const int width = compactRuleWidth();
        std::memcpy(core.totalisticRule, rule, static_cast<size_t>(width));
        // The terminator lands at index width, so totalisticRule needs width + 1 characters.
        core.totalisticRule[width] = '\0';
    }
}

void loadCompactRule(int m)
{
    showRuleNumber(static_cast<unsigned>(m));
    copyCompactRule(m);
}

void commandCompactStoredRule()
{
    showRuleNumber(static_cast<unsigned>(variant().storedRules));
    // Clamping comes before loading, so the number finally displayed is the one loaded, not the
    // one typed.
    loadCompactRule(clampStoredRuleNumber(readNumber()));
}

void showAllCompactRules() { showRuleSeries(1, variant().storedRules, loadCompactRule); }
