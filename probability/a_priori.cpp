/*
 * Weighs every neighbourhood of a rule equally, tallies the new states, and turns the tallies into
 * fractions, without running a lattice. The key command applies this to the program's current
 * rule, prints both sets of fractions, then marks the state fractions in the frame the sheet
 * names.
 */
#include "a_priori.h"

#include "console/console.h"
#include "core/evolution.h"
#include "core/program_rule.h"
#include "core/tables.h"
#include "core/variant.h"
#include "mean_field.h"
#include "panel.h"
#include "plot_frames.h"

APriori aPriori(const StepRule& rule)
{
    const int cells = 2 * rule.r + 1;
    const int entries = stepRuleEntries(rule.k, rule.r, false);
    std::vector<int> count(static_cast<std::size_t>(rule.k), 0);
    std::vector<int> shift(static_cast<std::size_t>(cells), 0);
    for (int n = 0; n < entries; ++n) {
        const int s = neighbourhoodNext(rule, n);
        ++count[static_cast<std::size_t>(s)];
        // Every matching cell counts, so the shift fractions need not sum to 1: with k = 2, r = 1,
        // a rule copying the leftmost cell gives 1, 0.5, 0.5.
        for (int j = 0; j < cells; ++j)
            if (neighbourhoodCell(rule.k, cells, n, j) == s)
                ++shift[static_cast<std::size_t>(j)];
    }
    const double scale = 1.0 / entries;
    APriori estimate;
    for (const int c : count)
        estimate.state.push_back(c * scale);
    for (const int c : shift)
        estimate.shift.push_back(c * scale);
    return estimate;
}

void aPrioriEstimate(int colour)
{
    const VariantParams& v = variant();
    const ProbabilitySheet& sheet = workbenchSheet().probability;
    const APrioriTexts& text = sheet.aPriori;
    if (text.clearsPanel)
        clearPanel();
    setCursor(probabilityLayout().panelTop, 0);

    const APriori estimate = aPriori(programStepRule());
    for (int s = 0; s < v.k; ++s)
        printText(text.stateLine, s, estimate.state[static_cast<std::size_t>(s)]);
    printText("\n");
    // Rightmost cell first: with v.n = 3 the lines show shift[2], shift[1], shift[0].
    for (int line = 0; line < v.n; ++line)
        printText(text.shiftLines[line], estimate.shift[static_cast<std::size_t>(v.n - 1 - line)]);

    ProbabilityVector p{};
    for (int s = 0; s < v.k; ++s)
        p[s] = estimate.state[static_cast<std::size_t>(s)];
    if (sheet.frame == ProbabilityFrame::Squares) {
        // One offset serves both axes, so the mark stays on the rising diagonal: p[1] = 0.5 goes
        // 50 right and 50 up.
        const int offset = pixelCoordinate(100 * p[1]);
        plotCrossMarker(RightSquare + offset, 199 - offset, colour);
    } else {
        plotDistributionPoint(p, colour);
    }
}
