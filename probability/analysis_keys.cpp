/*
 * Fixes the arguments behind each menu key, so every command is a function without parameters. The
 * digit keys share one helper that prepares the panel; the others call their graph routine
 * directly.
 */
#include "analysis_keys.h"

#include "block_chart.h"
#include "graphs.h"
#include "plot_frames.h"
#include "panel.h"
#include "self_consistent.h"

// The panel is cleared before blockChartKey checks the order, so a digit above the program's
// highest order still empties the panel but draws no chart.
static void chartInPanel(int n)
{
    clearPanel();
    blockChartKey(n);
}

void blockChart1() { chartInPanel(1); }
void blockChart2() { chartInPanel(2); }
void blockChart3() { chartInPanel(3); }
void blockChart4() { chartInPanel(4); }
void blockChart5() { chartInPanel(5); }
void blockChart6() { chartInPanel(6); }

// The second argument picks the map, 0 to 3; the section commands below pass BandMode in its
// place.
void stateChangeMap0() { crossSections(40, 0, 4); }
void stateChangeMap1() { crossSections(40, 1, 4); }
void stateChangeMap2() { crossSections(40, 2, 4); }
void stateChangeMap3() { crossSections(40, 3, 4); }
void tetrahedronBands() { tetrahedronGraph(12, BandMode); }
void quarterSections() { crossSections(72, BandMode, 4); }
void midSections() { crossSections(72, BandMode, 8); }
void coarseQuarterSections() { crossSections(42, BandMode, 4); }
void coarseMidSections() { crossSections(42, BandMode, 8); }

void triangleBands() { triangleGraph(100); }
void stereoBands() { stereoGraph(50); }
void pairBands() { pairGraph(100); }

void selfConsistent1() { selfConsistentKey(1); }
void selfConsistent2() { selfConsistentKey(2); }
void selfConsistent3() { selfConsistentKey(3); }
void selfConsistent4() { selfConsistentKey(4); }
void selfConsistent5() { selfConsistentKey(5); }
void iteratedTwice() { plotIteratedCurve(SquareSize, 2); }
void iteratedThrice() { plotIteratedCurve(SquareSize, 3); }
