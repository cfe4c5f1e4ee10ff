// The running program's rule as the engines take it: built from core.ruleTable, or
// from core.totalisticRule where the program holds no complete rule. The screens pass
// it to the step and the analyses, so none of them reads the tables itself.
#pragma once

#include "step.h"

StepRule programStepRule();

// One generation of the program's line, core.cellLine.
void stepProgramLine(const StepRule& rule);
