// The sample commands: the pixels they plot, the frequencies they print and how far
// they advance the line.
#include <gtest/gtest.h>

#include "core/evolution.h"
#include "probability/monte_carlo.h"
#include "probability_screen.h"

using Lit = std::set<std::pair<Pixel, int>>;

static const char identity21[] = "00110011";

TEST(SampleEvolution, UniformLineThatStaysPutPlotsItsVertex)
{
    // bench41 plots two views just off the vertex (the factor is just below 1/320);
    // bench31 divides by the sum and hits the corner.
    probabilityScreen(ProgramId::Bench41, uniformRule(64, '0'));
    sampleEvolution(50, 2);
    EXPECT_EQ(litPixels(), (Lit{{{159, 100}, 2}, {{9, 100}, 2}}));

    probabilityScreen(ProgramId::Bench31, uniformRule(27, '0'));
    sampleEvolution(50, 2);
    EXPECT_EQ(litPixels(), (Lit{{{205, 99}, 2}}));
}

TEST(SampleEvolution, Bench41PlotsBeforeEachStepBench31After)
{
    // Every neighbourhood goes to 1: the all-0 line becomes all 1 in one step.
    probabilityScreen(ProgramId::Bench41, uniformRule(64, '1'));
    sampleEvolution(1, 1);
    EXPECT_EQ(litPixels(), (Lit{{{159, 100}, 1}, {{9, 100}, 1}}));
    EXPECT_EQ(core.cellLine[0], 1);

    probabilityScreen(ProgramId::Bench31, uniformRule(27, '1'));
    sampleEvolution(1, 1);
    EXPECT_EQ(litPixels(), (Lit{{{304, 99}, 1}}));
}

TEST(SampleEvolution, AdvancesTheLineByItsGenerations)
{
    // Copy the left neighbour: a single 1 moves one cell right per generation.
    std::string rule;
    for (int index = 0; index < 64; ++index)
        rule += static_cast<char>('0' + index / 16);
    for (int generations : {50, 200}) {
        probabilityScreen(ProgramId::Bench41, rule);
        core.cellLine[0] = 1;
        sampleEvolution(generations, 1);
        EXPECT_EQ(core.cellLine[generations % LineCells], 1) << generations;
        EXPECT_EQ(core.cellLine[0], 0) << generations;
    }
}

TEST(SampleEvolution, UndeterminedCellsCountAsStateZero)
{
    // The grid editor's undetermined state 4 is read as 0 by the count and the step.
    const char identity41[] = "0000111122223333000011112222333300001111222233330000111122223333";
    probabilityScreen(ProgramId::Bench41, identity41);
    fillLine(4);
    sampleEvolution(2, 1);
    EXPECT_EQ(litPixels(), (Lit{{{159, 100}, 1}, {{9, 100}, 1}}));
    EXPECT_EQ(core.cellLine[5], 0);
}

TEST(OneStepFrequencies, PrintsTheLineAfterOneStep)
{
    probabilityScreen(ProgramId::Bench41, uniformRule(64, '1'));
    oneStepFrequencies();
    EXPECT_EQ(gridRow(22), "(m-c)  0:0.000 1:1.000 2:0.000 3:0.000");
    EXPECT_TRUE(litPixels().size() > 0);
    for (const auto& lit : litPixels())
        EXPECT_EQ(lit.first.second / 8, 22);  // text only, nothing plotted

    probabilityScreen(ProgramId::Bench31, uniformRule(27, '2'));
    core.cellLine[7] = 1;
    oneStepFrequencies();
    EXPECT_EQ(gridRow(21), "(montecarlo)  0:0.000 1:0.000 2:1.000");
}

TEST(SampleStatistics, AlternatingLineCountsTheWrapAroundPair)
{
    probabilityScreen(ProgramId::Bench21, identity21);
    for (int i = 0; i < LineCells; ++i)
        core.cellLine[i] = static_cast<std::int16_t>(i % 2);
    sampleStatistics(1, 2);
    EXPECT_EQ(gridRow(10), "(Monte Carlo)  0:0.500  1:0.500");
    EXPECT_EQ(gridRow(11), "00:0.000 01:0.500 10:0.500 11:0.000");
    EXPECT_EQ(pixelAt(159, 199), 2);
}

TEST(SampleStatistics, PlotsEachGenerationInTheMiddleSquareAndPrintsTheLast)
{
    // Rule 254 of bench21: 0 only from 000. A unit cell grows by one on each side.
    probabilityScreen(ProgramId::Bench21, "01111111");
    core.cellLine[100] = 1;
    sampleStatistics(3, 1);
    // After g steps 2g + 1 cells are 1 and 2g pairs are 11.
    for (int g = 1; g <= 3; ++g)
        EXPECT_EQ(pixelAt(109 + (100 * (2 * g + 1)) / 320, 199 - (100 * 2 * g) / 320), 1) << g;
    EXPECT_EQ(gridRow(10), "(Monte Carlo)  0:0.978  1:0.022");
    EXPECT_EQ(gridRow(11), "00:0.975 01:0.003 10:0.003 11:0.019");
    // The frame: corners dotted, the border between them black.
    EXPECT_EQ(pixelAt(109, 99), 3);
    EXPECT_EQ(pixelAt(209, 199), 3);
    EXPECT_EQ(pixelAt(209, 150), 0);
}

TEST(ReturnMap, DensityBeforeAgainstDensityAfter)
{
    probabilityScreen(ProgramId::Bench21, uniformRule(8, '0'));
    returnMap(50, 2);
    EXPECT_EQ(litPixels(), (Lit{{{219, 199}, 2}}));

    // Everything goes to 1: (0, 320) and then (320, 320).
    probabilityScreen(ProgramId::Bench22, uniformRule(32, '1'));
    returnMap(2, 1);
    EXPECT_EQ(litPixels(), (Lit{{{219, 99}, 1}, {{319, 99}, 1}}));

    // 16 cells of 1 under the identity: 16 * 0.3125 = 5 exactly.
    probabilityScreen(ProgramId::Bench21, identity21);
    for (int i = 0; i < 16; ++i)
        core.cellLine[i * 20] = 1;
    returnMap(200, 1);
    EXPECT_EQ(litPixels(), (Lit{{{224, 194}, 1}}));
}
