// Totalistic rules and rule numbers: the next state by the neighbourhood sum alone,
// numbered by their digits in base k; Wolfram numbers of two-state complete rules.
#pragma once

#include <cstdint>

// Pure forms, for any k states and n = 2r + 1 cells: every table is an argument, and
// digits are ASCII ('0' + state).
// The sum of the cells of neighbourhood `index`.
int neighbourhoodSum(int k, int n, int index);
// The representative neighbourhood of sum s: the one with the largest index.
int representativeIndex(int k, int n, int sum);
// The complete rule (k^n digits) of the totalistic `digits` ((k - 1) n + 1 of them).
void expandTotalistic(int k, int n, const char* digits, char* rule);
// `count` digits of `value` in base k, lowest first; what is left of the value beyond
// them is dropped.
void digitsFromNumber(std::uint64_t value, int k, int count, char* digits);
// The sum of digit(i) k^i over `count` digits, modulo 2^64.
std::uint64_t numberFromDigits(const char* digits, int k, int count);

// The running program's forms, on core.ruleTable and core.totalisticRule.
// The largest neighbourhood sum, (k - 1) n.
int largestSum();
int representativeIndex(int sum);
int neighbourhoodSum(int index);

// core.totalisticRule from the representative entries; true when core.ruleTable is totalistic.
bool refreshTotalistic();
void expandTotalistic();
void totalisticFromNumber(std::uint16_t value);
// Sum of digit(s) k^s, modulo 65536.
std::uint16_t totalisticNumber();

void ruleFromWolfram(std::uint16_t value);
std::uint32_t wolframNumber();
