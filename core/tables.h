// The program's tables, owned for the whole run: the complete rule in digits, the
// totalistic rule, the line, the marks,
// the rule stack and the editor positions. Sized for the largest program.
#pragma once

#include <cstdint>

constexpr int LineCells = 320;
constexpr int MaxEntries = 128;
constexpr int MaxTotalisticDigits = 22;
constexpr int RuleStackSlots = 10;
constexpr char BlankMark = ' ';
constexpr char ProtectedMark = '+';

struct CoreTables {
    char ruleTable[MaxEntries + 1] = {};                // ASCII digits, NUL-terminated
    char totalisticRule[MaxTotalisticDigits + 1] = {};  // ASCII digits, NUL-terminated
    std::int16_t cellLine[LineCells] = {};
    char ruleMarks[MaxEntries] = {};
    char ruleStack[RuleStackSlots + 1][MaxEntries] = {};  // slots 1..10
    int stackDepth = 0;
    int ruleEditorPosition = 0;
    int gridRow = 0;
    int gridColumn = 20;
    char elementaryA[8] = {};
    char elementaryB[8] = {};
};

extern CoreTables core;

// Fresh tables for the selected program: all rule digits '0', marks blank, line 0.
void resetCoreTables();

// The state of cell i as the evolution reads it: the undetermined state (and anything
// else outside 0..k-1) reads as 0.
inline int cellState(int value, int k) { return static_cast<unsigned>(value) < static_cast<unsigned>(k) ? value : 0; }
