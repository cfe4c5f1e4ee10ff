// The searches behind the listing keys of the de Bruijn menu: precursors of a uniform
// configuration, still configurations, cycles and gliders.
#pragma once

#include "core/step.h"
#include "marking.h"

// The search's words fit its target: precursors always; a period search when the
// shift is within the p r cells of either side of the word's middle.
bool searchFits(const Search& search, int r);

// The subdiagram a search selects under a complete rule: the diagram of the search's
// words over the rule's k states, each word marked by markSearchWords. Pure; the marks
// are made for one listing.
EdgeMarks searchMarks(const StepRule& rule, const Search& search);

// Periods offered by the running program (bench41 and bench22 stop short of 4).
int longestSearchPeriod();

// Marks the search's words under the program's rule, prunes and lists the paths in the
// text window, with the program's edges per line, separator and status texts. The
// listing's plan (planListing) is kept until the next search: the same search under the
// same rule prints it again without working it out.
void runSearch(const Search& search);
// Drops the kept listing: the next search works its listing out afresh, as the first
// search under a rule does (the benchmarks time searches so too).
void forgetListingPlan();
