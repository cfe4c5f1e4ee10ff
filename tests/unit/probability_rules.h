// Rules for the probability tests, written as the next state of a neighbourhood.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/program_rule.h"
#include "core/step.h"
#include "core/tables.h"
#include "core/variant.h"

// cells[0] is the leftmost cell of the neighbourhood.
using CellRule = std::function<int(const std::vector<int>& cells)>;

// The digits of the rule on k states and radius r, in neighbourhood index order.
inline std::string ruleDigits(int k, int r, const CellRule& rule)
{
    const int n = 2 * r + 1;
    std::string digits;
    for (int index = 0; index < stepRuleEntries(k, r, false); ++index) {
        std::vector<int> cells(static_cast<size_t>(n));
        for (int j = n - 1, rest = index; j >= 0; --j, rest /= k)
            cells[static_cast<size_t>(j)] = rest % k;
        digits += static_cast<char>('0' + rule(cells));
    }
    return digits;
}

// The rule for the states and radius of `program`, no program selected.
inline StepRule cellRule(ProgramId program, const CellRule& rule)
{
    const VariantParams& v = variants[static_cast<int>(program)];
    return makeStepRule(v.k, v.r, ruleDigits(v.k, v.r, rule).c_str(), false);
}

// Selects the program, fresh tables, the rule written into core.ruleTable; returns
// the program's rule as the engines take it.
inline StepRule useRule(ProgramId program, const CellRule& rule)
{
    selectVariant(program);
    resetCoreTables();
    const VariantParams& v = variant();
    const std::string digits = ruleDigits(v.k, v.r, rule);
    digits.copy(core.ruleTable, digits.size());
    return programStepRule();
}

inline int centreCell(const std::vector<int>& c) { return c[c.size() / 2]; }
inline int rightCell(const std::vector<int>& c) { return c.back(); }
inline int allZero(const std::vector<int>&) { return 0; }
inline int allOne(const std::vector<int>&) { return 1; }
