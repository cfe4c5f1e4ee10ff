#include "a_priori.h"

#include "console/console.h"
#include "core/evolution.h"
#include "core/step.h"
#include "core/tables.h"
#include "core/variant.h"
#include "mean_field.h"
#include "panel.h"
#include "plot_frames.h"

void aPrioriEstimate(int colour)
{
    const VariantParams& v = variant();
    const ProbabilitySheet& sheet = workbenchSheet().probability;
    const APrioriTexts& text = sheet.aPriori;
    if (text.clearsPanel)
        clearPanel();
    setCursor(probabilityLayout().panelTop, 0);

    int count[4] = {};
    int shift[MaxAPrioriCells] = {};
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
    if (sheet.frame == ProbabilityFrame::Squares) {
        const int offset = pixelCoordinate(100 * p[1]);
        plotCrossMarker(RightSquare + offset, 199 - offset, colour);
    } else {
        plotDistributionPoint(p, colour);
    }
}
