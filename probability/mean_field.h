// The mean-field image: what the rule does, one step on, to a distribution of
// independent cells. Used by the graphs and the one-block chart.
#pragma once

#include "core/tables.h"
#include "plot_frames.h"

// T[s][n] = 1.0 where the rule sends neighbourhood n to state s, else 0.0.
struct ImageIndicator {
    double t[4][MaxEntries];
};

extern ImageIndicator imageIndicator;

// From the current rule: all entries 0.0, then 1.0 added at [rule(n)][n] for every n.
// Every graph command that uses the image rebuilds it first.
void buildImageIndicator();

// The probability that a cell is in state s after one step, when every cell of its
// neighbourhood is independently in state t with probability p[t]: the sum, over the
// neighbourhoods in index order, of T[s][n] times the product of the cells'
// probabilities (taken leftmost cell first).
double meanFieldImage(int s, const ProbabilityVector& p);

// The sum over the states of (meanFieldImage(s, p) - p[s]) squared.
double meanFieldDisplacement(const ProbabilityVector& p);

// The state of cell `position` (0 = leftmost) of neighbourhood `index`.
int neighbourhoodCell(int index, int position);
