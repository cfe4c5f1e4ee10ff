#include "a_priori.h"

#include "console/console.h"
#include "core/evolution.h"
#include "core/program_rule.h"
#include "core/tables.h"
#include "core/variant.h"
#include "mean_field.h"
#include "panel.h"
#include "plot_frames.h"

namespace {

constexpr int MaxCells = 5;

struct APrioriTexts {
    bool clearsPanel;        // bench41 and bench31 leave that to the menu
    const char* stateLine;   // printed with the state and its fraction
    // The shift lines from the rightmost cell to the leftmost: a new state equal to
    // the right neighbour moves a pattern left.
    const char* shiftLines[MaxCells];
};

const APrioriTexts texts[] = {
    {false, "%2d    - %5.2f\n", {"left  - %5.2f\n", "still - %5.2f\n", "right - %5.2f\n"}},
    {false, "%1d    - %4.2f\n", {"left  - %4.2f\n", "still - %4.2f\n", "right - %4.2f\n"}},
    {true, "%2d    - %5.2f\n", {"left  - %5.2f\n", "still - %5.2f\n", "right - %5.2f\n"}},
    {true, "%2d    - %5.2f\n",
     {"lleft - %5.2f\n", "left  - %5.2f\n", "still - %5.2f\n", "right - %5.2f\n", "rright- %5.2f\n"}},
};

} // namespace

void aPrioriEstimate(int colour)
{
    const VariantParams& v = variant();
    const APrioriTexts& text = texts[workbenchRow()];
    if (text.clearsPanel)
        clearPanel();
    setCursor(probabilityLayout().panelTop, 0);

    int count[4] = {};
    int shift[MaxCells] = {};
    buildStepTable();
    for (int n = 0; n < v.entries; ++n) {
        const int s = core.stepTable[n];
        ++count[s];
        for (int j = 0; j < v.n; ++j)
            if (neighbourhoodCell(n, j) == s)
                ++shift[j];
    }

    const double scale = 1.0 / v.entries;
    for (int s = 0; s < v.k; ++s)
        printText(text.stateLine, s, count[s] * scale);
    printText("\n");
    for (int line = 0; line < v.n; ++line)
        printText(text.shiftLines[line], shift[v.n - 1 - line] * scale);

    ProbabilityVector p{};
    for (int s = 0; s < v.k; ++s)
        p[s] = count[s] * scale;
    if (v.k == 2) {
        const int offset = pixelCoordinate(100 * p[1]);
        plotCrossMarker(RightSquare + offset, 199 - offset, colour);
    } else {
        plotDistributionPoint(p, colour);
    }
}
