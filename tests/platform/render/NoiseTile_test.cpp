/*
 * Checks that the generated noise image tiles without a visible seam, comes out identical on each
 * call and spans nearly the full range in red. The seam test compares the mean pixel step across
 * the wrap edge with the one between two middle columns.
 */
#include "platform/render/NoiseTile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace eng::render;

namespace {

int channelOf(Color32 c, int channel) {
    const uint8_t v[4] = {c.r, c.g, c.b, c.a};
    return v[channel];
}

// The mean step between neighbouring pixels in one channel, across the tile's wrap edge or inside.
double step(const Image& img, int channel, bool acrossEdge) {
    double sum = 0;
    const int n = img.width();
    // For a width of 128 the edge pair is columns 127 and 0, which touch when the tile repeats;
    // the inside pair is 64 and 65.
    const int x0 = acrossEdge ? n - 1 : n / 2, x1 = acrossEdge ? 0 : n / 2 + 1;
    for (int y = 0; y < n; ++y)
        sum += std::abs(channelOf(img.pixel(x0, y), channel) - channelOf(img.pixel(x1, y), channel));
    return sum / n;
}

TEST(NoiseTile, RepeatsWithoutASeam) {
    const Image img = makeNoiseTile(128);
    ASSERT_EQ(img.width(), 128);
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_LT(step(img, channel, true), 2.0 * step(img, channel, false) + 2.0) << channel;
}

TEST(NoiseTile, IsTheSameEveryTimeAndUsesTheWholeRange) {
    const Image a = makeNoiseTile(64), b = makeNoiseTile(64);
    int lo = 255, hi = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            ASSERT_EQ(a.pixel(x, y), b.pixel(x, y));
            lo = std::min<int>(lo, a.pixel(x, y).r);
            hi = std::max<int>(hi, a.pixel(x, y).r);
        }
    // Tested after the whole scan, as a flat or washed-out tile would still be repeatable.
    EXPECT_LT(lo, 5);
    EXPECT_GT(hi, 250);
}

}  // namespace
