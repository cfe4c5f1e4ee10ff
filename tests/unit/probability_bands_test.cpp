// The colours of the probability graphs.
#include <gtest/gtest.h>

#include "probability/bands.h"

TEST(SignColour, BothEndsOfTheDeadBandAreThree)
{
    const std::pair<double, int> cases[] = {{0.01, 3},       {0.0100001, 1}, {-0.01, 3},
                                            {-0.0100001, 2}, {0.0, 3},       {0.5, 1}};
    for (auto [x, colour] : cases)
        EXPECT_EQ(signColour(x), colour) << x;
}

TEST(BandColour, SevenBandsDitheredByParity)
{
    struct Case {
        double x;
        int odd, even;  // colours for an odd and an even lattice index
    };
    // Table A: a value on a threshold takes the higher band; the lowest threshold is
    // the stored 0.007500000000000001, so 0.0075 itself is still in the lowest band.
    const Case a[] = {
        {0.0, 0, 0},  {0.0075, 0, 0}, {0.007500000000000001, 0, 3},
        {0.07, 0, 3}, {0.075, 3, 3},  {0.125, 3, 2},
        {0.2, 3, 2},  {0.25, 2, 2},   {0.5, 2, 1},
        {0.75, 1, 1}, {0.99, 1, 1},   {1.0, 1, 0},
        {5.0, 1, 0},
    };
    for (const Case& c : a) {
        EXPECT_EQ(bandColour(c.x, 1, bandTableA), c.odd) << c.x;
        EXPECT_EQ(bandColour(c.x, 6, bandTableA), c.even) << c.x;
    }
    // Table B, just below and on each threshold.
    const Case b[] = {
        {0.0024, 0, 0}, {0.0025, 0, 3}, {0.3905, 3, 3}, {0.3906, 3, 2},
        {1.4999, 2, 2}, {1.5, 2, 1},    {5.9, 1, 1},    {6.0, 1, 0},
    };
    for (const Case& c : b) {
        EXPECT_EQ(bandColour(c.x, 3, bandTableB), c.odd) << c.x;
        EXPECT_EQ(bandColour(c.x, 0, bandTableB), c.even) << c.x;
    }
}
