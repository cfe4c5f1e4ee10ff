#include "bands.h"

// The program stored the lowest threshold one unit above 0.0075: a displacement of
// exactly 0.0075 still lies in the lowest band.
const BandTable bandTableA = {{0.007500000000000001, 0.075, 0.125, 0.25, 0.5, 0.75, 1.0}};
const BandTable bandTableB = {{0.0025, 0.0675, 0.3906, 0.75, 1.5, 3.0, 6.0}};

int signColour(double x)
{
    if (x > 0.01)
        return 1;
    if (x < -0.01)
        return 2;
    return 3;
}

int bandColour(double x, int t, const BandTable& table)
{
    const bool odd = t % 2 != 0;
    // Bands from the lowest: solid 0, dithered 0/3, solid 3, dithered 3/2, solid 2,
    // dithered 2/1, solid 1, dithered 1/0.
    static const int oddColour[8] = {0, 0, 3, 3, 2, 2, 1, 1};
    static const int evenColour[8] = {0, 3, 3, 2, 2, 1, 1, 0};
    int band = 0;
    while (band < 7 && !(x < table.t[band]))
        ++band;
    return odd ? oddColour[band] : evenColour[band];
}
