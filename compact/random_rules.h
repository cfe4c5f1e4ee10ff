// Random rules and lines of the totalistic compact programs, and their unit line. Random digits come from the generator's 15-bit values, least significant
// digit first.
#pragma once

// x, totalistic programs: a fresh value for every fourth digit.
void randomTotalisticRule();
// y, totalistic programs: a fresh value for every fourth cell.
void randomLineByFours();
// u, totalistic programs: all cells 0 but 80, 160 and 240, which are 1, 2, 3
// (four states) or 1, 2, 1 (three states).
void totalisticUnitLine();
