// The a priori estimate (panel text and plotted point) and the mean-field image.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "probability/a_priori.h"
#include "core/program_rule.h"
#include "probability/mean_field.h"
#include "probability_screen.h"

using Lit = std::set<std::pair<Pixel, int>>;

static std::vector<std::string> gridRows(int first, int count)
{
    std::vector<std::string> rows;
    for (int row = first; row < first + count; ++row)
        rows.push_back(gridRow(row));
    return rows;
}

// The lit pixels that are not on text rows first..last.
static Lit litPixelsOutsideRows(int first, int last)
{
    Lit outside;
    for (const auto& lit : litPixels())
        if (lit.first.second < 8 * first || lit.first.second >= 8 * (last + 1))
            outside.insert(lit);
    return outside;
}

// Identity rules: the new state is the centre cell. Each shift counter counts every
// neighbourhood whose new state equals that cell, so the identity also scores on the
// left and right lines wherever a neighbour equals the centre (one in k).
static const char identity41[] = "0000111122223333000011112222333300001111222233330000111122223333";
static const char identity31[] = "000111222000111222000111222";

TEST(APriori, PanelLinesAndPointPerProgram)
{
    struct Case {
        ProgramId program;
        std::string rule;
        int firstRow;
        std::vector<std::string> lines;
        Lit lit;
    };
    const Case cases[] = {
        {ProgramId::Bench41,
         identity41,
         14,
         {" 0    -  0.25", " 1    -  0.25", " 2    -  0.25", " 3    -  0.25", "", "left  -  0.25", "still -  1.00",
          "right -  0.25"},
         {{{240, 61}, 3}, {{85, 61}, 3}}},
        {ProgramId::Bench31,
         identity31,
         13,
         {"0    - 0.33", "1    - 0.33", "2    - 0.33", "", "left  - 0.33", "still - 1.00", "right - 0.33"},
         {{{254, 71}, 3}}},
        // Copy the right neighbour: a pattern moves left.
        {ProgramId::Bench21,
         "01010101",
         3,
         {" 0    -  0.50", " 1    -  0.50", "", "left  -  1.00", "still -  0.50", "right -  0.50"},
         {{{269, 147}, 3}, {{267, 149}, 3}, {{269, 149}, 1}, {{271, 149}, 3}, {{269, 151}, 3}}},
        // Every entry 1: each cell is 1 in half of the neighbourhoods.
        {ProgramId::Bench22,
         uniformRule(32, '1'),
         3,
         {" 0    -  0.00", " 1    -  1.00", "", "lleft -  0.50", "left  -  0.50", "still -  0.50", "right -  0.50",
          "rright-  0.50"},
         {{{319, 97}, 3}, {{317, 99}, 3}, {{319, 99}, 1}, {{319, 101}, 3}}},
    };
    for (const Case& c : cases) {
        probabilityScreen(c.program, c.rule);
        aPrioriEstimate(3);
        EXPECT_EQ(gridRows(c.firstRow, static_cast<int>(c.lines.size())), c.lines) << variant().name;
        EXPECT_EQ(litPixelsOutsideRows(c.firstRow, c.firstRow + static_cast<int>(c.lines.size()) - 1), c.lit)
            << variant().name;
    }
}

TEST(APriori, OneShiftCounterPerCellPosition)
{
    // bench22, the new state copies the cell two to the left: the pattern moves right
    // by two, the "rright" line shows it; each other cell agrees in half the cases.
    std::string rule;
    for (int index = 0; index < 32; ++index)
        rule += static_cast<char>('0' + (index >> 4));
    probabilityScreen(ProgramId::Bench22, rule);
    aPrioriEstimate(3);
    EXPECT_EQ(gridRows(6, 5), (std::vector<std::string>{"lleft -  0.50", "left  -  0.50", "still -  0.50",
                                                        "right -  0.50", "rright-  1.00"}));
}

TEST(APriori, TwoStateProgramsClearTheirPanelTheOthersLeaveItToTheMenu)
{
    // A mark on the last panel row, where the estimate prints nothing.
    probabilityScreen(ProgramId::Bench41, identity41);
    setCursor(22, 30);
    putCharAttr('Y', 3);
    aPrioriEstimate(3);
    EXPECT_EQ(screen.gridChar[22][30], 'Y');

    probabilityScreen(ProgramId::Bench21, "01010101");
    setCursor(11, 30);
    putCharAttr('Y', 3);
    aPrioriEstimate(3);
    EXPECT_EQ(screen.gridChar[11][30], ' ');
}

static std::string randomRule(std::mt19937& random)
{
    std::string rule;
    for (int e = 0; e < variant().entries; ++e)
        rule += static_cast<char>('0' + random() % variant().k);
    return rule;
}

TEST(MeanField, UniformStateGoesWhereTheRuleSendsItsUniformNeighbourhood)
{
    std::mt19937 random(3);
    for (ProgramId program : {ProgramId::Bench41, ProgramId::Bench31, ProgramId::Bench21, ProgramId::Bench22}) {
        selectVariant(program);
        probabilityScreen(program, randomRule(random));
        const ImageIndicator image = makeImageIndicator(programStepRule());
        const VariantParams& v = variant();
        for (int t = 0; t < v.k; ++t) {
            int uniform = 0;  // index of the neighbourhood t, t, ..., t
            for (int j = 0; j < v.n; ++j)
                uniform = uniform * v.k + t;
            ProbabilityVector p;
            unitVector(p, t);
            for (int s = 0; s < v.k; ++s)
                EXPECT_EQ(meanFieldImage(image, s, p), core.ruleTable[uniform] - '0' == s ? 1.0 : 0.0) << v.name;
        }
    }
}

