#pragma once
// The engine's random source. Seeded, so headless runs are reproducible.
#include <cstdint>
#include <random>

namespace eng {

class Random {
  public:
    static void seed(uint32_t s);
    // [min, max) for integers, as game scripts expect; returns min when max <= min.
    static int range(int minInclusive, int maxExclusive);
    // [min, max] for floats.
    static float range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static std::mt19937& generator();
};

}  // namespace eng
