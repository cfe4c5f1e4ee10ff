// The searches behind the listing keys of the de Bruijn menu: precursors of a uniform
// configuration, still configurations, cycles and gliders.
#pragma once

#include "marking.h"

// Periods offered by the running program (bench41 and bench22 stop short of 4).
int longestSearchPeriod();

// Marks the search's words under the current rule, prunes and lists the paths in the
// text window, with the program's edges per line, separator and status texts. The
// marks are allocated for this listing only.
void runSearch(const Search& search);
