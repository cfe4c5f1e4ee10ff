// The a priori estimate (key a): from the rule alone, the fraction of neighbourhoods
// sent to each state and the fraction whose new state copies each cell of the
// neighbourhood (a pattern moving left, standing still or moving right), printed in
// the panel and plotted as a distribution.
#pragma once

void aPrioriEstimate(int colour);
