// Command r: the rule editor on the "Rule: " row. bench41 and bench31 also protect
// and free entries (core.ruleMarks) and keep the position for the whole run; bench21 and
// bench22 start at entry 0 on every opening.
#pragma once

#include "console/console.h"

void editRule();

// Where a movement key takes the editor from entry p: space and right arrow one to
// the right, backspace and left arrow one to the left, both wrapping round the
// rule; tab (programs with marks only) to the first entry of the next block of k^2
// entries, from the last block back to 0. Any other key leaves p.
int moveRuleCursor(KeyCode key, int p);

// Writes the rule digits on the "Rule: " row (from column 6) in the colours of their
// marks: cyan for free entries, brown for protected ones.
void drawRuleInMarkColours();
