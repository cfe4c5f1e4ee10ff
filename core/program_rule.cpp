/*
 * Chooses the complete or totalistic table for the step engine and advances core.cellLine with the
 * resulting rule.
 */
#include "program_rule.h"

#include "tables.h"
#include "variant.h"

StepRule programStepRule()
{
    const VariantParams& v = variant();
    if (v.entries > 0)
        return makeStepRule(v.k, v.r, core.ruleTable, false);
    return makeStepRule(v.k, v.r, core.totalisticRule, true);
}

void stepProgramLine(const StepRule& rule) { stepRing(rule, core.cellLine, LineCells); }
