/*
 * Runs flickering lamps on a bare engine and checks that the light's intensity stays within the
 * configured range while using a good part of it, that two lamps differ, and that a missing light
 * is tolerated. The random seed is fixed before lamps are made, because each draws its own
 * randomintensity.
 */
#include "effects/Lightflicker.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "EffectsFixture.h"
#include "platform/core/Random.h"

namespace {

using game::effects::Lightflicker;

class LightflickerTest : public effects_test::EffectsTest {
  protected:
    // The light is added first and never handed over; the flicker has to find it on its own
    // object.
    Lightflicker& lamp(const char* name, float lo, float hi) {
        auto& go = object(name);
        go.AddComponent<eng::render::Light>();
        return go.AddComponent<Lightflicker>([&](Lightflicker& f) {
            f.minFlickerIntensity = lo;
            f.maxFlickerIntensity = hi;
        });
    }
};

TEST_F(LightflickerTest, IntensityWandersInsideItsRangeAndCoversMostOfIt) {
    const struct { float lo, hi; } table[] = {{0.5f, 2.5f}, {0.f, 1.f}, {1.2f, 1.4f}};
    eng::Random::seed(7);
    for (const auto& row : table) {
        auto& f = lamp("Lamp", row.lo, row.hi);
        frames(1, 1.f / 60);
        ASSERT_TRUE(f.mylight);
        EXPECT_GE(f.randomintensity, 0.f);
        EXPECT_LT(f.randomintensity, 6.f);
        // Both start at the opposite end of the range, so the first reading replaces them. For
        // 0.5..2.5 the spread must then exceed 0.3 * 2 = 0.6.
        float lowest = row.hi, highest = row.lo;
        for (int i = 0; i < 1200; ++i) {
            frames(1, 1.f / 60);
            const float v = f.mylight->intensity;
            ASSERT_GE(v, row.lo) << "frame " << i;
            ASSERT_LE(v, row.hi) << "frame " << i;
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        // Twenty seconds of noise swing across a good part of the range.
        EXPECT_GT(highest - lowest, 0.3f * (row.hi - row.lo)) << row.lo << ".." << row.hi;
        e.destroy(f.gameObject());
    }
}

TEST_F(LightflickerTest, NeighbouringLampsDoNotFlickerInStep) {
    eng::Random::seed(11);
    auto& a = lamp("A", 0.5f, 2.5f);
    auto& b = lamp("B", 0.5f, 2.5f);
    frames(1);
    ASSERT_NE(a.randomintensity, b.randomintensity);
    int differing = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1, 1.f / 60);
        // The comparison adds 1 for each frame in which the lamps are clearly apart; more than
        // half of the 60 must be.
        differing += std::abs(a.mylight->intensity - b.mylight->intensity) > 1e-3f;
    }
    EXPECT_GT(differing, 30);
}

TEST_F(LightflickerTest, WithoutALightItDoesNothing) {
    auto& f = object("Bare").AddComponent<Lightflicker>();
    frames(3);
    EXPECT_FALSE(f.mylight);
}

}  // namespace
