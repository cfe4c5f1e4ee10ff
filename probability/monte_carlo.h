// The sample commands: the 320-cell line is evolved with the real rule and the
// frequencies of its states (and, in the two-state programs, of adjacent pairs) are
// measured after each step: Monte Carlo estimates of what the mean-field and block
// estimates predict. Every command advances the shared line; none polls the keyboard.
#pragma once

#include <cstdint>

// States (k <= 4) counted over a ring of `length` cells; cells outside 0..k-1 count
// as state 0.
void countStates(const std::int16_t* cells, int length, int k, int (&count)[4]);
// Two-state rings: the `length` ordered pairs (cell i - 1, cell i), the pair (last,
// first) included; cells outside 0..1 count as 0.
void countPairs(const std::int16_t* cells, int length, int k, int (&count)[2][2]);
// Any k <= 4: the pair (a, b) counted at count[a k + b], k * k entries.
void countPairs(const std::int16_t* cells, int length, int k, int* count);

// bench41, bench31 (key m, after the menu's clearPanel): one step, then the state
// frequencies on the panel's last row.
void oneStepFrequencies();
// bench41, bench31 (keys g, G): n points of the evolving line's distribution. bench41
// plots the line before each step, bench31 after it.
void sampleEvolution(int n, int colour);
// bench21, bench22 (keys m, M): n steps, each plotted in the middle square as (state-1
// frequency, pair-11 frequency); the last frequencies are printed.
void sampleStatistics(int n, int colour);
// bench21, bench22 (keys g, G): n steps, each plotted in the right square as (density
// of 1 before, density after).
void returnMap(int n, int colour);
