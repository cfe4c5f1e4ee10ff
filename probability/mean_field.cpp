#include "mean_field.h"

int neighbourhoodCell(int k, int cells, int index, int position)
{
    for (int j = cells - 1; j > position; --j)
        index /= k;
    return index % k;
}

ImageIndicator makeImageIndicator(const StepRule& rule)
{
    ImageIndicator image;
    image.k = rule.k;
    image.cells = 2 * rule.r + 1;
    image.entries = stepRuleEntries(rule.k, rule.r, false);
    image.t.assign(static_cast<std::size_t>(image.k * image.entries), 0.0);
    for (int n = 0; n < image.entries; ++n)
        image.t[static_cast<std::size_t>(neighbourhoodNext(rule, n) * image.entries + n)] += 1.0;
    return image;
}

double meanFieldImage(const ImageIndicator& image, int s, const ProbabilityVector& p)
{
    double sum = 0.0;
    for (int n = 0; n < image.entries; ++n) {
        // A zero indicator adds exactly nothing (the products are finite).
        if (image.at(s, n) == 0.0)
            continue;
        double product = p[neighbourhoodCell(image.k, image.cells, n, 0)];
        for (int j = 1; j < image.cells; ++j)
            product *= p[neighbourhoodCell(image.k, image.cells, n, j)];
        sum += image.at(s, n) * product;
    }
    return sum;
}

double meanFieldDisplacement(const ImageIndicator& image, const ProbabilityVector& p)
{
    double sum = 0.0;
    for (int s = 0; s < image.k; ++s) {
        const double d = meanFieldImage(image, s, p) - p[s];
        sum += d * d;
    }
    return sum;
}
