// Command r of the workbench programs: the rule editor on the "Rule: " row.
#pragma once

void editRule();
