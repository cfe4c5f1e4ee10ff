// The rule header of the workbench programs: the neighbourhood index rows, the
// "Rule: " row with the complete rule under them, the totalistic number when the
// rule is totalistic, and the menu lines.
#pragma once

void drawRuleHeader();
