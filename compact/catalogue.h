// The stored rules of the compact programs (the catalogue of the program's sheet) and
// the commands that load them (#nn and D).
#pragma once

// Characters per stored rule of the running program (32 for view23 and view22, the
// totalistic digits for the others).
int compactRuleWidth();
// Characters in the running program's catalogue: its rules times its width.
int compactCatalogueLength();
// Stored rule m (1-based), or nullptr: storedRule.
const char* compactStoredRule(int m);

// Copies stored rule m into the rule: view23 four entries per hexadecimal character,
// view22 one entry per character, the totalistic programs into core.totalisticRule.
void copyCompactRule(int m);
// Shows m in the rule-number display, then copies stored rule m.
void loadCompactRule(int m);
// #nn: shows N, reads a number, clamps it to 1..N and loads that rule.
void commandCompactStoredRule();
// D (two-state programs): every stored rule in turn on a fresh random line, one
// evolution screen each; then text mode.
void showAllCompactRules();
