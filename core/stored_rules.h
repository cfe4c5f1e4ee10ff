// The workbench catalogues of stored rules and the commands that load them.
#pragma once

// Stored rule m (1-based) of the running workbench program, or nullptr.
const char* storedRule(int m);
// Shows m in the rule-number display and copies stored rule m into RuleTable.
void loadStoredRule(int m);
// 0 gives 1, anything above the catalogue's size gives its last rule.
int clampStoredRuleNumber(unsigned number);
// Command #nn.
void commandStoredRule();
