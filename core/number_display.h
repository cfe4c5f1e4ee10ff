// The number displays of the text screen: the rule-number display (stored-rule
// number, stack depth, totalistic number) and, in bench21 and bench22, the second
// display below it (Wolfram number).
#pragma once

// Formats `value` at (row, column) by teletype and puts the cursor back there.
void showNumberAt(int row, int column, const char* format, unsigned value);
// The rule-number display in the program's format ("%5u" or "%3d").
void showRuleNumber(unsigned value);
// bench21, bench22: the second display, "%3d" at row 2, column 40.
void showSecondNumber(unsigned value);
// Five blanks over the display (bench21, bench22: over both displays).
void clearNumberDisplay();
