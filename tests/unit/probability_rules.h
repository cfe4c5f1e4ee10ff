// Rules for the probability tests, written as the next state of a neighbourhood.
#pragma once

#include <functional>
#include <vector>

#include "core/evolution.h"
#include "core/program_rule.h"
#include "core/tables.h"
#include "core/variant.h"

// cells[0] is the leftmost cell of the neighbourhood.
using CellRule = std::function<int(const std::vector<int>& cells)>;

// Selects the program, fresh tables, the rule written into RuleTable and StepTable.
inline void useRule(ProgramId program, const CellRule& rule)
{
    selectVariant(program);
    resetCoreTables();
    const VariantParams& v = variant();
    for (int index = 0; index < v.entries; ++index) {
        std::vector<int> cells(static_cast<size_t>(v.n));
        for (int j = v.n - 1, rest = index; j >= 0; --j, rest /= v.k)
            cells[static_cast<size_t>(j)] = rest % v.k;
        core.ruleTable[index] = static_cast<char>('0' + rule(cells));
    }
    buildStepTable();
}

inline int centreCell(const std::vector<int>& c) { return c[c.size() / 2]; }
inline int rightCell(const std::vector<int>& c) { return c.back(); }
inline int allZero(const std::vector<int>&) { return 0; }
inline int allOne(const std::vector<int>&) { return 1; }
