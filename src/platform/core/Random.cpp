/*
 * Draws integers and floats from one shared generator, so each draw moves the sequence on for the
 * next caller.
 */
#include "platform/core/Random.h"

namespace eng {

std::mt19937& Random::generator() {
    static std::mt19937 g(12345u);
    return g;
}

void Random::seed(uint32_t s) {
    generator().seed(s);
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // The distribution includes both ends, so hi - 1 keeps hi out: range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(lo, hi - 1)(generator());
}

float Random::range(float lo, float hi) {
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(generator());
}

float Random::value() {
    return range(0.f, 1.f);
}

}  // namespace eng
