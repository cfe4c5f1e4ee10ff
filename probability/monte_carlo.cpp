/*
 * Measures state and pair frequencies on the program's actual line as the rule steps it, and
 * prints or plots them. The commands share one path: step the line, count its cells, scale the
 * counts by the line length, draw. They work on the live line and do not restore it, so each
 * command carries on from where the last one stopped.
 */
#include "monte_carlo.h"

#include "console/console.h"
#include "core/evolution.h"
#include "core/program_rule.h"
#include "core/tables.h"
#include "core/variant.h"
#include "panel.h"
#include "plot_frames.h"

// The factors the program stored: just below 1/320, so a line entirely in one state
// gives 0.9999999999999964; and 100/320, a density as a pixel offset in a square.
constexpr double SampleFactor = 0.003124999999999989;
// A count of 160 gives 160 * 0.3125 = 50 pixels, and a full line of 320 gives 100.
constexpr double DensityPixels = 0.3125;

// All four counts are cleared even when k is smaller, so the entries of unused states read 0.
void countStates(const std::int16_t* cells, int length, int k, int (&count)[4])
{
    for (int& c : count)
        c = 0;
    for (int i = 0; i < length; ++i)
        ++count[cellState(cells[i], k)];
}

// Counts the line as a ring: the last cell is the left neighbour of the first, so there are as
// many pairs as cells. Cells 1 1 0 with k = 2 give the pairs 0 1, 1 1 and 1 0, at indices 1, 3 and
// 2. The length must be at least 1, and count must hold k * k entries.
void countPairs(const std::int16_t* cells, int length, int k, int* count)
{
    for (int i = 0; i < k * k; ++i)
        count[i] = 0;
    int left = cellState(cells[length - 1], k);
    for (int i = 0; i < length; ++i) {
        const int right = cellState(cells[i], k);
        ++count[left * k + right];
        left = right;
    }
}

// For two states only: the k passed in is ignored and 2 is used. Index 2 of the flat counts
// becomes [1][0].
void countPairs(const std::int16_t* cells, int length, int, int (&count)[2][2])
{
    int pairs[4];
    countPairs(cells, length, 2, pairs);
    for (int i = 0; i < 4; ++i)
        count[i / 2][i % 2] = pairs[i];
}

// The program's line counted.
static void countLineStates(int (&count)[4]) { countStates(core.cellLine, LineCells, variant().k, count); }

void oneStepFrequencies()
{
    const int k = variant().k;
    stepProgramLine(programStepRule());
    int count[4];
    countLineStates(count);
    setCursor(probabilityLayout().panelBottom, 0);
    printText("%s", workbenchSheet().probability.monteCarloLabel);
    for (int s = 0; s < k; ++s)
        printText("%2d:%5.3f", s, count[s] / 320.0);
}

// The state frequencies of the line, each count times the stored factor.
static ProbabilityVector sampleDistribution()
{
    int count[4];
    countLineStates(count);
    ProbabilityVector p{};
    for (int s = 0; s < variant().k; ++s)
        p[s] = count[s] * SampleFactor;
    return p;
}

// Either order makes n steps and n points; plotting first shows generations 0 to n - 1, stepping
// first 1 to n.
void sampleEvolution(int n, int colour)
{
    const bool plotBeforeStep = workbenchSheet().probability.plotBeforeStep;
    const StepRule rule = programStepRule();
    for (int g = 0; g < n; ++g) {
        if (!plotBeforeStep)
            stepProgramLine(rule);
        plotDistributionPoint(sampleDistribution(), colour);
        if (plotBeforeStep)
            stepProgramLine(rule);
    }
}

// Every generation adds a point, but p and pairs are overwritten each time, so the figures printed
// are those of the last one. With 160 ones and 80 pairs 1 1 the point is 50 across and 25 up.
void sampleStatistics(int n, int colour)
{
    clearPanel();
    drawSquareFrame(MiddleSquare, 0, SquareSize);
    const StepRule rule = programStepRule();
    double p[2] = {};
    double pairs[2][2] = {};
    for (int g = 0; g < n; ++g) {
        stepProgramLine(rule);
        int count[4];
        int pairCount[2][2];
        countLineStates(count);
        countPairs(core.cellLine, LineCells, variant().k, pairCount);
        for (int s = 0; s < 2; ++s)
            p[s] = count[s] / 320.0;
        for (int a = 0; a < 2; ++a)
            for (int b = 0; b < 2; ++b)
                pairs[a][b] = pairCount[a][b] / 320.0;
        plotPixel(199 - pixelCoordinate(100 * pairs[1][1]), MiddleSquare + pixelCoordinate(100 * p[1]), colour);
    }
    setCursor(10, 0);
    printText("(Monte Carlo) ");
    for (int s = 0; s < 2; ++s)
        printText("%2d:%5.3f ", s, p[s]);
    setCursor(11, 0);
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            printText("%1d%1d:%5.3f ", a, b, pairs[a][b]);
}

// Plots the density of state 1 after a step against that before it, so a generation that keeps its
// density falls on the diagonal.
void returnMap(int n, int colour)
{
    const StepRule rule = programStepRule();
    for (int g = 0; g < n; ++g) {
        int before[4], after[4];
        countLineStates(before);
        stepProgramLine(rule);
        countLineStates(after);
        plotPixel(199 - pixelCoordinate(after[1] * DensityPixels),
                  RightSquare + pixelCoordinate(before[1] * DensityPixels), colour);
    }
}
