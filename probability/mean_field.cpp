#include "mean_field.h"

#include "core/evolution.h"
#include "core/program_rule.h"
#include "core/variant.h"

ImageIndicator imageIndicator;

int neighbourhoodCell(int index, int position)
{
    const VariantParams& v = variant();
    for (int j = v.n - 1; j > position; --j)
        index /= v.k;
    return index % v.k;
}

void buildImageIndicator()
{
    const VariantParams& v = variant();
    imageIndicator = {};
    buildStepTable();
    for (int n = 0; n < v.entries; ++n)
        imageIndicator.t[core.stepTable[n]][n] += 1.0;
}

double meanFieldImage(int s, const ProbabilityVector& p)
{
    const VariantParams& v = variant();
    double sum = 0.0;
    for (int n = 0; n < v.entries; ++n) {
        // A zero indicator adds exactly nothing (the products are finite).
        if (imageIndicator.t[s][n] == 0.0)
            continue;
        double product = p[neighbourhoodCell(n, 0)];
        for (int j = 1; j < v.n; ++j)
            product *= p[neighbourhoodCell(n, j)];
        sum += imageIndicator.t[s][n] * product;
    }
    return sum;
}

double meanFieldDisplacement(const ProbabilityVector& p)
{
    double sum = 0.0;
    for (int s = 0; s < variant().k; ++s) {
        const double d = meanFieldImage(s, p) - p[s];
        sum += d * d;
    }
    return sum;
}
