// The n-block bar charts (digit keys of the probability menu): the estimate of order
// n iterated from the uniform distribution, one bar row per generation, until it
// settles, a state dies out (order 1), maxGenerations is reached or a key is pressed.
// The final first-cell marginal (and in the two-state programs the marginal of the
// first two cells) is printed in the panel and plotted in the probability frame.
#pragma once

#include "blocks.h"
#include "core/variant.h"

// One generation of the estimate of order plan.n: Q from P, order 1 scaled back to a
// distribution when its sum drifts. Returns the change the chart tests: the sum of the
// squared differences at order 1, of the absolute differences above it.
double blockEstimateStep(const BlockMapPlan& plan, const BlockDistribution& P, BlockDistribution& Q);
// Whether the chart ends after the generation that gave P with that change: order 1
// when one of states 0..testedStates-1 is at or below 0.001 or the change is not above
// 1e-7, higher orders when the change is at most 0.0001.
bool blockEstimateSettled(int n, const BlockDistribution& P, double change, int testedStates);

// The program's orders (5 or 6) and its y0, scale and generation limit.
const BlockChartLayout& blockChartLayout();

void blockChart(int n, int y0, int scale, int maxGenerations);
// blockChart with the program's y0, scale and generation limit (digit key n).
void blockChartKey(int n);
