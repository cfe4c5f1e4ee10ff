// The totalistic commands of both families: $nn and the totalistic-rule editor.
#pragma once

void commandTotalisticDozen();  // $nn: twelve screens, then text mode
// Whether the workbench command T shows the totalistic number after the editor.
bool totalisticNumberAfterEditing();

// The totalistic-rule editor, as the running program places it (also the two-state
// compact programs' command t): draws the sum header and "rule: " with the digits of
// core.totalisticRule, then edits them until carriage return or a move past the last
// digit. It neither expands the rule nor touches the number displays; programs
// without a complete rule return at once.
void editTotalistic();
