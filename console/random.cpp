#include "random.h"

#include "console.h"

RandomState randomState;

int nextRandom()
{
    randomState.seed = randomState.seed * RandomMultiplier + RandomIncrement;
    return static_cast<int>((randomState.seed >> 16) & 0x7FFF);
}

// Composes the step x -> a*x + c with itself by squaring: after the loop,
// seed * multiplier + increment is the seed `steps` calls later.
std::uint32_t advanceSeed(std::uint32_t seed, std::uint64_t steps)
{
    std::uint32_t multiplier = 1, increment = 0;
    std::uint32_t a = RandomMultiplier, c = RandomIncrement;
    while (steps > 0) {
        if (steps & 1) {
            multiplier *= a;
            increment = increment * a + c;
        }
        c = c * (a + 1);
        a *= a;
        steps >>= 1;
    }
    return seed * multiplier + increment;
}

void jumpRandom(std::uint64_t steps) { randomState.seed = advanceSeed(randomState.seed, steps); }
