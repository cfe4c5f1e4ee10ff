// The commands that load the workbench programs' stored rules (storedRule, of the
// catalogue in the program's sheet).
#pragma once

#include "core/rule_commands.h"

// Shows m in the rule-number display and copies stored rule m into core.ruleTable.
void loadStoredRule(int m);
// Command #nn.
void commandStoredRule();
// Command D: one screen per stored rule, then text mode.
void showAllStoredRules();
