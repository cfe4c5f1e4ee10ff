// Command r of the totalistic compact programs: the one-line editor of the
// totalistic digits on the "Rule: " row.
#pragma once

// Ends on carriage return or when the position passes the last digit.
void editTotalisticRule();
