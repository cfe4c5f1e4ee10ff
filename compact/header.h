// The rule header of the compact programs: the column headings (two-state programs)
// or the sum header (totalistic programs), the "Rule: " row and the menu.
#pragma once

// Draws the header and leaves the cursor at the start of the first menu row. In the
// two-state programs it refreshes core.totalisticRule and shows the totalistic number
// after the rule exactly when the complete rule is totalistic.
void drawCompactHeader();

// Six blanks and one character per neighbourhood sum: the digit v over the sum of a
// uniform neighbourhood of state v, '.' elsewhere ("      0......1" in view23).
// Writes it, NUL-terminated, into `out` (room for 6 + 22 + 1 characters).
void sumHeaderText(char* out);

// The rule-number display: four blanks over it.
void blankRuleNumber();
