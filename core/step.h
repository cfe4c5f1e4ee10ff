// The evolution engine: one generation of the 320-cell ring.
#pragma once

// StepTable from RuleTable (or, where only a totalistic rule is held, the numeric
// totalistic digits). Every caller that steps the line calls it first.
void buildStepTable();

// The line becomes its next generation; cells outside 0..k-1 read as 0.
void stepLine();
