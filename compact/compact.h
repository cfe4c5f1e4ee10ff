// The compact programs (view23, view22, view42, view43, view33, view32): start-up,
// the start screen and the command loop on the text screen. Two families share it:
// view23 and view22 hold a complete two-state rule, the others a totalistic rule only.
#pragma once

// From the start screen to the end of the program (q, or n at the evolution prompt);
// the screen is left in text mode.
void runCompact();