TEST(MeanField, ImageIsADistributionAndDisplacementIsBounded)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (ProgramId program : {ProgramId::Bench41, ProgramId::Bench31, ProgramId::Bench22}) {
        selectVariant(program);
        probabilityScreen(program, randomRule(random));
        const ImageIndicator image = makeImageIndicator(programStepRule());
        const VariantParams& v = variant();
        for (int trial = 0; trial < 20; ++trial) {
            ProbabilityVector p{};
            double total = 0;
            for (int s = 0; s < v.k; ++s)
                total += p[s] = unit(random);
            for (int s = 0; s < v.k; ++s)
                p[s] /= total;
            double sum = 0;
            for (int s = 0; s < v.k; ++s)
                sum += meanFieldImage(image, s, p);
            EXPECT_NEAR(sum, 1.0, 1e-12) << v.name;
            const double d = meanFieldDisplacement(image, p);
            EXPECT_GE(d, 0.0);
            EXPECT_LE(d, 2.0);
        }
    }
}

TEST(MeanField, KnownImages)
{
    // The identity rule fixes every distribution.
    const ImageIndicator identity = makeImageIndicator(makeStepRule(4, 1, identity41, false));
    const ProbabilityVector p{0.1, 0.2, 0.3, 0.4};
    EXPECT_NEAR(meanFieldDisplacement(identity, p), 0.0, 1e-15);
    EXPECT_NEAR(meanFieldImage(identity, 2, p), 0.3, 1e-15);

    // bench21 rule 254 (0 only from 000): P(1) = 1 - (1 - p)^3.
    const ImageIndicator rule254 = makeImageIndicator(makeStepRule(2, 1, "01111111", false));
    EXPECT_NEAR(meanFieldImage(rule254, 1, {0.5, 0.5}), 0.875, 1e-15);
    EXPECT_NEAR(meanFieldImage(rule254, 0, {0.75, 0.25}), 0.421875, 1e-15);
    // From a vertex to the opposite vertex: the largest displacement, 2.
    const ImageIndicator rule127 = makeImageIndicator(makeStepRule(2, 1, "11111110", false));
    EXPECT_EQ(meanFieldDisplacement(rule127, {1.0, 0.0}), 2.0);
}

TEST(MeanField, IndicatorFollowsTheCurrentRule)
{
    probabilityScreen(ProgramId::Bench21, uniformRule(8, '1'));
    makeImageIndicator(programStepRule());
    std::memcpy(core.ruleTable, "00000000", 8);
    const ImageIndicator image = makeImageIndicator(programStepRule());
    EXPECT_EQ(meanFieldImage(image, 1, {0.5, 0.5}), 0.0);
    EXPECT_EQ(meanFieldImage(image, 0, {0.5, 0.5}), 1.0);
}

// The image as a plain sum: every neighbourhood's product formed afresh, cell by cell
// from the leftmost. The shared products must give the same doubles, bit for bit,
// since the graphs' colours and points come from them.
static double directImage(const ImageIndicator& image, int s, const ProbabilityVector& p)
{
    double sum = 0.0;
    for (int n = 0; n < image.entries; ++n) {
        if (image.at(s, n) == 0.0)
            continue;
        double product = p[neighbourhoodCell(image.k, image.cells, n, 0)];
        for (int j = 1; j < image.cells; ++j)
            product *= p[neighbourhoodCell(image.k, image.cells, n, j)];
        sum += image.at(s, n) * product;
    }
    return sum;
}

TEST(MeanField, SharedProductsGiveTheDirectSumBitForBit)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // The programs' k and r, and k = 4, r = 2 (1024 neighbourhoods, beyond the
    // products' fixed buffer).
    const int shapes[][2] = {{4, 1}, {3, 1}, {2, 1}, {2, 2}, {2, 3}, {4, 2}};
    for (const auto& shape : shapes) {
        const int k = shape[0], r = shape[1];
        for (int trial = 0; trial < 20; ++trial) {
            std::string digits;
            for (int e = 0; e < stepRuleEntries(k, r, false); ++e)
                digits += static_cast<char>('0' + random() % k);
            const ImageIndicator image = makeImageIndicator(makeStepRule(k, r, digits.c_str(), false));
            for (int point = 0; point < 20; ++point) {
                // Lattice points as the graphs walk them: the last state the rest, at
                // times a rounding below 0.
                ProbabilityVector p{};
                const int N = 1 + static_cast<int>(random() % 100);
                double rest = 1.0;
                for (int s = 0; s + 1 < k; ++s) {
                    p[s] = (1.0 / N) * static_cast<double>(random() % (N + 1)) * unit(random);
                    rest -= p[s];
                }
                p[k - 1] = rest;
                double displacement = 0.0;
                for (int s = 0; s < k; ++s) {
                    const double direct = directImage(image, s, p);
                    ASSERT_EQ(meanFieldImage(image, s, p), direct) << k << r << " " << digits;
                    displacement += (direct - p[s]) * (direct - p[s]);
                }
                ASSERT_EQ(meanFieldDisplacement(image, p), displacement) << k << r << " " << digits;
            }
        }
    }
}
