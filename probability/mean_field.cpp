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
// first. The neighbourhoods that begin with the same j cells share the product of
// those j, so it is made once, k^j times for level j instead of k^cells times.
class NeighbourhoodProducts {
public:
    NeighbourhoodProducts(const ImageIndicator& image, const ProbabilityVector& p)
    {
        if (image.entries > Small) {
            heap.resize(static_cast<std::size_t>(image.entries));
            products = heap.data();
        }
        const int k = image.k;
        for (int c = 0; c < k; ++c)
            products[c] = p[c];
        // Level by level in place: prefix i becomes its k extensions i k + c. Going
        // down from the last prefix, each is read before its extensions overwrite it.
        for (int j = 1, prefixes = k; j < image.cells; ++j, prefixes *= k)
            for (int i = prefixes - 1; i >= 0; --i) {
                const double prefix = products[i];
                for (int c = 0; c < k; ++c)
                    products[i * k + c] = prefix * p[c];
            }
    }
    NeighbourhoodProducts(const NeighbourhoodProducts&) = delete;
    NeighbourhoodProducts& operator=(const NeighbourhoodProducts&) = delete;
    double operator[](int n) const { return products[n]; }

private:
    static constexpr int Small = 256;
    double local[Small];
    std::vector<double> heap;
    double* products = local;
};

double imageOf(const ImageIndicator& image, int s, const NeighbourhoodProducts& products)
{
    double sum = 0.0;
    const int* n = image.terms.data() + image.firstTerm[static_cast<std::size_t>(s)];
    const int* end = image.terms.data() + image.firstTerm[static_cast<std::size_t>(s) + 1];
    for (; n != end; ++n)
        sum += image.at(s, *n) * products[*n];
    return sum;
}

}  // namespace

double meanFieldImage(const ImageIndicator& image, int s, const ProbabilityVector& p)
{
    return imageOf(image, s, NeighbourhoodProducts(image, p));
}

double meanFieldDisplacement(const ImageIndicator& image, const ProbabilityVector& p)
{
    const NeighbourhoodProducts products(image, p);
    double sum = 0.0;
    for (int s = 0; s < image.k; ++s) {
        const double d = imageOf(image, s, products) - p[s];
        sum += d * d;
    }
    return sum;
}
