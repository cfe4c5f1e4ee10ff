// The a priori estimate (key a): from the rule alone, the fraction of neighbourhoods
// sent to each state and the fraction whose new state copies each cell of the
// neighbourhood (a pattern moving left, standing still or moving right), printed in
// the panel and plotted as a distribution.
#pragma once

#include <vector>

#include "core/step.h"

// From the rule alone: state[s], the fraction of neighbourhoods sent to state s, and
// shift[j], the fraction whose new state equals cell j (0 = leftmost); each a count
// times 1 / (the number of neighbourhoods).
struct APriori {
    std::vector<double> state;
    std::vector<double> shift;
};
APriori aPriori(const StepRule& rule);

// Key a: the program's estimate in the panel and on the plot.
void aPrioriEstimate(int colour);
