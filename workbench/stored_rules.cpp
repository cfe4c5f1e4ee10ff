/*
 * Copies catalogue rules into core.ruleTable, singly or as a series.
 */
#include "stored_rules.h"

#include "console/console.h"
#include "core/number_display.h"
#include "core/tables.h"
#include "core/variant.h"
#include "core/rule_commands.h"

#include <cstring>

void loadStoredRule(int m)
{
    const char* rule = storedRule(m);
    // Without such a rule, both the display and the current rule stay as they were.
    if (!rule)
        return;
    showRuleNumber(static_cast<unsigned>(m));
    std::memcpy(core.ruleTable, rule, static_cast<size_t>(variant().entries));
}

void commandStoredRule()
{
    // Shows the number of stored rules while the user types; loadStoredRule then replaces it.
    showRuleNumber(static_cast<unsigned>(variant().storedRules));
    loadStoredRule(clampStoredRuleNumber(readNumber()));
}

void showAllStoredRules() { showRuleSeries(1, variant().storedRules, loadStoredRule); }
