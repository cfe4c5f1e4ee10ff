// The programs' random generator: a 32-bit linear congruential generator whose
// results are bits 16..30 of the seed. The seed starts at 1 and nothing sets it
// otherwise; jumpRandom advances it n steps in O(log n), so waiting can be replaced
// by arithmetic.
#pragma once

#include <cstdint>

struct RandomState {
    std::uint32_t seed = 1;
};

extern RandomState randomState;

constexpr std::uint32_t RandomMultiplier = 22695477u;
constexpr std::uint32_t RandomIncrement = 1u;

// The seed after `steps` calls of nextRandom from `seed`.
std::uint32_t advanceSeed(std::uint32_t seed, std::uint64_t steps);
void jumpRandom(std::uint64_t steps);
