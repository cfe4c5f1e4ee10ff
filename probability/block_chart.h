// The n-block bar charts (digit keys of the probability menu): the estimate of order
// n iterated from the uniform distribution, one bar row per generation, until it
// settles, a state dies out (order 1), maxGenerations is reached or a key is pressed.
// The final first-cell marginal (and in the two-state programs the marginal of the
// first two cells) is printed in the panel and plotted in the probability frame.
#pragma once

#include "core/variant.h"

// The program's orders (5 or 6) and its y0, scale and generation limit.
const BlockChartLayout& blockChartLayout();

void blockChart(int n, int y0, int scale, int maxGenerations);
// blockChart with the program's y0, scale and generation limit (digit key n).
void blockChartKey(int n);
