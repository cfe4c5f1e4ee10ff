// The workbench catalogues of stored rules and the commands that load them.
#pragma once

// Stored rule m (1-based) of the running workbench program, or nullptr.
const char* storedRule(int m);
// Shows m in the rule-number display and copies stored rule m into RuleTable.
void loadStoredRule(int m);
// Command #nn.
void commandStoredRule();
// Command D: one screen per stored rule, then text mode.
void showAllStoredRules();
