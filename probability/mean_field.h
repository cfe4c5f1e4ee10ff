// The mean-field image: what the rule does, one step on, to a distribution of
// independent cells. Used by the graphs and the one-block chart. Pure calculation:
// the rule is an argument.
#pragma once

#include <vector>

#include "core/step.h"
#include "plot_frames.h"

// T[s][n] = 1.0 where the rule sends neighbourhood n to state s, else 0.0, for the
// k states and the `entries` = k^cells neighbourhoods of `cells` cells; `terms` lists,
// state by state and in index order within each, the neighbourhoods whose T is not
// 0.0, those of state s from firstTerm[s] to firstTerm[s + 1]. makeImageIndicator
// makes t and the lists together.
struct ImageIndicator {
    int k = 2;
    int cells = 3;
    int entries = 8;
    std::vector<double> t;  // t[s * entries + n]
    std::vector<int> terms;
    std::vector<int> firstTerm;  // k + 1 offsets into terms
    double at(int s, int n) const { return t[static_cast<std::size_t>(s * entries + n)]; }
};

// All entries 0.0, then 1.0 added at [rule(n)][n] for every n. Every graph command
// that uses the image builds it from the program's rule first.
ImageIndicator makeImageIndicator(const StepRule& rule);

// The probability that a cell is in state s after one step, when every cell of its
// neighbourhood is independently in state t with probability p[t]: the sum, over the
// neighbourhoods in index order, of T[s][n] times the product of the cells'
// probabilities (taken leftmost cell first); a zero T adds nothing.
double meanFieldImage(const ImageIndicator& image, int s, const ProbabilityVector& p);

// The sum over the states of (meanFieldImage(s, p) - p[s]) squared.
double meanFieldDisplacement(const ImageIndicator& image, const ProbabilityVector& p);

// The state of cell `position` (0 = leftmost) of neighbourhood `index` of `cells`
// cells over k states.
int neighbourhoodCell(int k, int cells, int index, int position);
