#include "blocks.h"

#include <cstddef>


static int power(int base, int exponent)
{
    int value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= base;
    return value;
}

int blockCount(int k, int n) { return power(k, n); }

BlockDistribution leadingMarginal(const BlockDistribution& P, int k, int n, int cells)
{
    const int trailing = blockCount(k, n - cells);
    BlockDistribution marginal(static_cast<std::size_t>(blockCount(k, cells)), 0.0);
    for (std::size_t b = 0; b < P.size(); ++b)
        marginal[b / static_cast<std::size_t>(trailing)] += P[b];
    return marginal;
}

BlockMapPlan planBlockMap(const StepRule& rule, int n)
{
    const int k = rule.k;
    BlockMapPlan plan;
    plan.k = k;
    plan.n = n;
    plan.w = 2 * rule.r + 1;
    const int w = plan.w;
    const int extended = power(k, n + w - 1);
    const int neighbourhoods = power(k, w), nBlocks = power(k, n), interiorBlocks = power(k, n - 1);
    plan.image.resize(static_cast<std::size_t>(extended));
    plan.blocks.resize(static_cast<std::size_t>(extended * w));
    plan.interior.resize(static_cast<std::size_t>(extended * (w - 1)));
    std::vector<int> next(static_cast<std::size_t>(neighbourhoods));
    for (int c = 0; c < neighbourhoods; ++c)
        next[static_cast<std::size_t>(c)] = neighbourhoodNext(rule, c);
    for (int e = 0; e < extended; ++e) {
        int image = 0;
        for (int i = 0; i < n; ++i)
            image = image * k + next[static_cast<std::size_t>((e / power(k, n - 1 - i)) % neighbourhoods)];
        plan.image[static_cast<std::size_t>(e)] = image;
        for (int j = 0; j < w; ++j)
            plan.blocks[static_cast<std::size_t>(e * w + j)] = (e / power(k, w - 1 - j)) % nBlocks;
        for (int j = 1; j < w; ++j)
            plan.interior[static_cast<std::size_t>(e * (w - 1) + j - 1)] = (e / power(k, w - j)) % interiorBlocks;
    }
    return plan;
}

void applyBlockMap(const BlockMapPlan& plan, const BlockDistribution& P, BlockDistribution& Q)
{
    const int w = plan.w;
    Q.assign(P.size(), 0.0);
    const BlockDistribution m = plan.n >= 2 ? leadingMarginal(P, plan.k, plan.n, plan.n - 1) : BlockDistribution();
    const int* blocks = plan.blocks.data();
    const int* interior = plan.interior.data();
    for (std::size_t e = 0; e < plan.image.size(); ++e, blocks += w, interior += w - 1) {
        double weight = P[static_cast<std::size_t>(blocks[0])];
        for (int j = 1; j < w; ++j)
            weight *= P[static_cast<std::size_t>(blocks[j])];
        if (plan.n >= 2 && weight != 0.0) {
            double denominator = m[static_cast<std::size_t>(interior[0])];
            for (int j = 1; j < w - 1; ++j)
                denominator *= m[static_cast<std::size_t>(interior[j])];
            weight /= denominator;
        }
        Q[static_cast<std::size_t>(plan.image[e])] += weight;
    }
}

BlockDistribution blockMap(const StepRule& rule, const BlockDistribution& P, int n)
{
    BlockDistribution Q;
    applyBlockMap(planBlockMap(rule, n), P, Q);
    return Q;
}

PairPoint pairMap(const BlockMapPlan& plan, double x, double y)
{
    const double P[4] = {y + (1 - 2 * x), x - y, x - y, y};
    const double m[2] = {1 - x, x};
    const int w = plan.w;
    double Q[4] = {0.0, 0.0, 0.0, 0.0};
    const int* blocks = plan.blocks.data();
    const int* interior = plan.interior.data();
    for (std::size_t e = 0; e < plan.image.size(); ++e, blocks += w, interior += w - 1) {
        double weight = P[blocks[0]];
        for (int j = 1; j < w; ++j)
            weight *= P[blocks[j]];
        double denominator = m[interior[0]];
        for (int j = 1; j < w - 1; ++j)
            denominator *= m[interior[j]];
        Q[plan.image[e]] += denominator > 0.00001 ? weight / denominator : 0.0;
    }
    return {Q[2] + Q[3], Q[3]};
}
