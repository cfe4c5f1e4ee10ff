// Totalistic rules and rule numbers: the next state by the neighbourhood sum alone,
// numbered by their digits in base k; Wolfram numbers of two-state complete rules.
#pragma once

#include <cstdint>

// The largest neighbourhood sum, (k - 1) n.
int largestSum();
// The representative neighbourhood of sum s: the one with the largest index.
int representativeIndex(int sum);
// The sum of the cells of neighbourhood `index`.
int neighbourhoodSum(int index);

// core.totalisticRule from the representative entries; true when core.ruleTable is totalistic.
bool refreshTotalistic();
void expandTotalistic();
void totalisticFromNumber(std::uint16_t value);
// Sum of digit(s) k^s, modulo 65536.
std::uint16_t totalisticNumber();

void ruleFromWolfram(std::uint16_t value);
std::uint32_t wolframNumber();
