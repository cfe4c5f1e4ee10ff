#include "mean_field.h"

#include "blocks.h"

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
    for (int s = 0; s < image.k; ++s) {
        image.firstTerm.push_back(static_cast<int>(image.terms.size()));
        for (int n = 0; n < image.entries; ++n)
            if (image.at(s, n) != 0.0)
                image.terms.push_back(n);
    }
    image.firstTerm.push_back(static_cast<int>(image.terms.size()));
    return image;
}

namespace {

// The product of the cells' probabilities for every neighbourhood, leftmost cell
// first: the products over its windows of one cell, those of the neighbourhoods that
// begin alike made once.
class NeighbourhoodProducts {
public:
    NeighbourhoodProducts(const ImageIndicator& image, const ProbabilityVector& p) : products(image.entries)
    {
        windowProducts(p.data(), image.k, 1, image.cells - 1, products.get());
    }
    double operator[](int n) { return products.get()[n]; }

private:
    ProductBuffer<> products;
};

double imageOf(const ImageIndicator& image, int s, NeighbourhoodProducts& products)
{
    double sum = 0.0;
    const int* n = image.terms.data() + image.firstTerm[static_cast<std::size_t>(s)];
    const int* end = image.terms.data() + image.firstTerm[static_cast<std::size_t>(s) + 1];
    for (; n != end; ++n)
        sum += image.at(s, *n) * products[*n];
    return sum;
}

}  // namespace

// Both stay out of line: the graphs that call them poll the keyboard, so the browser
// build instruments them for Asyncify, and inlined (whole-program optimisation) this
// arithmetic would run in an instrumented function.
__attribute__((noinline)) double meanFieldImage(const ImageIndicator& image, int s, const ProbabilityVector& p)
{
    NeighbourhoodProducts products(image, p);
    return imageOf(image, s, products);
}

__attribute__((noinline)) double meanFieldDisplacement(const ImageIndicator& image, const ProbabilityVector& p)
{
    NeighbourhoodProducts products(image, p);
    double sum = 0.0;
    for (int s = 0; s < image.k; ++s) {
        const double d = imageOf(image, s, products) - p[s];
        sum += d * d;
    }
    return sum;
}
