// The probability menu's commands for the bar charts, the graphs and the
// self-consistent curves, with the arguments each key passes.
#pragma once

// Digit keys: clearPanel, then the n-block chart of order n.
void blockChart1();
void blockChart2();
void blockChart3();
void blockChart4();
void blockChart5();
void blockChart6();

// bench41: state-change maps (p, q, r, s), displacement bands (t, u, v, U, V).
void stateChangeMap0();
void stateChangeMap1();
void stateChangeMap2();
void stateChangeMap3();
void tetrahedronBands();
void quarterSections();
void midSections();
void coarseQuarterSections();
void coarseMidSections();

// bench31: t and s; bench21, bench22: t.
void triangleBands();
void stereoBands();
void pairBands();

// bench21, bench22: x, y, z, w, v (g = 1 .. 5) and i, j (the x map twice, three times).
void selfConsistent1();
void selfConsistent2();
void selfConsistent3();
void selfConsistent4();
void selfConsistent5();
void iteratedTwice();
void iteratedThrice();
