// The probability screen's text: where each program puts its panel (the rows that
// the analyses print into), its help lines and its lines-evolution strip, and the
// keyboard abort of the long computations.
#pragma once

#include "core/variant.h"

// The running program's ProbabilitySheet::layout.
const ProbabilityLayout& probabilityLayout();

// Blanks the panel rows, columns 0 to 40, with attribute 0.
void clearPanel();

// The help lines from (help row, 0). bench21 and bench22 clear the panel first; in
// bench41 and bench31 the menu does that.
void showHelp();

// Called by long computations after each point or bar row: when a key is waiting it
// is read (and discarded) and the answer is true, meaning stop now.
bool keyboardAbort();
